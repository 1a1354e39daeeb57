/*
 * Builds the gem window's controls: three editable lists, a picture, and four read-outs below a
 * rule. Choosing an entry in any list runs one handler that looks up the three current texts
 * together; a hit replaces the picture and the read-outs, a miss leaves the last result standing.
 * No selection is stored apart from the lists themselves, so their texts are the handler's whole
 * input.
 */
#include "ui/gems/calculator_window.h"

#include "libs/common/twips.h"
#include "libs/gems/gem_bonus_table.h"
#include "ui/shell/clickable.h"
#include "ui/shell/fixed_list.h"
#include "ui/shell/identity.h"
#include "ui/shell/image_button.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {
// Pixels, unlike the twips of the layout. At 15 twips to the pixel the plate covers 1260 x 450
// twips from (120, 480) and ends at (1380, 930): left of the first list at 1680 and above the rule
// at 1080.
constexpr QSize kTitlePlate{84, 30};
constexpr int kRuleTop = 1080;

// One line of the rule under the lists: a frame filled with `colour`.
QFrame *ruleLine(QWidget *parent, const char *name, int width, int height, QColor colour)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(0, tw::px(kRuleTop), width, height);
    // A QFrame with no frame style paints nothing of its own; the colour set below shows only
    // because the background is filled.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}
} // namespace

Form7::Form7(Navigator &navigation)
    : SectionWindow(navigation, WindowId::Form7, QSize(6930, 4650), identity::creditedTitle(59))
{
    setPlacement({Placement::Kind::Centred, {}});

    // Headings come before the lists, because addList reads its heading's text and makes the list
    // its buddy.
    Label7 = addHeading("Label7", QStringLiteral("Gem Type"), 1920, 1095);
    lblQuality = addHeading("lblQuality", QStringLiteral("Quality"), 3600, 1215);
    Label8 = addHeading("Label8", QStringLiteral("Quantity"), 5400, 1215);

    Combo1 = addList("Combo1", 1680, QStringLiteral("Choose a type"), gembonus::typeKeys(), Label7);
    Combo2 = addList("Combo2", 3480, QStringLiteral("Choose a quality"), gembonus::qualityKeys(), lblQuality);
    Combo3 = addList("Combo3", 5280, QStringLiteral("Choose Quantity"), gembonus::quantityKeys(), Label8);

    imgGem = new QLabel(surface());
    imgGem->setObjectName(QStringLiteral("imgGem"));
    imgGem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgGem->setAccessibleName(QStringLiteral("Gems"));
    showGemPicture(QStringLiteral("gems_title"), kTitlePlate);

    // The white line lies under the grey one, so the rule shows grey above white.
    const int width = surface()->width();
    // Siblings created later are stacked on top, so these two calls must keep their order: grey
    // then covers the upper of the two white pixel rows.
    Line1White = ruleLine(surface(), "Line1_8", width, 2, QColor(255, 255, 255));
    Line1Grey = ruleLine(surface(), "Line1_7", width, 1, QColor(128, 128, 128));

    // Each plate shares its top with its read-out. Rows are 600 twips apart and a text box is 495
    // high, so the first ends at 1695, 105 twips before the next at 1800.
    Picture3 = addCaptionPlate("Picture3", "Label1", QStringLiteral("Weapon"), 1200);
    lbl1 = addReadOut("lbl1", 1200, QSize(3975, 495), QStringLiteral("Weapon"));
    Picture4 = addCaptionPlate("Picture4", "Label4", QStringLiteral("Shield"), 1800);
    lbl2 = addReadOut("lbl2", 1800, QSize(3975, 495), QStringLiteral("Shield"));
    Picture5 = addCaptionPlate("Picture5", "Label5", QStringLiteral("Armor/Helm"), 2400);
    lbl3 = addReadOut("lbl3", 2400, QSize(3975, 495), QStringLiteral("Armor/Helm"));
    Picture6 = addCaptionPlate("Picture6", "Label6", QStringLiteral("Lvl Required"), 3000);
    lblReq = addReadOut("lblReq", 3000, QSize(735, 375), QStringLiteral("Lvl Required"));

    addBackAndExitButtons(QPoint(5520, 3720), QPoint(5520, 4200));
}

QLabel *Form7::addHeading(const char *name, const QString &caption, int leftTwips, int widthTwips)
{
    auto *label = new QLabel(caption, surface());
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(tw::rect(leftTwips, 240, widthTwips, 255));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QComboBox *Form7::addList(const char *name, int leftTwips, const QString &prompt, const QStringList &entries,
                          QLabel *heading)
{
    auto *list = new QComboBox(surface());
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(tw::rect(leftTwips, 600, 1575, 315));
    list->setEditable(true);
    // Typed text stays typed text: Enter adds no entry, nothing completes "ruby" to "Ruby",
    // and leaving the field does not pick the entry the text happens to match. Only a
    // choice from the list runs the lookup.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    list->addItems(entries);
    // Adding entries to an empty combo box selects the first one, so that selection is undone
    // here. Doing so also empties the edit field, which is why the prompt is set afterwards.
    list->setCurrentIndex(-1);
    list->setEditText(prompt);
    list->lineEdit()->setCursorPosition(0); // the prompt shows from its start
    disconnect(list->lineEdit(), &QLineEdit::editingFinished, list, nullptr);
    disconnect(list->lineEdit(), &QLineEdit::returnPressed, list, nullptr);
    fixedlist::setUp(list);
    list->setAccessibleName(heading->text());
    heading->setBuddy(list);
    // This signal comes only from a user's choice, so setting the index and the prompt above runs
    // no lookup.
    connect(list, &QComboBox::activated, this, [this] { ShowGemBonus(); });
    return list;
}

ImageButton *Form7::addCaptionPlate(const char *plateName, const char *labelName, const QString &caption,
                                    int topTwips)
{
    ImageButton *plate = ImageButton::heading(caption, QPoint(120, topTwips), surface());
    plate->setObjectName(QString::fromLatin1(plateName));
    plate->label()->setObjectName(QString::fromLatin1(labelName));
    return plate;
}

QLabel *Form7::addReadOut(const char *name, int topTwips, QSize sizeTwips, const QString &accessibleName)
{
    auto *label = new QLabel(surface());
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(tw::rect(1680, topTwips, sizeTwips.width(), sizeTwips.height()));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A small gap inside the border, so that the two-line Saphire text fits the box.
    label->setIndent(2);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(QStringLiteral("None"));
    // The caption goes into the description and the accessible name stays unset, so a screen
    // reader can still take the label's current text as its name.
    label->setAccessibleDescription(accessibleName);
    return label;
}

void Form7::showGemPicture(const QString &artName, QSize size)
{
    // The picture keeps its own size; its top-left corner stays where it is.
    imgGem->setGeometry(QRect(tw::point(120, 480), size));
    showPicture(imgGem, artName, size);
}

void Form7::ShowGemBonus()
{
    // Texts are looked up, not indexes, so text typed in one list counts once an entry is chosen
    // in another.
    const std::optional<gembonus::GemTexts> found =
        gembonus::lookup(Combo1->currentText(), Combo2->currentText(), Combo3->currentText());
    // Returning before the first change keeps the picture and all four read-outs on the same gem.
    if (!found)
        return;
    showGemPicture(QStringLiteral("gems/") + found->picture, found->pictureSize);
    imgGem->setAccessibleName(Combo2->currentText() + QLatin1Char(' ') + Combo1->currentText());
    lbl1->setText(found->weapon);
    lbl2->setText(found->shield);
    lbl3->setText(found->armorHelm);
    lblReq->setText(found->level);
}
