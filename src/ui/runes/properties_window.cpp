/*
 * Builds a window of clickable rune buttons and copies the texts of a clicked rune into a row of
 * line edits. The constructor lays everything out once through two helpers, one for a frame of
 * runes and one for a captioned box. Each button and its caption keep their rune number in a click
 * handler, and both handlers end in the same routine, which looks the texts up and writes them to
 * the boxes. Positions are in twips, and the widgets are owned by their Qt parents, so the stored
 * pointers are for access only.
 */
#include "ui/runes/properties_window.h"

#include "libs/common/runes.h"
#include "libs/common/twips.h"
#include "ui/shell/clickable.h"
#include "ui/shell/identity.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// The first rune numbers passed to addFrame must step by this count: starts of 1, 12 and 23 cover
// runes 1-11, 12-22 and 23-33 without gap or overlap.
constexpr int kRunesPerFrame = 11;
constexpr QSize kButtonArt{89, 33};
constexpr QSize kRuneArt{28, 28};
} // namespace

Form3::Form3(Navigator &navigation)
    : SectionWindow(navigation, WindowId::Form3, QSize(7395, 7530), identity::creditedTitle(67))
{
    // Created in reading order, which is also the Tab order.
    Frame3 = addFrame("Frame3", QStringLiteral("Common Runes"), 120, 1);
    Frame2 = addFrame("Frame2", QStringLiteral("Semi Rare Runes"), 2520, 12);
    Frame1 = addFrame("Frame1", QStringLiteral("Very Rare Runes"), 4920, 23);

    // The boxes start below the frames, which end at 5655, and follow each other every 360 twips;
    // the last ends at 7200 + 285 = 7485.
    Text1 = addReadOut("Text1", QStringLiteral("Weapon"), 5760, false);
    Text2 = addReadOut("Text2", QStringLiteral("Armor"), 6120, false);
    Text3 = addReadOut("Text3", QStringLiteral("Helm"), 6480, false);
    Text4 = addReadOut("Text4", QStringLiteral("Shield"), 6840, false);
    Text5 = addReadOut("Text5", QStringLiteral("Level Required"), 7200, true);

    addBackAndExitButtons(QPoint(6000, 6600), QPoint(6000, 7080));
}

QGroupBox *Form3::addFrame(const char *name, const QString &title, int leftTwips, int firstRune)
{
    auto *frame = new QGroupBox(title, surface());
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(tw::rect(leftTwips, 0, 2175, 5655));

    for (int k = 0; k < kRunesPerFrame; ++k) {
        const int rune = firstRune + k;
        // Rune numbers start at 1 and array slots at 0. The index is not checked, so a frame's
        // last rune must not exceed kRowCount.
        const size_t i = static_cast<size_t>(rune - 1);
        // The last row, k = 10, starts at 240 + 4800 = 5040 and ends at 5535, inside the frame's
        // height of 5655.
        const int top = 240 + 480 * k;
        const runeprops::RuneRow &row = runeprops::row(rune);

        auto *picture = new Clickable(frame);
        picture->setObjectName(QStringLiteral("Picture%1").arg(35 + rune));
        picture->setGeometry(tw::rect(120, top, 1335, 495));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        showPicture(picture, QStringLiteral("rune_button"), kButtonArt);
        picture->setAccessibleName(runes::caption(rune));

        // The caption is a child of the button, so its position counts from the button's corner,
        // not the frame's.
        auto *label = new Clickable(picture);
        label->setObjectName(QStringLiteral("Label%1").arg(7 + rune));
        label->setGeometry(tw::rect(120, 120, 1095, 255));
        label->setTextFormat(Qt::PlainText);
        label->setText(row.caption);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setAutoFillBackground(false);

        // The button takes the keyboard focus and underlines its caption while it has it;
        // Enter, Space or a screen reader's press act as a click on the caption.
        picture->setActsAsButton(true);
        picture->setPressTarget(label);

        auto *own = new QLabel(frame);
        own->setObjectName(QStringLiteral("Picture%1").arg(rune));
        own->setGeometry(tw::rect(1560, top, 495, 495));
        own->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        showPicture(own, QStringLiteral("runes/") + runes::name(rune), kRuneArt);
        own->setAccessibleName(runes::caption(rune));

        // The rune is captured by value because the handler runs long after this loop has ended.
        connect(label, &Clickable::clicked, this, [this, rune] { ShowRune(rune, runeprops::ClickTarget::Label); });
        connect(picture, &Clickable::clicked, this,
                [this, rune] { ShowRune(rune, runeprops::ClickTarget::Picture); });

        buttonPicture[i] = picture;
        buttonLabel[i] = label;
        runePicture[i] = own;
    }
    return frame;
}

QLineEdit *Form3::addReadOut(const char *name, const QString &caption, int topTwips, bool editable)
{
    auto *box = new QLineEdit(surface());

    auto *heading = new QLabel(caption, surface());
    heading->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
    heading->setGeometry(tw::rect(120, topTwips, 1215, 285));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->setForegroundRole(QPalette::Highlight);
    heading->setBuddy(box);

    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(tw::rect(1320, topTwips, 4455, 285));
    box->setReadOnly(!editable);
    box->setAccessibleName(caption);
    // The boxes are drawn on the system's scroll-bar colour; the button colour of the
    // palette is the nearest role Qt offers.
    QPalette pal = box->palette();
    pal.setBrush(QPalette::Base, pal.brush(QPalette::Button));
    box->setPalette(pal);
    return box;
}

void Form3::ShowRune(int runeNumber, runeprops::ClickTarget target)
{
    const runeprops::ShownTexts texts = runeprops::shown(runeNumber, target);
    // The array holds pointers into texts, so texts must stay alive until the loop below is done.
    const std::array<std::pair<QLineEdit *, const QString *>, 5> boxes{{
        {Text1, &texts.weapon},
        {Text2, &texts.armor},
        {Text3, &texts.helm},
        {Text4, &texts.shield},
        {Text5, &texts.level},
    }};
    for (const auto &[box, value] : boxes) {
        box->setText(*value);
        box->setCursorPosition(0); // a long text shows from its start
    }
}
