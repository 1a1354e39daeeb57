#pragma once
// Text helpers shared by the tables and windows.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace text {

inline const QString kCrLf = QStringLiteral("\r\n");

// Lines joined by CR LF, with no line end after the last one.
QString joinCrLf(const QStringList &lines);

// Decodes bytes of the Windows ANSI code page (Windows-1252). The five bytes the
// code page leaves undefined map to the C1 control of the same value, as Windows does.
QString decodeAnsi(const QByteArray &bytes);
QString decodeAnsi(const char *data, qsizetype size);

// The character of one Windows-1252 byte.
char16_t ansiChar(unsigned char byte) noexcept;

// The UTF-8 bytes of `text` with '%', the control characters (below 0x20, and 0x7F) and the
// bytes of `alsoEncoded` written as %XX (two upper-case hex digits), so that any text fits on
// one line of a file and reads back exactly; with NonAscii::Encoded every byte beyond ASCII
// too, which keeps the file ASCII.
enum class NonAscii { Kept, Encoded };
QByteArray percentEncode(const QString &text, QByteArrayView alsoEncoded = {}, NonAscii nonAscii = NonAscii::Kept);

// True when the bytes begin with a UTF-8 byte-order mark.
bool hasUtf8Bom(const QByteArray &bytes) noexcept;

// A text as one line of a message shows it: line feeds and other control characters written
// as escapes ("\\n", "\\x01"), so that a name from outside keeps the message one line.
QString printable(const QString &text);

} // namespace text
