#include "ui/shell/clickable.h"

#include "ui/shell/focus_mark.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A clickable acting as a button is a button to screen readers; any other stays the label
// or picture it looks like (the label's own interface, found when this factory declines).
class ClickableButtonAccessible : public QAccessibleWidget {
public:
    explicit ClickableButtonAccessible(Clickable *clickable) : QAccessibleWidget(clickable, QAccessible::Button) {}

    Clickable *clickable() const { return static_cast<Clickable *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (!clickable()->accessibleName().isEmpty())
                return clickable()->accessibleName();
            return clickable()->pressTarget()->text();
        }
        return QAccessibleWidget::text(t);
    }

    // The caption inside is part of the button, not a control of its own.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &name) override
    {
        if (name == pressAction())
            clickable()->press();
    }
};

QAccessibleInterface *clickableFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("Clickable") || !object || !object->isWidgetType())
        return nullptr;
    auto *clickable = static_cast<Clickable *>(object);
    return clickable->actsAsButton() ? new ClickableButtonAccessible(clickable) : nullptr;
}

void installClickableAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&clickableFactory);
        return true;
    }();
    (void)installed;
}

} // namespace

Clickable::Clickable(QWidget *parent) : QLabel(parent)
{
    installClickableAccessibility();
}

void Clickable::setActsAsButton(bool acts)
{
    if (m_actsAsButton == acts)
        return;
    m_actsAsButton = acts;
    setFocusPolicy(acts ? Qt::StrongFocus : Qt::NoFocus);
    if (acts && !m_tracked) {
        m_tracked = true;
        focusmark::track(this, [this](bool shown) {
            showFocus(shown && m_actsAsButton);
            update();
        });
    }
    if (!acts && hasFocus()) {
        showFocus(false);
        update();
    }
    // An interface made earlier (giving the widget a name or a place makes one) still tells
    // the old role: drop it, so that the next one asked for tells the new.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this);
    if (iface && (dynamic_cast<ClickableButtonAccessible *>(iface) != nullptr) != acts)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void Clickable::setPressTarget(Clickable *target)
{
    m_pressTarget = target;
}

Clickable *Clickable::pressTarget() const
{
    return m_pressTarget ? m_pressTarget : const_cast<Clickable *>(this);
}

void Clickable::press()
{
    emit pressTarget()->clicked();
}

void Clickable::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Clickable::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool inside = rect().contains(event->position().toPoint());
    if (m_pressed && event->button() == Qt::LeftButton && inside) {
        m_pressed = false;
        emit clicked();
        return;
    }
    m_pressed = false;
}

// A double-click is a second click; the press that starts it is delivered as a double-click event.
void Clickable::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void Clickable::keyPressEvent(QKeyEvent *event)
{
    if (m_actsAsButton && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            event->accept();
            press();
            return;
        default: break;
        }
    }
    QLabel::keyPressEvent(event);
}

// A button that shows its focus is also outlined in the highlight colour, inside its edge,
// so that the focus shows whatever the picture's colours.
void Clickable::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!m_actsAsButton || !focusmark::shown(this))
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

// The caption is underlined while the button shows its focus, as on the image buttons.
void Clickable::showFocus(bool focused)
{
    QLabel *caption = pressTarget();
    QFont f = caption->font();
    if (f.underline() == focused)
        return;
    f.setUnderline(focused);
    caption->setFont(f);
}
