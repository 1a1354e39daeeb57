// Every image-button caption of every window fits inside its label with the fonts that
// stand in for the Windows ones: nothing is cut off at the sides or at the bottom.

#include "support/fakes.h"

#include "ui/shell/application.h"
#include "ui/shell/clickable.h"
#include "ui/shell/image_button.h"
#include "ui/shell/section_window.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStandardPaths>
#include <QTest>

Q_DECLARE_METATYPE(WindowId)

class TestCaptionsFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        application::setUp(*qApp);
    }
    void captionsFit_data();
    void captionsFit();
};

void TestCaptionsFit::captionsFit_data()
{
    QTest::addColumn<WindowId>("window");
    for (WindowId id : kAllWindows)
        QTest::newRow(qPrintable(windowName(id))) << id;
}

void TestCaptionsFit::captionsFit()
{
    QFETCH(WindowId, window);
    TestHarness h;
    h.navigation->goTo(window, nullptr);
    const auto buttons = h.navigation->window(window)->findChildren<ImageButton *>();
    for (ImageButton *b : buttons) {
        Clickable *label = b->label();
        const QFontMetricsF metrics(label->font());
        const QString what = windowName(window) + QLatin1String(": ") + b->caption();
        QVERIFY2(metrics.horizontalAdvance(b->caption()) <= label->width(), qPrintable(what));
        QVERIFY2(metrics.capHeight() <= label->height(), qPrintable(what));
    }
}

QTEST_MAIN(TestCaptionsFit)
#include "tst_captions_fit.moc"
