// The file chooser as a window of its own: screen readers see a dialog; it closes when the
// finder is left through the menu; its drive list starts with the root folder even where
// the system lists no volume for it (a chroot), and the root folder can be chosen there.

#include "support/fakes.h"

#include "ui/runewords/file_chooser.h"
#include "ui/runewords/finder_window.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

class TestFileChooser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { QDir::setCurrent(m_previous); }
    void screenReadersSeeADialog();
    void closesWhenTheFinderIsLeft_data();
    void closesWhenTheFinderIsLeft();
    void driveListStartsAtTheRoot_data();
    void driveListStartsAtTheRoot();

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

void TestFileChooser::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path())); // no Runewords.csv here: the finder says so
}

namespace {

frmOpen *openChooser(TestHarness &h)
{
    h.navigation->start();
    h.navigation->goTo(WindowId::Form5, h.navigation->window(WindowId::Form1));
    auto *finder = qobject_cast<Form5 *>(h.navigation->window(WindowId::Form5));
    if (!finder || !triggerMenu(finder, {QStringLiteral("&File"), QStringLiteral("O&pen File")}))
        return nullptr;
    return finder->openChooser();
}

} // namespace

void TestFileChooser::screenReadersSeeADialog()
{
    TestHarness h;
    frmOpen *chooser = openChooser(h);
    QVERIFY(chooser);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(chooser);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Dialog);
    QCOMPARE(face->text(QAccessible::Name), chooser->windowTitle());
    // Its controls are still reached through it.
    QVERIFY(face->childCount() >= 6);
}

void TestFileChooser::closesWhenTheFinderIsLeft_data()
{
    QTest::addColumn<QStringList>("menuPath");
    QTest::addColumn<WindowId>("target");
    QTest::newRow("Main Menu") << QStringList{"&Menu", "&Main Menu"} << WindowId::Form1;
    QTest::newRow("Gems Properties") << QStringList{"&Menu", "&Gems Section", "&Gems Properties"} << WindowId::Form7;
    QTest::newRow("About") << QStringList{"&Help", "&About"} << WindowId::frmAbout;
}

void TestFileChooser::closesWhenTheFinderIsLeft()
{
    QFETCH(QStringList, menuPath);
    QFETCH(WindowId, target);
    TestHarness h;
    QPointer<frmOpen> chooser = openChooser(h);
    QVERIFY(chooser);
    QVERIFY(chooser->isVisible());
    auto *finder = h.navigation->window(WindowId::Form5);
    QVERIFY(triggerMenu(finder, menuPath));
    QVERIFY(!finder->isVisible());
    QVERIFY(h.navigation->window(target)->isVisible());
    QTRY_VERIFY(!chooser);
    QVERIFY(!qobject_cast<Form5 *>(finder)->openChooser());
    QCOMPARE(h.terminator.ends, 0);
}

void TestFileChooser::driveListStartsAtTheRoot_data()
{
    QTest::addColumn<bool>("rootListed");
    QTest::newRow("/ a listed mount point") << true;
    QTest::newRow("/ not listed, as in a chroot") << false;
}

void TestFileChooser::driveListStartsAtTheRoot()
{
    QFETCH(bool, rootListed);
    const QStorageInfo root = rootListed ? QStorageInfo::root() : QStorageInfo();
    if (rootListed && !root.isValid())
        QSKIP("this system lists no volume for the root folder");
    const QStringList roots = driveRoots(root, QStorageInfo::mountedVolumes());
    QVERIFY(!roots.isEmpty());
    QCOMPARE(roots.first(), QDir::rootPath());
    QCOMPARE(roots.count(QDir::rootPath()), 1);
    for (const QString &r : roots)
        QVERIFY(!r.isEmpty());

    // The real list: the root first, and choosing it shows the root folder.
    TestHarness h;
    frmOpen *chooser = openChooser(h);
    QVERIFY(chooser);
    QCOMPARE(chooser->Drive1->itemData(0).toString(), QDir::rootPath());
    chooser->Drive1->setCurrentIndex(0);
    emit chooser->Drive1->activated(0);
    QCOMPARE(chooser->Dir1->path(), QDir::rootPath());
    QCOMPARE(chooser->filePath(), QDir::rootPath());
}

QTEST_MAIN(TestFileChooser)
#include "tst_file_chooser.moc"
