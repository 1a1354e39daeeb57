// The finder's load messages and its answer box with tables of every size, driven through
// the real window.

#include "support/fakes.h"
#include "support/finder_in_folder.h"

#include "ui/runewords/finder_window.h"
#include "libs/runewords/runeword_search.h"
#include "ui/shell/clickable.h"
#include "ui/shell/image_button.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Puts together one table line of 54 fields: number, name, recipe and a WAHR are the first four,
// then come runs of 33 and 17. Just the first field of each run says WAHR, which is enough for the
// record to be found once all runes and item kinds are ticked.
QByteArray record(int number, const QByteArray &name, const QByteArray &recipe = "text")
{
    QByteArray r = QByteArray::number(number) + ';' + name + ';' + recipe + ";WAHR";
    for (int n = 1; n <= 33; ++n)
        r += n == 1 ? ";WAHR" : ";FALSCH";
    for (int k = 1; k <= 17; ++k)
        r += k == 1 ? ";WAHR" : ";";
    // The CR LF ends the record; the row with 55 fields chops these two bytes off to append one
    // more field.
    return r + "\r\n";
}

// Numbers run from 1 without gaps, so the number in a record equals its place in the table. A
// count of 0 gives an empty array.
QByteArray records(int count)
{
    QByteArray all;
    for (int i = 1; i <= count; ++i)
        all += record(i, "Word " + QByteArray::number(i));
    return all;
}

struct Finder : FinderInFolder {
    using FinderInFolder::FinderInFolder;

    // The ticks must come before the search button. "All" is a toggle, so call this once on a
    // fresh finder: a second call would clear the item kinds and find nothing.
    void showEverything()
    {
        clickWidget(w->cmdAllRunes->label());
        clickWidget(w->cmdAll->label());
        clickWidget(w->cmdShowRecipes->label());
    }
};

} // namespace

class TestFinderAnswer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void loadMessageCountsTheKeptRecords_data();
    void loadMessageCountsTheKeptRecords();
    void hugeTextLineShowsInBoundedParagraphs();
    void textOfLineBreaksShowsInBoundedParagraphs();
};

// Each row gives a table, the number of records that survive loading it, and the pieces of text
// that must all occur in the single message.
void TestFinderAnswer::loadMessageCountsTheKeptRecords_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QStringList>("says");
    // The first 70 bytes of record 50 are "50;Cut;text;WAHR" (16), ";WAHR" (5) and seven times
    // ";FALSCH" (49): 12 whole fields of 54 and no line end.
    QTest::newRow("cut short inside record 50") << records(49) + record(50, "Cut").left(70) << 49
                                                << QStringList{"record 50", "The 49 records before it were loaded."};
    QTest::newRow("cut short inside record 2") << records(1) + "2;Cut" << 1
                                               << QStringList{"record 2", "The one record before it was loaded."};
    // Without its CR LF the line takes one more field, which makes 55, and then ends properly, so
    // the surplus field is its one defect.
    QTest::newRow("record 3 of 55 fields") << records(2) + record(3, "Long").chopped(2) + ";FALSCH\r\n" << 2
                                           << QStringList{"record 3 has more than 54 fields",
                                                          "The 2 records before it were loaded."};
    QTest::newRow("cut short inside record 1") << QByteArray("1;Cut") << 0
                                               << QStringList{"record 1", "No runewords were loaded."};
}

// The message after the finder's own load at its first showing says how many records it kept.
void TestFinderAnswer::loadMessageCountsTheKeptRecords()
{
    QFETCH(QByteArray, table);
    QFETCH(int, kept);
    QFETCH(QStringList, says);
    Finder f(table);
    QCOMPARE(f.w->RunewordCount(), kept);
    // Also guards the next line, since first() needs a list that is not empty.
    QCOMPARE(f.h.messenger.messages.size(), 1);
    const QString message = f.h.messenger.messages.first();
    for (const QString &part : says)
        QVERIFY2(message.contains(part), qPrintable(message));
    if (kept > 0)
        QVERIFY2(!message.contains(QLatin1String("No runewords were loaded.")), qPrintable(message));
}

// A recipe text of a megabyte on one line shows, broken into lines and paragraphs short enough
// for the box to lay out at once; every character of it is in the box.
void TestFinderAnswer::hugeTextLineShowsInBoundedParagraphs()
{
    const QByteArray megabyte(1024 * 1024, 'x');
    // The short records on both sides show that the long text neither swallows nor displaces its
    // neighbours in the answer.
    Finder f(record(1, "First") + record(2, "Huge", "start " + megabyte + " end") + record(3, "Last"));
    QCOMPARE(f.w->RunewordCount(), 3);
    f.showEverything();

    const QTextDocument *document = f.w->Text1->document();
    int longest = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        longest = std::max(longest, b.length());
    // A paragraph may pass kParagraphChars by one longest shown line; the final 1 is the block
    // separator, which QTextBlock::length() counts.
    QVERIFY2(longest <= runewords::kParagraphChars + runewords::kLongestShownLine + 1, qPrintable(QString::number(longest)));

    QString shown = f.w->Text1->toPlainText();
    QVERIFY(shown.startsWith(QLatin1String("----------------\nFirst\n----------------\ntext\n----------------\nHuge\n")));
    QVERIFY(shown.endsWith(QLatin1String("----------------\nLast\n----------------\ntext\n")));
    // Breaks were added inside the long text, so all of them go before the search for the unbroken
    // original.
    shown.remove(QLatin1Char('\n'));
    QVERIFY(shown.contains(QLatin1String("start ") + QString::fromLatin1(megabyte) + QLatin1String(" end")));

    // The box starts at the top of the answer.
    QCOMPARE(f.w->Text1->textCursor().position(), 0);
    // A second answer replaces the first.
    clickWidget(f.w->cmdAll->label());
    // The second press of "All" cleared the item kinds, so this search matches no record.
    clickWidget(f.w->cmdShowRecipes->label());
    QCOMPARE(f.w->Text1->toPlainText(), QStringLiteral("No Runewords with selected Runes found"));
}

// A text of nothing but line breaks closes paragraphs as a long text does.
void TestFinderAnswer::textOfLineBreaksShowsInBoundedParagraphs()
{
    // These are bare LF characters, which stay part of the recipe; the record itself still ends
    // with CR LF.
    Finder f(record(1, "Breaks", QByteArray(200000, '\n')));
    f.showEverything();
    const QTextDocument *document = f.w->Text1->document();
    int longest = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        longest = std::max(longest, b.length());
    QVERIFY2(longest <= runewords::kParagraphChars + runewords::kLongestShownLine + 1, qPrintable(QString::number(longest)));
    // Three line breaks belong to the rule, name and rule above the recipe and one follows it,
    // hence 4 besides the recipe's own 200000.
    QCOMPARE(f.w->Text1->toPlainText().count(QLatin1Char('\n')), 4 + 200000);
}

// Supplies main() with a QApplication, which the widgets need. The moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFinderAnswer)
#include "tst_finder_answer.moc"
