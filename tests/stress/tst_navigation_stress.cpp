// Thousands of navigations in random order, with close boxes among them: after each step
// exactly the expected window is visible, and the number of windows never grows.

#include "support/fakes.h"

#include "ui/shell/section_window.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

class TestNavigationStress : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void randomWalk();
};

void TestNavigationStress::randomWalk()
{
    TestHarness h;
    h.navigation->start();
    QRandomGenerator random(20261222); // fixed seed: a failure can be replayed
    WindowId current = WindowId::Form1;
    qsizetype mostTopLevels = 0;

    for (int step = 0; step < 4000; ++step) {
        const WindowId target = kAllWindows[random.bounded(kWindowCount)];
        SectionWindow *from = h.navigation->window(current);
        QVERIFY(from);

        if (random.bounded(10) == 0 && current != WindowId::Form1 && current != WindowId::Form5) {
            // The close box discards the window and brings back the main window.
            from->close();
            QVERIFY(!h.navigation->window(current));
            current = WindowId::Form1;
        } else {
            h.navigation->goTo(target, from);
            current = target;
        }

        for (WindowId id : kAllWindows) {
            SectionWindow *w = h.navigation->window(id);
            const bool visible = w && w->isVisible();
            if (visible != (id == current))
                QFAIL(qPrintable(QStringLiteral("step %1: %2 visible=%3").arg(step).arg(windowName(id)).arg(visible)));
        }
        if (step % 200 == 0) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            mostTopLevels = std::max(mostTopLevels, QApplication::topLevelWidgets().size());
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Each window exists at most once: no growth beyond a first full round of windows
    // (message boxes and menus count as top-level widgets too, hence some room).
    QVERIFY2(QApplication::topLevelWidgets().size() <= mostTopLevels,
             qPrintable(QString::number(QApplication::topLevelWidgets().size())));
    QCOMPARE(h.terminator.ends, 0);
}

QTEST_MAIN(TestNavigationStress)
#include "tst_navigation_stress.moc"
