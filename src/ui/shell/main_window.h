#pragma once
// The main window: the banner, one button per section, the home-page link and "Exit".

#include "ui/shell/section_window.h"
#include "ui/shell/text_fit.h"

#include <QPushButton>

class QLabel;

// A command button whose caption is fitted to it: narrowed, then shrunk to no less than
// about four fifths of its font, and below that set on two lines.
class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    CaptionButton(const QString &caption, QWidget *parent);

    // Fits the caption to the button's present size. One too long for it even then is drawn
    // shortened at its end, with an ellipsis; the text and the tooltip keep it whole.
    void fitCaption();

    // The lines drawn.
    QStringList captionLines() const { return m_caption.lines; }
    bool captionShortened() const { return m_shortened; }
    qreal captionPitch() const { return m_caption.pitch; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    textfit::Caption m_caption;
    bool m_shortened = false;
};

class Form1 : public SectionWindow {
    Q_OBJECT
public:
    explicit Form1(Navigator &navigation);

    QLabel *Picture1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *Command9 = nullptr;

private:
    QPushButton *addButton(const char *name, const QString &caption, const QString &tooltip, int left, int top);
};
