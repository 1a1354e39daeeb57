/*
 * Lays out the starting window and gives its buttons captions that are made to fit. The
 * constructor places the banner and the buttons at fixed positions in twips, then connects each
 * button to a section window, the home page or the end of the program. addButton sizes a
 * CaptionButton before calling its fitCaption, which settles the font and lines kept in m_caption
 * and m_shortened; paintEvent later draws from those two.
 */
#include "ui/shell/main_window.h"

#include "libs/common/twips.h"
#include "ui/shell/identity.h"
#include "ui/shell/navigator.h"
#include "libs/platform/link_command.h"
#include "libs/platform/settings.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
// In twips. A button is 1455 wide and 255 high, so the left column ends at 1320 + 1455 = 2775 and
// leaves 105 before the right one; rows 360 apart leave the same 105 between buttons.
constexpr int kColumn1 = 1320, kColumn2 = 2880;
constexpr int kRow1 = 4680, kRow2 = 5040, kRow3 = 5400, kRow4 = 5760;
} // namespace

Form1::Form1(Navigator &navigation)
    : SectionWindow(navigation, WindowId::Form1, QSize(5910, 6450), identity::creditedTitle(42))
{
    const AppSettings &settings = navigation.services().settings;

    Picture1 = new QLabel(surface());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(tw::rect(600, 240, 4575, 4335));
    // The size is read back from the label, so the geometry has to be set first.
    showPicture(Picture1, QStringLiteral("banner"), Picture1->size());
    Picture1->setToolTip(QStringLiteral("Visit My Forums: ") + settings.forumUrl().toString());
    Picture1->setAccessibleName(identity::kProgramName);

    Command1 = addButton("Command1", QStringLiteral("Tamberlow"), QStringLiteral("Will search for Runic Words"),
                         kColumn1, kRow1);
    Command2 = addButton("Command2", QStringLiteral("Runic Info"), QStringLiteral("Info about Runic Items"),
                         kColumn1, kRow2);
    Command3 = addButton("Command3", QStringLiteral("Rune Properties"),
                         QStringLiteral("View the properties of all the Runes"), kColumn1, kRow3);
    Command6 = addButton("Command6", QStringLiteral("All Runic Items"), QStringLiteral("All Runic Items in the game"),
                         kColumn1, kRow4);
    Command5 = addButton("Command5", QStringLiteral("Gems Stats"), QStringLiteral("Gems stats and socketing bonus"),
                         kColumn2, kRow1);
    Command7 = addButton("Command7", QStringLiteral("Crafted Hunter"),
                         QStringLiteral("Fast and easy way to find the recipes"), kColumn2, kRow2);
    Command4 = addButton("Command4", QStringLiteral("Unique/Set Prop"),
                         QStringLiteral("Stats about all new special items"), kColumn2, kRow3);
    Command8 = addButton("Command8", QStringLiteral("Visit ") + settings.siteName(), QString(), kColumn2, kRow4);
    // One row step below kRow4 and centred under the banner: 2160 + 1455 / 2 and 600 + 4575 / 2
    // both give 2887.5.
    Command9 = addButton("Command9", QStringLiteral("Exit"), QString(), 2160, 6120);

    connect(Command1, &QPushButton::clicked, this, [this] { goTo(WindowId::Form5); });
    connect(Command2, &QPushButton::clicked, this, [this] { goTo(WindowId::Form2); });
    connect(Command3, &QPushButton::clicked, this, [this] { goTo(WindowId::Form3); });
    connect(Command6, &QPushButton::clicked, this, [this] { goTo(WindowId::Form4); });
    connect(Command5, &QPushButton::clicked, this, [this] { goTo(WindowId::Form7); });
    connect(Command7, &QPushButton::clicked, this, [this] { goTo(WindowId::Form6); });
    connect(Command4, &QPushButton::clicked, this, [this] { goTo(WindowId::frmSetItem); });
    connect(Command8, &QPushButton::clicked, this, [this] {
        // Plain `navigation` would name the constructor's parameter here, which the lambda does
        // not capture. The address is read at each click.
        platform::openLink(this->navigation().services(), this, this->navigation().services().settings.homeUrl());
    });
    connect(Command9, &QPushButton::clicked, this, [this] { this->navigation().endProgram(); });
}

// Size and tooltip are set before fitCaption runs: it measures the button as it stands and fills
// in a tooltip only where none was given.
QPushButton *Form1::addButton(const char *name, const QString &caption, const QString &tooltip, int left, int top)
{
    auto *button = new CaptionButton(caption, surface());
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(tw::rect(left, top, 1455, 255));
    button->setAutoDefault(false);
    if (!tooltip.isEmpty())
        button->setToolTip(tooltip);
    // A caption taken from the settings may be longer than the button.
    button->fitCaption();
    return button;
}

CaptionButton::CaptionButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

void CaptionButton::fitCaption()
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The caption may use the height inside the bevel, not only the style's label area.
    const QSizeF room(contents.width() - 2, height() - 2);
    const QFont base = QWidget::font();
    const QString whole = text();
    m_caption = textfit::fitCaption(base, whole, room);
    m_shortened = !textfit::captionFits(m_caption, room);
    if (m_shortened) {
        // Too long even for two lines of the smallest letters: the longest start of it that
        // fits is drawn, with an ellipsis (found by halving: each try fits a caption anew).
        // The button's text, which a screen reader reads, and its tooltip keep it whole.
        const auto shortened = [&whole](qsizetype keep) { return whole.left(keep).trimmed() + QChar(0x2026); };
        // `fits` is a length taken to fit, `tooLong` one that does not. With 20 characters of
        // which 12 fit, the tries are 10, 15, 12 and 13, and the loop ends with 12 and 13 side by
        // side.
        qsizetype fits = 0;
        qsizetype tooLong = whole.size();
        // Stays in place if every try in the loop is too long: the ellipsis alone is then drawn.
        m_caption = textfit::fitCaption(base, shortened(0), room);
        while (tooLong - fits > 1) {
            const qsizetype keep = (fits + tooLong) / 2;
            const textfit::Caption tried = textfit::fitCaption(base, shortened(keep), room);
            if (textfit::captionFits(tried, room)) {
                fits = keep;
                m_caption = tried;
            } else {
                tooLong = keep;
            }
        }
        if (toolTip().isEmpty())
            setToolTip(whole);
    }
    // A whole caption on one line is painted by QPushButton, which uses the widget's font, so the
    // fitted font has to be set here.
    setFont(m_caption.font);
}

// Enter presses the button that has the focus, as Space does; the button does not take on
// a default button's look for it.
void CaptionButton::keyPressEvent(QKeyEvent *event)
{
    // Enter on the numeric keypad carries KeypadModifier, so that one is disregarded; with Ctrl,
    // Alt or Shift the key goes to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        animateClick();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CaptionButton::paintEvent(QPaintEvent *event)
{
    // A shortened caption may also be a single line, so the count of lines alone does not tell
    // whether QPushButton can draw the text.
    if (m_caption.lines.size() < 2 && !m_shortened) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With its text removed the style draws the button only; otherwise the caption would appear
    // twice.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    textfit::drawCaption(painter, QRectF(rect()).adjusted(1, 1, -1, -1), m_caption);
}
