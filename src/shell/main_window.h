#pragma once
// The main window: the banner, one button per section, the home-page link and "Exit".

#include "shell/section_window.h"

class QLabel;
class QPushButton;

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
