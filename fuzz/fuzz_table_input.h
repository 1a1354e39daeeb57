#pragma once
// A runeword table file made from a fuzzer's bytes. Bytes that start with 0xFE 0xED and a
// count n ask for the rest repeated n * 256 times (up to `most` bytes in all), so that short
// inputs reach tables of tens of thousands of records and the loader's record limit; any
// other bytes are the file as they are.

#include <QByteArray>

#include <algorithm>

#include <cstddef>
#include <cstdint>

namespace fuzztable {

inline QByteArray fileBytes(const uint8_t *data, size_t size, qsizetype most = qsizetype(4) * 1024 * 1024)
{
    const auto *chars = reinterpret_cast<const char *>(data);
    if (size >= 4 && data[0] == 0xFE && data[1] == 0xED) {
        const QByteArray unit(chars + 3, qsizetype(size - 3));
        const qsizetype times = std::min<qsizetype>(qsizetype(data[2]) * 256, most / unit.size());
        return unit.repeated(times);
    }
    // A copy the exact size of the input, so that AddressSanitizer sees any read past the end.
    return QByteArray(chars, qsizetype(size));
}

} // namespace fuzztable
