// The drop-down lists of every window: each prompt and entry shows whole in the field at
// the list's designed width, and the mouse wheel changes an entry only in the list that
// has the keyboard focus.

#include "support/fakes.h"

#include "libs/common/twips.h"
#include "ui/items/viewer_window.h"
#include "ui/shell/application.h"
#include "ui/shell/section_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

Q_DECLARE_METATYPE(WindowId)

namespace {

const WindowId kWindowsWithLists[] = {WindowId::Form6, WindowId::Form7, WindowId::Form9, WindowId::frmSetItem};

SectionWindow *showActive(TestHarness &h, WindowId id)
{
    h.navigation->goTo(id, nullptr);
    SectionWindow *w = h.navigation->window(id);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}

// Whether the field shows `text` whole: with the caret at its end the field has not
// scrolled, so the text still starts where an empty field starts. Read from the field as
// painted, not worked out from the font.
bool showsWhole(QComboBox *list, const QString &text)
{
    QLineEdit *field = list->lineEdit();
    const QString shown = list->currentText();
    list->setEditText(QString());
    field->grab();
    const int start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    list->setEditText(text);
    field->setCursorPosition(int(text.size()));
    field->grab();
    field->setCursorPosition(0);
    const bool whole = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x() == start;
    list->setEditText(shown);
    return whole;
}

QStringList textsOf(const QComboBox *list)
{
    QStringList texts{list->currentText()};
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// A wheel turn over the middle of `widget`, delivered as one from the window system: it may
// give the focus to what lies under the pointer and goes on to the parents of a control
// that does not take it.
void turnWheel(QWidget *widget, int steps)
{
    const QPointF local = QRectF(widget->rect()).center();
    QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestFixedLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        application::setUp(*qApp); // the program's fonts and their stand-ins
    }
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();
    void wheelNeedsTheFocus_data();
    void wheelNeedsTheFocus();
};

void TestFixedLists::everyTextShowsWhole_data()
{
    QTest::addColumn<WindowId>("window");
    for (WindowId id : kWindowsWithLists)
        QTest::newRow(qPrintable(windowName(id))) << id;
}

void TestFixedLists::everyTextShowsWhole()
{
    QFETCH(WindowId, window);
    TestHarness h;
    SectionWindow *w = showActive(h, window);
    QVERIFY(w);
    const auto lists = w->findChildren<QComboBox *>();
    QVERIFY(!lists.isEmpty());

    // The check itself sees a cut text.
    QVERIFY(!showsWhole(lists.first(), QString(200, QLatin1Char('W'))));

    const auto checkAll = [&] {
        for (QComboBox *list : lists) {
            // The designed width and height are kept.
            QCOMPARE(list->height(), tw::px(315));
            const QString keep = list->currentText();
            for (const QString &text : textsOf(list)) {
                const QString what = list->objectName() + QStringLiteral(": ") + text;
                QVERIFY2(showsWhole(list, text), qPrintable(what));
                // Never smaller than four fifths of the window's font.
                list->setEditText(text);
                QVERIFY2(list->lineEdit()->font().pointSizeF() >= w->surface()->font().pointSizeF() * 0.8 - 0.01,
                         qPrintable(what));
            }
            list->setEditText(keep);
            // The open list shows every entry whole, in the window's font.
            list->showPopup();
            QAbstractItemView *view = list->view();
            QTRY_VERIFY(view->isVisible());
            QCOMPARE(view->font().pointSizeF(), w->surface()->font().pointSizeF());
            for (int i = 0; i < list->count(); ++i) {
                const QString entry = list->itemText(i);
                const QRect rect = view->visualRect(list->model()->index(i, 0));
                QVERIFY2(view->sizeHintForIndex(list->model()->index(i, 0)).width() <= rect.width()
                             && rect.right() <= view->viewport()->width(),
                         qPrintable(list->objectName() + QStringLiteral(" open: ") + entry));
            }
            list->hidePopup();
            QTRY_VERIFY(!view->isVisible());
        }
    };
    checkAll();
    if (auto *viewer = qobject_cast<frmSetItem *>(w)) {
        // The uniques and both prompts of the item viewer.
        clickWidget(viewer->Option2);
        QCOMPARE(viewer->Combo1->currentText(), QStringLiteral("Please choose an unique item!"));
        checkAll();
        clickWidget(viewer->Option1);
        QCOMPARE(viewer->Combo1->currentText(), QStringLiteral("Please choose a set item!"));
        checkAll();
    }
}

void TestFixedLists::wheelNeedsTheFocus_data()
{
    everyTextShowsWhole_data();
}

// The wheel over a list without the focus changes nothing and takes no focus; once the
// list has the focus, the wheel moves through its entries.
void TestFixedLists::wheelNeedsTheFocus()
{
    QFETCH(WindowId, window);
    TestHarness h;
    SectionWindow *w = showActive(h, window);
    QVERIFY(w);
    const auto lists = w->findChildren<QComboBox *>();
    QVERIFY(!lists.isEmpty());
    for (QComboBox *list : lists) {
        const QString name = list->objectName();
        QCOMPARE(list->focusPolicy(), Qt::StrongFocus);
        list->setCurrentIndex(1);
        w->backButton()->setFocus(Qt::TabFocusReason);
        QVERIFY(!list->hasFocus());

        for (QWidget *under : {static_cast<QWidget *>(list), static_cast<QWidget *>(list->lineEdit())}) {
            turnWheel(under, 1);
            QVERIFY2(!list->hasFocus(), qPrintable(name));
            QVERIFY2(list->currentIndex() == 1, qPrintable(name));
            turnWheel(under, -1);
            QVERIFY2(list->currentIndex() == 1, qPrintable(name));
        }

        list->setFocus(Qt::TabFocusReason);
        QVERIFY(list->hasFocus());
        turnWheel(list, 1);
        QVERIFY2(list->currentIndex() != 1, qPrintable(name));

        // A click into the field gives the list the focus too.
        list->setCurrentIndex(1);
        w->backButton()->setFocus(Qt::TabFocusReason);
        clickWidget(list->lineEdit());
        QVERIFY2(list->hasFocus(), qPrintable(name));
        turnWheel(list, 1);
        QVERIFY2(list->currentIndex() != 1, qPrintable(name));
    }
}

QTEST_MAIN(TestFixedLists)
#include "tst_fixed_lists.moc"
