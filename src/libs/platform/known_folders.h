#pragma once
// The folders the system itself names for the user.

#include <QString>

namespace platform {

// The user's Saved Games folder as Windows knows it, which the user may have moved away from
// the profile folder. Empty where there is no such folder (other systems).
QString savedGamesFolder();

} // namespace platform
