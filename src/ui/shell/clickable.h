#pragma once
// A label or picture that reports a click: the press and the release both over it, as a
// button would. It takes the mouse events it gets, so a click on a child clickable does not
// also reach the clickable around it, and the reverse.
//
// A clickable that acts as a button can also be used without a mouse: it takes the keyboard
// focus (shown, while the user works with the keyboard, by underlining its caption and
// outlining the button; a click leaves no mark), Enter or Space presses
// it, and screen readers see a button named by its accessible name (or its caption) with a
// press action.

#include <QLabel>

class Clickable : public QLabel {
    Q_OBJECT
public:
    explicit Clickable(QWidget *parent = nullptr);

    void setActsAsButton(bool acts);
    bool actsAsButton() const { return m_actsAsButton; }

    // The clickable whose click a key press or a screen reader's press stands for, and whose
    // text is the caption underlined while this one has the focus: this one unless set (for
    // example a picture whose caption label sits inside it).
    void setPressTarget(Clickable *target);
    Clickable *pressTarget() const;

    // What Enter, Space and a screen reader's press do: the press target reports a click.
    void press();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showFocus(bool focused);

    bool m_pressed = false;
    bool m_actsAsButton = false;
    bool m_tracked = false;
    Clickable *m_pressTarget = nullptr;
};
