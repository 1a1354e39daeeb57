/*
 * Builds the fixed-size credits window: role lines at the top, thirty name places in a grid below,
 * a button leading to Form1 and a disabled rights notice at the foot. All of it is laid out once,
 * in the constructor, with addLabel making each label. Positions and sizes are twips within the
 * 4395 by 5280 window and pass through tw::rect.
 */
#include "ui/shell/credits_window.h"

#include "libs/common/twips.h"
#include "ui/shell/identity.h"
#include "ui/shell/navigator.h"
#include "libs/platform/settings.h"
#include "ui/shell/platform/system_colours.h"
#include "ui/shell/text_fit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kColumnLeft[3] = {120, 1440, 3120};
// Each column ends before the next begins; the last ends at 3120 + 1155 = 4275, leaving the same
// 120 on the right as on the left.
constexpr int kColumnWidth[3] = {1215, 1575, 1155};
constexpr int kFirstNameTop = 2040;
constexpr int kNameRowStep = 240;
// Three columns of this many rows must cover kNameCount, or the column index runs past the arrays
// above.
constexpr int kRows = 10;
} // namespace

Form10::Form10(Navigator &navigation)
    : SectionWindow(navigation, WindowId::Form10, QSize(4395, 5280), QStringLiteral("Credits"), Frame::Fixed,
                    /*withMenu=*/false)
{
    setPlacement({Placement::Kind::At, QPoint(3885, 2505)});
    const QString site = navigation.services().settings.siteName();

    Label1 = addLabel(QStringLiteral("Label1"), QStringLiteral("Author: ") + identity::kAuthor, 120, 240, 4155);
    Label2 = addLabel(QStringLiteral("Label2"),
                      QStringLiteral("Additional Programmers: the ") + identity::kProgramName
                          + QStringLiteral(" developers"),
                      120, 600, 4155);
    Label3 = addLabel(QStringLiteral("Label3"), QString(), 120, 960, 4155);
    Label4 = addLabel(QStringLiteral("Label4"), QString(), 120, 1320, 4155);
    // The site's name is a setting: a long one is shortened so that the line fits its place.
    const auto fitsItsWidth = [](const QLabel *label) { return label->sizeHint().width() <= label->width(); };
    // The fit test reads the label's width, so addLabel must have set the geometry before this
    // runs.
    textfit::showSetting(Label3, QStringLiteral("Additional Helpers: the "), site, QString(), fitsItsWidth);
    textfit::showSetting(Label4, QStringLiteral("Graphics: the "), site, QString(), fitsItsWidth);
    Label5 = addLabel(QStringLiteral("Label5"), QStringLiteral("Testers and additional support"), 1080, 1680, 2415);

    // Only roles are credited, never people, so most name places stay empty.
    const QString names[kNameCount] = {
        QStringLiteral("Forum testers"), QString(), QString(), QString(), QString(),
        QString(), QString(), QString(), QString(), QString(),
        QStringLiteral("Bug reporters"), QString(), QString(), QString(), QString(),
        QString(), QString(), QString(), QString(), QString(),
        QString(), QString(), QString(), QString(), QString(),
        QString(), QString(), QString(), QString(), QString(),
    };
    for (int i = 0; i < kNameCount; ++i) {
        // Fills downwards first: i = 10 gives column 1, row 0, so "Bug reporters" heads the second
        // column; i = 23 gives column 2, row 3, with its top at 2040 + 3 * 240 = 2760.
        const int column = i / kRows;
        const int row = i % kRows;
        lblName[i] = addLabel(QStringLiteral("lblName%1").arg(i), names[i], kColumnLeft[column],
                              kFirstNameTop + row * kNameRowStep, kColumnWidth[column]);
    }

    Command1 = new QPushButton(QStringLiteral("Main Menu"), surface());
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(tw::rect(1560, 4560, 1095, 255));
    Command1->setAutoDefault(true); // Enter presses it when it has the focus
    connect(Command1, &QPushButton::clicked, this, [this] { goTo(WindowId::Form1); });

    Text1 = new QLineEdit(surface());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(tw::rect(120, 4920, 4095, 285));
    Text1->setText(identity::kProgramName + QStringLiteral(" (C) ") + identity::kAuthor
                   + QStringLiteral(". All rights reserved."));
    // setText leaves the cursor at the end, which would scroll a notice wider than the field to
    // its tail.
    Text1->setCursorPosition(0);
    QPalette p = Text1->palette();
    const QColor track = platform::scrollBarColour(palette());
    // The field is disabled below, so it draws with the Disabled group; setting all three keeps
    // one colour in every state.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, track);
    Text1->setPalette(p);
    Text1->setEnabled(false);
    Text1->setAccessibleName(QStringLiteral("Rights notice"));

    Command1->setFocus();
}

QLabel *Form10::addLabel(const QString &objectName, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, surface());
    label->setObjectName(objectName);
    // Markup in a text is shown as plain characters instead of being interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(tw::rect(left, top, width, 255));
    return label;
}
