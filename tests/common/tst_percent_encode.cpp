// The one percent-encoding of texts kept on a line of a file (favourites' names, save paths):
// what is written as %XX in each mode, and that Qt's decoding gives the text back.

#include "libs/common/text.h"

#include <QTest>

using text::NonAscii;

// Encodes each row's text with text::percentEncode, compares the exact bytes, then decodes them
// with Qt and expects the starting text again. The rows fix which characters turn into %XX by
// default, through the extra set `also`, and through the NonAscii mode. Declaring the mode as a
// metatype lets it travel in a test column.
Q_DECLARE_METATYPE(text::NonAscii)

class TestPercentEncode : public QObject {
    Q_OBJECT
private slots:
    void encoding_data();
    void encoding();
};

void TestPercentEncode::encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("also");
    QTest::addColumn<NonAscii>("nonAscii");
    QTest::addColumn<QByteArray>("encoded");

    QTest::newRow("plain") << "Call to Arms" << QByteArray() << NonAscii::Kept << QByteArray("Call to Arms");
    QTest::newRow("percent") << "100% Heros" << QByteArray() << NonAscii::Kept << QByteArray("100%25 Heros");
    QTest::newRow("line breaks and tab") << "a\nb\r\tc" << QByteArray() << NonAscii::Kept << QByteArray("a%0Ab%0D%09c");
    // The length of 5 counts the NUL as a character; without it the conversion would stop there
    // and leave only "x", the delete character and "y".
    QTest::newRow("delete and NUL") << QString::fromUtf8("x\x7Fy\0z", 5) << QByteArray() << NonAscii::Kept
                                    << QByteArray("x%7Fy%00z");
    QTest::newRow("letters beyond ASCII kept") << QStringLiteral("H\u00e9ros") << QByteArray() << NonAscii::Kept
                                               << QByteArray("H\xC3\xA9ros");
    // Encoding works on UTF-8 bytes, not characters: U+00E9 is the two bytes C3 A9, so one letter
    // becomes %C3%A9.
    QTest::newRow("letters beyond ASCII encoded") << QStringLiteral("H\u00e9ros") << QByteArray() << NonAscii::Encoded
                                                  << QByteArray("H%C3%A9ros");
    QTest::newRow("quotes kept") << "say \"hi\"" << QByteArray() << NonAscii::Kept << QByteArray("say \"hi\"");
    QTest::newRow("quotes encoded") << "say \"hi\"" << QByteArray("\"") << NonAscii::Encoded
                                    << QByteArray("say %22hi%22");
    QTest::newRow("blanks at the ends") << "  x  " << QByteArray("\"") << NonAscii::Encoded << QByteArray("  x  ");
    QTest::newRow("empty") << "" << QByteArray() << NonAscii::Kept << QByteArray();
}

void TestPercentEncode::encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, also);
    QFETCH(NonAscii, nonAscii);
    QFETCH(QByteArray, encoded);
    const QByteArray out = text::percentEncode(text, also, nonAscii);
    QCOMPARE(out, encoded);
    QVERIFY(!out.contains('\n') && !out.contains('\r'));
    // Percent-decoding yields bytes, so the UTF-8 conversion must come after it.
    QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(out)), text);
}

QTEST_GUILESS_MAIN(TestPercentEncode)
#include "tst_percent_encode.moc"
