// The runes read from real save files, and what becomes of damaged copies of them.

#include "libs/saves/save_runes.h"
#include "support/named_pipe.h"

#include <QDir>
#include <QtEndian>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstring>

using saves::SaveKind;
using saves::SaveRuneCounts;
using saves::SaveRunes;

Q_DECLARE_METATYPE(SaveRuneCounts)
Q_DECLARE_METATYPE(SaveKind)

namespace {

QString dataPath(const QString &name)
{
    return QStringLiteral(TAMBERLOW_TEST_DATA "/") + name;
}

QByteArray fixture(const QString &name)
{
    QFile f(dataPath(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", qPrintable(name));
    return f.readAll();
}

// Counts from "r08:4 r11:2" (rune number, count).
SaveRuneCounts counts(const char *text)
{
    SaveRuneCounts c{};
    for (const QString &pair : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = pair.mid(1).split(u':');
        c[size_t(parts[0].toInt())] = parts[1].toInt();
    }
    return c;
}

QString describe(const SaveRuneCounts &c)
{
    QStringList parts;
    for (int n = 1; n <= runes::kRuneCount; ++n) {
        if (c[size_t(n)])
            parts << QStringLiteral("r%1:%2").arg(n, 2, 10, QLatin1Char('0')).arg(c[size_t(n)]);
    }
    return parts.join(u' ');
}

int total(const SaveRuneCounts &c)
{
    int sum = 0;
    for (int v : c)
        sum += v;
    return sum;
}

quint32 u32(const QByteArray &b, qsizetype at)
{
    quint32 v = 0;
    std::memcpy(&v, b.constData() + at, 4);
    return qFromLittleEndian(v);
}

void setU32(QByteArray &b, qsizetype at, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    std::memcpy(b.data() + at, &le, 4);
}

// A character file's checksum put right after a change, so that the item reading itself is
// what the change meets.
void fixCharacter(QByteArray &b)
{
    setU32(b, 8, quint32(b.size()));
    setU32(b, 12, 0);
    quint32 sum = 0;
    for (char c : std::as_const(b))
        sum = ((sum << 1) | (sum >> 31)) + std::uint8_t(c);
    setU32(b, 12, sum);
}

// Where each tab of a shared stash ends.
QList<qsizetype> sectionEnds(const QByteArray &b)
{
    QList<qsizetype> ends;
    for (qsizetype pos = 0; pos + 64 <= b.size() && u32(b, pos + 16) >= 64;) {
        pos += u32(b, pos + 16);
        ends << pos;
    }
    return ends;
}

// The first item list of a file: the character's own, the first tab's, or the first page's.
qsizetype firstList(const QByteArray &b)
{
    if (b.startsWith("SSS") || b.startsWith("CSTM"))
        return b.indexOf("JM");
    if (u32(b, 4) <= 2)
        return 64;
    const qsizetype skills = b.indexOf("if", u32(b, 4) >= 105 ? 833 : 765);
    return skills + 32;
}

// Item bits as the files store them: the first bit of a field is its lowest, bytes are
// filled from their lowest bit.
using Bits = QList<bool>;

Bits bitsOf(QByteArrayView bytes)
{
    Bits bits;
    for (char c : bytes) {
        for (int i = 0; i < 8; ++i)
            bits << bool((std::uint8_t(c) >> i) & 1);
    }
    return bits;
}

void put(Bits &bits, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bits << bool((value >> i) & 1u);
}

QByteArray bytesOf(const Bits &bits)
{
    QByteArray bytes((bits.size() + 7) / 8, '\0');
    for (qsizetype i = 0; i < bits.size(); ++i) {
        if (bits[i])
            bytes[i / 8] = char(bytes[i / 8] | (1 << (i % 8)));
    }
    return bytes;
}

// A rune as the classic game stores it: "JM", then the item's bits.
QByteArray classicRune(int rune)
{
    Bits item;
    put(item, 0x00A00010u, 32); // identified, simple
    put(item, 101, 10);         // item version
    put(item, 0, 3 + 4 + 4 + 4); // stored, no slot, column and row 0
    put(item, 5, 3);             // in the stash
    for (char c : QStringLiteral("r%1 ").arg(rune, 2, 10, QLatin1Char('0')).toLatin1())
        put(item, std::uint8_t(c), 8);
    put(item, 0, 3); // no socketed items
    return "JM" + bytesOf(item);
}

// The Resurrected game's prefix code of the characters these tests write.
Bits huffman(QByteArrayView text)
{
    static const QHash<char, const char *> codes = {
        {' ', "10"},       {'0', "11111011"}, {'1', "1111100"}, {'2', "001100"}, {'3', "1101101"},
        {'4', "11111010"}, {'5', "00010110"}, {'6', "1101111"}, {'7', "01111"},  {'8', "000100"},
        {'9', "01110"},    {'a', "11110"},    {'m', "01101"},   {'r', "11100"},  {'u', "00001"},
        {'w', "00000"},
    };
    Bits bits;
    for (char c : text) {
        for (const char *bit = codes.value(c); *bit; ++bit)
            bits << (*bit == '1');
    }
    return bits;
}

// The code of one rune item in a file: where its bits start and how many there are.
struct RuneCode {
    qint64 bit = 0;
    int length = 0;
    int rune = 0;
};

// Every rune item's code, found by its bits alone. A Resurrected item starts on a byte, its
// code 53 bits in; a classic one starts after "JM", its code 60 bits in, as four bytes.
QList<RuneCode> runeCodes(const QByteArray &b)
{
    const bool classic = b.startsWith("SSS") || b.startsWith("CSTM") || (u32(b, 4) > 2 && u32(b, 4) <= 96);
    // The Chronicle of a Resurrected stash holds no items, only records of them.
    QList<std::pair<qsizetype, qsizetype>> chronicles;
    if (b.startsWith("\x55\xAA\x55\xAA") && u32(b, 4) <= 2) {
        qsizetype from = 0;
        for (const qsizetype end : sectionEnds(b)) {
            if (u32(b, 8) >= 105 && b[from + 20] == 2)
                chronicles.append({from, end});
            from = end;
        }
    }
    const Bits bits = bitsOf(b);
    QList<RuneCode> found;
    for (qsizetype at = 0; at + 8 < b.size(); ++at) {
        if (classic && !(b[at] == 'J' && b[at + 1] == 'M'))
            continue;
        if (std::any_of(chronicles.cbegin(), chronicles.cend(), [at](auto r) { return at >= r.first && at < r.second; }))
            continue;
        const qint64 start = classic ? (at + 2) * 8 + 60 : at * 8 + 53;
        for (int rune = 1; rune <= runes::kRuneCount; ++rune) {
            const QByteArray text = QStringLiteral("r%1 ").arg(rune, 2, 10, QLatin1Char('0')).toLatin1();
            const Bits code = classic ? bitsOf(text) : huffman(text);
            if (start + code.size() <= bits.size() && bits.mid(start, code.size()) == code) {
                found.append({start, int(code.size()), rune});
                break;
            }
        }
    }
    return found;
}

// The file with one code's bits put in place of another's, the bits after it moved along.
QByteArray withCode(const QByteArray &b, const RuneCode &code, const QByteArray &text)
{
    const Bits put = code.length == 32 ? bitsOf(text) : huffman(text); // classic codes are four bytes
    if (put.size() != code.length) {
        const Bits bits = bitsOf(b);
        return bytesOf(bits.mid(0, code.bit) + put + bits.mid(code.bit + code.length));
    }
    QByteArray out = b;
    for (qsizetype i = 0; i < put.size(); ++i) {
        const qint64 at = code.bit + i;
        const char mask = char(1 << (at % 8));
        out[at / 8] = char(put[i] ? out[at / 8] | mask : out[at / 8] & ~mask);
    }
    return out;
}

const char *const kFixtures[] = {
    "d2r-v105-Fjoerich.d2s",          "d2r-v105-AllTheSkills-Chaos.d2s", "d2r-v105-ModernSharedStashSoftCoreV2.d2i",
    "d2r-v99-Barbarian.d2s",          "d2r-v97-Amazon.d2s",              "d2r-v99-SharedStashSoftCoreV2.d2i",
    "classic-v96-complex.d2s",        "classic-v96-d2v113c.d2s",         "plugy-_LOD_SharedStashSave.sss",
    "plugy-plugy14.sss",
};

void addFixtureRows()
{
    QTest::addColumn<QString>("file");
    for (const char *name : kFixtures)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void verifyRefused(const SaveRunes &r, const char *what)
{
    QVERIFY2(!r.ok(), what);
    QVERIFY2(!r.message.isEmpty(), what);
    QCOMPARE(total(r.loose), 0);
    QCOMPARE(total(r.socketed), 0);
}

} // namespace

class TestSaveRunes : public QObject {
    Q_OBJECT
private slots:
    void readsEveryFixture_data();
    void readsEveryFixture();
    void readsAPersonalPlugyStash();
    void readsPlugyPagesWithAndWithoutFlags_data();
    void readsPlugyPagesWithAndWithoutFlags();
    void readsChronicleDataOfAnUnidentifiedUnique();
    void refusesOtherVersions_data();
    void refusesOtherVersions();
    void refusesWhatIsNotASave_data();
    void refusesWhatIsNotASave();
    void refusesEveryShortenedCopy_data();
    void refusesEveryShortenedCopy();
    void refusesACharacterWithAFlippedBit_data();
    void refusesACharacterWithAFlippedBit();
    void refusesAStashWithABrokenRune_data();
    void refusesAStashWithABrokenRune();
    void refusesWrongChecksumAndSize_data();
    void refusesWrongChecksumAndSize();
    void refusesAWrongTabLength();
    void refusesATabMarkedAsTheChronicle();
    void refusesATabWhoseItemsRunPastIt_data();
    void refusesATabWhoseItemsRunPastIt();
    void refusesAResurrectedCharacterCutBeforeItsMercenary();
    void refusesHugeCounts_data();
    void refusesHugeCounts();
    void readsNoDamagedRuneCodeAsAnotherItem_data();
    void readsNoDamagedRuneCodeAsAnotherItem();
    void refusesAnItemCodeNoItemHas_data();
    void refusesAnItemCodeNoItemHas();
    void stepsOverTheItemsOfAMod_data();
    void stepsOverTheItemsOfAMod();
    void knowsTheSavesOfAMod_data();
    void knowsTheSavesOfAMod();
    void refusesAStashThatGoesOnAfterItsLastTab_data();
    void refusesAStashThatGoesOnAfterItsLastTab();
    void readsFilesOnlyAsPlainFiles();
    void leavesTheSaveFolderAsItWas();
};

void TestSaveRunes::readsEveryFixture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<SaveKind>("kind");
    QTest::addColumn<int>("version");
    QTest::addColumn<SaveRuneCounts>("loose");
    QTest::addColumn<SaveRuneCounts>("socketed");

    QTest::newRow("v105 character") << "d2r-v105-Fjoerich.d2s" << SaveKind::Character << 105
        << counts("r01:2 r04:1 r05:3 r06:3 r07:4 r08:4 r09:4 r10:6 r11:13 r12:6 r13:3 r14:5 r16:4")
        << counts("r03:1 r04:1 r07:1 r09:1 r10:1 r11:1 r18:1 r20:1 r21:1 r26:1");
    QTest::newRow("v105 character, runes only socketed") << "d2r-v105-AllTheSkills-Chaos.d2s" << SaveKind::Character
        << 105 << counts("") << counts("r03:1 r05:1 r07:2 r09:1 r11:1 r12:1");
    // Shael and Io are material-tab entries of count 0: none owned.
    QTest::newRow("v105 shared stash with a material tab") << "d2r-v105-ModernSharedStashSoftCoreV2.d2i"
        << SaveKind::SharedStash << 105
        << counts("r01:5 r02:3 r03:2 r04:4 r05:5 r06:3 r07:4 r08:5 r09:6 r10:4 r11:4 r12:3 r14:1 r15:1")
        << counts("r03:1 r04:1");
    QTest::newRow("v99 character") << "d2r-v99-Barbarian.d2s" << SaveKind::Character << 99
        << counts("r08:4 r11:2 r23:1")
        << counts("r03:2 r05:1 r06:1 r07:1 r08:2 r10:1 r12:1 r13:1 r20:1 r23:1 r24:6 r28:1 r30:1 r31:1 r32:1");
    QTest::newRow("v97 character, no runes") << "d2r-v97-Amazon.d2s" << SaveKind::Character << 97 << counts("")
                                             << counts("");
    QTest::newRow("v99 shared stash") << "d2r-v99-SharedStashSoftCoreV2.d2i" << SaveKind::SharedStash << 99
        << counts("r15:1 r18:2 r19:5 r20:4 r21:11 r22:4 r25:6 r26:3 r27:4 r28:1 r29:2 r33:1") << counts("");
    QTest::newRow("v96 character") << "classic-v96-complex.d2s" << SaveKind::Character << 96 << counts("r08:1 r24:1")
        << counts("r05:2 r07:1 r09:1 r10:3 r11:1 r13:2 r15:1 r18:1 r19:1 r20:1");
    QTest::newRow("v96 character, no runes") << "classic-v96-d2v113c.d2s" << SaveKind::Character << 96 << counts("")
                                             << counts("");
    QTest::newRow("PlugY shared stash 02") << "plugy-_LOD_SharedStashSave.sss" << SaveKind::PlugyShared << 2
        << counts("r01:23 r02:15 r03:27 r04:26 r05:35 r06:25 r07:45 r08:34 r09:38 r10:39 r11:46 r12:20 r13:10 "
                  "r14:12 r15:11 r16:9 r17:7 r18:4 r19:5 r20:3 r21:1 r23:4 r24:1 r30:2 r31:9")
        << counts("r03:4 r05:4 r06:1 r07:6 r08:2 r09:4 r10:3 r11:3 r12:3 r13:3 r23:1 r24:1 r30:3 r31:1");
    QTest::newRow("PlugY shared stash 01, no runes") << "plugy-plugy14.sss" << SaveKind::PlugyShared << 1
                                                     << counts("") << counts("");
    // Made here: 40 unidentified set and unique items, each with its Chronicle data, and a
    // rune after each.
    QTest::newRow("v105 shared stash, 40 items with Chronicle data") << "made-v105-unidentified-40.d2i"
        << SaveKind::SharedStash << 105
        << counts("r01:2 r02:2 r03:2 r04:2 r05:2 r06:2 r07:2 r08:1 r09:1 r10:1 r11:1 r12:1 r13:1 r14:1 r15:1 "
                  "r16:1 r17:1 r18:1 r19:1 r20:1 r21:1 r22:1 r23:1 r24:1 r25:1 r26:1 r27:1 r28:1 r29:1 r30:1 "
                  "r31:1 r32:1 r33:1")
        << counts("");
    // Made here: a character with 80 such items, where one item read without its data looks
    // like one more such item before the reading fails.
    QTest::newRow("v105 character, 80 items with Chronicle data") << "made-v105-unidentified-80.d2s"
        << SaveKind::Character << 105 << counts("r33:1") << counts("");
}

void TestSaveRunes::readsEveryFixture()
{
    QFETCH(QString, file);
    QFETCH(SaveKind, kind);
    QFETCH(int, version);
    QFETCH(SaveRuneCounts, loose);
    QFETCH(SaveRuneCounts, socketed);

    const SaveRunes r = saves::readSaveFile(dataPath(file));
    QVERIFY2(r.ok(), qPrintable(r.message));
    QVERIFY(r.message.isEmpty());
    QCOMPARE(r.kind, kind);
    QCOMPARE(r.version, qint64(version));
    QCOMPARE(describe(r.loose), describe(loose));
    QCOMPARE(describe(r.socketed), describe(socketed));
    QCOMPARE(r.loose, loose);
    QCOMPARE(r.socketed, socketed);
}

// A personal stash holds the same pages as the shared one behind a header of its own.
void TestSaveRunes::readsAPersonalPlugyStash()
{
    const QByteArray shared = fixture(QStringLiteral("plugy-_LOD_SharedStashSave.sss"));
    QByteArray personal("CSTM01", 6);
    personal.append(QByteArray(4, '\0'));
    personal.append(shared.mid(10)); // page count and pages, after "SSS\0", "02" and the gold
    const SaveRunes fromShared = saves::readSaveRunes(shared);
    const SaveRunes r = saves::readSaveRunes(personal);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(r.kind, SaveKind::PlugyPersonal);
    QCOMPARE(r.version, qint64(1));
    QCOMPARE(total(r.loose), 451);
    QCOMPARE(r.loose, fromShared.loose);
    QCOMPARE(r.socketed, fromShared.socketed);
}

// Older PlugY versions write a page without the four bytes of flags after "ST".
void TestSaveRunes::readsPlugyPagesWithAndWithoutFlags_data()
{
    QTest::addColumn<bool>("flags");
    QTest::newRow("with flags") << true;
    QTest::newRow("without flags") << false;
}

void TestSaveRunes::readsPlugyPagesWithAndWithoutFlags()
{
    QFETCH(bool, flags);
    QByteArray file("SSS\0" "01", 6);
    file.append("\x02\0\0\0", 4); // two pages
    const QByteArray pageFlags = flags ? QByteArray("\x01\0\0\0", 4) : QByteArray();
    file += "ST" + pageFlags + QByteArray("runes", 6) + "JM" + QByteArray("\x03\0", 2) + classicRune(5) +
            classicRune(5) + classicRune(33);
    file += "ST" + pageFlags + QByteArray("", 1) + "JM" + QByteArray("\x01\0", 2) + classicRune(1);
    const SaveRunes r = saves::readSaveRunes(file);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(describe(r.loose), QStringLiteral("r01:1 r05:2 r33:1"));
    verifyRefused(saves::readSaveRunes(file.left(file.size() - 1)), "cut short");
}

// An unidentified unique found since version 105 carries the Chronicle's record of its
// finding; one found before does not. The fixture's unidentified unique amulet is of the
// second kind: given the record, it reads the same.
void TestSaveRunes::readsChronicleDataOfAnUnidentifiedUnique()
{
    const QByteArray good = fixture(QStringLiteral("d2r-v105-Fjoerich.d2s"));
    // The amulet takes bytes 2885 to 2913; its properties end at bit 23311 of the file, where
    // only the final flag (clear) follows.
    constexpr qsizetype amuletAt = 2885, amuletEnd = 2914, propertiesEnd = 23311;
    const Bits all = bitsOf(good);
    QCOMPARE(all[propertiesEnd], false);
    Bits amulet = all.mid(amuletAt * 8, propertiesEnd - amuletAt * 8);
    put(amulet, 0x0123, 16);      // the monster
    put(amulet, 0x5A5A5A5A, 32);  // the time
    put(amulet, 0x3, 4);
    put(amulet, 0, 1);            // no count
    QByteArray b = good.left(amuletAt) + bytesOf(amulet) + good.mid(amuletEnd);
    fixCharacter(b);

    const SaveRunes expected = saves::readSaveRunes(good);
    const SaveRunes r = saves::readSaveRunes(b);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(r.loose, expected.loose);
    QCOMPARE(r.socketed, expected.socketed);
    QCOMPARE(total(r.loose), 58);
}

void TestSaveRunes::refusesOtherVersions_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qsizetype>("at");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("message");
    const auto le = [](quint32 v) {
        const quint32 x = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char *>(&x), 4);
    };
    QTest::newRow("character 98") << "d2r-v99-Barbarian.d2s" << qsizetype(4) << le(98)
                                  << "this save's version (98) is not one this program reads";
    QTest::newRow("character 92") << "classic-v96-complex.d2s" << qsizetype(4) << le(92)
                                  << "this save's version (92) is not one this program reads";
    QTest::newRow("character 71") << "classic-v96-complex.d2s" << qsizetype(4) << le(71)
                                  << "this save's version (71) is not one this program reads";
    QTest::newRow("character 106") << "d2r-v105-Fjoerich.d2s" << qsizetype(4) << le(106)
                                   << "this save's version (106) is not one this program reads";
    QTest::newRow("shared stash 97") << "d2r-v99-SharedStashSoftCoreV2.d2i" << qsizetype(8) << le(97)
                                     << "this save's version (97) is not one this program reads";
    QTest::newRow("PlugY 03") << "plugy-plugy14.sss" << qsizetype(4) << QByteArray("03")
                              << "this save's version (3) is not one this program reads";
    QTest::newRow("character 4294967295") << "d2r-v99-Barbarian.d2s" << qsizetype(4) << le(0xFFFFFFFFu)
                                          << "this save's version (4294967295) is not one this program reads";
    QTest::newRow("shared stash 2147483648") << "d2r-v99-SharedStashSoftCoreV2.d2i" << qsizetype(8) << le(0x80000000u)
                                             << "this save's version (2147483648) is not one this program reads";
}

void TestSaveRunes::refusesOtherVersions()
{
    QFETCH(QString, file);
    QFETCH(qsizetype, at);
    QFETCH(QByteArray, value);
    QFETCH(QString, message);
    QByteArray b = fixture(file);
    b.replace(at, value.size(), value);
    if (file.endsWith(u".d2s"))
        fixCharacter(b);
    const SaveRunes r = saves::readSaveRunes(b);
    QCOMPARE(r.outcome, SaveRunes::Outcome::UnsupportedVersion);
    QCOMPARE(r.message, message);
    QCOMPARE(total(r.loose) + total(r.socketed), 0);
}

void TestSaveRunes::refusesWhatIsNotASave_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("El Eld Tir\n");
    QTest::newRow("a stash of another kind") << QByteArray("D2X\0\0\0\0\0\0\0", 10);
    QTest::newRow("only the character magic") << QByteArray("\x55\xAA\x55\xAA", 4);
    QTest::newRow("only the PlugY magic") << QByteArray("SSS\0", 4);
    QTest::newRow("larger than any save") << QByteArray(int(saves::kMaxSaveBytes + 1), '\0');
}

void TestSaveRunes::refusesWhatIsNotASave()
{
    QFETCH(QByteArray, bytes);
    verifyRefused(saves::readSaveRunes(bytes), "not a save");
}

void TestSaveRunes::refusesEveryShortenedCopy_data()
{
    addFixtureRows();
}

// Cut anywhere, a file is refused. The one exception is a stash cut exactly after its third
// tab: that is a stash of three tabs, as the game writes them.
void TestSaveRunes::refusesEveryShortenedCopy()
{
    QFETCH(QString, file);
    const QByteArray b = fixture(file);
    const QList<qsizetype> tabEnds = file.endsWith(u".d2i") ? sectionEnds(b) : QList<qsizetype>();
    const qsizetype step = qMax<qsizetype>(1, b.size() / 1500);
    for (qsizetype cut = 0; cut < b.size(); cut += step) {
        const SaveRunes r = saves::readSaveRunes(b.left(cut));
        if (tabEnds.size() > 3 && cut == tabEnds[2]) {
            QVERIFY(r.ok());
            continue;
        }
        verifyRefused(r, qPrintable(QStringLiteral("%1 cut at %2").arg(file).arg(cut)));
    }
}

void TestSaveRunes::refusesACharacterWithAFlippedBit_data()
{
    QTest::addColumn<QString>("file");
    for (const char *name : kFixtures) {
        if (QByteArray(name).endsWith(".d2s"))
            QTest::newRow(name) << QString::fromLatin1(name);
    }
}

// The checksum covers every byte, items included.
void TestSaveRunes::refusesACharacterWithAFlippedBit()
{
    QFETCH(QString, file);
    const QByteArray good = fixture(file);
    const qsizetype items = firstList(good);
    for (qsizetype at = items; at < good.size(); at += 7) {
        QByteArray b = good;
        b[at] = char(b[at] ^ (1 << (at % 8)));
        const SaveRunes r = saves::readSaveRunes(b);
        QVERIFY2(!r.ok(), qPrintable(QStringLiteral("%1, byte %2").arg(file).arg(at)));
        QCOMPARE(r.message, QStringLiteral("this save could not be read: its checksum does not match its contents"));
    }
}

void TestSaveRunes::refusesAStashWithABrokenRune_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("bit");
    // A rune's item flags: "simple" cleared makes the reader take it for an item with
    // properties; the flags of a rune in the material tab, of a rune on a PlugY page.
    QTest::newRow("v99 tab, simple flag") << "d2r-v99-SharedStashSoftCoreV2.d2i" << 21;
    QTest::newRow("v105 material tab, simple flag") << "d2r-v105-ModernSharedStashSoftCoreV2.d2i" << 21;
    QTest::newRow("PlugY page, simple flag") << "plugy-_LOD_SharedStashSave.sss" << 21;
    QTest::newRow("v99 tab, ear flag") << "d2r-v99-SharedStashSoftCoreV2.d2i" << 16;
    QTest::newRow("v105 material tab, ear flag") << "d2r-v105-ModernSharedStashSoftCoreV2.d2i" << 16;
}

// Files without a checksum: a flag flipped in a rune's header throws the rest of the list
// out of step, and the file is refused instead of read differently.
void TestSaveRunes::refusesAStashWithABrokenRune()
{
    QFETCH(QString, file);
    QFETCH(int, bit);
    const QByteArray good = fixture(file);
    QVERIFY(saves::readSaveRunes(good).ok());
    // Each item whose flags read as a simple, identified item is a candidate; flip in every
    // one of them in turn.
    int tried = 0;
    const bool classic = file.endsWith(u".sss");
    for (qsizetype at = 0; at + 8 < good.size(); ++at) {
        const qsizetype flagsAt = classic ? at + 2 : at;
        if (classic && !(good[at] == 'J' && good[at + 1] == 'M'))
            continue;
        const quint32 flags = u32(good, flagsAt);
        if (flags != 0x00A00010u && flags != 0x00A00000u)
            continue;
        QByteArray b = good;
        b[flagsAt + bit / 8] = char(b[flagsAt + bit / 8] ^ (1 << (bit % 8)));
        const SaveRunes r = saves::readSaveRunes(b);
        if (r.ok()) {
            // The bytes happened to be no item's start; then the counts must not change.
            const SaveRunes g = saves::readSaveRunes(good);
            QCOMPARE(r.loose, g.loose);
            QCOMPARE(r.socketed, g.socketed);
            continue;
        }
        QVERIFY(!r.message.isEmpty());
        ++tried;
    }
    QVERIFY(tried >= 10);
}

void TestSaveRunes::refusesWrongChecksumAndSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qsizetype>("field");
    QTest::addColumn<QString>("message");
    for (const char *name : kFixtures) {
        if (!QByteArray(name).endsWith(".d2s"))
            continue;
        QTest::addRow("%s checksum", name) << QString::fromLatin1(name) << qsizetype(12)
            << "this save could not be read: its checksum does not match its contents";
        QTest::addRow("%s size", name) << QString::fromLatin1(name) << qsizetype(8)
            << "this save could not be read: its length is not the one it records";
    }
}

void TestSaveRunes::refusesWrongChecksumAndSize()
{
    QFETCH(QString, file);
    QFETCH(qsizetype, field);
    QFETCH(QString, message);
    for (const int delta : {1, -1, 1 << 20}) {
        QByteArray b = fixture(file);
        setU32(b, field, u32(b, field) + quint32(delta));
        const SaveRunes r = saves::readSaveRunes(b);
        verifyRefused(r, "wrong field");
        QCOMPARE(r.message, message);
    }
}

void TestSaveRunes::refusesAWrongTabLength()
{
    for (const char *name : {"d2r-v99-SharedStashSoftCoreV2.d2i", "d2r-v105-ModernSharedStashSoftCoreV2.d2i"}) {
        const QByteArray good = fixture(QString::fromLatin1(name));
        const QList<qsizetype> ends = sectionEnds(good);
        QList<qsizetype> headers = {0};
        headers += ends.mid(0, ends.size() - 1);
        for (const qsizetype header : headers) {
            for (const int delta : {1, -1, 64, -64, 1 << 30}) {
                QByteArray b = good;
                setU32(b, header + 16, u32(b, header + 16) + quint32(delta));
                verifyRefused(saves::readSaveRunes(b), name);
            }
        }
    }
}

// A tab of items whose kind byte says Chronicle would be stepped over with its runes.
void TestSaveRunes::refusesATabMarkedAsTheChronicle()
{
    const QByteArray good = fixture(QStringLiteral("d2r-v105-ModernSharedStashSoftCoreV2.d2i"));
    const QList<qsizetype> ends = sectionEnds(good);
    QCOMPARE(ends.size(), 7);
    QList<qsizetype> headers = {0};
    headers += ends.mid(0, ends.size() - 2); // every tab but the Chronicle itself
    for (const qsizetype header : headers) {
        QByteArray b = good;
        QVERIFY(b[header + 20] != 2);
        b[header + 20] = 2;
        verifyRefused(saves::readSaveRunes(b), qPrintable(QStringLiteral("tab at %1").arg(header)));
    }
}

void TestSaveRunes::refusesATabWhoseItemsRunPastIt_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("delta");
    for (const char *name : {"d2r-v99-SharedStashSoftCoreV2.d2i", "d2r-v105-ModernSharedStashSoftCoreV2.d2i"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 +1").arg(QLatin1String(name)))) << QString::fromLatin1(name) << 1;
        QTest::newRow(qPrintable(QStringLiteral("%1 -1").arg(QLatin1String(name)))) << QString::fromLatin1(name) << -1;
    }
}

// Each tab's item count one more or one less than the tab holds: the items run into the next
// tab or stop short of the tab's end, and the message says so.
void TestSaveRunes::refusesATabWhoseItemsRunPastIt()
{
    QFETCH(QString, file);
    QFETCH(int, delta);
    const QByteArray good = fixture(file);
    const QList<qsizetype> ends = sectionEnds(good);
    QList<qsizetype> headers = {0};
    headers += ends.mid(0, ends.size() - 1);
    int changed = 0;
    for (const qsizetype header : headers) {
        if (good.mid(header + 64, 2) != "JM")
            continue; // the Chronicle
        const int count = std::uint8_t(good[header + 66]) | std::uint8_t(good[header + 67]) << 8;
        if (count + delta < 0)
            continue;
        QByteArray b = good;
        b[header + 66] = char((count + delta) & 0xFF);
        b[header + 67] = char(((count + delta) >> 8) & 0xFF);
        const SaveRunes r = saves::readSaveRunes(b);
        verifyRefused(r, qPrintable(QStringLiteral("tab at %1").arg(header)));
        QCOMPARE(r.message, QStringLiteral("this save could not be read: a tab's items do not end where the tab does"));
        ++changed;
    }
    QVERIFY(changed >= 3);
}

// The Resurrected game writes the mercenary's part into every character of version 105, the
// original game's characters included; one that ends before it was cut short.
void TestSaveRunes::refusesAResurrectedCharacterCutBeforeItsMercenary()
{
    const struct {
        const char *file;
        qsizetype mercenaryAt;
    } cases[] = {{"d2r-v105-Fjoerich.d2s", 3079}, {"d2r-v105-AllTheSkills-Chaos.d2s", 2412}};
    for (const auto &c : cases) {
        QByteArray b = fixture(QString::fromLatin1(c.file));
        QCOMPARE(b.mid(c.mercenaryAt, 2), QByteArray("jf"));
        b.truncate(c.mercenaryAt);
        fixCharacter(b);
        verifyRefused(saves::readSaveRunes(b), c.file);
    }
}

void TestSaveRunes::refusesHugeCounts_data()
{
    addFixtureRows();
}

// The first item list claims 65,535 items, or a PlugY stash 4 billion pages.
void TestSaveRunes::refusesHugeCounts()
{
    QFETCH(QString, file);
    QByteArray b = fixture(file);
    const qsizetype list = firstList(b);
    QVERIFY(b.mid(list, 2) == "JM");
    b[list + 2] = char(0xFF);
    b[list + 3] = char(0xFF);
    if (file.endsWith(u".d2s"))
        fixCharacter(b);
    verifyRefused(saves::readSaveRunes(b), "huge item count");

    if (file.endsWith(u".sss")) {
        QByteArray pages = fixture(file);
        const qsizetype countAt = pages.mid(4, 2) == "02" ? 10 : 6;
        setU32(pages, countAt, 0xFFFFFFFFu);
        verifyRefused(saves::readSaveRunes(pages), "huge page count");
        setU32(pages, countAt, u32(fixture(file), countAt) + 1);
        verifyRefused(saves::readSaveRunes(pages), "one page too many");
    }
}

void TestSaveRunes::readsNoDamagedRuneCodeAsAnotherItem_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("codes");
    QTest::newRow("v99 shared stash") << "d2r-v99-SharedStashSoftCoreV2.d2i" << 44;
    // 16 entries of the material tab, 2 runes in a helm's sockets.
    QTest::newRow("v105 shared stash with a material tab") << "d2r-v105-ModernSharedStashSoftCoreV2.d2i" << 18;
    QTest::newRow("v105 shared stash of three tabs") << "made-v105-unidentified-40.d2i" << -1;
    QTest::newRow("PlugY shared stash") << "plugy-_LOD_SharedStashSave.sss" << 451 + 39;
}

// A shared or PlugY stash has no checksum: a bit flipped inside a rune's code must never
// leave a file that reads as good with a rune fewer. It reads as another rune (the same
// count), or it is refused.
void TestSaveRunes::readsNoDamagedRuneCodeAsAnotherItem()
{
    QFETCH(QString, file);
    QFETCH(int, codes);
    const QByteArray good = fixture(file);
    const SaveRunes g = saves::readSaveRunes(good);
    QVERIFY(g.ok());
    const QList<RuneCode> found = runeCodes(good);
    QCOMPARE(int(found.size()), codes < 0 ? total(g.loose) + total(g.socketed) : codes);
    // A classic code is four plain bytes, the same wherever it is: one of each rune will do.
    QList<RuneCode> flipped;
    QSet<int> runesMet;
    for (const RuneCode &code : found) {
        if (code.length != 32 || !runesMet.contains(code.rune))
            flipped << code;
        runesMet.insert(code.rune);
    }
    int refused = 0, flips = 0;
    for (const RuneCode &code : std::as_const(flipped)) {
        for (int i = 0; i < code.length; ++i, ++flips) {
            QByteArray b = good;
            const qint64 bit = code.bit + i;
            b[bit / 8] = char(b[bit / 8] ^ (1 << (bit % 8)));
            const SaveRunes r = saves::readSaveRunes(b);
            if (!r.ok()) {
                ++refused;
                continue;
            }
            const QString where = QStringLiteral("bit %1 of the code at bit %2 (r%3)").arg(i).arg(code.bit).arg(code.rune);
            QVERIFY2(total(r.loose) == total(g.loose), qPrintable(where + QStringLiteral(": ") + describe(r.loose)));
            QVERIFY2(total(r.socketed) == total(g.socketed), qPrintable(where));
        }
    }
    qInfo("%d flips, %d refused", flips, refused);
}

void TestSaveRunes::refusesAnItemCodeNoItemHas_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("code");    // NN: the rune's number
    QTest::addColumn<QString>("message"); // NN: the rune's number
    const QString unknown = QStringLiteral("this save could not be read: it holds an item whose code (%1) no item of "
                                           "the game has");
    const QString misfit = QStringLiteral("this save could not be read: an item is stored as no item of its code (%1) is");
    for (const char *name : {"d2r-v99-SharedStashSoftCoreV2.d2i", "d2r-v105-ModernSharedStashSoftCoreV2.d2i"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, rNNw").arg(QLatin1String(name))))
            << name << "rNNw" << unknown.arg(QStringLiteral("rNNw"));
        QTest::newRow(qPrintable(QStringLiteral("%1, a simple amulet").arg(QLatin1String(name))))
            << name << "amu " << misfit.arg(QStringLiteral("amu"));
    }
    QTest::newRow("PlugY, rNN0") << "plugy-_LOD_SharedStashSave.sss" << "rNN0" << unknown.arg(QStringLiteral("rNN0"));
    QTest::newRow("PlugY, r00") << "plugy-_LOD_SharedStashSave.sss" << "r00 " << unknown.arg(QStringLiteral("r00"));
    QTest::newRow("PlugY, a simple amulet") << "plugy-_LOD_SharedStashSave.sss" << "amu "
                                             << misfit.arg(QStringLiteral("amu"));
}

// Each rune's code in turn made one no item of the game has (or that of an item that is
// never stored as a rune is): the file is refused, and the message gives the code.
void TestSaveRunes::refusesAnItemCodeNoItemHas()
{
    QFETCH(QString, file);
    QFETCH(QString, code);
    QFETCH(QString, message);
    const QByteArray good = fixture(file);
    const QList<RuneCode> found = runeCodes(good);
    QVERIFY(found.size() >= 18);
    for (const RuneCode &c : found) {
        const QString number = QStringLiteral("%1").arg(c.rune, 2, 10, QLatin1Char('0'));
        const SaveRunes r = saves::readSaveRunes(withCode(good, c, QString(code).replace(QStringLiteral("NN"), number).toLatin1()));
        verifyRefused(r, qPrintable(QStringLiteral("code at bit %1").arg(c.bit)));
        QCOMPARE(r.message, QString(message).replace(QStringLiteral("NN"), number));
    }
}

void TestSaveRunes::stepsOverTheItemsOfAMod_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("mod");
    for (const char *name : {"d2r-v99-SharedStashSoftCoreV2.d2i", "plugy-_LOD_SharedStashSave.sss"}) {
        const QString n = QString::fromLatin1(name);
        QTest::newRow(qPrintable(n + QStringLiteral(", of a mod"))) << n << "Saved Games/mods/Eastern Sun" << true;
        QTest::newRow(qPrintable(n + QStringLiteral(", of a mod, deeper"))) << n << "MODS/rmd/backup" << true;
        QTest::newRow(qPrintable(n + QStringLiteral(", of the game"))) << n << "Saved Games/Diablo II" << false;
        QTest::newRow(qPrintable(n + QStringLiteral(", in mods itself"))) << n << "mods" << false;
    }
}

// Under mods/<mod>/ an item of the mod, which has codes of its own, is stepped over as a
// plain item and said; elsewhere the same file is refused.
void TestSaveRunes::stepsOverTheItemsOfAMod()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QFETCH(bool, mod);
    const QByteArray good = fixture(file);
    const SaveRunes g = saves::readSaveRunes(good);
    QByteArray b = good;
    const QList<RuneCode> found = runeCodes(good);
    // The last rune and then every one, given a code of the mod's own. Of the same length in
    // the bits, so that the items after it stay in place: the classic "rNN0" and the
    // Resurrected "wNN" (w and r both take five bits).
    for (const int changed : {1, int(found.size())}) {
        b = good;
        for (qsizetype i = found.size() - 1; i >= found.size() - changed; --i) {
            const QString number = QStringLiteral("%1").arg(found[i].rune, 2, 10, QLatin1Char('0'));
            const QString code = file.endsWith(u".sss") ? u'r' + number + u'0' : u'w' + number + u' ';
            b = withCode(b, found[i], code.toLatin1());
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(folder));
        const QString path = dir.filePath(folder + QStringLiteral("/") + file);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(b) == b.size());
        f.close();
        const SaveRunes r = saves::readSaveFile(path);
        if (!mod) {
            verifyRefused(r, qPrintable(folder));
            QCOMPARE(r.steppedOver, 0);
            continue;
        }
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(r.steppedOver, changed);
        QCOMPARE(total(r.loose) + total(r.socketed), total(g.loose) + total(g.socketed) - changed);
    }
}

void TestSaveRunes::knowsTheSavesOfAMod_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("mod");
    QTest::newRow("Windows, a mod") << "C:\\Users\\Ann\\Saved Games\\Diablo II Resurrected\\mods\\RMD\\Ann.d2s" << true;
    QTest::newRow("Windows, the game") << "C:\\Users\\Ann\\Saved Games\\Diablo II Resurrected\\Ann.d2s" << false;
    QTest::newRow("Wine, a mod") << "/home/ann/.wine/drive_c/users/ann/Saved Games/Diablo II Resurrected/Mods/x/Ann.d2s"
                                 << true;
    QTest::newRow("a mod's subfolder") << "/saves/mods/x/old/Ann.d2s" << true;
    QTest::newRow("a file in mods") << "/saves/mods/Ann.d2s" << false;
    QTest::newRow("a folder named like it") << "/saves/modsx/x/Ann.d2s" << false;
    QTest::newRow("a file named mods") << "/saves/x/mods" << false;
}

void TestSaveRunes::knowsTheSavesOfAMod()
{
    QFETCH(QString, path);
    QFETCH(bool, mod);
    QCOMPARE(saves::isModSave(path), mod);
}

void TestSaveRunes::refusesAStashThatGoesOnAfterItsLastTab_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("more");
    QTest::addColumn<QString>("message");
    const QString goesOn = QStringLiteral("this save could not be read: it goes on after its last tab");
    for (const char *name : {"d2r-v99-SharedStashSoftCoreV2.d2i", "d2r-v105-ModernSharedStashSoftCoreV2.d2i",
                             "made-v105-unidentified-40.d2i"}) {
        const QString n = QString::fromLatin1(name);
        QTest::newRow(qPrintable(n + QStringLiteral(", a byte"))) << n << QByteArray(1, '\0') << goesOn;
        QTest::newRow(qPrintable(n + QStringLiteral(", 100 bytes"))) << n << QByteArray(100, 'x') << goesOn;
        // A whole tab more: the first one again.
        const QByteArray tab = fixture(n).left(sectionEnds(fixture(n)).first());
        QTest::newRow(qPrintable(n + QStringLiteral(", a tab")))
            << n << tab
            << (n.startsWith(u"made") ? QStringLiteral("this save could not be read: it does not have the tabs a shared "
                                                       "stash has")
                                      : goesOn);
    }
}

void TestSaveRunes::refusesAStashThatGoesOnAfterItsLastTab()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, more);
    QFETCH(QString, message);
    const SaveRunes r = saves::readSaveRunes(fixture(file) + more);
    verifyRefused(r, qPrintable(file));
    QCOMPARE(r.message, message);
}

void TestSaveRunes::readsFilesOnlyAsPlainFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const saves::SaveFileBytes missing = saves::readSaveFileBytes(dir.filePath(QStringLiteral("none.d2s")));
    QVERIFY(!missing.ok && !missing.message.isEmpty());

    const saves::SaveFileBytes folder = saves::readSaveFileBytes(dir.path());
    QVERIFY(!folder.ok);
    QCOMPARE(folder.message, QStringLiteral("it is not a plain file"));

    QFile big(dir.filePath(QStringLiteral("big.d2s")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(saves::kMaxSaveBytes + 1));
    big.close();
    const SaveRunes tooLarge = saves::readSaveFile(big.fileName());
    verifyRefused(tooLarge, "too large");
    QCOMPARE(tooLarge.message, QStringLiteral("the file is larger than any save"));

#ifdef Q_OS_WIN
    QSKIP("Windows has no named pipes in the file system");
#else
    // Opening a named pipe for reading would wait for a writer that never comes.
    const QString pipe = dir.filePath(QStringLiteral("pipe.d2s"));
    QVERIFY(makeNamedPipe(pipe));
    const saves::SaveFileBytes fromPipe = saves::readSaveFileBytes(pipe);
    QVERIFY(!fromPipe.ok);
    QCOMPARE(fromPipe.message, QStringLiteral("it is not a plain file"));
#endif
}

// Reading a folder of saves writes nothing, there or in the files: read-only files read,
// and every byte, time and name stays as it was.
void TestSaveRunes::leavesTheSaveFolderAsItWas()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *name : kFixtures) {
        const QString to = dir.filePath(QString::fromLatin1(name));
        QVERIFY(QFile::copy(dataPath(QString::fromLatin1(name)), to));
        QVERIFY(QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    }
    const auto listing = [&] {
        QStringList entries;
        for (const QFileInfo &i : QDir(dir.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                                                 QDir::Name)) {
            entries << QStringLiteral("%1 %2 %3").arg(i.fileName()).arg(i.size()).arg(
                i.lastModified().toMSecsSinceEpoch());
        }
        return entries;
    };
    const QStringList before = listing();
    for (const char *name : kFixtures) {
        const SaveRunes r = saves::readSaveFile(dir.filePath(QString::fromLatin1(name)));
        QVERIFY2(r.ok(), qPrintable(r.message));
    }
    QCOMPARE(listing(), before);
    for (const char *name : kFixtures)
        QCOMPARE(fixture(QString::fromLatin1(name)), [&] {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }());
    // Writable again, so that the folder can be removed on every system.
    for (const char *name : kFixtures)
        QFile::setPermissions(dir.filePath(QString::fromLatin1(name)), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QTEST_GUILESS_MAIN(TestSaveRunes)
#include "tst_save_runes.moc"
