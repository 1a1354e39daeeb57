#include "shell/clickable.h"

#include <QMouseEvent>

Clickable::Clickable(QWidget *parent) : QLabel(parent) {}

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
