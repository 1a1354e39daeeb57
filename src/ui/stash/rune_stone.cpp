/*
 * Turns a right press and release on the same stone into rightClicked, and leaves the other
 * buttons to Clickable.
 */
#include "ui/stash/rune_stone.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

void RuneStone::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        m_rightPressed = true;
        event->accept();
        return;
    }
    // Another button's press cancels a right press still held: right down, left down, right up
    // emits nothing.
    m_rightPressed = false;
    Clickable::mousePressEvent(event);
}

void RuneStone::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        const bool inside = rect().contains(event->position().toPoint());
        if (m_rightPressed && inside)
            emit rightClicked();
        m_rightPressed = false;
        event->accept();
        return;
    }
    Clickable::mouseReleaseEvent(event);
}

// The right button takes one away; it opens no menu.
void RuneStone::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}
