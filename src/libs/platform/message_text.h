#pragma once
// Message boxes may hold text from outside (a file name, a settings value, a record of a
// table): it is bounded before it reaches the box, so that the box stays on the screen
// and is laid out at once.

#include <QString>

namespace platform {

inline constexpr qsizetype kMaxMessageChars = 2000;
inline constexpr qsizetype kMaxMessageLines = 25;
// A run without blanks longer than this gets places where the box may break it.
inline constexpr qsizetype kMessageWordChars = 60;

// The text as a message box shows it: at most kMaxMessageLines lines and about
// kMaxMessageChars characters (the middle of a longer text gives way to " ... "), long
// runs without blanks made breakable with zero-width spaces, except a path (a run that holds
// a folder separator), which a screen reader and a copy must get whole. A short text is
// unchanged.
QString boundedMessage(const QString &text);

} // namespace platform
