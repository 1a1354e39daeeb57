// The item bases table: the supplied file against the reference list it is made from (every
// base's socket limit at every item level), and the loader with damaged, cut-short and
// foreign files.

#include "libs/bases/item_bases.h"
#include "support/named_pipe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>


using bases::BaseLoad;

namespace {

// Tests the bases loader from two sides: the supplied table is compared row by row with a
// reference list, and small tables built in memory from two good records are damaged on purpose.
// Each damaged row states the outcome, the number of bases kept and parts of the message, and
// damagedFiles() checks them together. Loading stops at the first bad record and keeps those
// before it, so damage to a record is placed after a good Short Sword. The 22 names below also
// give the column numbers, counted from 0, that monarchWith() takes.
const QByteArray kHeader = "Name;Code;Type;Kind;Class;TypeTree;Tier;ItemLevel;RequiredLevel;RequiredStrength;"
                           "RequiredDexterity;Sockets;InvSize;TypeSocketCaps;Ethereal;ClassOnly;ExpansionOnly;"
                           "Defense;Block;Damage1h;Damage2h;DamageThrown\r\n";

// Two bases as the game has them.
QList<QByteArray> shortSword()
{
    // split() keeps empty fields, so the semicolons at the end count: the record has 22 fields,
    // the last two of them empty. With one semicolon less it would be a record with too few
    // fields.
    return QByteArray("Short Sword;ssd;swor;Swords;Swords;swor blde mele weap;Normal;1;0;0;0;2;1x3;3/4/6;WAHR;;FALSCH;;;2-7;;")
        .split(';');
}
QList<QByteArray> monarch()
{
    return QByteArray("Monarch;uit;shie;Shields;Shields;shie shld armo seco;Elite;72;54;156;0;4;2x3;3/3/4;WAHR;;WAHR;133-148;22;;;")
        .split(';');
}

QByteArray line(const QList<QByteArray> &fields)
{
    return fields.join(';') + "\r\n";
}

// The Monarch with one field changed.
QByteArray monarchWith(int column, const QByteArray &value)
{
    // column counts from 0 along kHeader: 11 is Sockets, 13 TypeSocketCaps, 17 Defense and 21 the
    // last, DamageThrown. A column added in the middle shifts the numbers used in the rows below.
    QList<QByteArray> f = monarch();
    f[column] = value;
    return line(f);
}

QString supplied()
{
    return QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Bases.csv");
}

} // namespace

class TestItemBases : public QObject {
    Q_OBJECT
private slots:
    void suppliedFileFollowsTheReference();
    void socketLimitsByItemLevel_data();
    void socketLimitsByItemLevel();
    void damagedFiles_data();
    void damagedFiles();
    void textEncodings();
    void recordLimit();
    void unreadableFiles();
    void namedPipe();
};

// tests/bases/data/bases.tsv is the reference list Bases.csv is made from; its socket columns
// are the game's limit per item-level range, which the table works out for itself.
void TestItemBases::suppliedFileFollowsTheReference()
{
    const BaseLoad load = bases::readBaseTable(supplied());
    QVERIFY2(load.complete(), qPrintable(load.message()));
    QFile f(QStringLiteral(TAMBERLOW_TEST_DATA "/bases.tsv"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // trimmed() takes off the carriage return that a split at the line feed would leave on the
    // last name of a CR LF line, which column() could then not find.
    const QStringList header = lines[0].trimmed().split(QLatin1Char('\t'));
    const auto column = [&](const char *name) { return header.indexOf(QLatin1String(name)); };
    QCOMPARE(load.bases.count(), lines.size() - 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        const bases::ItemBase &b = load.bases.at(int(i - 1));
        const QString name = cells[column("name")];
        QCOMPARE(b.name, name);
        QCOMPARE(b.className, cells[column("class")]);
        QCOMPARE(b.classOnly, cells[column("class_only")].trimmed());
        QCOMPARE(b.itemLevel, cells[column("item_level")].toInt());
        QCOMPARE(b.canBeEthereal, cells[column("ethereal")] == QLatin1String("yes"));
        QVERIFY2(b.socketLimitInRange(0) == cells[column("sockets_ilvl_1_25")].toInt(), qPrintable(name));
        QVERIFY2(b.socketLimitInRange(1) == cells[column("sockets_ilvl_26_40")].toInt(), qPrintable(name));
        QVERIFY2(b.socketLimitInRange(2) == cells[column("sockets_ilvl_41_up")].toInt(), qPrintable(name));
        // From its own level on, the item level's range decides.
        for (int level : {25, 26, 40, 41, 99})
            if (level >= b.itemLevel)
                QVERIFY2(b.socketLimit(level) == b.socketLimitInRange(level <= 25 ? 0 : level <= 40 ? 1 : 2),
                         qPrintable(name));
        QVERIFY2(b.maxSockets() == cells[column("max_sockets")].toInt(), qPrintable(name));
    }
}

// Rules stated by the game's tables: the least of the base's own maximum, the type's cap for the
// item level and the squares it fills.
void TestItemBases::socketLimitsByItemLevel_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("itemLevel");
    QTest::addColumn<int>("sockets");
    QTest::newRow("Crystal Sword below 26: the sword cap") << "Crystal Sword" << 25 << 3;
    QTest::newRow("Crystal Sword from 26") << "Crystal Sword" << 26 << 4;
    QTest::newRow("Crystal Sword from 41") << "Crystal Sword" << 41 << 6;
    // Of its own maximum 2, the sword cap of 6 from level 41 and the 3 squares of 1x3, the least
    // is 2.
    QTest::newRow("Short Sword: its own 2") << "Short Sword" << 60 << 2;
    QTest::newRow("a 1x2 orb stops at 2") << "Eagle Orb" << 60 << 2;
    QTest::newRow("a 1x3 orb reaches 3") << "Swirling Crystal" << 60 << 3;
    QTest::newRow("a grimoire stops at 2") << "Tome" << 90 << 2;
    // At 30 the shield cap would be 3. Counted as 72, the base has its own maximum of 4, a cap of
    // 4 and 6 squares, so the answer is 4.
    QTest::newRow("Monarch below its own level counts as 72") << "Monarch" << 30 << 4;
    QTest::newRow("wands at 2 always") << "Bone Wand" << 90 << 2;
    QTest::newRow("Amazon bows stop at 5") << "Matriarchal Bow" << 90 << 5;
}

void TestItemBases::socketLimitsByItemLevel()
{
    QFETCH(QString, base);
    QFETCH(int, itemLevel);
    // Static, since this function runs once per row and the file need be read only once.
    static const BaseLoad load = bases::readBaseTable(supplied());
    const int row = load.bases.indexOf(base);
    QVERIFY2(row >= 0, qPrintable(base));
    QTEST(load.bases.at(row).socketLimit(itemLevel), "sockets");
}

void TestItemBases::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("outcome"); // BaseLoad::Outcome
    QTest::addColumn<int>("kept");
    QTest::addColumn<QStringList>("saying");

    const QByteArray good = kHeader + line(shortSword());
    const int complete = int(BaseLoad::Outcome::Complete);
    const int partial = int(BaseLoad::Outcome::Partial);
    const int failed = int(BaseLoad::Outcome::Failed);

    QTest::newRow("two bases") << good + line(monarch()) << complete << 2 << QStringList();
    // Blank lines are passed over only when nothing but white space follows them. The row with an
    // empty line between records shows the other case, where the load ends there.
    QTest::newRow("blank lines after the last") << good + line(monarch()) + "\r\n\r\n  \r\n" << complete << 2
                                                << QStringList();
    QTest::newRow("empty") << QByteArray() << failed << 0 << QStringList{"is empty"};
    QTest::newRow("only white space") << QByteArray(" \r\n\t\r\n") << failed << 0 << QStringList{"is empty"};
    QTest::newRow("the column names alone") << kHeader << failed << 0 << QStringList{"holds no bases"};
    QTest::newRow("a runeword table") << QByteArray("1;Ancient's Pledge;Ral + Ort + Tal;WAHR;FALSCH\r\n") << failed << 0
                                      << QStringList{"is not a bases table", "\"Name;...;DamageThrown\"",
                                                     "reads \"1;Ancient's Pledge"};
    // The length is given because the text holds NUL bytes: without it the array would end after
    // three bytes, at the first NUL.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFEN\0a\0m\0e\0", 10) << failed << 0 << QStringList{"UTF-16"};
    QTest::newRow("line feeds alone") << QByteArray(good + line(monarch())).replace("\r\n", "\n") << failed << 0
                                      << QStringList{"must end with CR LF", "line feed alone"};
    // Field 21 is the last, so the line feed comes right after the last semicolon and before the
    // CR LF that line() adds.
    QTest::newRow("one record ends with a line feed alone")
        << good + monarchWith(21, "\n") << partial << 1 << QStringList{"record 2 (line 3)", "line feed alone"};
    // 60 bytes end after the 7 of the ItemLevel 72. What is left has too few fields as well, but
    // the message must name the end of the file, which is the cause.
    QTest::newRow("cut short inside the last field") << good + line(monarch()).left(60) << partial << 1
                                                     << QStringList{"record 2", "the file ends inside it"};
    // All 22 fields are there and only the CR LF is gone. The record is refused all the same,
    // since without its line end a value cut short could pass for a whole one.
    QTest::newRow("cut short before the CR LF") << good + line(monarch()).chopped(2) << partial << 1
                                                << QStringList{"record 2", "the file ends inside it"};
    // mid(1) drops the name, so 21 fields are left and the Code uit comes first; the message shows
    // that first field where the name would be.
    QTest::newRow("a field too few") << good + line(monarch().mid(1)) << partial << 1
                                     << QStringList{"record 2 (line 3, \"uit\")", "it has 21 fields, and a base has 22"};
    QTest::newRow("a field too many") << good + line(monarch() << "x") << partial << 1
                                      << QStringList{"record 2", "more than 22 fields"};
    QTest::newRow("an unknown kind") << good + monarchWith(3, "Sheilds") << partial << 1
                                     << QStringList{"record 2 (line 3, \"Monarch\")", "its Kind must be one of the 17 item kinds",
                                                    "reads \"Sheilds\""};
    QTest::newRow("an item level of 0") << good + monarchWith(7, "0") << partial << 1
                                        << QStringList{"its ItemLevel must be a whole number from 1 to 99"};
    QTest::newRow("seven sockets") << good + monarchWith(11, "7") << partial << 1
                                   << QStringList{"its Sockets must be a whole number from 0 to 6"};
    QTest::newRow("a size without x") << good + monarchWith(12, "23") << partial << 1
                                      << QStringList{"its InvSize must be width x height"};
    QTest::newRow("two caps") << good + monarchWith(13, "3/4") << partial << 1
                              << QStringList{"its TypeSocketCaps must be three socket counts"};
    QTest::newRow("a flag of yes") << good + monarchWith(14, "yes") << partial << 1
                                   << QStringList{"its Ethereal must be WAHR or FALSCH", "reads \"yes\""};
    QTest::newRow("a range cut") << good + monarchWith(17, "133-") << partial << 1
                                 << QStringList{"its Defense must be empty or a range"};
    QTest::newRow("a range the wrong way round") << good + monarchWith(17, "148-133") << partial << 1
                                                 << QStringList{"its Defense must be empty or a range"};
    QTest::newRow("an unknown tier") << good + monarchWith(6, "elite") << partial << 1
                                     << QStringList{"its Tier must be Normal, Exceptional or Elite"};
    QTest::newRow("a tree not starting with the type") << good + monarchWith(5, "shld armo") << partial << 1
                                                       << QStringList{"its TypeTree must start with its Type"};
    QTest::newRow("no name") << good + monarchWith(0, " ") << partial << 1 << QStringList{"its Name is empty"};
    // Only the Code differs, so it is the name that must be unique. Two good records come before
    // the repeat, and both are kept.
    QTest::newRow("a name twice") << good + line(monarch()) + monarchWith(1, "xxx") << partial << 2
                                  << QStringList{"record 3 (line 4, \"Monarch\")", "repeats the name \"Monarch\" of record 2"};
    // mid(7) cuts off the seven letters of Monarch and leaves the record from its first semicolon
    // on, to follow the damaged name. The length 8 keeps the constructor from stopping at the NUL.
    QTest::newRow("a NUL byte") << good + QByteArray("Mon\0arch", 8) + line(monarch()).mid(7) << partial << 1
                                << QStringList{"NUL byte"};
    QTest::newRow("an empty line between records") << good + "\r\n" + line(monarch()) << partial << 1
                                                   << QStringList{"record 2", "empty line"};
    QTest::newRow("a carriage return inside a field") << good + monarchWith(0, "Mon\rarch") << partial << 1
                                                      << QStringList{"carriage return inside a field"};
}

void TestItemBases::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, outcome);
    QFETCH(int, kept);
    QFETCH(QStringList, saying);
    const BaseLoad load = bases::parseBaseTable(bytes, QStringLiteral("Bases.csv"));
    QCOMPARE(int(load.outcome), outcome);
    QCOMPARE(load.bases.count(), kept);
    QCOMPARE(load.kept, kept);
    const QString message = load.message();
    QCOMPARE(message.isEmpty(), outcome == int(BaseLoad::Outcome::Complete));
    if (!message.isEmpty()) {
        QVERIFY2(message.contains(QLatin1String("\"Bases.csv\"")), qPrintable(message));
        QVERIFY2(message.contains(kept == 0 ? QLatin1String("No bases were loaded")
                                            : kept == 1 ? QLatin1String("The one base before it was loaded")
                                                        : QLatin1String("bases before it were loaded")),
                 qPrintable(message));
    }
    for (const QString &s : saying)
        QVERIFY2(message.contains(s), qPrintable(message + QLatin1String("\n  lacks: ") + s));
    // at(0) exists only if something was kept. It must be the Short Sword, because the bases kept
    // are the ones before the damage, in file order.
    if (kept >= 1)
        QCOMPARE(load.bases.at(0).name, QStringLiteral("Short Sword"));
}

void TestItemBases::textEncodings()
{
    QList<QByteArray> f = shortSword();
    f[0] = "Kurast\x92s Blade"; // Windows-1252: a right single quotation mark
    BaseLoad load = bases::parseBaseTable(kHeader + line(f), QStringLiteral("Bases.csv"));
    QVERIFY2(load.complete(), qPrintable(load.message()));
    QCOMPARE(load.bases.at(0).name, QString::fromUtf8("Kurast\u2019s Blade"));

    f[0] = "K\xC3\xBCrast";
    // The byte order mark must be taken off before the column names are compared, or the first
    // would not read Name. The bytes C3 BC are one letter in UTF-8 but would be two in
    // Windows-1252.
    load = bases::parseBaseTable("\xEF\xBB\xBF" + kHeader + line(f), QStringLiteral("Bases.csv"));
    QVERIFY2(load.complete(), qPrintable(load.message()));
    QCOMPARE(load.bases.at(0).name, QString::fromUtf8("K\u00FCrast"));

    // The cells as read.
    load = bases::parseBaseTable(kHeader + line(monarch()), QStringLiteral("x"));
    const bases::ItemBase &m = load.bases.at(0);
    QCOMPARE(m.kind, 9);
    QCOMPARE(m.tier, bases::Tier::Elite);
    QCOMPARE(m.defense.text(), QStringLiteral("133-148"));
    QCOMPARE(m.block, 22);
    // An empty damage cell is kept apart from a range of 0: present is false.
    QVERIFY(!m.damage1h.present);
    QCOMPARE(m.typeTree, (QStringList{"shie", "shld", "armo", "seco"}));
    QVERIFY(m.expansionOnly);
}

// One past the most bases the table takes: those before are kept, and the message says why.
void TestItemBases::recordLimit()
{
    QByteArray bytes = kHeader;
    QList<QByteArray> f = shortSword();
    for (int i = 1; i <= bases::kMaxRecords + 1; ++i) {
        // Only the names need to differ, because a repeated name would stop the load at record 2.
        // All the records share the Code ssd.
        f[0] = "Sword " + QByteArray::number(i);
        bytes += line(f);
    }
    QVERIFY(bytes.size() < bases::kMaxFileBytes);
    const BaseLoad load = bases::parseBaseTable(bytes, QStringLiteral("Bases.csv"));
    QCOMPARE(load.outcome, BaseLoad::Outcome::Partial);
    QCOMPARE(load.bases.count(), bases::kMaxRecords);
    QVERIFY2(load.message().contains(QLatin1String("record 4097 (line 4098) on")), qPrintable(load.message()));
    QVERIFY2(load.message().contains(QLatin1String("more than 4096 bases")), qPrintable(load.message()));
}

void TestItemBases::unreadableFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("Bases.csv"));
    BaseLoad load = bases::readBaseTable(missing);
    QCOMPARE(load.outcome, BaseLoad::Outcome::Failed);
    QVERIFY2(load.message().contains(QLatin1String("does not exist")), qPrintable(load.message()));
    QVERIFY(!QFile::exists(missing)); // never created

    load = bases::readBaseTable(dir.path());
    QVERIFY2(load.message().contains(QLatin1String("folder")), qPrintable(load.message()));

    QFile big(missing);
    QVERIFY(big.open(QIODevice::WriteOnly));
    // resize() makes the file one byte too large without any content being written. The message
    // must speak of the size, not of what the file holds.
    QVERIFY(big.resize(bases::kMaxFileBytes + 1));
    big.close();
    load = bases::readBaseTable(missing);
    QCOMPARE(load.outcome, BaseLoad::Outcome::Failed);
    QVERIFY2(load.message().contains(QLatin1String("larger than any bases table")), qPrintable(load.message()));
}

// A named pipe of that name would block a reader until a writer comes: it is never opened.
void TestItemBases::namedPipe()
{
#ifdef Q_OS_WIN
    QSKIP("named pipes in the file system are a Unix thing");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Bases.csv"));
    QVERIFY(makeNamedPipe(path));
    // A loader that opened the pipe would wait here for a writer that never comes, so it would
    // show as a test that hangs and not as a failed comparison.
    const BaseLoad load = bases::readBaseTable(path);
    QCOMPARE(load.outcome, BaseLoad::Outcome::Failed);
    QVERIFY2(load.message().contains(QLatin1String("not an ordinary file")), qPrintable(load.message()));
#endif
}

// Each of the two test files makes its own main(), so they must be built as separate programs.
QTEST_GUILESS_MAIN(TestItemBases)
#include "tst_item_bases.moc"
