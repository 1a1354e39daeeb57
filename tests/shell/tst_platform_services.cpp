// What the Windows program needs of its system, each side checked on its own system: the
// display font shipped beside the program (loaded at start on Windows; elsewhere an installed
// package), and the console of the process that started it (left alone where the output
// already leads somewhere).

#include "ui/shell/font_names.h"
#include "libs/platform/console.h"
#include "ui/shell/platform/shipped_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include <cstdio>

class TestPlatformServices : public QObject {
    Q_OBJECT
private slots:
    void shippedFonts();
    void outputThatLeadsSomewhereIsLeftAlone();
};

void TestPlatformServices::shippedFonts()
{
#ifdef Q_OS_WIN
    const QString folder = platform::shippedFontsFolder();
    QCOMPARE(folder, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts")));
    QVERIFY(QFileInfo(folder + QStringLiteral("/BebasNeue-Regular.otf")).isFile());
    // Shipped with its licence, as the licence asks.
    QVERIFY(QFileInfo(folder + QStringLiteral("/BebasNeue-LICENCE.txt")).isFile());
    // Bebas Neue, under the family name Windows reads from it ("Bebas Neue Regular").
    const QStringList families = platform::loadShippedFonts();
    QCOMPARE(families.size(), 1);
    QVERIFY2(families.first().startsWith(QLatin1String("Bebas Neue")), qPrintable(families.first()));
    QVERIFY(QFontDatabase::families().contains(families.first()));
    // Where the system lacks the image buttons' font, a Bebas Neue stands in for it: the
    // system's own where it has one, else the shipped one.
    if (!QFontDatabase::families().contains(QStringLiteral("Niagara Engraved"))) {
        fonts::insertStandIns(families);
        const QString shown = QFontInfo(QFont(QStringLiteral("Niagara Engraved"))).family();
        QVERIFY2(shown.startsWith(QLatin1String("Bebas Neue")), qPrintable(shown));
    }
#else
    // The fonts are installed packages: nothing ships beside the program.
    QVERIFY(platform::shippedFontsFolder().isEmpty());
    QVERIFY(platform::loadShippedFonts().isEmpty());
#endif
}

// The test's own output is redirected by whatever runs it (a pipe or a file): no console is
// attached for it, and the output still works afterwards.
void TestPlatformServices::outputThatLeadsSomewhereIsLeftAlone()
{
    QVERIFY(!platform::useParentConsole());
    platform::releaseParentConsole();
    QVERIFY(std::fputs("", stdout) >= 0);
    QCOMPARE(std::fflush(stdout), 0);
}

QTEST_MAIN(TestPlatformServices)
#include "tst_platform_services.moc"
