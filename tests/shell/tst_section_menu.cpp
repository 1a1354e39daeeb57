// The section menu of every window: captions as a golden outline, the window's own entry
// doing nothing, and every entry leading where it says.

#include "support/fakes.h"

#include "ui/shell/section_window.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Compares each window's menus with a golden outline, then fires entries by their path of captions
// and watches which window navigation shows. The outlines are built from one standard list with a
// window's differences applied, so a caption changed there usually has to change in the path
// tables as well. Paths are matched with their ampersands and odd spellings as they stand. The
// last test leaves the menus and reads a damaged settings file. WindowId is registered as a
// metatype because the data tables carry it.
Q_DECLARE_METATYPE(WindowId)

namespace {

// The standard "&Menu" and "&Help" menus with the given captions swapped in.
QStringList standardOutline(QHash<QString, QString> renamed = {}, QStringList removed = {})
{
    // Two blanks of indent stand for one menu level, and "-" stands for a separator. The indent is
    // part of each line, which keeps the "&Help" menu apart from the "  &Help" entry inside it.
    QStringList lines = {
        "&Menu",
        "  &Back To Main",
        "  &Rune Section",
        "    &Tamberlow",
        "    Rune &Stash",
        "    &Horadric Cube",
        "    Rune &Drops",
        "    Runic Items I&nfo",
        "    Rune &Properties",
        "    Runic &Items",
        "  &Gems Section",
        "    &Gems Properties",
        "  &Crafted Items Section",
        "    &Crafted Hunter",
        "  &Unique/Set Items Section",
        "    &Unique/Set Properties",
        "  -",
        "  &Old Crafted Items Section",
        "    &Crafted Hunter (V1.08)",
        "&Help",
        "  &About",
        "  &Credits",
        "  &Help",
    };
    QStringList out;
    for (const QString &line : lines) {
        // Removal is checked before renaming, so the removed list must give the standard caption,
        // indent included, and not a window's own wording.
        if (removed.contains(line))
            continue;
        // A line without a replacement falls back to itself. Only whole lines match: replacing "
        // &Crafted Hunter" leaves "    &Crafted Hunter (V1.08)" alone, and a key with the wrong
        // indent changes nothing.
        out << renamed.value(line, line);
    }
    return out;
}

} // namespace

class TestSectionMenu : public QObject {
    Q_OBJECT
private slots:
    // Keeps the program's standard per-user locations in test folders while the windows are
    // created.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void outline_data();
    void outline();
    void ownEntryDoesNothing_data();
    void ownEntryDoesNothing();
    void entriesLeadToTheirWindows_data();
    void entriesLeadToTheirWindows();
    void gemsFromEveryWindowHidesIt_data();
    void gemsFromEveryWindowHidesIt();
    void garbledSettingsGiveDefaults();
};

namespace {
// The finder's "Where You Play" entries for the ladder seasons 1 to `last`.
QStringList seasonEntries(int last)
{
    QStringList out;
    // Both ends are included: 18 gives eighteen lines, from "Ladder, season 1" to "Ladder, season
    // 18", and 0 gives none. The four blanks place them inside a submenu of "&File".
    for (int season = 1; season <= last; ++season)
        out << QStringLiteral("    Ladder, season %1").arg(season);
    return out;
}
} // namespace

void TestSectionMenu::outline_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QStringList>("expected");
    // The "&File" menu of the windows that have nothing but "&Exit" in it; the others spell out
    // their own.
    const QStringList fileExit = {"&File", "  &Exit"};

    // The affiliates sit one level deeper than the other links, hence six blanks. The main window
    // has no "&Back To Main", so that line is taken out of the standard list.
    QTest::newRow("Form1") << WindowId::Form1
                           << QStringList{"&File", "  &Links", "    Tamberlow Community",
                                          "    Tamberlow Community &Forums", "    -",
                                          "    Tamberlow Community &Affiliates", "      Horadric Archive",
                                          "      Rogue Encampment", "      Cube Lore", "      Rune Traders",
                                          "      Worldstone Keep", "  &Exit"}
                                  + standardOutline({}, {"  &Back To Main"});
    // The blank after "&About " is part of this window's caption, and the path that opens it
    // further down has to carry it too.
    QTest::newRow("Form2") << WindowId::Form2 << fileExit + standardOutline({{"  &About", "  &About "}});
    // After this change two entries of the window read "&Crafted Hunter". Only the section above
    // them tells them apart, so a path must name the section.
    QTest::newRow("Form3") << WindowId::Form3
                           << fileExit + standardOutline({{"    &Crafted Hunter (V1.08)", "    &Crafted Hunter"}});
    QTest::newRow("Form4") << WindowId::Form4 << fileExit + standardOutline();
    // The way back is worded "&Main Menu" here. A new ladder season needs the 18 raised, or the
    // outline no longer matches.
    QTest::newRow("Form5") << WindowId::Form5
                           << QStringList{"&File", "  O&pen File", "  &Where You Play", "    Offline or non-ladder",
                                          "    -"}
                                  + seasonEntries(18) + QStringList{"  &Exit"}
                                  + standardOutline({{"  &Back To Main", "  &Main Menu"}});
    QTest::newRow("Form6") << WindowId::Form6 << fileExit + standardOutline();
    QTest::newRow("Form7") << WindowId::Form7 << fileExit + standardOutline();
    // "Runin" is the caption this window is expected to show; the path table below uses the same
    // spelling.
    QTest::newRow("Form8") << WindowId::Form8
                           << fileExit + standardOutline({{"    Runic Items I&nfo", "    Runin Items I&nfo"}});
    // This window words its own entry "(V.08)" and has no "&Back To Main".
    QTest::newRow("Form9") << WindowId::Form9
                           << fileExit
                                  + standardOutline({{"    &Crafted Hunter (V1.08)", "    &Crafted Hunter (V.08)"}},
                                                    {"  &Back To Main"});
    // An empty list means no menus at all, which is why the tests that work through menus have no
    // row for Form10.
    QTest::newRow("Form10") << WindowId::Form10 << QStringList();
    QTest::newRow("frmAbout") << WindowId::frmAbout << fileExit + standardOutline();
    // This window differs most: five captions are reworded and the way back is missing. Paths
    // starting here must use "&RuneSection" and "&Old Crafted Items Hunter".
    QTest::newRow("frmSetItem") << WindowId::frmSetItem
                                << QStringList{"&File", "  &Set Items", "  &Uniques", "  &Exit"}
                                       + standardOutline({{"  &Rune Section", "  &RuneSection"},
                                                          {"    &Tamberlow", "    &Tamberlow Runewords"},
                                                          {"    &Crafted Hunter", "    &Crafted Items Properties"},
                                                          {"  &Unique/Set Items Section", "  &Unique/Set Item Section"},
                                                          {"  &Old Crafted Items Section", "  &Old Crafted Items Hunter"}},
                                                         {"  &Back To Main"});
    // The file import belongs to this window alone, as the CSV export below belongs to RuneDrops.
    QTest::newRow("RuneStash") << WindowId::RuneStash
                               << QStringList{"&File", "  &Import from saves...", "  &Exit"} + standardOutline();
    QTest::newRow("HoradricCube") << WindowId::HoradricCube << fileExit + standardOutline();
    QTest::newRow("RuneDrops") << WindowId::RuneDrops
                               << QStringList{"&File", "  &Export as CSV...", "  &Exit"} + standardOutline();
}

void TestSectionMenu::outline()
{
    QFETCH(WindowId, window);
    QFETCH(QStringList, expected);
    TestHarness h;
    h.navigation->goTo(window, nullptr);
    // Whole lists are compared, so a missing, extra, reordered or reworded entry fails the row, as
    // does one at the wrong level.
    QCOMPARE(menuOutline(h.navigation->window(window)), expected);
}

void TestSectionMenu::ownEntryDoesNothing_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QStringList>("path");
    // Each path ends at the entry that stands for the window it is fired from. Form1 and Form10
    // have no row.
    QTest::newRow("Form2") << WindowId::Form2 << QStringList{"&Menu", "&Rune Section", "Runic Items I&nfo"};
    QTest::newRow("Form3") << WindowId::Form3 << QStringList{"&Menu", "&Rune Section", "Rune &Properties"};
    QTest::newRow("Form4") << WindowId::Form4 << QStringList{"&Menu", "&Rune Section", "Runic &Items"};
    QTest::newRow("Form5") << WindowId::Form5 << QStringList{"&Menu", "&Rune Section", "&Tamberlow"};
    QTest::newRow("Form6") << WindowId::Form6 << QStringList{"&Menu", "&Crafted Items Section", "&Crafted Hunter"};
    QTest::newRow("Form7") << WindowId::Form7 << QStringList{"&Menu", "&Gems Section", "&Gems Properties"};
    // The first "&Help" is the menu and the second the entry inside it.
    QTest::newRow("Form8") << WindowId::Form8 << QStringList{"&Help", "&Help"};
    QTest::newRow("Form9") << WindowId::Form9
                           << QStringList{"&Menu", "&Old Crafted Items Section", "&Crafted Hunter (V.08)"};
    QTest::newRow("frmAbout") << WindowId::frmAbout << QStringList{"&Help", "&About"};
    QTest::newRow("frmSetItem") << WindowId::frmSetItem
                                << QStringList{"&Menu", "&Unique/Set Item Section", "&Unique/Set Properties"};
    QTest::newRow("RuneStash") << WindowId::RuneStash << QStringList{"&Menu", "&Rune Section", "Rune &Stash"};
    QTest::newRow("HoradricCube") << WindowId::HoradricCube << QStringList{"&Menu", "&Rune Section", "&Horadric Cube"};
    QTest::newRow("RuneDrops") << WindowId::RuneDrops << QStringList{"&Menu", "&Rune Section", "Rune &Drops"};
}

void TestSectionMenu::ownEntryDoesNothing()
{
    QFETCH(WindowId, window);
    QFETCH(QStringList, path);
    TestHarness h;
    h.navigation->start();
    h.navigation->goTo(window, h.navigation->window(WindowId::Form1));
    SectionWindow *w = h.navigation->window(window);
    // The trigger itself must succeed; otherwise a path that matched no entry would pass for an
    // entry that does nothing.
    QVERIFY(triggerMenu(w, path));
    QVERIFY(w->isVisible());
    QVERIFY(!h.navigation->window(WindowId::Form1)->isVisible());
    // Exactly two windows may have been made, the main one and the one under test, each once. A
    // count of 2 would mean that the window was rebuilt, and a 1 elsewhere that the entry led
    // away.
    for (WindowId id : kAllWindows)
        QCOMPARE(h.navigation->creationCount(id), (id == window || id == WindowId::Form1) ? 1 : 0);
}

void TestSectionMenu::entriesLeadToTheirWindows_data()
{
    QTest::addColumn<WindowId>("from");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<WindowId>("target");
    // The rows favour the captions that differ between windows, since those could be wired
    // differently from the standard ones.
    QTest::newRow("Form4 back") << WindowId::Form4 << QStringList{"&Menu", "&Back To Main"} << WindowId::Form1;
    QTest::newRow("Form5 main menu") << WindowId::Form5 << QStringList{"&Menu", "&Main Menu"} << WindowId::Form1;
    QTest::newRow("Form1 finder") << WindowId::Form1 << QStringList{"&Menu", "&Rune Section", "&Tamberlow"}
                                  << WindowId::Form5;
    QTest::newRow("Form8 runin") << WindowId::Form8 << QStringList{"&Menu", "&Rune Section", "Runin Items I&nfo"}
                                 << WindowId::Form2;
    QTest::newRow("Form6 runic items") << WindowId::Form6 << QStringList{"&Menu", "&Rune Section", "Runic &Items"}
                                       << WindowId::Form4;
    QTest::newRow("Form7 crafted") << WindowId::Form7
                                   << QStringList{"&Menu", "&Crafted Items Section", "&Crafted Hunter"}
                                   << WindowId::Form6;
    // Goes through the old section, as the newer section has an entry with the same caption that
    // leads to Form6.
    QTest::newRow("Form3 old crafted") << WindowId::Form3
                                       << QStringList{"&Menu", "&Old Crafted Items Section", "&Crafted Hunter"}
                                       << WindowId::Form9;
    QTest::newRow("Form2 about") << WindowId::Form2 << QStringList{"&Help", "&About "} << WindowId::frmAbout;
    QTest::newRow("Form9 credits") << WindowId::Form9 << QStringList{"&Help", "&Credits"} << WindowId::Form10;
    QTest::newRow("Form5 help") << WindowId::Form5 << QStringList{"&Help", "&Help"} << WindowId::Form8;
    QTest::newRow("Form8 gems") << WindowId::Form8 << QStringList{"&Menu", "&Gems Section", "&Gems Properties"}
                                << WindowId::Form7;
    // Both steps use this window's own wording; the standard "&Rune Section" would find nothing
    // here.
    QTest::newRow("frmSetItem finder") << WindowId::frmSetItem
                                       << QStringList{"&Menu", "&RuneSection", "&Tamberlow Runewords"}
                                       << WindowId::Form5;
    QTest::newRow("frmSetItem crafted") << WindowId::frmSetItem
                                        << QStringList{"&Menu", "&Crafted Items Section", "&Crafted Items Properties"}
                                        << WindowId::Form6;
    QTest::newRow("frmSetItem old") << WindowId::frmSetItem
                                    << QStringList{"&Menu", "&Old Crafted Items Hunter", "&Crafted Hunter (V1.08)"}
                                    << WindowId::Form9;
    QTest::newRow("Form5 stash") << WindowId::Form5 << QStringList{"&Menu", "&Rune Section", "Rune &Stash"}
                                 << WindowId::RuneStash;
    QTest::newRow("frmSetItem stash") << WindowId::frmSetItem << QStringList{"&Menu", "&RuneSection", "Rune &Stash"}
                                      << WindowId::RuneStash;
    QTest::newRow("RuneDrops stash") << WindowId::RuneDrops << QStringList{"&Menu", "&Rune Section", "Rune &Stash"}
                                     << WindowId::RuneStash;
    QTest::newRow("RuneStash finder") << WindowId::RuneStash << QStringList{"&Menu", "&Rune Section", "&Tamberlow"}
                                      << WindowId::Form5;
    QTest::newRow("Form7 cube") << WindowId::Form7 << QStringList{"&Menu", "&Rune Section", "&Horadric Cube"}
                                << WindowId::HoradricCube;
    QTest::newRow("frmSetItem cube") << WindowId::frmSetItem << QStringList{"&Menu", "&RuneSection", "&Horadric Cube"}
                                     << WindowId::HoradricCube;
    QTest::newRow("HoradricCube stash") << WindowId::HoradricCube << QStringList{"&Menu", "&Rune Section", "Rune &Stash"}
                                        << WindowId::RuneStash;
    QTest::newRow("frmAbout unique") << WindowId::frmAbout
                                     << QStringList{"&Menu", "&Unique/Set Items Section", "&Unique/Set Properties"}
                                     << WindowId::frmSetItem;
}

void TestSectionMenu::entriesLeadToTheirWindows()
{
    QFETCH(WindowId, from);
    QFETCH(QStringList, path);
    QFETCH(WindowId, target);
    TestHarness h;
    // The starting window is shown without a source and without start(), so the main window does
    // not exist yet. Rows that lead to Form1 therefore also check that it is created on demand.
    h.navigation->goTo(from, nullptr);
    SectionWindow *w = h.navigation->window(from);
    QVERIFY(triggerMenu(w, path));
    // window() gives null for a window not yet made, so this check has to come before the
    // visibility is read.
    QVERIFY(h.navigation->window(target));
    QVERIFY(h.navigation->window(target)->isVisible());
    QVERIFY(!w->isVisible());
}

void TestSectionMenu::gemsFromEveryWindowHidesIt_data()
{
    QTest::addColumn<WindowId>("from");
    // Form7 is left out because its own entry does nothing and would not hide it, Form10 because
    // it has no menus.
    for (WindowId id : kAllWindows)
        if (id != WindowId::Form7 && id != WindowId::Form10)
            QTest::newRow(qPrintable(windowName(id))) << id;
}

void TestSectionMenu::gemsFromEveryWindowHidesIt()
{
    QFETCH(WindowId, from);
    TestHarness h;
    h.navigation->goTo(from, nullptr);
    SectionWindow *w = h.navigation->window(from);
    // One path serves every row because no outline above rewords the gems section or its entry.
    QVERIFY(triggerMenu(w, {"&Menu", "&Gems Section", "&Gems Properties"}));
    QVERIFY(h.navigation->window(WindowId::Form7)->isVisible());
    QVERIFY(!w->isVisible());
}

void TestSectionMenu::garbledSettingsGiveDefaults()
{
    // The folder and the settings file in it are removed when the test function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath("tamberlow.ini");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Mixes good and bad values: a usable name, a forum text that is no address, a home address
    // that is not a web one, an affiliate with an empty name but a good address, and a line with
    // stray bytes.
    f.write("[Site]\nName=Sanctuary Hub\nForum=not a url\nHome=javascript:alert(1)\n[Affiliate2]\nName=\n"
            "Address=https://elsewhere.example/a/\n\x01\x02garbage=\xff\n");
    // Closing writes out what is still buffered, so it must come before the settings read the same
    // path.
    f.close();
    AppSettings s(path);
    // A good value is kept although its neighbours are bad: the fallback works value by value, not
    // for the file as a whole.
    QCOMPARE(s.siteName(), QStringLiteral("Sanctuary Hub"));
    QCOMPARE(s.forumUrl(), QUrl("https://tamberlow.example/forum/"));
    QCOMPARE(s.homeUrl(), QUrl("https://tamberlow.example/"));
    // Naming one affiliate in the file neither shortens nor lengthens the list of five.
    QCOMPARE(s.affiliates().size(), 5);
    // Sections count from 1 and the list from 0, so [Affiliate2] lands at index 1. Its empty name
    // gives way to the default while its address is still taken.
    QCOMPARE(s.affiliates()[1].name, QStringLiteral("Rogue Encampment"));
    QCOMPARE(s.affiliates()[1].url, QUrl("https://elsewhere.example/a/"));

    // The folder exists but the file does not, and the default name must come back all the same.
    AppSettings missing(dir.filePath("absent.ini"));
    QCOMPARE(missing.siteName(), QStringLiteral("Tamberlow Community"));
}

QTEST_MAIN(TestSectionMenu)
#include "tst_section_menu.moc"
