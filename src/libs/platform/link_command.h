#pragma once
// A link command: a page of the community site handed to the system's web handler.

#include "libs/platform/services.h"

class QUrl;
class QWidget;

namespace platform {

// Opens `url` with the system's default handler. When that cannot be done, a message over
// `parent` says so and names the address. Returns whether the address was handed on.
bool openLink(Services &services, QWidget *parent, const QUrl &url);

// The message for an address that could not be opened.
QString linkFailedMessage(const QUrl &url);

} // namespace platform
