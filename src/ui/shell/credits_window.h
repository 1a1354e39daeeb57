#pragma once
// The credits window.

#include "ui/shell/section_window.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class Form10 : public SectionWindow {
    Q_OBJECT
public:
    explicit Form10(Navigator &navigation);

    static constexpr int kNameCount = 30;

    // The four roles, each followed by who filled it.
    QLabel *Label1 = nullptr; // "Author: "
    QLabel *Label2 = nullptr; // "Additional Programmers: "
    QLabel *Label3 = nullptr; // "Additional Helpers: "
    QLabel *Label4 = nullptr; // "Graphics: "
    QLabel *Label5 = nullptr; // "Testers and additional support"
    // Three columns of ten names, column by column; unused ones are empty.
    std::array<QLabel *, kNameCount> lblName{};
    QPushButton *Command1 = nullptr; // "Main Menu"
    QLineEdit *Text1 = nullptr;      // the rights notice

private:
    QLabel *addLabel(const QString &objectName, const QString &text, int left, int top, int width);
};
