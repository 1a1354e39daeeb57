/*
 * Decodes Windows-1252 bytes to UTF-16 and escapes text so that it stays on one line. The two
 * escapers serve different ends: percentEncode also escapes its own '%', so its result can be
 * decoded again, while printable leaves a backslash as it is and is meant for display only.
 */
#include "libs/common/text.h"

namespace text {
namespace {

// 0x80..0x9F of Windows-1252; the rest of the code page equals Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString joinCrLf(const QStringList &lines)
{
    return lines.join(kCrLf);
}

char16_t ansiChar(unsigned char byte) noexcept
{
    // 0x80 takes entry 0, the euro sign U+20AC, and 0x9F takes entry 31; 0xE9 lies outside the
    // table and stays U+00E9.
    return (byte >= 0x80 && byte <= 0x9F) ? kHigh[byte - 0x80] : char16_t(byte);
}

QString decodeAnsi(const char *data, qsizetype size)
{
    // One byte gives exactly one UTF-16 unit, so the loop fills every place left uninitialized
    // here.
    QString out(size, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = QChar(ansiChar(static_cast<unsigned char>(data[i])));
    return out;
}

QString decodeAnsi(const QByteArray &bytes)
{
    return decodeAnsi(bytes.constData(), bytes.size());
}

bool hasUtf8Bom(const QByteArray &bytes) noexcept
{
    return bytes.startsWith("\xEF\xBB\xBF");
}

QByteArray percentEncode(const QString &text, QByteArrayView alsoEncoded, NonAscii nonAscii)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        // A '%' left bare would make a literal "%41" read back as "A".
        const bool encoded = u < 0x20 || u == 0x7F || c == '%' || alsoEncoded.contains(c)
                             || (u >= 0x80 && nonAscii == NonAscii::Encoded);
        if (encoded) {
            out += '%';
            // The high half of the byte comes first: ';' is 0x3B and gives "%3B".
            out += hex[u >> 4];
            out += hex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

QString printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        // `continue` inside the switch goes on with the next character of the loop, past the
        // general escapes below.
        case u'\n': out += QLatin1String("\\n"); continue;
        case u'\r': out += QLatin1String("\\r"); continue;
        case u'\t': out += QLatin1String("\\t"); continue;
        default: break;
        }
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (u == 0x2028 || u == 0x2029) // the line and paragraph separators
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace text
