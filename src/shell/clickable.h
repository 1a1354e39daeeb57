#pragma once
// A label or picture that reports a click: the press and the release both over it, as a
// button would. It takes the mouse events it gets, so a click on a child clickable does not
// also reach the clickable around it, and the reverse.

#include <QLabel>

class Clickable : public QLabel {
    Q_OBJECT
public:
    explicit Clickable(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
