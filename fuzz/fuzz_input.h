#pragma once
// Turns a fuzzer's bytes into the texts a window's lists could hold.
//
// The bytes are read twice: once as UTF-8 (what a person types or pastes; bad sequences
// become U+FFFD) and once as raw UTF-16 code units (which reaches lone surrogates, NULs
// and every other code unit a QString can hold). Each reading is cut at line feeds into
// `count` texts; the last text keeps whatever follows, line feeds included, and missing
// texts are empty.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzinput {

inline QStringList split(const QString &all, int count)
{
    QStringList texts;
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        if (i + 1 == count || from > all.size()) {
            texts << (from <= all.size() ? all.mid(from) : QString());
            from = all.size() + 1;
            continue;
        }
        const qsizetype cut = all.indexOf(QLatin1Char('\n'), from);
        if (cut < 0) {
            texts << all.mid(from);
            from = all.size() + 1;
        } else {
            texts << all.mid(from, cut - from);
            from = cut + 1;
        }
    }
    return texts;
}

inline QString asUtf8(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

inline QString asUtf16(const uint8_t *data, size_t size)
{
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    for (size_t i = 0; i + 1 < size; i += 2)
        text[static_cast<qsizetype>(i / 2)] = QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    return text;
}

// Both readings of the input, each cut into `count` texts.
inline QList<QStringList> readings(const uint8_t *data, size_t size, int count)
{
    return {split(asUtf8(data, size), count), split(asUtf16(data, size), count)};
}

// A broken invariant: say which and stop, so that libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void check(bool ok, const char *what)
{
    if (!ok)
        fail(what);
}

} // namespace fuzzinput
