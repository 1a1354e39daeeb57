// The save reader on arbitrary bytes, seeded with the real saves the tests read.
//
// Checked: a file is read or refused, never both: a read file has no message, a refused one
// has a message and no counts; no count is negative; the same bytes read the same twice;
// and a read save with one byte more is refused, since every kind of save accounts for
// each of its bytes. A character file is also read with its length and checksum put right,
// so that changes to its items reach the item reader instead of stopping at the checksum.

#include "libs/saves/save_runes.h"

#include "fuzz_input.h"

#include <cstddef>
#include <cstdint>

namespace {

void setU32(QByteArray &b, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The bytes with a character file's length and checksum fields made to match them.
QByteArray withCharacterChecks(QByteArray b)
{
    setU32(b, 8, std::uint32_t(b.size()));
    setU32(b, 12, 0);
    std::uint32_t sum = 0;
    for (char c : std::as_const(b))
        sum = ((sum << 1) | (sum >> 31)) + std::uint8_t(c);
    setU32(b, 12, sum);
    return b;
}

void readAndCheck(const QByteArray &bytes)
{
    const saves::SaveRunes r = saves::readSaveRunes(bytes);
    fuzzinput::check(r.loose[0] == 0 && r.socketed[0] == 0, "index 0 is unused");
    int total = 0;
    for (size_t n = 1; n < r.loose.size(); ++n) {
        fuzzinput::check(r.loose[n] >= 0 && r.socketed[n] >= 0, "no count is negative");
        total += r.loose[n] + r.socketed[n];
    }
    if (r.ok()) {
        fuzzinput::check(r.message.isEmpty(), "a read save has no message");
        fuzzinput::check(r.kind != saves::SaveKind::Unknown, "a read save has a kind");
        fuzzinput::check(!saves::readSaveRunes(bytes + '\0').ok(), "a byte more is refused");
    } else {
        fuzzinput::check(!r.message.isEmpty(), "a refusal says why");
        fuzzinput::check(total == 0, "a refused save has no counts");
    }
    const saves::SaveRunes again = saves::readSaveRunes(bytes);
    fuzzinput::check(again.outcome == r.outcome && again.loose == r.loose && again.socketed == r.socketed &&
                         again.message == r.message,
                     "the same bytes read the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    readAndCheck(bytes);
    if (bytes.size() >= 16 && bytes.startsWith("\x55\xAA\x55\xAA") && std::uint8_t(bytes[4]) > 2)
        readAndCheck(withCharacterChecks(bytes));
    return 0;
}
