// The documents supplied beside the program: Windows-1252 text with CR LF line ends,
// lines that fit their window's box without being wrapped again, and the rune upgrade
// recipes of the Horadric Cube as the game has them.

#include "support/fakes.h"

#include "ui/shell/application.h"
#include "ui/shell/document_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

Q_DECLARE_METATYPE(WindowId)

namespace {

QByteArray sourceFile(const QString &name)
{
    QFile file(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

class TestSuppliedDocuments : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The fonts the program sets up at start decide how much fits into a line.
        application::setUp(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    }

    void lineEnds_data();
    void lineEnds();
    void linesFitTheBox_data();
    void linesFitTheBox();
    void runeUpgradeRecipes();
    void helpCoversEveryWindow();
};

void TestSuppliedDocuments::lineEnds_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("RunicInfo.box") << QStringLiteral("RunicInfo.box");
    QTest::newRow("Help.txt") << QStringLiteral("Help.txt");
}

void TestSuppliedDocuments::lineEnds()
{
    QFETCH(QString, name);
    const QByteArray bytes = sourceFile(name);
    QVERIFY2(bytes.size() > 1000, qPrintable(name));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n')
            QVERIFY2(i > 0 && bytes[i - 1] == '\r', qPrintable(QStringLiteral("lone LF at byte %1").arg(i)));
        if (c == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n',
                     qPrintable(QStringLiteral("lone CR at byte %1").arg(i)));
        // Plain printable text: no tabs or other control bytes, no byte the code page leaves undefined.
        const auto b = static_cast<unsigned char>(c);
        QVERIFY2(c == '\r' || c == '\n' || (b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F
                                            && b != 0x90 && b != 0x9D),
                 qPrintable(QStringLiteral("byte %1 at %2").arg(b).arg(i)));
    }
    QVERIFY(bytes.endsWith("\r\n"));
}

void TestSuppliedDocuments::linesFitTheBox_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::newRow("RunicInfo.box in Form2") << WindowId::Form2;
    QTest::newRow("Help.txt in Form8") << WindowId::Form8;
    QTest::newRow("AllRunicItems.box in Form4") << WindowId::Form4;
}

void TestSuppliedDocuments::linesFitTheBox()
{
    QFETCH(WindowId, window);
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data")));
    TestHarness h;
    auto *w = h.show<DocumentWindow>(window);
    QDir::setCurrent(previous);
    QVERIFY(w->documentRead());

    // A line the box would wrap again reads badly: every line must stay one line on screen.
    QStringList tooWide;
    for (QTextBlock block = w->Text1->document()->begin(); block.isValid(); block = block.next()) {
        if (block.layout() && block.layout()->lineCount() > 1)
            tooWide << block.text();
    }
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(QLatin1Char('\n'))));
}

void TestSuppliedDocuments::runeUpgradeRecipes()
{
    // The upgrades of patches 1.10 and 1.11, written out by hand.
    const QStringList recipes{
        "3 El = Eld", "3 Eld = Tir", "3 Tir = Nef", "3 Nef = Eth", "3 Eth = Ith", "3 Ith = Tal",
        "3 Tal = Ral", "3 Ral = Ort", "3 Ort = Thul",
        "3 Thul + Chipped Topaz = Amn", "3 Amn + Chipped Amethyst = Sol", "3 Sol + Chipped Sapphire = Shael",
        "3 Shael + Chipped Ruby = Dol", "3 Dol + Chipped Emerald = Hel", "3 Hel + Chipped Diamond = Io",
        "3 Io + Flawed Topaz = Lum", "3 Lum + Flawed Amethyst = Ko", "3 Ko + Flawed Sapphire = Fal",
        "3 Fal + Flawed Ruby = Lem", "3 Lem + Flawed Emerald = Pul", "2 Pul + Flawed Diamond = Um",
        "2 Um + Topaz = Mal", "2 Mal + Amethyst = Ist", "2 Ist + Sapphire = Gul", "2 Gul + Ruby = Vex",
        "2 Vex + Emerald = Ohm", "2 Ohm + Diamond = Lo", "2 Lo + Flawless Topaz = Sur",
        "2 Sur + Flawless Amethyst = Ber", "2 Ber + Flawless Sapphire = Jah", "2 Jah + Flawless Ruby = Cham",
        "2 Cham + Flawless Emerald = Zod"};
    QCOMPARE(recipes.size(), 32);

    QStringList found;
    const QStringList lines = QString::fromLatin1(sourceFile(QStringLiteral("RunicInfo.box"))).split(QStringLiteral("\r\n"));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.size() > 2 && trimmed[0].isDigit() && trimmed[1] == QLatin1Char(' ')
            && trimmed.contains(QStringLiteral(" = ")))
            found << trimmed;
    }
    QCOMPARE(found, recipes);
}

void TestSuppliedDocuments::helpCoversEveryWindow()
{
    const QString help = QString::fromLatin1(sourceFile(QStringLiteral("Help.txt"))).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // Each window by the caption that leads to it, and the files and settings a user may change.
    for (const char *topic : {"Tamberlow", "Runic Info", "Rune Properties", "All Runic Items", "Gems Stats",
                              "Crafted Hunter", "Crafted Hunter (V1.08)", "Unique/Set Prop", "Rune Stash", "Open File", "About",
                              "Credits", "System Info", "Report Bugs", "Visit Forums", "Cool, You Suck",
                              "Runewords.csv", "RunicInfo.box", "AllRunicItems.box", "Help.txt", "tamberlow.ini",
                              "[Site]", "[Mail]", "[Author]", "[Affiliate1]"})
        QVERIFY2(help.contains(QLatin1String(topic)), topic);
}

QTEST_MAIN(TestSuppliedDocuments)
#include "tst_supplied_documents.moc"
