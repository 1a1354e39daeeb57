// The text a document box and a message box are given: line ends made '\n', over-long
// lines broken (at a blank where one keeps half the line), the line count bounded with
// the cut reported, nothing else changed; messages bounded in size and lines, long runs
// made breakable.

#include "libs/platform/document_file.h"
#include "libs/platform/message_text.h"

#include <QRegularExpression>
#include <QTest>

// Feeds table rows to three text functions of the platform library and checks what comes back.
// Line breaking is tested twice: with tiny bounds, where each row spells out the exact result, and
// at the document size limit with the default bounds, where only properties such as the longest
// line and the unchanged characters are checked. Messages are checked by properties too. Each
// _data slot supplies the rows of the slot it is named after, and nothing is shared between rows
// or needs an application object.
class TestDocumentText : public QObject {
    Q_OBJECT
private slots:
    void displayLines_data();
    void displayLines();
    void hugeLinesKeepEveryCharacter_data();
    void hugeLinesKeepEveryCharacter();
    void decodeDocumentKeepsOneCharacterPerByte();
    void boundedMessage_data();
    void boundedMessage();
};

void TestDocumentText::displayLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("cut");

    const QString pair = QString::fromUtf8("\U0001F600"); // two UTF-16 code units
    QTest::newRow("line ends") << QStringLiteral("a\r\nb\nc\rd\r\n\r\n") << 10 << 100
                               << QStringLiteral("a\nb\nc\nd\n\n") << false;
    // The first line is exactly 10 characters long, blanks and tab included, so it just meets the
    // bound and its trailing blanks must survive.
    QTest::newRow("short lines unchanged") << QStringLiteral("  El\t+50  \n<b>") << 10 << 100
                                           << QStringLiteral("  El\t+50  \n<b>") << false;
    QTest::newRow("exactly the bound") << QStringLiteral("abcde\nfghij") << 5 << 100
                                       << QStringLiteral("abcde\nfghij") << false;
    QTest::newRow("no blank: broken at the bound") << QStringLiteral("abcdefghij") << 4 << 100
                                                   << QStringLiteral("abcd\nefgh\nij") << false;
    // The first five characters are "abc d"; the break moves back behind the blank, which stays at
    // the end of its line and keeps 4 of 5. The rest, "def ghi", goes the same way.
    QTest::newRow("broken after the last blank") << QStringLiteral("abc def ghi") << 5 << 100
                                                 << QStringLiteral("abc \ndef \nghi") << false;
    // Breaking behind the blank would leave "a ", only 2 of 4 characters, so the line is filled to
    // the bound instead.
    QTest::newRow("blank too early to break at") << QStringLiteral("a bcdefgh") << 4 << 100
                                                 << QStringLiteral("a bc\ndefg\nh") << false;
    QTest::newRow("a tab is a blank") << QStringLiteral("abc\tdefg") << 5 << 100
                                      << QStringLiteral("abc\t\ndefg") << false;
    // A cut after three code units would fall inside the pair. The first line therefore stops at
    // two, and the second holds the pair and "c", three units again.
    QTest::newRow("surrogate pair kept whole") << (QStringLiteral("ab") + pair + QStringLiteral("cd")) << 3 << 100
                                               << (QStringLiteral("ab\n") + pair + QStringLiteral("c\nd")) << false;
    QTest::newRow("lines past the bound cut") << QStringLiteral("a\nb\nc\nd") << 10 << 2 << QStringLiteral("a\nb")
                                              << true;
    // The line end after "b" is dropped from the shown text, but no character of a further line is
    // lost, so no cut is reported.
    QTest::newRow("a last line end is no cut") << QStringLiteral("a\nb\n") << 10 << 2 << QStringLiteral("a\nb")
                                               << false;
    // Ten characters at three a line make four pieces; two are shown and the other two are the
    // cut.
    QTest::newRow("broken pieces count as lines") << QStringLiteral("abcdefghij") << 3 << 2
                                                  << QStringLiteral("abc\ndef") << true;
    QTest::newRow("empty") << QString() << 10 << 100 << QString() << false;
}

void TestDocumentText::displayLines()
{
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(int, maxLines);
    QFETCH(QString, shown);
    QFETCH(bool, cut);
    const platform::DisplayText display = platform::displayLines(text, maxChars, maxLines);
    QCOMPARE(display.text, shown);
    QCOMPARE(display.cut, cut);
}

// Documents at the size limit with one enormous line: every character reaches the box, in
// lines the box lays out at once, and the line count stays far below its bound.
void TestDocumentText::hugeLinesKeepEveryCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("breaksAtBlanks");
    const qsizetype size = platform::kMaxDocumentBytes;
    QTest::newRow("one word of 16 MB") << QString(size, QLatin1Char('x')) << false;
    QString words(size, QLatin1Char('w'));
    // Blanks at 6, 13, 20 and so on give words of six letters, so there is a blank close before
    // any bound of ordinary length.
    for (qsizetype i = 6; i < size; i += 7)
        words[i] = QLatin1Char(' ');
    QTest::newRow("one line of 16 MB of words") << words << true;
}

void TestDocumentText::hugeLinesKeepEveryCharacter()
{
    QFETCH(QString, text);
    QFETCH(bool, breaksAtBlanks);
    const platform::DisplayText display = platform::displayLines(text);
    QVERIFY(!display.cut);
    const QList<QStringView> lines = QStringView(display.text).split(QLatin1Char('\n'));
    QVERIFY(lines.size() < platform::kMaxDisplayLines / 10);
    qsizetype longest = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        longest = std::max(longest, lines[i].size());
        // The last line is left out because it ends where the text ends, not at a break.
        if (breaksAtBlanks && i + 1 < lines.size() && !lines[i].endsWith(QLatin1Char(' ')))
            QFAIL("a line of words was broken inside a word");
    }
    QVERIFY(longest <= platform::kMaxDisplayLineChars);
    // Each break adds one character, and there is one break fewer than lines: "abcd\nefgh\nij" has
    // 12 characters in 3 lines, and 12 - 2 = 10 is the input's size.
    QCOMPARE(display.text.size() - (lines.size() - 1), text.size());
    // Removing the breaks gives back the input only because neither row has a '\n' of its own.
    QVERIFY(QString(display.text).remove(QLatin1Char('\n')) == text);
}

void TestDocumentText::decodeDocumentKeepsOneCharacterPerByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    const QString text = platform::decodeDocument(bytes);
    QCOMPARE(text.size(), bytes.size());
    // Byte 0x80 tells Windows-1252 from Latin-1: the first makes it the euro sign, the second a
    // control character. 0xE9 is the same in both.
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0xE9), QChar(0xE9));
}

void TestDocumentText::boundedMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a file name of 100,000 characters")
        << (QStringLiteral("Runewords.csv could not be read: /tmp/") + QString(100000, QLatin1Char('n'))
            + QStringLiteral(".csv does not exist."));
    QTest::newRow("100,000 lines") << QStringLiteral("line\n").repeated(100000);
    QTest::newRow("a short message") << QStringLiteral("The mail program could not be started: xdg-email");
    QTest::newRow("a long message of words") << QStringLiteral("word ").repeated(300);
    QTest::newRow("a long word") << QStringLiteral("The value ") + QString(500, QLatin1Char('w')) + QStringLiteral(" is refused.");
    QTest::newRow("a long path") << QStringLiteral("The rune stash in /tmp/") + QString(300, QLatin1Char('p'))
                                        + QStringLiteral("/stash.ini could not be read: it is not an ordinary file.");
    QTest::newRow("a long Windows path") << QStringLiteral("It was kept as C:\\Users\\") + QString(100, QLatin1Char('u'))
                                                + QStringLiteral("\\AppData\\Roaming\\tamberlow\\stash.ini.bad; the stash starts empty.");
}

void TestDocumentText::boundedMessage()
{
    QFETCH(QString, text);
    const QString bounded = platform::boundedMessage(text);
    // Break chances come on top of the character limit, at about one for each full run: a limit of
    // 1000 with runs of 50 would allow 1000 + 20, and 8 to spare.
    QVERIFY(bounded.size() <= platform::kMaxMessageChars + platform::kMaxMessageChars / platform::kMessageWordChars + 8);
    QVERIFY(bounded.count(QLatin1Char('\n')) < platform::kMaxMessageLines);
    // Long runs get break chances, but never a path: a screen reader reads it, and a copy
    // gives it, whole.
    const QStringList words = bounded.split(QRegularExpression(QStringLiteral("\\s")));
    for (const QString &word : words) {
        if (word.contains(QLatin1Char('/')) || word.contains(QLatin1Char('\\'))) {
            QVERIFY2(!word.contains(QChar(0x200B)), qPrintable(word));
            // A path is either found in the input as it stands or carries the "..." of a shortened
            // text.
            QVERIFY2(text.contains(word) || word.contains(QLatin1String("...")), qPrintable(word));
        } else {
            for (const QString &piece : word.split(QChar(0x200B)))
                QVERIFY(piece.size() <= platform::kMessageWordChars);
        }
    }
    if (text.size() <= platform::kMaxMessageChars && !text.contains(QLatin1Char('\n'))
        && text.size() < platform::kMessageWordChars)
        QCOMPARE(bounded, text);
    // The start, where a message says what went wrong, is kept as it was.
    QCOMPARE(QString(bounded).remove(QChar(0x200B)).left(20), text.left(20));
}

QTEST_APPLESS_MAIN(TestDocumentText)
#include "tst_document_text.moc"
