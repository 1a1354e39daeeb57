#include "ui/crafting/recipe_window.h"

#include "libs/common/twips.h"
#include "libs/crafting/recipe_tables.h"
#include "ui/shell/fixed_list.h"
#include "ui/shell/identity.h"
#include "ui/shell/text_fit.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <utility>

namespace {

constexpr int kListTop = 480;
constexpr QSize kListSize{1695, 315};
constexpr int kFrameLeft = 360;
constexpr QSize kFrameSize{4935, 3135};
constexpr QSize kBoxSize{4455, 615};
constexpr double kCaptionPoints = 9.75;

// Eats Enter in a list's edit field, so that it neither picks the entry equal to the typed
// text nor reaches the window.
class EnterSwallower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

RecipeWindow::RecipeWindow(Navigator &navigation, const Design &design)
    : SectionWindow(navigation, design.id, QSize(6915, 7500), identity::creditedTitle(59),
                    Frame::FixedMaximisable),
      m_table(design.table)
{
    if (design.centred)
        setPlacement({Placement::Kind::Centred, {}});

    if (!design.notice.isEmpty()) {
        Label5 = new QLabel(design.notice, surface());
        Label5->setObjectName(QStringLiteral("Label5"));
        Label5->setTextFormat(Qt::PlainText);
        Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Label5->setGeometry(tw::rect(360, 120, 5055, 255));
        // The substitute for the design font runs wider than the original: shrink the notice
        // until it fits its place rather than cut off its last word.
        QFont font = Label5->font();
        while (font.pointSizeF() > 6.0 && QFontMetrics(font).horizontalAdvance(design.notice) > Label5->width())
            font.setPointSizeF(font.pointSizeF() - 0.25);
        Label5->setFont(font);
    }

    Combo1 = addList("Combo1", 120, crafting::kRecipePrompt, crafting::recipeEntries(), QStringLiteral("Recipe"));
    Combo2 = addList("Combo2", 2040, crafting::kItemTypePrompt, crafting::itemTypeEntries(),
                     QStringLiteral("Item Type"));
    Combo3 = addList("Combo3", 3960, crafting::kRunePrompt, crafting::runeEntries(), QStringLiteral("Rune"));
    connect(Combo1, &QComboBox::activated, this, &RecipeWindow::combo1Click);
    connect(Combo2, &QComboBox::activated, this, &RecipeWindow::combo2Click);
    connect(Combo3, &QComboBox::activated, this, &RecipeWindow::combo3Click);

    const QString cubeName = QStringLiteral("The Horadric Cube");
    Picture3 = new QLabel(surface());
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setGeometry(tw::rect(5760, 240, 975, 975));
    showPicture(Picture3, QStringLiteral("cube"), Picture3->size());
    Picture3->setToolTip(cubeName);
    Picture3->setAccessibleName(cubeName);

    Frame2 = addFrame("Frame2", QStringLiteral("First Recipe"), 1080, Label1, Label2, lbl1, lbl2);
    Frame1 = addFrame("Frame1", QStringLiteral("Secondary Recipe"), 4320, Label6, Label7, lbl3, lbl4);

    addBackAndExitButtons(QPoint(5520, 6600), QPoint(5520, 7080), nullptr, design.plate);
}

QComboBox *RecipeWindow::addList(const char *name, int left, QStringView prompt, const QStringList &entries,
                                 const QString &accessibleName)
{
    auto *list = new QComboBox(surface());
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(QRect(tw::point(left, kListTop), tw::size(kListSize.width(), kListSize.height())));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    list->addItems(entries); // in the order given, never sorted
    list->setCurrentIndex(-1);
    list->setEditText(prompt.toString());
    fixedlist::setUp(list);
    // Show the start of a text that is wider than the field, not its end.
    list->lineEdit()->setCursorPosition(0);
    connect(list, &QComboBox::activated, list, [list] { list->lineEdit()->setCursorPosition(0); });
    list->setAccessibleName(accessibleName);
    // Screen readers on Linux read a combo box's text as its name and take what it is for
    // from a caption; these lists have none, so the description says it.
    list->setAccessibleDescription(accessibleName);

    // Only choosing an entry may run the lookup. An editable combo box also "chooses" the
    // entry equal to the typed text when Enter is pressed or the field loses the focus; cut
    // both paths, so that typing alone runs nothing.
    disconnect(list->lineEdit(), &QLineEdit::returnPressed, list, nullptr);
    disconnect(list->lineEdit(), &QLineEdit::editingFinished, list, nullptr);
    auto *swallower = new EnterSwallower(list);
    list->installEventFilter(swallower);
    list->lineEdit()->installEventFilter(swallower);
    return list;
}

QGroupBox *RecipeWindow::addFrame(const char *name, const QString &title, int top, QLabel *&ingredientsCaption,
                                  QLabel *&presetCaption, QLabel *&ingredients, QLabel *&presetMods)
{
    auto *frame = new QGroupBox(title, surface());
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(QRect(tw::point(kFrameLeft, top), tw::size(kFrameSize.width(), kFrameSize.height())));

    QFont captionFont(QStringLiteral("MS Sans Serif"));
    captionFont.setPointSizeF(kCaptionPoints);
    const bool first = frame->objectName() == QLatin1String("Frame2");

    auto caption = [&](const char *captionName, const QString &text, int left, int captionTop) {
        auto *label = new QLabel(text, frame);
        label->setObjectName(QString::fromLatin1(captionName));
        label->setTextFormat(Qt::PlainText);
        label->setFont(captionFont);
        label->move(tw::point(left, captionTop));
        label->adjustSize();
        return label;
    };
    auto box = [&](const char *boxName, int left, int boxTop) {
        auto *label = new QLabel(QStringLiteral("None"), frame);
        label->setObjectName(QString::fromLatin1(boxName));
        label->setGeometry(QRect(tw::point(left, boxTop), tw::size(kBoxSize.width(), kBoxSize.height())));
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A small gap inside the border; the style's own is too deep for three lines.
        label->setIndent(2);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        return label;
    };

    ingredientsCaption = caption(first ? "Label1" : "Label6", QStringLiteral("Ingredients to put in Horadric Cube"),
                                 720, 360);
    ingredients = box(first ? "lbl1" : "lbl3", 240, 840);
    presetCaption = caption(first ? "Label2" : "Label7", QStringLiteral("Preset Mods"), 1800, 1680);
    presetMods = box(first ? "lbl2" : "lbl4", 240, 2160);
    return frame;
}

// The three lists run one lookup on the current texts of all three.
void RecipeWindow::combo1Click()
{
    showMatchingRecipe();
}

void RecipeWindow::combo2Click()
{
    combo1Click();
}

void RecipeWindow::combo3Click()
{
    combo1Click();
}

void RecipeWindow::showMatchingRecipe()
{
    crafting::RecipeBoxes boxes{lbl1->text(), lbl2->text(), lbl3->text(), lbl4->text()};
    if (!crafting::showRecipe(m_table, Combo1->currentText(), Combo2->currentText(), Combo3->currentText(), boxes))
        return;
    const std::array<std::pair<QLabel *, const QString *>, 4> shown{{
        {lbl1, &boxes.ingredients},
        {lbl2, &boxes.presetMods},
        {lbl3, &boxes.secondaryIngredients},
        {lbl4, &boxes.secondaryPresetMods},
    }};
    for (const auto &[box, text] : shown) {
        box->setText(*text);
        // The box is fixed in size: a long text is set a little smaller rather than cut
        // off at the bottom.
        textfit::fitLabel(box, surface()->font());
    }
}

Form6::Form6(Navigator &navigation)
    : RecipeWindow(navigation, {WindowId::Form6, crafting::currentRecipeTable(), false, ImageButton::Plate::Inert, {}})
{
}

Form9::Form9(Navigator &navigation)
    : RecipeWindow(navigation,
                   {WindowId::Form9, crafting::oldRecipeTable(), true, ImageButton::Plate::Reacts,
                    QStringLiteral("The Crafted Items in this section are only available in V1.08 and V1.07 ")})
{
}
