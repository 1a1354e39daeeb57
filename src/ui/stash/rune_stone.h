#pragma once

#include "ui/shell/clickable.h"

// A rune's picture: a left click adds one, a right click takes one away.
class RuneStone : public Clickable {
    Q_OBJECT
public:
    using Clickable::Clickable;

signals:
    void rightClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool m_rightPressed = false;
};
