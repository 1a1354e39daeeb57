#include "ui/runewords/finder_window.h"

#include "libs/common/runes.h"
#include "libs/common/twips.h"
#include "ui/runewords/file_chooser.h"
#include "ui/shell/clickable.h"
#include "ui/shell/focus_mark.h"
#include "ui/shell/identity.h"
#include "ui/shell/navigator.h"
#include "libs/platform/data_files.h"

#include <QActionGroup>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr double kCaptionPoints = ImageButton::kFinderCaptionPoints;

// A frame as the finder draws it: an etched line around the area with the caption set into
// the top line, so that the places inside are measured from the frame's own top left.
class EtchedFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QFontMetrics fm(font());
        const int top = fm.height() / 2;
        const QColor dark = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        const QRect r = rect().adjusted(0, top, -1, -1);
        p.setPen(dark);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(light);
        p.drawRect(r.adjusted(1, 1, 0, 0));
        const int textWidth = fm.horizontalAdvance(title());
        const QRect textRect(8, 0, textWidth + 4, fm.height());
        p.fillRect(textRect, palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(textRect, Qt::AlignCenter, title());
    }
};

QGroupBox *frame(const QString &title, QRect twips, QWidget *parent)
{
    auto *box = new EtchedFrame(title, parent);
    box->setObjectName(title);
    box->setGeometry(tw::rect(twips.x(), twips.y(), twips.width(), twips.height()));
    return box;
}

ImageButton *button(const QString &caption, QPoint twips, QWidget *parent,
                    QRect label = ImageButton::kLabelCovers)
{
    return new ImageButton(caption, twips, parent, ImageButton::Plate::Inert, label, kCaptionPoints);
}

// The item-kind list toggles an entry on a click anywhere on it (handled by the window), so
// the indicator must not toggle it a second time; Space still toggles it from the keyboard.
class ClickTogglesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return false;
        default:
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        }
    }
};

} // namespace

// --- WrappingCheckBox --------------------------------------------------------------------

void WrappingCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    opt.text.clear();

    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    QStyleOptionButton box = opt;
    box.rect = QRect(QPoint(indicator.left(), (height() - indicator.height()) / 2), indicator.size());
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);

    const int textLeft = box.rect.right() + 1 + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
    const QRect textRect(textLeft, 0, width() - textLeft, height());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = p.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption)
                         .adjusted(-1, 0, 1, 0)
                         .intersected(rect());
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrappingCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

// --- Form5 -------------------------------------------------------------------------------

Form5::Form5(Navigator &navigation, runewords::PlaceChoice *place)
    : SectionWindow(navigation, WindowId::Form5, QSize(10185, 7650), identity::creditedTitle(113)),
      m_place(place ? place : new runewords::PlaceChoice(runewords::placeFilePath(), this))
{
    buildRuneFrame();

    Text1 = new QPlainTextEdit(surface());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(tw::rect(6240, 240, 3855, 5175));
    Text1->setReadOnly(true);
    // Read-only, but the reader can move through the answer by keyboard, scroll it and copy
    // from it; Tab leaves the box.
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setTabChangesFocus(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setAccessibleName(QStringLiteral("Runewords found"));
    // The answer is only ever replaced whole: an undo history would only hold a copy of it.
    Text1->document()->setUndoRedoEnabled(false);

    buildKindList();
    buildTypeFrame();
    buildGroupFrame();
    buildOptionsFrame();
    setKeyboardOrder();
    buildPlaceMenu();
    connect(m_place, &runewords::PlaceChoice::placeChanged, this, &Form5::showPlace);
}

// "Where You Play" sits in the File menu before "&Exit"; its entries follow the table.
void Form5::buildPlaceMenu()
{
    if (!mnuPlace) {
        QMenu *file = nullptr;
        for (QAction *a : menuBar()->actions())
            if (a->menu() && a->text() == QLatin1String("&File"))
                file = a->menu();
        if (!file)
            return;
        mnuPlace = new QMenu(QStringLiteral("&Where You Play"), file);
        mnuPlace->setObjectName(QStringLiteral("mnuPlace"));
        const QList<QAction *> entries = file->actions();
        file->insertMenu(entries.isEmpty() ? nullptr : entries.last(), mnuPlace);
        m_placeEntries = new QActionGroup(mnuPlace);
        m_placeEntries->setExclusive(true);
    }
    mnuPlace->clear();
    for (QAction *a : m_placeEntries->actions())
        m_placeEntries->removeAction(a);
    for (const runewords::PlayPlace p : runewords::offeredPlaces(m_table.lastNamedSeason(), m_place->place())) {
        QAction *entry = mnuPlace->addAction(runewords::placeText(p));
        entry->setObjectName(QStringLiteral("mnuPlace_%1").arg(p.season));
        entry->setCheckable(true);
        entry->setData(p.season);
        m_placeEntries->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, p] {
            m_place->setPlace(p);
            tellPlaceProblem();
        });
        if (p.season == 0)
            mnuPlace->addSeparator();
    }
    showPlace();
}

// The menu's tick and the tooltip of "Only Active Words" follow the choice, wherever it is made.
void Form5::showPlace()
{
    const runewords::PlayPlace place = m_place->place();
    bool offered = false;
    for (QAction *a : m_placeEntries ? m_placeEntries->actions() : QList<QAction *>{}) {
        a->setChecked(a->data().toInt() == place.season);
        offered = offered || a->isChecked();
    }
    if (m_placeEntries && !offered) {
        buildPlaceMenu(); // a season beyond the entries, chosen elsewhere
        return;
    }
    Check2->setToolTip(QStringLiteral("Leaves out the runewords the table marks inactive and those that cannot be "
                                      "made where you play: %1 (File > Where You Play).")
                           .arg(runewords::placeText(place)));
}

void Form5::tellPlaceProblem()
{
    if (const QString problem = m_place->takeMessage(); !problem.isEmpty())
        navigation().services().messenger.showMessage(this, problem);
}

// The Tab key follows the reading order: the rune boxes column by column (rune order), the
// answer beside them, then the row below from left to right, each frame as a unit read
// column by column. The rune pictures are no stops of their own: a picture only ticks its
// box, which the box beside it does as well (and unticks too), so 33 more stops would only
// lengthen the way.
void Form5::setKeyboardOrder()
{
    QList<QWidget *> chain(Check1.cbegin(), Check1.cend());
    chain << Text1 << List1 << cmdAll << cmdArmor << cmdWeapon << cmdMelee << cmdMissile << Check2 << cmdCommon
          << cmdSemiRare << cmdVeryRare << cmdAllRunes << cmdShowRecipes << cmdClearFields << backButton()
          << exitButton();
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void Form5::buildRuneFrame()
{
    RunesFrame = frame(QStringLiteral("Runes"), {120, 120, 5895, 5775}, surface());
    static constexpr int kLabelLeft[3] = {120, 2040, 3960};
    static constexpr int kBoxLeft[3] = {960, 2880, 4920};
    static constexpr int kPictureLeft[3] = {1320, 3240, 5280};

    for (int i = 0; i < runes::kRuneCount; ++i) {
        const int rune = i + 1;
        const int column = i / 11;
        const int row = i % 11;
        const int boxTop = 480 + 480 * row;
        const QString caption = runes::caption(rune);

        // "Shael Rune" is the longest name of its column and starts further left.
        const int labelLeft = rune == 13 ? 1920 : kLabelLeft[column];
        auto *label = new QLabel(caption, RunesFrame);
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(tw::rect(labelLeft, boxTop, kBoxLeft[column] - labelLeft, 255));
        RuneLabel[i] = label;

        auto *box = new QCheckBox(RunesFrame);
        box->setObjectName(QStringLiteral("Check1_%1").arg(i));
        box->setGeometry(tw::rect(kBoxLeft[column], boxTop, 255, 255));
        box->setAccessibleName(caption);
        label->setBuddy(box);
        focusmark::underlineCaption(box, label); // its name label shows the focus
        Check1[i] = box;

        auto *picture = new Clickable(RunesFrame);
        picture->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        picture->setGeometry(tw::rect(kPictureLeft[column], 360 + 480 * row, 495, 495));
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picture->setLineWidth(1);
        picture->setAlignment(Qt::AlignCenter);
        showPicture(picture, QStringLiteral("runes/") + runes::name(rune), QSize(28, 28));
        picture->setAccessibleName(caption);
        Picture1[i] = picture;
        // A picture only ticks; a ticked box stays ticked.
        connect(picture, &Clickable::clicked, box, [box] { box->setChecked(true); });
    }
}

void Form5::buildKindList()
{
    List1 = new QListWidget(surface());
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(tw::rect(120, 6000, 2655, 1410));
    List1->setItemDelegate(new ClickTogglesDelegate(List1));
    List1->setAccessibleName(QStringLiteral("Item kinds"));
    for (int kind = 1; kind <= runewords::kItemKindCount; ++kind) {
        auto *item = new QListWidgetItem(runewords::itemKindText(kind), List1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Each click toggles once; the second click of a double-click is a click too.
    connect(List1, &QListWidget::itemClicked, this, &Form5::toggleKindEntry);
    connect(List1, &QListWidget::itemDoubleClicked, this, &Form5::toggleKindEntry);

    Text2 = new QLineEdit(QStringLiteral("Test Box"), surface());
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(tw::rect(120, 6000, 1215, 285));
    Text2->hide();
}

void Form5::buildTypeFrame()
{
    TypeFrame = frame(QStringLiteral("Type Selection"), {3000, 6000, 3015, 1575}, surface());
    using runewords::ItemFamily;
    const auto make = [this](const QString &caption, QPoint at, ItemFamily family) {
        ImageButton *b = button(caption, at, TypeFrame);
        connect(b, &ImageButton::clicked, this, [this, family] { ToggleItemKinds(family); });
        return b;
    };
    cmdAll = make(QStringLiteral("All"), {120, 240}, ItemFamily::All);
    cmdArmor = make(QStringLiteral("Armor"), {120, 600}, ItemFamily::Armor);
    cmdWeapon = make(QStringLiteral("Weapon"), {120, 960}, ItemFamily::Weapon);
    cmdMelee = make(QStringLiteral("Melee W."), {1560, 240}, ItemFamily::MeleeWeapon);
    cmdMissile = make(QStringLiteral("Missile W."), {1560, 600}, ItemFamily::MissileWeapon);

    Check2 = new WrappingCheckBox(QStringLiteral("Only Active         Words"), TypeFrame);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(tw::rect(1560, 1080, 1335, 375));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    Check2->setFont(font);
}

void Form5::buildGroupFrame()
{
    GroupFrame = frame(QStringLiteral("Runes Selection"), {6240, 5640, 1575, 1815}, surface());
    const auto make = [this](const QString &caption, QPoint at, int first, int last) {
        ImageButton *b = button(caption, at, GroupFrame);
        connect(b, &ImageButton::clicked, this, [this, first, last] { TickRuneGroup(first, last); });
        return b;
    };
    const runes::GroupRange common = runes::range(runes::Group::Common);
    const runes::GroupRange semi = runes::range(runes::Group::SemiRare);
    const runes::GroupRange rare = runes::range(runes::Group::VeryRare);
    cmdCommon = make(QStringLiteral("Common"), {120, 240}, common.first, common.last);
    cmdSemiRare = make(QStringLiteral("Semi Rare"), {120, 600}, semi.first, semi.last);
    cmdVeryRare = make(QStringLiteral("Very Rare"), {120, 960}, rare.first, rare.last);
    cmdAllRunes = make(QStringLiteral("All Runes"), {120, 1320}, 1, runes::kRuneCount);
}

void Form5::buildOptionsFrame()
{
    OptionsFrame = frame(QStringLiteral("Options"), {8520, 5640, 1575, 1815}, surface());
    cmdShowRecipes = button(QStringLiteral("Show Recipes"), {120, 240}, OptionsFrame, ImageButton::kLabelUpperMiddle);
    connect(cmdShowRecipes, &ImageButton::clicked, this, [this] {
        CheckRuneSelection();
        ShowMatchingRunewords();
    });

    cmdClearFields = button(QStringLiteral("Clear Fields"), {120, 600}, OptionsFrame, QRect(-120, 0, 1455, 375));
    // The caption overhangs the plate on both sides; it lives in the frame so that the
    // overhang can be clicked too.
    Clickable *caption = cmdClearFields->label();
    caption->setParent(OptionsFrame);
    caption->setGeometry(tw::rect(0, 600, 1455, 375)); // the plate's left 120 plus the caption's -120
    caption->show();
    caption->raise();
    connect(cmdClearFields, &ImageButton::clicked, this, &Form5::ClearRuneBoxes);

    addBackAndExitButtons(QPoint(120, 960), QPoint(120, 1320), OptionsFrame, ImageButton::Plate::Inert,
                          ImageButton::kLabelCovers, kCaptionPoints);
}

// --- load step and the table -------------------------------------------------------------

void Form5::load()
{
    TableLoaded = false;
    Text2->setText(QStringLiteral("Runewords.csv"));
    LoadRunewordTable();
    tellPlaceProblem();
}

void Form5::LoadRunewordTable()
{
    if (TableLoaded)
        return;
    runewords::TableLoad loaded = runewords::readRunewordTable(datafiles::locate(Text2->text()));
    // The message counts the records kept; it is made before the table moves out of `loaded`.
    const QString message = loaded.message();
    m_table = std::move(loaded.records);
    TableLoaded = true;
    buildPlaceMenu();
    if (!message.isEmpty())
        navigation().services().messenger.showMessage(this, message);
}

// After the chooser's "Ok": the table is read afresh from the chosen file. A file that cannot
// be read whole changes nothing; the message says why. A name without a folder is looked for
// in the folder the chooser showed, then where the program looks for its data files.
void Form5::reloadFromChosenFile(const QString &chooserFolder)
{
    const QString chosen = Text2->text();
    QString path = chosen;
    if (!chosen.isEmpty() && QFileInfo(chosen).isRelative()) {
        const QString inFolder = QDir(chooserFolder).filePath(chosen);
        path = !chooserFolder.isEmpty() && QFileInfo::exists(inFolder) ? inFolder : datafiles::locate(chosen);
    }
    runewords::TableLoad loaded = runewords::readRunewordTable(path);
    if (!loaded.complete()) {
        const QString problem = chosen.isEmpty() ? QStringLiteral("No file was chosen.") : loaded.problem;
        navigation().services().messenger.showMessage(
            this, problem + QStringLiteral(" The runeword table in use was kept."));
        return;
    }
    m_table = std::move(loaded.records);
    buildPlaceMenu();
}

// --- actions -----------------------------------------------------------------------------

void Form5::CheckRuneSelection()
{
    const auto ticked = std::count_if(Check1.cbegin(), Check1.cend(), [](const QCheckBox *box) { return box->isChecked(); });
    if (ticked == 1)
        navigation().services().messenger.showMessage(
            this, QStringLiteral("No runeword can be created if only one rune is present."));
    if (ticked == 0)
        navigation().services().messenger.showMessage(this, QStringLiteral("You need to select some runes."));
}

runewords::Selection Form5::selection() const
{
    runewords::Selection s;
    for (int i = 0; i < runes::kRuneCount; ++i)
        s.runes[i + 1] = Check1[i]->isChecked();
    for (int k = 0; k < runewords::kItemKindCount; ++k)
        s.kinds[k + 1] = List1->item(k)->checkState() == Qt::Checked;
    s.activeOnly = Check2->isChecked();
    s.place = m_place->place();
    return s;
}

// The answer goes straight into the box's document, piece by piece in one edit, so that no
// second copy of a large answer is ever made; the box lays out only what it shows.
void Form5::ShowMatchingRunewords()
{
    Text1->clear();
    QTextDocument *document = Text1->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    runewords::writeMatchingRunewords(m_table, selection(), runewords::LineBreaks::TextBox,
                                      [&cursor](const QString &piece) { cursor.insertText(piece); });
    cursor.endEditBlock();
    Text1->moveCursor(QTextCursor::Start);
}

void Form5::ClearRuneBoxes()
{
    for (QCheckBox *box : Check1)
        box->setChecked(false);
}

void Form5::TickRuneGroup(int firstRune, int lastRune)
{
    for (int rune = firstRune; rune <= lastRune; ++rune)
        Check1[rune - 1]->setChecked(true);
}

void Form5::ToggleItemKinds(runewords::ItemFamily family)
{
    bool allTicked = true;
    for (int kind = 1; kind <= runewords::kItemKindCount; ++kind)
        if (runewords::familyHolds(family, kind) && List1->item(kind - 1)->checkState() != Qt::Checked)
            allTicked = false;
    const Qt::CheckState state = allTicked ? Qt::Unchecked : Qt::Checked;
    for (int kind = 1; kind <= runewords::kItemKindCount; ++kind)
        if (runewords::familyHolds(family, kind))
            List1->item(kind - 1)->setCheckState(state);
}

void Form5::toggleKindEntry(QListWidgetItem *item)
{
    if (item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void Form5::menuCommand(MenuKey key)
{
    if (key == MenuKey::OpenFile)
        showFileChooser();
}

void Form5::showFileChooser()
{
    if (!m_chooser) {
        m_chooser = new frmOpen(Text2, this);
        connect(m_chooser, &frmOpen::pathReturned, this, &Form5::reloadFromChosenFile);
    }
    m_chooser->show();
    m_chooser->raise();
    m_chooser->activateWindow();
}
