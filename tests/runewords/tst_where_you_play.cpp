// Where the player plays, as the runeword finder and the rune stash show it: both driven for
// each place against the game's table (every supplied word's status, written out by hand in
// support/ladder_expectations.h), the choice shared by the two windows and kept between runs,
// a damaged choice said once, and an older table without the ladder columns taken as written.

#include "support/fakes.h"
#include "support/ladder_expectations.h"
#include "support/table_records.h"

#include "libs/runewords/ladder_status.h"
#include "libs/runewords/place_choice.h"
#include "ui/runewords/finder_window.h"
#include "ui/stash/rune_stash_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kHyphens = QStringLiteral("----------------");

// One runeword of the finder's answer: its name, its item line and its last line.
struct Shown {
    QString name;
    QString itemLine;
    QString lastLine;
};

// The answer box read back: the words between the hyphen lines, and what follows the last one.
QList<Shown> answerOf(const Form5 *w, QString *after = nullptr)
{
    const QStringList lines = w->Text1->toPlainText().split(u'\n');
    QList<Shown> out;
    for (qsizetype i = 0; i + 2 < lines.size(); ++i) {
        if (lines[i] != kHyphens || lines[i + 2] != kHyphens)
            continue;
        Shown s;
        s.name = lines[i + 1];
        qsizetype end = i + 3;
        while (end < lines.size() && lines[end] != kHyphens)
            ++end;
        s.itemLine = lines.value(i + 5);
        s.lastLine = lines.value(end - 1);
        out << s;
    }
    if (after) {
        after->clear();
        for (qsizetype i = lines.size() - 1; i >= 0 && after->isEmpty(); --i)
            *after = lines[i];
    }
    return out;
}

QString placeAt(int place)
{
    return runewords::placeText(runewords::PlayPlace{ladderexpect::kSeasons[place]});
}

// "yes: text" -> the line the finder and the pane show for the word at the place.
QString lineFor(const QString &expected, int place)
{
    const QString text = expected.section(QStringLiteral(": "), 1);
    if (text.isEmpty() || expected.startsWith(QLatin1String("yes")))
        return text;
    return QStringLiteral("Not made here (%1): %2").arg(placeAt(place), text);
}

bool copyData(const QString &name, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/") + name, to);
}

// The supplied table with each record's ladder columns taken off: a table as older versions wrote it.
QByteArray withoutLadderColumns(const QByteArray &table)
{
    static const QRegularExpression columns(QStringLiteral(";\\d*;\\d*;(WAHR|FALSCH);(WAHR|FALSCH)\r\n"));
    QString text = QString::fromLatin1(table);
    const qsizetype records = text.count(columns);
    text.replace(columns, QStringLiteral("\r\n"));
    return records == 99 ? text.toLatin1() : QByteArray();
}

QStringList columnOf(const QAbstractItemModel *m, int column, int role = Qt::DisplayRole)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, column).data(role).toString();
    return out;
}

// The program in a temporary current folder holding the supplied tables.
struct Program {
    explicit Program(QTemporaryDir &dir)
    {
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        h = std::make_unique<TestHarness>();
        h->navigation->start();
    }
    ~Program()
    {
        h.reset();
        QDir::setCurrent(previous);
    }
    Form5 *finder() const { return h->show<Form5>(WindowId::Form5); }
    RuneStash *stash() const { return h->show<RuneStash>(WindowId::RuneStash); }

    QString previous;
    std::unique_ptr<TestHarness> h;
};

void chooseEntry(QComboBox *box, const QString &text)
{
    stepToEntry(box, text);
    QCOMPARE(box->currentText(), text);
}

void showAllRecipes(Form5 *w, bool activeOnly)
{
    clickWidget(w->cmdAllRunes->label());
    bool allKinds = true;
    for (int k = 0; k < w->List1->count(); ++k)
        allKinds = allKinds && w->List1->item(k)->checkState() == Qt::Checked;
    if (!allKinds)
        clickWidget(w->cmdAll->label());
    if (w->Check2->isChecked() != activeOnly)
        clickWidget(w->Check2);
    clickWidget(w->cmdShowRecipes->label());
}

} // namespace

class TestWhereYouPlay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void finderAtEachPlace_data();
    void finderAtEachPlace();
    void stashAtEachPlace_data();
    void stashAtEachPlace();
    void choiceIsSharedAndKept();
    void damagedChoiceSaidOnce();
    void olderTableTakenAsWritten();

private:
    QTemporaryDir m_dir;
};

void TestWhereYouPlay::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(copyData(QStringLiteral("Runewords.csv"), m_dir.filePath(QStringLiteral("Runewords.csv"))));
    QVERIFY(copyData(QStringLiteral("Bases.csv"), m_dir.filePath(QStringLiteral("Bases.csv"))));
    QVERIFY(clearStashFolder()); // never the user's own stash
    const QString place = runewords::placeFilePath();
    QVERIFY(inTestDataFolder(place));
    QFile::remove(place);
    QFile::remove(place + QStringLiteral(".bad"));
}

void TestWhereYouPlay::finderAtEachPlace_data()
{
    QTest::addColumn<int>("place");
    for (int p = 0; p < ladderexpect::kSeasons.size(); ++p)
        QTest::newRow(qPrintable(placeAt(p))) << p;
}

// Every rune and every kind ticked: each word's last line is its status where the player
// plays; "Only Active Words" leaves out what cannot be made there and says how many.
void TestWhereYouPlay::finderAtEachPlace()
{
    QFETCH(int, place);
    Program program(m_dir);
    Form5 *w = program.finder();
    QVERIFY(triggerMenu(w, {"&File", "&Where You Play", placeAt(place)}));
    const QAction *entry = w->mnuPlace->findChild<QAction *>(QStringLiteral("mnuPlace_%1").arg(ladderexpect::kSeasons[place]));
    QVERIFY(entry && entry->isChecked());
    QVERIFY2(w->Check2->toolTip().contains(placeAt(place)), qPrintable(w->Check2->toolTip()));

    showAllRecipes(w, false);
    const QList<Shown> all = answerOf(w);
    QCOMPARE(all.size(), 99);
    for (const Shown &s : all) {
        const QString line = lineFor(ladderexpect::expectedStatus(s.name, s.itemLine, place), place);
        if (!line.isEmpty())
            QCOMPARE(s.lastLine, line);
        else
            QVERIFY2(!s.lastLine.contains(QLatin1String("season")) && !s.lastLine.startsWith(QLatin1String("Not made")),
                     qPrintable(s.name + QStringLiteral(": ") + s.lastLine));
    }

    showAllRecipes(w, true);
    QString after;
    const QList<Shown> made = answerOf(w, &after);
    const int hidden = ladderexpect::hiddenAt(place);
    QCOMPARE(made.size(), 99 - hidden);
    for (const Shown &s : made)
        QVERIFY2(ladderexpect::expectedStatus(s.name, s.itemLine, place).startsWith(QLatin1String("yes")),
                 qPrintable(s.name));
    if (hidden > 0)
        QCOMPARE(after, runewords::hiddenMatchesText(hidden, runewords::PlayPlace{ladderexpect::kSeasons[place]}));
    QVERIFY(!after.isEmpty() || hidden == 0);
}

void TestWhereYouPlay::stashAtEachPlace_data()
{
    finderAtEachPlace_data();
}

// The stash hides what cannot be made where the player plays, says how many, and each shown
// word's tooltip and text give its status; "Show ladder-only words" follows the status.
void TestWhereYouPlay::stashAtEachPlace()
{
    QFETCH(int, place);
    Program program(m_dir);
    RuneStash *w = program.stash();
    QVERIFY(w);
    chooseEntry(w->cboPlace, placeAt(place));
    QCOMPARE(w->cboPlace->currentText(), placeAt(place));

    const int hidden = ladderexpect::hiddenAt(place);
    QTRY_COMPARE(w->tblWords->model()->rowCount(), 99 - hidden);
    QCOMPARE(w->lblPlaceHidden->text(), hidden == 0   ? QStringLiteral("Hides none")
                                        : hidden == 1 ? QStringLiteral("Hides 1 runeword")
                                                      : QStringLiteral("Hides %1 runewords").arg(hidden));
    QCOMPARE(w->lblPlaceHidden->toolTip().count(u'\n'), hidden); // a heading, then one line a word
    const QStringList names = columnOf(w->tblWords->model(), StashTableModel::NameColumn);
    const QStringList tips = columnOf(w->tblWords->model(), StashTableModel::NameColumn, Qt::ToolTipRole);
    const runewords::TableLoad table = runewords::readRunewordTable(m_dir.filePath(QStringLiteral("Runewords.csv")));
    int ladderOnly = 0;
    for (int r = 0; r < names.size(); ++r) {
        const int word = w->model()->wordAt(w->proxy()->mapToSource(w->proxy()->index(r, 0)).row());
        const stash::PlanWord &pw = w->words()[size_t(word)];
        const QString itemLine = table.records.recipeText(pw.tableIndex).split(QStringLiteral("\r\n")).value(2);
        const QString expected = ladderexpect::expectedStatus(pw.name, itemLine, place);
        QVERIFY2(expected.startsWith(QLatin1String("yes")), qPrintable(pw.name));
        const QString text = expected.section(QStringLiteral(": "), 1);
        QCOMPARE(tips[r], text.isEmpty() ? pw.name : pw.name + u'\n' + text);
        ladderOnly += text.startsWith(QLatin1String("Ladder only"));
    }

    // Unticked, "Show ladder-only words" hides the words made on ladder only there and then.
    clickWidget(w->chkLadder);
    QVERIFY(!w->chkLadder->isChecked());
    QTRY_COMPARE(w->tblWords->model()->rowCount(), 99 - hidden - ladderOnly);
    QVERIFY2(w->chkLadder->toolTip().contains(placeAt(place)), qPrintable(w->chkLadder->toolTip()));
}

// A choice made in one window is the other's at once, and the next run's.
void TestWhereYouPlay::choiceIsSharedAndKept()
{
    {
        Program program(m_dir);
        Form5 *finder = program.finder();
        RuneStash *stash = program.stash();
        QCOMPARE(stash->cboPlace->currentText(), QStringLiteral("Offline or non-ladder"));
        QVERIFY(triggerMenu(finder, {"&File", "&Where You Play", "Ladder, season 13"}));
        QCOMPARE(stash->cboPlace->currentText(), QStringLiteral("Ladder, season 13"));
        QCOMPARE(stash->lblPlaceHidden->text(), QStringLiteral("Hides 1 runeword"));
        QVERIFY(stash->lblPlaceHidden->toolTip().contains(QLatin1String("Mosaic: Cannot be made on ladder since season 13")));

        chooseEntry(stash->cboPlace, QStringLiteral("Ladder, season 18")); // the table names 14; later ones are offered
        QVERIFY(finder->mnuPlace->findChild<QAction *>(QStringLiteral("mnuPlace_18"))->isChecked());
        QVERIFY(!finder->mnuPlace->findChild<QAction *>(QStringLiteral("mnuPlace_13"))->isChecked());
        QVERIFY(program.h->messenger.messages.isEmpty());
    }
    QFile file(runewords::placeFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Ladder, season 18\r\n"));
    file.close();
    Program again(m_dir);
    QCOMPARE(again.stash()->cboPlace->currentText(), QStringLiteral("Ladder, season 18"));
    QVERIFY(again.finder()->mnuPlace->findChild<QAction *>(QStringLiteral("mnuPlace_18"))->isChecked());
}

void TestWhereYouPlay::damagedChoiceSaidOnce()
{
    const QString path = runewords::placeFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(write(path, "Ladder, season twelve\r\n"));
    Program program(m_dir);
    program.finder();
    program.stash();
    QCOMPARE(program.h->messenger.messages.size(), 1);
    QVERIFY2(program.h->messenger.messages.first().contains(QLatin1String("Where you play could not be read")),
             qPrintable(program.h->messenger.messages.first()));
    QVERIFY(QFile::exists(path + QStringLiteral(".bad")));
    QCOMPARE(program.stash()->cboPlace->currentText(), QStringLiteral("Offline or non-ladder"));
}

// A table without the ladder columns: nothing is hidden by the place, no word carries a
// status line, and "Show ladder-only words" goes by the words' texts, as before.
void TestWhereYouPlay::olderTableTakenAsWritten()
{
    QFile supplied(m_dir.filePath(QStringLiteral("Runewords.csv")));
    QVERIFY(supplied.open(QIODevice::ReadOnly));
    const QByteArray older = withoutLadderColumns(supplied.readAll());
    supplied.close();
    QVERIFY(!older.isEmpty());
    QVERIFY(write(m_dir.filePath(QStringLiteral("Runewords.csv")), older));

    Program program(m_dir);
    QVERIFY(program.h->messenger.messages.isEmpty());
    Form5 *finder = program.finder();
    QVERIFY(program.h->messenger.messages.isEmpty()); // it loads whole
    QVERIFY(triggerMenu(finder, {"&File", "&Where You Play", "Ladder, season 1"}));
    showAllRecipes(finder, true);
    QString after;
    QCOMPARE(answerOf(finder, &after).size(), 99);
    QVERIFY(!finder->Text1->toPlainText().contains(QLatin1String("Not made here")));

    RuneStash *stash = program.stash();
    QCOMPARE(stash->cboPlace->currentText(), QStringLiteral("Ladder, season 1"));
    QCOMPARE(stash->lblPlaceHidden->text(), QStringLiteral("Hides none"));
    QVERIFY(stash->lblPlaceHidden->toolTip().contains(QLatin1String("no ladder columns")));
    QCOMPARE(stash->tblWords->model()->rowCount(), 99);
    clickWidget(stash->chkLadder);
    QTRY_COMPARE(stash->tblWords->model()->rowCount(), 99 - 39); // "Ladder only when added" in 39 texts
    QVERIFY(stash->chkLadder->toolTip().contains(QLatin1String("Ladder only when added")));
}

QTEST_MAIN(TestWhereYouPlay)
#include "tst_where_you_play.moc"
