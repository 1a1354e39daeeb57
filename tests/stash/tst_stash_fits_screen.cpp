// The rune stash as it opens on the screen it is run on (CTest runs it on 1366x768 and on
// 1920x1080 at 150 %, each also less a task bar): the window fits the screen, every count box
// is seen whole, and the bases of a runeword fill at least eight whole rows with the columns
// players compare first, without maximising or dragging anything. What is measured is what
// the window shows at its opened size, whatever the screen: the rows whole in the view.

#include "support/fakes.h"

#include "libs/models/bases_table_model.h"
#include "ui/stash/rune_stash_window.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool copyData(const QString &name, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/") + name, to);
}

// The part of `widget` that its window shows: clipped by every widget around it.
QRect shownPart(const QWidget *widget)
{
    QRect shown(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (const QWidget *around = widget->parentWidget(); around; around = around->parentWidget())
        shown &= QRect(around->mapTo(widget->window(), QPoint(0, 0)), around->size());
    return shown;
}

} // namespace

class TestStashFitsScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void opened_data();
    void opened();

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

void TestStashFitsScreen::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    QVERIFY(copyData(QStringLiteral("Runewords.csv"), m_dir.filePath(QStringLiteral("Runewords.csv"))));
    QVERIFY(copyData(QStringLiteral("Bases.csv"), m_dir.filePath(QStringLiteral("Bases.csv"))));
    m_previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
}

void TestStashFitsScreen::opened_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("bases"); // how many can carry it
    // Spirit has many bases, Insight some, and the bases of the first word are shown as it opens.
    QTest::newRow("Spirit") << "Spirit" << 42;
    QTest::newRow("Insight") << "Insight" << 60;
}

void TestStashFitsScreen::opened()
{
    QFETCH(QString, word);
    QFETCH(int, bases);
    QVERIFY(clearStashFolder()); // as on a first run: no size kept from before
    TestHarness h;
    h.navigation->start();
    auto *w = h.show<RuneStash>(WindowId::RuneStash);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    qInfo("screen %dx%d, window %dx%d", screen.width(), screen.height(), w->width(), w->height());
    QVERIFY(w->width() <= screen.width() && w->height() <= screen.height());

    // Every count box whole.
    for (QSpinBox *box : w->RuneCount) {
        QVERIFY2(box->isVisible(), qPrintable(box->objectName()));
        QCOMPARE(shownPart(box).size(), box->size());
    }

    // The word chosen by a click, its bases on the page shown first.
    QTableView *words = w->tblWords;
    int row = -1;
    for (int r = 0; r < words->model()->rowCount() && row < 0; ++r)
        if (words->model()->index(r, StashTableModel::NameColumn).data().toString() == word)
            row = r;
    QVERIFY(row >= 0);
    const QModelIndex cell = words->model()->index(row, StashTableModel::NameColumn);
    words->scrollTo(cell);
    QTest::mouseClick(words->viewport(), Qt::LeftButton, Qt::NoModifier, words->visualRect(cell).center());
    QCOMPARE(w->paneWord->lblWordName->text(), word);
    QTableView *table = w->tblBases;
    QVERIFY(table->isVisible());
    QCOMPARE(table->model()->rowCount(), bases);
    const QRect view = table->viewport()->rect();
    int whole = 0;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        whole += view.contains(table->visualRect(table->model()->index(r, 0)));
    QVERIFY2(whole >= 8, qPrintable(QStringLiteral("%1 whole rows of bases").arg(whole)));
    QCOMPARE(shownPart(table->viewport()).height(), table->viewport()->height());
    // The columns players compare first are whole in view: base, tier, level, strength, dexterity.
    for (int c = BasesTableModel::NameColumn; c <= BasesTableModel::DexterityColumn; ++c)
        QVERIFY2(view.contains(table->visualRect(table->model()->index(0, c))),
                 qPrintable(table->model()->headerData(c, Qt::Horizontal).toString()));
}

QTEST_MAIN(TestStashFitsScreen)
#include "tst_stash_fits_screen.moc"
