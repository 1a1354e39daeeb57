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

// True when the bytes begin with a UTF-8 byte-order mark.
bool hasUtf8Bom(const QByteArray &bytes) noexcept;

} // namespace text
