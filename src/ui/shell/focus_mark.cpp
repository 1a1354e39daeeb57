#include "ui/shell/focus_mark.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace focusmark {
namespace {

class Tracker;

// Whether the user last worked with the keyboard. The program starts as if so: the first
// window shows where its focus is until the user clicks.
bool g_keyboard = true;
QSet<Tracker *> g_trackers;

void setKeyboard(bool keyboard);

class Tracker : public QObject {
public:
    Tracker(QWidget *widget, std::function<void(bool)> show) : QObject(widget), m_widget(widget), m_show(std::move(show))
    {
        g_trackers.insert(this);
        widget->installEventFilter(this);
    }
    ~Tracker() override { g_trackers.remove(this); }

    void refresh()
    {
        const bool now = shown(m_widget);
        if (now == m_shown)
            return;
        m_shown = now;
        m_show(now);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            if (event->type() == QEvent::FocusIn) {
                switch (static_cast<QFocusEvent *>(event)->reason()) {
                case Qt::TabFocusReason:
                case Qt::BacktabFocusReason:
                case Qt::ShortcutFocusReason: setKeyboard(true); break;
                // The focus moves on the press, before the press itself is seen.
                case Qt::MouseFocusReason: setKeyboard(false); break;
                default: break;
                }
            }
            refresh();
        }
        return false;
    }

private:
    QWidget *m_widget;
    std::function<void(bool)> m_show;
    bool m_shown = false;
};

// Sees every key press and click of the program, whichever window or control takes it.
class InputWatcher : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
            case Qt::Key_AltGr:
            case Qt::Key_Meta: break; // a modifier alone is no use of the keyboard yet
            default: setKeyboard(true); break;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: setKeyboard(false); break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }
};

void watchInput()
{
    static QPointer<InputWatcher> watcher;
    if (watcher || !qApp)
        return;
    watcher = new InputWatcher;
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);
}

void setKeyboard(bool keyboard)
{
    if (g_keyboard == keyboard)
        return;
    g_keyboard = keyboard;
    const QSet<Tracker *> trackers = g_trackers; // a refresh may make or end trackers
    for (Tracker *t : trackers) {
        if (g_trackers.contains(t))
            t->refresh();
    }
}

} // namespace

bool shown(const QWidget *widget)
{
    return g_keyboard && widget->hasFocus();
}

void track(QWidget *widget, std::function<void(bool)> show)
{
    watchInput();
    new Tracker(widget, std::move(show));
}

void underlineCaption(QWidget *widget, QLabel *caption)
{
    track(widget, [caption = QPointer<QLabel>(caption)](bool on) {
        if (!caption)
            return;
        QFont f = caption->font();
        f.setUnderline(on);
        caption->setFont(f);
    });
}

} // namespace focusmark
