// The document windows: the file read once at the first showing, as Windows-1252 text,
// lines broken at CR LF and at a lone LF, the faults of a missing or unusable file, the
// scroll position kept across visits, and the window that keeps its place.

#include "support/fakes.h"

#include "ui/shell/document_window.h"
#include "libs/platform/document_file.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>

// Shows the document windows on files written for each test and checks the text box, the kept text
// and the window's place. init makes a fresh temporary folder the current directory before every
// row, so a file written under its bare name is the one the window finds; cleanup goes back before
// the folder is removed. A file must be written before its window is first shown, because the text
// is loaded then and kept for later visits. The metatype declaration is what lets WindowId be a
// column of the test tables.
Q_DECLARE_METATYPE(WindowId)

namespace {

// A document window over a file that exists nowhere: not in the current directory, not
// beside the test, not in the installed data folder.
class AbsentDocument : public DocumentWindow {
public:
    explicit AbsentDocument(Navigation &navigation)
        : DocumentWindow(navigation, WindowId::Form2, QStringLiteral("No-Such-Document-7f3a.box"), QSize(5580, 5130),
                         36, 3855, QPoint(4200, 4200), QPoint(4200, 4680))
    {
    }
};

// These names must be the ones the windows look for; a file written under another name would leave
// the window reporting a missing file. Ids other than the three give a null string.
QString fileOf(WindowId id)
{
    switch (id) {
    case WindowId::Form2: return QStringLiteral("RunicInfo.box");
    case WindowId::Form4: return QStringLiteral("AllRunicItems.box");
    case WindowId::Form8: return QStringLiteral("Help.txt");
    default: return QString();
    }
}

// A failed check here returns from this helper only: the test is marked as failed, but the calling
// function runs on. The file is closed on return, so the bytes are written out before a window
// reads them.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestDocumentWindows : public QObject {
    Q_OBJECT
private slots:
    // Test mode moves the standard data and settings folders to separate places, so it has to be
    // on before the first harness is made.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void textAsTheFileHoldsIt_data();
    void textAsTheFileHoldsIt();
    void fileReadOnceAtFirstShowing_data();
    void fileReadOnceAtFirstShowing();
    void missingFileOpensWithOneLine();
    void unusableFile_data();
    void unusableFile();
    void readOnlyAndScrollPositionKept();
    void places_data();
    void places();
    void keepsItsPlace_data();
    void keepsItsPlace();
    void hugeDocumentsReachTheBox_data();
    void hugeDocumentsReachTheBox();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
};

void TestDocumentWindows::init()
{
    // The documents are looked for in the current directory first.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The old directory is remembered before the change, as cleanup needs it to step out of the
    // temporary folder.
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestDocumentWindows::cleanup()
{
    // Stepping out comes before the reset, which deletes the folder: Windows does not remove a
    // directory that is some process's current one.
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

void TestDocumentWindows::textAsTheFileHoldsIt_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown"); // what the box shows, one '\n' per line break
    QTest::addColumn<QString>("kept");  // the text as the load step read it

    // Two expectations go with each file: the box has every line end as '\n', while the kept text
    // still has the CR LF of the file.
    QTest::newRow("CR LF") << WindowId::Form2 << QByteArray("Runes\r\nand words\r\n")
                           << QStringLiteral("Runes\nand words\n") << QStringLiteral("Runes\r\nand words\r\n");
    QTest::newRow("lone LF") << WindowId::Form4 << QByteArray("one\ntwo\n\nthree")
                             << QStringLiteral("one\ntwo\n\nthree") << QStringLiteral("one\ntwo\n\nthree");
    QTest::newRow("mixed line ends") << WindowId::Form8 << QByteArray("a\r\nb\nc\r\n\r\nd")
                                     << QStringLiteral("a\nb\nc\n\nd") << QStringLiteral("a\r\nb\nc\r\n\r\nd");
    // Read as Latin-1, the bytes 0x80 to 0x96 here would be control characters instead of the euro
    // sign, quotes, dash and ellipsis. In C++ a hex escape swallows every hex digit after it, so a
    // word starting with a letter from A to F could not directly follow \x93.
    QTest::newRow("Windows-1252") << WindowId::Form2 << QByteArray("\x80 5 \x93Zod\x94 \x96 Caf\xe9 \x85")
                                  << QString::fromUtf8("\u20AC 5 \u201CZod\u201D \u2013 Caf\u00E9 \u2026")
                                  << QString::fromUtf8("\u20AC 5 \u201CZod\u201D \u2013 Caf\u00E9 \u2026");
    QTest::newRow("blanks and tabs kept") << WindowId::Form8 << QByteArray("  El\t+50 AR  \r\n")
                                          << QStringLiteral("  El\t+50 AR  \n") << QStringLiteral("  El\t+50 AR  \r\n");
    QTest::newRow("text that looks like markup") << WindowId::Form4 << QByteArray("<b>Ber</b> &amp;")
                                                 << QStringLiteral("<b>Ber</b> &amp;")
                                                 << QStringLiteral("<b>Ber</b> &amp;");
    // An empty file still counts as read; the box then has one empty block, which is the 0 + 1 of
    // the block count check.
    QTest::newRow("empty file") << WindowId::Form2 << QByteArray() << QString() << QString();
}

void TestDocumentWindows::textAsTheFileHoldsIt()
{
    QFETCH(WindowId, window);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(QString, kept);
    writeFile(fileOf(window), bytes);

    TestHarness h;
    auto *w = h.show<DocumentWindow>(window);
    QVERIFY(w);
    QVERIFY(w->documentRead());
    QCOMPARE(w->documentText(), kept);
    QCOMPARE(w->Text1->toPlainText(), shown);
    // One more block than line ends: "Runes\nand words\n" makes three, the last of them empty.
    QCOMPARE(w->Text1->document()->blockCount(), int(shown.count(QLatin1Char('\n'))) + 1);
}

void TestDocumentWindows::fileReadOnceAtFirstShowing_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::newRow("Form2") << WindowId::Form2;
    QTest::newRow("Form4") << WindowId::Form4;
    QTest::newRow("Form8") << WindowId::Form8;
}

void TestDocumentWindows::fileReadOnceAtFirstShowing()
{
    QFETCH(WindowId, window);
    TestHarness h;
    h.navigation->start();
    // The window does not exist until the first goTo, so the start cannot have read its file.
    QVERIFY(!h.navigation->window(window));

    // Not read at start: a file written after the start but before the first showing is seen.
    writeFile(fileOf(window), "first\r\n");
    SectionWindow *main = h.navigation->window(WindowId::Form1);
    h.navigation->goTo(window, main);
    auto *w = qobject_cast<DocumentWindow *>(h.navigation->window(window));
    QVERIFY(w);
    QCOMPARE(w->Text1->toPlainText(), QStringLiteral("first\n"));

    writeFile(fileOf(window), "second\r\n");
    h.navigation->goTo(WindowId::Form1, w);
    h.navigation->goTo(window, main);
    // The same object comes back and was created once, so the old text below comes from a window
    // that was hidden and shown again, not from a new one.
    QCOMPARE(h.navigation->window(window), w);
    QCOMPARE(h.navigation->creationCount(window), 1);
    QCOMPARE(w->Text1->toPlainText(), QStringLiteral("first\n"));

    // With the file gone, a second read would put the missing-file line in the box; the old text
    // shows that none was made.
    QFile::remove(fileOf(window));
    h.navigation->goTo(WindowId::Form1, w);
    h.navigation->goTo(window, main);
    QCOMPARE(w->Text1->toPlainText(), QStringLiteral("first\n"));
}

void TestDocumentWindows::missingFileOpensWithOneLine()
{
    TestHarness h({}, [](WindowId id, Navigation &n) -> SectionWindow * {
        if (id == WindowId::Form2)
            return new AbsentDocument(n);
        return nullptr;
    });
    auto *w = h.show<DocumentWindow>(WindowId::Form2);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->documentRead());
    const QString shown = w->Text1->toPlainText();
    // The line has to begin with the file's name and a blank, so the user can tell which file is
    // meant.
    QVERIFY2(shown.startsWith(QStringLiteral("No-Such-Document-7f3a.box ")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("not found")), qPrintable(shown));
    QVERIFY(!shown.contains(QLatin1Char('\n')));
    // The fault is told in the box alone; no message may go through the messenger as well.
    QCOMPARE(h.messenger.messages, QStringList());
}

void TestDocumentWindows::unusableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder of that name") << QStringLiteral("folder") << QStringLiteral("not a plain file");
    QTest::newRow("too large") << QStringLiteral("large") << QStringLiteral("larger than 16 MB");
#ifdef Q_OS_WIN
    // Windows takes no right to read away through QFile's permissions: a file that another
    // program holds open without sharing it cannot be read either.
    QTest::newRow("held open without sharing") << QStringLiteral("locked")
                                               << qt_error_string(ERROR_SHARING_VIOLATION).chopped(1);
#else
    // The first letter is left out so that the system's wording matches with a capital or a small
    // p.
    QTest::newRow("no read permission") << QStringLiteral("locked") << QStringLiteral("ermission");
#endif
}

void TestDocumentWindows::unusableFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString name = fileOf(WindowId::Form8);
#ifdef Q_OS_WIN
    HANDLE holder = INVALID_HANDLE_VALUE;
    // The guard takes the handle by reference and so sees the value set later. Being declared
    // before the harness, it runs after the window is gone, and also when a check returns early;
    // the file is closed by the time cleanup deletes its folder.
    const auto release = qScopeGuard([&holder] {
        if (holder != INVALID_HANDLE_VALUE)
            CloseHandle(holder);
    });
#endif
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(name));
    } else if (kind == QLatin1String("large")) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte past the limit is the smallest size that must be refused, and resize reaches it
        // without a buffer of that length.
        QVERIFY(file.resize(platform::kMaxDocumentBytes + 1));
    } else {
        writeFile(name, "secret");
#ifdef Q_OS_WIN
        // The share mode of 0 on the next line makes every other open fail while the handle lives.
        // The converted name is a temporary, which lasts until this call returns.
        holder = CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(name).utf16()), GENERIC_READ,
                             0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(holder != INVALID_HANDLE_VALUE);
#else
        QVERIFY(QFile::setPermissions(name, QFileDevice::WriteOwner));
        QFile probe(name);
        // Root reads a file whatever its mode, so the case cannot be set up there and is skipped
        // instead of failing.
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("the test runs with rights that read any file");
#endif
    }

    TestHarness h;
    auto *w = h.show<DocumentWindow>(WindowId::Form8);
    QVERIFY(w->isVisible());
    QVERIFY(!w->documentRead());
    const QString shown = w->Text1->toPlainText();
    QVERIFY2(shown.startsWith(name + QLatin1Char(' ')), qPrintable(shown));
    QVERIFY2(shown.contains(reason), qPrintable(shown));
    QVERIFY(!shown.contains(QLatin1Char('\n')));
    // A reason that ends in its own full stop must not get a second one from the sentence around
    // it.
    QVERIFY2(!shown.endsWith(QLatin1String("..")), qPrintable(shown));
}

void TestDocumentWindows::readOnlyAndScrollPositionKept()
{
    QByteArray bytes;
    for (int i = 1; i <= 400; ++i)
        bytes += "Line " + QByteArray::number(i) + "\r\n";
    writeFile(fileOf(WindowId::Form2), bytes);

    TestHarness h;
    h.navigation->start();
    SectionWindow *main = h.navigation->window(WindowId::Form1);
    h.navigation->goTo(WindowId::Form2, main);
    auto *w = qobject_cast<DocumentWindow *>(h.navigation->window(WindowId::Form2));
    QScrollBar *bar = w->Text1->verticalScrollBar();
    // The bar of a plain text box counts lines, so 400 lines leave ample range. Position 150, used
    // below, must lie well inside it, or setValue would clamp it and the final comparison would
    // fail.
    QVERIFY(bar->maximum() > 200);

    // Typing changes nothing.
    w->Text1->setFocus();
    QTest::keyClicks(w->Text1, QStringLiteral("xyz"));
    QTest::keyClick(w->Text1, Qt::Key_Delete);
    // The lines are plain ASCII, for which Latin-1 and Windows-1252 agree. Both texts are compared
    // because a key press could change the box and leave the kept text alone.
    QCOMPARE(w->documentText(), QString::fromLatin1(bytes));
    QCOMPARE(w->Text1->toPlainText(), QString::fromLatin1(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // The end of the document can be reached.
    bar->setValue(bar->maximum());
    QCOMPARE(bar->value(), bar->maximum());

    // 150 is neither the start nor the end the bar was just moved to, so a reset to either would
    // be noticed.
    bar->setValue(150);
    h.navigation->goTo(WindowId::Form1, w);
    QVERIFY(!w->isVisible());
    h.navigation->goTo(WindowId::Form2, main);
    QVERIFY(w->isVisible());
    QCOMPARE(bar->value(), 150);
}

void TestDocumentWindows::places_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QRect>("text");
    QTest::addColumn<QPoint>("back");
    QTest::addColumn<QPoint>("exit");
    QTest::newRow("Form2") << WindowId::Form2 << QRect(8, 8, 257, 329) << QPoint(280, 280) << QPoint(280, 312);
    QTest::newRow("Form4") << WindowId::Form4 << QRect(8, 8, 257, 329) << QPoint(280, 280) << QPoint(280, 312);
    QTest::newRow("Form8") << WindowId::Form8 << QRect(8, 8, 505, 329) << QPoint(224, 344) << QPoint(224, 376);
}

void TestDocumentWindows::places()
{
    QFETCH(WindowId, window);
    QFETCH(QRect, text);
    QFETCH(QPoint, back);
    QFETCH(QPoint, exit);
    TestHarness h;
    auto *w = h.show<DocumentWindow>(window);
    // Geometry and positions are relative to the parent widget, so the place of the window on the
    // screen does not matter here.
    QCOMPARE(w->Text1->geometry(), text);
    QVERIFY(w->Text1->isReadOnly());
    QCOMPARE(w->backButton()->pos(), back);
    QCOMPARE(w->exitButton()->pos(), exit);
    QCOMPARE(w->backButton()->caption(), QStringLiteral("Back To Main"));
    QCOMPARE(w->exitButton()->caption(), QStringLiteral("Exit Program"));
    QVERIFY(w->backButton()->plateReacts());
}

void TestDocumentWindows::keepsItsPlace_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QPoint>("place"); // (-1, -1): where the window system put it
    QTest::newRow("Form4 at its written place") << WindowId::Form4 << QPoint(207, 129);
    QTest::newRow("Form8 where the system placed it") << WindowId::Form8 << QPoint(-1, -1);
}

void TestDocumentWindows::keepsItsPlace()
{
    QFETCH(WindowId, window);
    QFETCH(QPoint, place);
    TestHarness h;
    auto *w = h.show<DocumentWindow>(window);
    // The position is compared only once the window is on the screen; before that the window
    // system may not have placed it.
    QVERIFY(QTest::qWaitForWindowExposed(w));
#ifdef Q_OS_WIN
    // Windows' own way: without a Move entry in its system menu the window cannot be dragged
    // by its title bar (nor moved from the menu or the keyboard).
    const HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(w->winId()), FALSE);
    QVERIFY(menu);
    // GetMenuState answers -1 for an entry that does not exist. Move must be gone while Close is
    // still there, which also shows that the menu itself was not emptied.
    QCOMPARE(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND), UINT(-1));
    QVERIFY(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) != UINT(-1));
    if (place != QPoint(-1, -1))
        QCOMPARE(w->pos(), place);
#else
    // The window begins to hold its place some time after it is shown. Waiting for that makes
    // shownAt the place it will return to.
    QTRY_VERIFY(w->holdsItsPlace());
    const QPoint shownAt = w->pos();
    if (place != QPoint(-1, -1))
        QCOMPARE(shownAt, place);
    // A move, as a drag by the title bar would make it, is undone.
    w->move(shownAt + QPoint(60, 40));
    // The move takes effect at once and is undone only when events are processed. This plain
    // comparison runs none; QTRY_COMPARE on the next line does, and waits for the return.
    QCOMPARE(w->pos(), shownAt + QPoint(60, 40));
    QTRY_COMPARE(w->pos(), shownAt);
    // So is the next one: the window never stops keeping its place.
    w->move(shownAt + QPoint(-30, 10));
    QTRY_COMPARE(w->pos(), shownAt);
#endif
}

// Documents the size limit lets through, shaped to be hard for a text box: one line of
// the whole size without a blank, and more lines than the box is given. All of the
// document's characters up to the bound reach the box, which can be scrolled to its end;
// the kept text is the file's, unbroken.
void TestDocumentWindows::hugeDocumentsReachTheBox_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("cut");
    QTest::newRow("one line of 4 MB, no blank") << QByteArray(4 * 1024 * 1024, 'x') << false;
    // Exactly the size limit, so the file is still accepted and only the line bound cuts it.
    QTest::newRow("16 MB of line ends") << QByteArray(platform::kMaxDocumentBytes, '\n') << true;
    // At 12 bytes a line this is 2,400,000 bytes, far below the size limit; the number of lines
    // alone causes the cut.
    QTest::newRow("200,000 short lines") << QByteArray("El Eld Tir\r\n").repeated(200000) << true;
}

void TestDocumentWindows::hugeDocumentsReachTheBox()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, cut);
    writeFile(fileOf(WindowId::Form8), bytes);

    TestHarness h;
    auto *w = h.show<DocumentWindow>(WindowId::Form8);
    QVERIFY(w->isVisible());
    QVERIFY(w->documentRead());
    // Decoding gives one character per byte, so the kept text has the file's full length even
    // where the box shows only part of it.
    QCOMPARE(w->documentText().size(), bytes.size());
    QTextDocument *doc = w->Text1->document();
    if (cut) {
        // The notice is the last block, and one further block is expected beyond the bound's lines
        // ahead of it.
        QCOMPARE(doc->blockCount(), int(platform::kMaxDisplayLines) + 2);
        QCOMPARE(doc->lastBlock().text(), DocumentWindow::cutNotice(QStringLiteral("Help.txt")));
        QVERIFY(doc->lastBlock().text().contains(QStringLiteral("100,000")));
    } else {
        // QTextDocument counts one separator for each block, the last included, so taking off the
        // block count leaves the text's own characters: 10 characters in 3 blocks count as 13, and
        // 13 - 3 = 10.
        QCOMPARE(doc->characterCount() - doc->blockCount(), bytes.size());
        // A block's length includes its separator, hence the 1 taken off before the comparison
        // with the bound.
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            QVERIFY(b.length() - 1 <= platform::kMaxDisplayLineChars);
    }
    // grab paints the window within the call, so laying out the visible lines of the huge text
    // happens here; the second grab does the same at the far end.
    const QPixmap painted = w->grab();
    QVERIFY(!painted.isNull());
    QScrollBar *bar = w->Text1->verticalScrollBar();
    bar->setValue(bar->maximum());
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(!w->grab().isNull());
}

QTEST_MAIN(TestDocumentWindows)
#include "tst_document_windows.moc"
