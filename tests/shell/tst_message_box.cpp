// The program's message box: one OK button, titled "Tamberlow", the text plain and bounded,
// so that a message naming a huge file name or holding a huge settings text still fits
// on the screen.

#include "libs/platform/message_text.h"
#include "ui/shell/platform/system_services.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void boxShowsBoundedText_data();
    void boxShowsBoundedText();
};

void TestMessageBox::boxShowsBoundedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("short") << QStringLiteral("<b>System Information Is Unavailable At This Time</b>") << true;
    QTest::newRow("a file name of 100,000 characters")
        << (QStringLiteral("The mail program could not be started: /opt/") + QString(100000, QLatin1Char('m')))
        << false;
    // A path is never given break chances: the box breaks it where it must.
    QTest::newRow("a path of 1,500 characters")
        << (QStringLiteral("The rune stash could not be saved to /tmp/") + QString(1500, QLatin1Char('p'))
            + QStringLiteral("/stash.ini: No space left on device."))
        << true;
    QTest::newRow("10,000 lines") << QStringLiteral("record\n").repeated(10000) << false;
}

void TestMessageBox::boxShowsBoundedText()
{
    QFETCH(QString, text);
    QFETCH(bool, unchanged);
    QString shown;
    QSize size;
    QString title;
    int buttons = 0;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->text();
        size = box->size();
        title = box->windowTitle();
        buttons = int(box->buttons().size());
        QCOMPARE(box->textFormat(), Qt::PlainText);
        box->accept();
    });
    platform::BoxMessenger messenger;
    messenger.showMessage(nullptr, text);

    QCOMPARE(title, QStringLiteral("Tamberlow"));
    QCOMPARE(buttons, 1);
    QCOMPARE(shown, platform::boundedMessage(text));
    if (unchanged)
        QCOMPARE(shown, text);
    else
        QVERIFY(shown.size() < 2 * platform::kMaxMessageChars);
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    QVERIFY2(size.width() <= screen.width() && size.height() <= screen.height(),
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
}

QTEST_MAIN(TestMessageBox)
#include "tst_message_box.moc"
