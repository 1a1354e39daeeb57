#include "ui/items/viewer_window.h"

#include "libs/common/text.h"
#include "libs/common/twips.h"
#include "ui/shell/artwork.h"
#include "ui/shell/fixed_list.h"
#include "ui/shell/focus_mark.h"
#include "ui/shell/identity.h"
#include "ui/shell/text_fit.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

using items::DollSlot;

namespace {

const QString kStartPrompt = QStringLiteral("Please choose a set item");
const QString kSetPrompt = QStringLiteral("Please choose a set item!");
const QString kUniquePrompt = QStringLiteral("Please choose an unique item!");

constexpr int slotIndex(DollSlot slot)
{
    return static_cast<int>(slot);
}

struct SlotPlace {
    DollSlot slot;
    QRect twips;
    const char *description; // what the place is for, read out while it holds nothing
};

constexpr SlotPlace kSlotPlaces[] = {
    {DollSlot::Helm, {2040, 2160, 975, 975}, "Helm"},
    {DollSlot::Amulet, {3120, 2640, 495, 495}, "Amulet"},
    {DollSlot::Wp1, {360, 2880, 855, 1695}, "Weapon"},
    {DollSlot::Armor, {2040, 3240, 975, 1335}, "Body armour"},
    {DollSlot::Wp2, {3840, 2880, 975, 1695}, "Shield or second weapon"},
    {DollSlot::Gauntlet, {360, 4800, 855, 855}, "Gloves"},
    {DollSlot::Ring1, {1440, 4800, 495, 495}, "Ring"},
    {DollSlot::Belt, {2040, 4800, 975, 495}, "Belt"},
    {DollSlot::Ring2, {3120, 4800, 495, 495}, "Ring"},
    {DollSlot::Boots, {3840, 4800, 975, 975}, "Boots"},
};

bool isRing(DollSlot slot)
{
    return slot == DollSlot::Ring1 || slot == DollSlot::Ring2;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption, QRect twips)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(tw::rect(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel *makeBorderedLabel(QWidget *parent, const char *name, const QString &caption, QRect twips)
{
    QLabel *label = makeLabel(parent, name, caption, twips);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A one-line caption in a box that was drawn for a smaller dialog font: the font shrinks
// until the caption fits rather than the caption being cut or wrapped out of sight.
void fitCaption(QLabel *label)
{
    label->setWordWrap(false);
    QFont font = label->font();
    const int room = label->contentsRect().width() - 2;
    while (font.pointSizeF() > 6.0 && QFontMetrics(font).horizontalAdvance(label->text()) > room)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

// The first option's caption ends just short of the second option's circle: its letters
// narrow, then shrink a little, until a gap the width of a letter is left before it.
void fitOptionCaption(QRadioButton *option, const QRadioButton *next)
{
    QStyleOptionButton style;
    style.initFrom(option);
    style.text = option->text();
    const int textLeft = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option).left();
    QStyleOptionButton nextStyle;
    nextStyle.initFrom(next);
    const int nextCircle =
        next->x() + next->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &nextStyle, next).left();
    QFont font = option->font();
    const int gap = QFontMetrics(font).horizontalAdvance(QLatin1Char('x'));
    const int room = std::min(option->width(), nextCircle - option->x() - gap) - textLeft;
    const auto fits = [&](const QFont &f) { return textfit::lineWidth(f, option->text()) <= room; };
    if (fits(font))
        return;
    const qreal smallest = font.pointSizeF() * textfit::kSmallestShare;
    font.setStretch(QFont::Unstretched);
    while (font.stretch() > textfit::kNarrowestStretch && !fits(font))
        font.setStretch(font.stretch() - 5);
    while (font.pointSizeF() - 0.25 >= smallest && !fits(font))
        font.setPointSizeF(font.pointSizeF() - 0.25);
    option->setFont(font);
}

QIcon viewerIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(art::pixmap(QStringLiteral("viewer_icon"), QSize(size, size), 1.0));
    return icon;
}

// Fills the list with `names` under `prompt`. Filling it is no selection: no entry is chosen
// and nothing runs.
void offerNames(QComboBox *list, const QStringList &names, const QString &prompt)
{
    list->clear();
    list->addItems(names);
    list->setCurrentIndex(-1);
    list->setEditText(prompt);
}

} // namespace

frmSetItem::frmSetItem(Navigator &navigation)
    : SectionWindow(navigation, WindowId::frmSetItem, QSize(10275, 7905), QString(), Frame::Resizable)
{
    setPlacement({Placement::Kind::At, QPoint(945, 630)});
    setWindowIcon(viewerIcon());
    // The blanks push the version towards the right end of the title bar, as many as it has room for.
    setPaddedTitle(QStringLiteral("- Created by ") + identity::kAuthor + QStringLiteral(" and the Tamberlow Community"),
                   98, identity::kVersion + QLatin1Char(' '));

    buildChoiceControls();
    buildDoll();
    buildPanels();
    addBackAndExitButtons(QPoint(7440, 7440), QPoint(8880, 7440), nullptr, ImageButton::Plate::Inert);
    nameMenuEntries();
    buildTabOrder();

    // Movement without a pressed button is seen only by widgets that track the mouse.
    surface()->setMouseTracking(true);
    surface()->installEventFilter(this);
}

void frmSetItem::buildChoiceControls()
{
    Frame1 = new QGroupBox(QStringLiteral("Item Types"), surface());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(tw::rect(120, 120, 4095, 855));

    Option1 = new QRadioButton(QStringLiteral("Set Item ( New ones )"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(tw::rect(120, 240, 1935, 495));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Uniques ( Elite Ones )"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(tw::rect(2040, 240, 1935, 495));
    fitOptionCaption(Option1, Option2);

    chkBonus = new QCheckBox(QStringLiteral("Show Bonus"), surface());
    chkBonus->setObjectName(QStringLiteral("chkBonus"));
    chkBonus->setGeometry(tw::rect(120, 1080, 1455, 375));
    chkBonus->setChecked(true);

    Combo1 = new QComboBox(surface());
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(tw::rect(120, 1680, 4095, 315));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert); // Enter never adds the typed text
    Combo1->setCompleter(nullptr);                // typed text stays as typed
    Combo1->setAccessibleName(QStringLiteral("Item name"));
    // Screen readers on Linux read a combo box's text as its name and take what it is for
    // from a caption; this list has none, so the description says it.
    Combo1->setAccessibleDescription(QStringLiteral("Item name"));
    // Typing starts nothing: neither Enter nor leaving the field may pick the entry whose
    // name was typed, as the list does on its own when its field is done with.
    QObject::disconnect(Combo1->lineEdit(), &QLineEdit::returnPressed, Combo1, nullptr);
    QObject::disconnect(Combo1->lineEdit(), &QLineEdit::editingFinished, Combo1, nullptr);
    Combo1->addItems(items::setNames());
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(kStartPrompt);
    fixedlist::setUp(Combo1, QStringList{kSetPrompt, kUniquePrompt} + items::uniqueNames());

    // Only a person's click (or keyboard choice) runs a handler; changing the controls
    // from the program raises none, so each operation runs to its end exactly once.
    connect(Combo1, &QComboBox::activated, this, [this] { onCombo1Activated(); });
    connect(chkBonus, &QCheckBox::clicked, this, [this] { onChkBonusClicked(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { onOption1Clicked(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { onOption2Clicked(); });
}

void frmSetItem::buildDoll()
{
    Image1 = new QLabel(surface());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(tw::rect(120, 2160, 4770, 3750));
    showPicture(Image1, QStringLiteral("doll"), QSize(318, 250));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setAccessibleName(QStringLiteral("Paper doll"));
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);

    static const char *const kNames[] = {"imgHelm",     "imgAmulet", "imgWp1",  "imgArmor",  "imgWp2",
                                         "imgGauntlet", "imgRing1",  "imgBelt", "imgRing2", "imgBoots"};
    for (const SlotPlace &place : kSlotPlaces) {
        auto *slot = new QLabel(surface());
        slot->setObjectName(QString::fromLatin1(kNames[slotIndex(place.slot)]));
        slot->setGeometry(tw::rect(place.twips.x(), place.twips.y(), place.twips.width(), place.twips.height()));
        slot->setScaledContents(true); // a slot stretches its picture to its own size
        slot->setAccessibleName(QString::fromLatin1(place.description));
        slot->setMouseTracking(true);
        slot->installEventFilter(this);
        // The item places can also be reached with Tab, which shows the item's stats as the
        // pointer does; the rings hold nothing.
        slot->setFocusPolicy(isRing(place.slot) ? Qt::NoFocus : Qt::TabFocus);
        if (!isRing(place.slot))
            focusmark::track(slot, [slot](bool shown) { showSlotFocus(slot, shown); });
        QPalette framed = slot->palette();
        framed.setColor(QPalette::WindowText, framed.color(QPalette::Highlight));
        slot->setPalette(framed);
        m_slots[slotIndex(place.slot)] = slot;
    }
    imgHelm = slotLabel(DollSlot::Helm);
    imgAmulet = slotLabel(DollSlot::Amulet);
    imgWp1 = slotLabel(DollSlot::Wp1);
    imgArmor = slotLabel(DollSlot::Armor);
    imgWp2 = slotLabel(DollSlot::Wp2);
    imgGauntlet = slotLabel(DollSlot::Gauntlet);
    imgRing1 = slotLabel(DollSlot::Ring1);
    imgBelt = slotLabel(DollSlot::Belt);
    imgRing2 = slotLabel(DollSlot::Ring2);
    imgBoots = slotLabel(DollSlot::Boots);
}

void frmSetItem::buildPanels()
{
    Label11 = makeLabel(surface(), "Label11", QStringLiteral("Item Stats"), {5040, 240, 4935, 495});
    QFont headingFont(QStringLiteral("Arial"));
    headingFont.setPointSizeF(14.25);
    headingFont.setBold(true);
    headingFont.setUnderline(true);
    Label11->setFont(headingFont);
    Label11->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    lblSetName = makeLabel(surface(), "lblSetName", QString(), {5040, 840, 4815, 855});
    QFont nameFont(QStringLiteral("Arial Black"));
    nameFont.setPointSizeF(11.25);
    nameFont.setWeight(QFont::Black); // keeps the heavy look where the family is substituted
    lblSetName->setFont(nameFont);
    lblSetName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setNameColour(kSetItemColour);

    lblStats = makeLabel(surface(), "lblStats", QString(), {5040, 1800, 4815, 4095});
    lblStats->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Label1 = makeBorderedLabel(surface(), "Label1", QStringLiteral("Full Set Bonus"), {120, 6120, 1095, 255});
    lblFull = makeBorderedLabel(surface(), "lblFull", QString(), {1320, 6120, 3615, 1695});
    Label3 = makeBorderedLabel(surface(), "Label3", QStringLiteral("Partial Set Bonus :"), {5040, 6120, 1335, 255});
    lblPart = makeBorderedLabel(surface(), "lblPart", QString(), {6480, 6120, 3735, 1215});
    fitCaption(Label1);
    fitCaption(Label3);
}

void frmSetItem::nameMenuEntries()
{
    for (QAction *menu : menuBar()->actions()) {
        if (menu->text() != QLatin1String("&File") || !menu->menu())
            continue;
        menu->setObjectName(QStringLiteral("mnuFile"));
        for (QAction *entry : menu->menu()->actions()) {
            if (entry->text() == QLatin1String("&Set Items"))
                entry->setObjectName(QStringLiteral("mnuSetItems"));
            else if (entry->text() == QLatin1String("&Uniques"))
                entry->setObjectName(QStringLiteral("mnuUniques"));
        }
    }
}

void frmSetItem::buildTabOrder()
{
    QList<QWidget *> chain = {Option1, Option2, chkBonus, Combo1};
    for (DollSlot slot : items::kAllSlots) {
        if (!isRing(slot))
            chain.append(slotLabel(slot));
    }
    chain.append(backButton());
    chain.append(exitButton());
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QLabel *frmSetItem::slotLabel(DollSlot slot) const
{
    return m_slots[slotIndex(slot)];
}

QString frmSetItem::storedPictureOf(const QLabel *slot)
{
    return slot->property("storedPicture").toString();
}

// --- routines -------------------------------------------------------------------------

void frmSetItem::ClearDisplay()
{
    for (QWidget *control : {static_cast<QWidget *>(lblFull), static_cast<QWidget *>(lblPart),
                             static_cast<QWidget *>(imgHelm), static_cast<QWidget *>(imgAmulet),
                             static_cast<QWidget *>(imgArmor), static_cast<QWidget *>(imgWp1),
                             static_cast<QWidget *>(imgWp2), static_cast<QWidget *>(imgRing1),
                             static_cast<QWidget *>(imgRing2), static_cast<QWidget *>(imgGauntlet),
                             static_cast<QWidget *>(imgBoots), static_cast<QWidget *>(imgBelt),
                             static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label3)})
        control->hide();
}

void frmSetItem::ApplyBonusVisibility()
{
    const bool show = chkBonus->isChecked();
    const bool withPartial = show && Combo1->currentText() != QLatin1String("Bul-Kathos' Children");
    Label1->setVisible(show);
    lblFull->setVisible(show);
    Label3->setVisible(withPartial);
    lblPart->setVisible(withPartial);
}

void frmSetItem::EnterSetItemMode()
{
    ClearDisplay();
    chkBonus->setVisible(true);
    chkBonus->setChecked(true);
    Label1->show();
    Label3->show();
    lblFull->show();
    lblPart->show();
    offerNames(Combo1, items::setNames(), kSetPrompt);
}

void frmSetItem::EnterUniqueMode()
{
    ClearDisplay();
    lblFull->clear();
    lblPart->clear();
    offerNames(Combo1, items::uniqueNames(), kUniquePrompt);
    chkBonus->hide(); // whether it is checked stays as it was
}

void frmSetItem::putPicture(const items::CatalogueItem &item)
{
    QLabel *slot = slotLabel(item.slot);
    showPicture(slot, m_pictures.artName(item.storedPicture), slot->size());
    slot->setProperty("storedPicture", item.storedPicture);
    slot->setAccessibleName(item.name);
    slot->show();
}

// --- handlers -------------------------------------------------------------------------

void frmSetItem::onCombo1Activated()
{
    if (const items::CatalogueEntry *entry = items::findEntry(Combo1->currentText())) {
        ClearDisplay();
        if (entry->kind == items::EntryKind::Unique) {
            chkBonus->setChecked(false);
            putPicture(entry->items.first());
        } else {
            for (const items::CatalogueItem &member : entry->items)
                putPicture(member);
            lblFull->setText(text::joinCrLf(entry->fullBonus));
            // The one set without partial bonuses leaves the caption as it was.
            if (entry->partialBonus)
                lblPart->setText(text::joinCrLf(*entry->partialBonus));
        }
    }
    ApplyBonusVisibility();
}

void frmSetItem::onChkBonusClicked()
{
    ApplyBonusVisibility();
}

void frmSetItem::onOption1Clicked()
{
    EnterSetItemMode();
}

void frmSetItem::onOption2Clicked()
{
    EnterUniqueMode();
}

void frmSetItem::menuCommand(MenuKey key)
{
    if (key == MenuKey::SetItems) {
        EnterSetItemMode();
        Option1->setChecked(true);
    } else if (key == MenuKey::Uniques) {
        EnterUniqueMode();
        Option2->setChecked(true);
    }
}

// --- the stats panel follows the pointer ----------------------------------------------

bool frmSetItem::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return SectionWindow::eventFilter(watched, event);

    if (event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        if (widget == surface()) {
            // A movement a child control did not take comes up to the surface: only the
            // surface's own bare area clears the panel.
            if (surface()->childAt(move->position().toPoint()))
                return false;
            onSurfacePointerMoved();
            return true;
        }
        pointerMovedOver(controlUnderPointer(widget, move->position().toPoint()));
        return true; // the slots and the doll keep their movements to themselves
    }

    if (event->type() == QEvent::FocusIn && widget != surface() && widget != Image1) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            pointerMovedOver(widget);
    }
    return SectionWindow::eventFilter(watched, event);
}

// A slot that shows its focus is framed in the highlight colour; the frame goes with it.
void frmSetItem::showSlotFocus(QLabel *slot, bool focused)
{
    slot->setFrameStyle(focused ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    slot->setLineWidth(2);
}

QWidget *frmSetItem::controlUnderPointer(QWidget *receiver, QPoint pos) const
{
    if (!receiver->isHidden())
        return receiver;
    const QPoint onSurface = receiver->mapTo(surface(), pos);
    return surface()->childAt(onSurface);
}

void frmSetItem::pointerMovedOver(QWidget *control)
{
    if (!control || control == surface()) {
        onSurfacePointerMoved();
        return;
    }
    if (control == Image1) {
        onImage1PointerMoved();
        return;
    }
    const auto it = std::find(m_slots.cbegin(), m_slots.cend(), control);
    if (it != m_slots.cend())
        onSlotPointerMoved(static_cast<DollSlot>(it - m_slots.cbegin()));
    // Any other control: nothing.
}

void frmSetItem::onSlotPointerMoved(DollSlot slot)
{
    if (!isRing(slot))
        ShowHoveredItem(slot);
}

void frmSetItem::onImage1PointerMoved()
{
    ClearPanel();
}

void frmSetItem::onSurfacePointerMoved()
{
    ClearPanel();
}

void frmSetItem::ShowHoveredItem(DollSlot slot)
{
    const items::CatalogueEntry *entry = items::findEntry(Combo1->currentText());
    const items::CatalogueItem *item = entry ? entry->itemIn(slot) : nullptr;
    if (!item)
        return;
    const bool unique = entry->kind == items::EntryKind::Unique;
    // The uniques worn on the head, the body and the waist show alone on the doll.
    if (unique && (slot == DollSlot::Helm || slot == DollSlot::Armor || slot == DollSlot::Belt)) {
        ClearDisplay();
        slotLabel(slot)->show();
    }
    setNameColour(unique ? kUniqueColour : kSetItemColour);
    lblSetName->setText(item->name + text::kCrLf + item->baseType);
    lblStats->setText(text::joinCrLf(item->stats));
}

void frmSetItem::ClearPanel()
{
    lblSetName->clear();
    lblStats->clear();
}

void frmSetItem::setNameColour(const QColor &colour)
{
    QPalette palette = lblSetName->palette();
    palette.setColor(QPalette::WindowText, colour);
    lblSetName->setPalette(palette);
}
