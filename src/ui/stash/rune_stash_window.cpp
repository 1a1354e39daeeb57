#include "ui/stash/rune_stash_window.h"

#include "libs/common/runes.h"
#include "libs/platform/data_files.h"
#include "libs/platform/document_file.h"
#include "libs/saves/save_folders.h"
#include "libs/stash/looks_file.h"
#include "libs/stash/save_import.h"
#include "libs/stash/stash_file.h"
#include "ui/shell/navigator.h"
#include "ui/shell/picture_label.h"
#include "ui/stash/list_table.h"
#include "ui/stash/runes_delegate.h"
#include "ui/stash/save_import_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace runewords;
using namespace stash;
using stash::StashSession;
using stash::StashStore;

namespace {

// Widens a spin box until its longest text fits beside its buttons: its size hint measures the
// text, but some styles (Qt's Windows ones) then give the text less room than it measured.
void makeRoomForText(QSpinBox *box)
{
    auto shown = [box](int value) {
        QString text = box->locale().toString(value);
        if (!box->isGroupSeparatorShown())
            text.remove(box->locale().groupSeparator());
        return box->prefix() + text + box->suffix();
    };
    const QFontMetrics metrics(box->font());
    int text = 0;
    for (const QString &s : {shown(box->minimum()), shown(box->maximum()), box->specialValueText()})
        text = std::max(text, metrics.horizontalAdvance(s));
    // The line edit keeps 2 px on each side of its text, and a pixel for the cursor.
    const int needed = text + 2 * 2 + 1;

    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.rect = QRect(QPoint(), box->sizeHint());
    option.buttonSymbols = box->buttonSymbols();
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
                         | QStyle::SC_SpinBoxDown;
    const int field = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, box).width();
    if (field < needed)
        box->setMinimumWidth(option.rect.width() + needed - field);
}

// Room between a caption and each end of its plate, clear of the rivets near its ends (which
// move inwards as the plate picture is stretched).
constexpr int kCaptionRoom = 18;

// The plate width at which a caption keeps its letters' own width and its room at both ends.
int plateWidthFor(ImageButton *button)
{
    QFont font = button->label()->font();
    font.setStretch(QFont::Unstretched);
    return QFontMetrics(font).horizontalAdvance(button->label()->text()) + 2 * kCaptionRoom;
}

// An image button whose plate is widened (the plate picture stretched) to `width`, so that a
// long caption keeps its letters' own width instead of being squeezed into the standard plate.
void widenForCaption(ImageButton *button, int width)
{
    QLabel *caption = button->label();
    QFont font = caption->font();
    font.setStretch(QFont::Unstretched);
    caption->setFont(font);
    const QSize size(std::max(width, button->width()), button->height());
    button->resize(size);
    button->plate()->setGeometry(QRect(QPoint(0, 0), size));
    art::showPicture(button->plate(), QStringLiteral("plate"), size);
    caption->setGeometry(QRect(QPoint(0, caption->y()), QSize(size.width(), caption->height())));
}

} // namespace

// --- RuneStash ---------------------------------------------------------------------------

RuneStash::RuneStash(Navigator &navigator, TicksSource finderTicks, runewords::PlaceChoice *place)
    : SectionWindow(navigator, WindowId::RuneStash, QSize(17400, 12300), QStringLiteral("Rune Stash"),
                    Frame::Resizable),
      m_finderTicks(std::move(finderTicks)),
      m_placeChoice(place ? place : new runewords::PlaceChoice(runewords::placeFilePath(), this)),
      m_session(new StashSession(this))
{
    auto *top = new QVBoxLayout(surface());
    // Close margins: every line the window saves goes to the bases table.
    top->setContentsMargins(8, 4, 8, 6);
    top->setSpacing(4);
    buildNotes(top);
    buildRunesRow(top);
    auto *filterBox = new QGroupBox(QStringLiteral("Show"), surface());
    filterBox->setObjectName(QStringLiteral("FilterFrame"));
    buildFilters(filterBox);
    top->addWidget(filterBox);
    buildTables();
    top->addWidget(splitWords, 1);
    buildFavourites();
    buildStore();
    followSession();
    followLooks();
    setKeyboardOrder();
    surface()->setMinimumSize(top->minimumSize());
    fitToScreen(QSize(kOpenedWidth, kOpenedHeight));
    updateSummaries();
}

// Says, in the window, when another program has the stash open, and what the following of
// the saves read last (each shown only then).
void RuneStash::buildNotes(QVBoxLayout *top)
{
    lblStashNote = new QLabel(surface());
    lblStashNote->setObjectName(QStringLiteral("lblStashNote"));
    lblSavesNote = new QLabel(surface());
    lblSavesNote->setObjectName(QStringLiteral("lblSavesNote"));
    for (QLabel *note : {lblStashNote, lblSavesNote}) {
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        note->hide();
        top->addWidget(note);
    }
}

// The count boxes with, beside them, the window's buttons; under them the count limit's note.
void RuneStash::buildRunesRow(QVBoxLayout *top)
{
    auto *runesRow = new QHBoxLayout;
    auto *runeBox = new QGroupBox(QStringLiteral("Your Runes"), surface());
    runeBox->setObjectName(QStringLiteral("RunesFrame"));
    buildRunes(runeBox);
    runesRow->addWidget(runeBox, 1);

    auto *buttons = new QVBoxLayout;
    cmdClear = new ImageButton(QStringLiteral("Clear"), QPoint(0, 0), surface());
    cmdTakeTicks = new ImageButton(QStringLiteral("Take the finder's ticks"), QPoint(0, 0), surface());
    cmdImport = new ImageButton(QStringLiteral("Import from saves..."), QPoint(0, 0), surface());
    cmdDrops = new ImageButton(QStringLiteral("Rune Drops"), QPoint(0, 0), surface());
    // "Back To Main" and "Exit Program" as in the other windows, below the window's own two.
    addBackAndExitButtons(QPoint(0, 0), QPoint(0, 0), surface());
    // One width for the five, the widest caption's with room at its ends.
    int plateWidth = 0;
    for (ImageButton *b : {cmdClear, cmdTakeTicks, cmdImport, cmdDrops, backButton(), exitButton()})
        plateWidth = std::max(plateWidth, plateWidthFor(b));
    for (ImageButton *b : {cmdClear, cmdTakeTicks, cmdImport, cmdDrops, backButton(), exitButton()}) {
        widenForCaption(b, plateWidth);
        b->setFixedSize(b->size());
        buttons->addWidget(b);
        if (b == cmdDrops)
            buttons->addSpacing(12);
    }
    buttons->addStretch(1);
    runesRow->addLayout(buttons);
    top->addLayout(runesRow);
    lblCountNote = new QLabel(surface());
    lblCountNote->setObjectName(QStringLiteral("lblCountNote"));
    lblCountNote->setTextFormat(Qt::PlainText);
    lblCountNote->hide();
    top->addWidget(lblCountNote);
    connect(cmdClear, &ImageButton::clicked, this, &RuneStash::ClearCounts);
    connect(cmdTakeTicks, &ImageButton::clicked, this, &RuneStash::TakeFinderTicks);
    connect(cmdImport, &ImageButton::clicked, this, &RuneStash::ImportFromSaves);
    connect(cmdDrops, &ImageButton::clicked, this, [this] { goTo(WindowId::RuneDrops); });
}

// The stash file and what is kept beside it: saved after the pause, and when the program ends
// (Exit, a logout, SIGTERM) with a change still waiting.
void RuneStash::buildStore()
{
    m_store = new StashStore(*m_session, navigation().services().writer, QString(), this);
    connect(m_store, &StashStore::problem, this, &RuneStash::tell);
    connect(m_store, &StashStore::saveFailed, this,
            [this](const QString &text) { navigation().services().messenger.showMessage(this, text); });
    // What the following of the saves finds is noted in the window: the player is in the game.
    connect(m_store, &StashStore::savesFollowed, this, &RuneStash::savesFollowed);
    connect(m_store, &StashStore::followProblem, this, &RuneStash::savesFollowed);
    connect(qApp, &QCoreApplication::aboutToQuit, m_store, &StashStore::saveNowQuietly);
    connect(qApp, &QGuiApplication::commitDataRequest, m_store, &StashStore::saveNowQuietly);
}

// The boxes show the session's counts; the table and what is said under it follow its plans.
void RuneStash::followSession()
{
    connect(m_session, &StashSession::countsChanged, this, &RuneStash::showCounts);
    connect(m_session, &StashSession::plansChanged, this, &RuneStash::refreshShown);
    connect(tblWords->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &RuneStash::showDetail);
    // A row selected without moving the current one (a screen reader's "select"): the pane follows it.
    connect(tblWords->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = tblWords->selectionModel()->selectedRows();
        if (rows.size() == 1 && rows.front().row() != tblWords->currentIndex().row())
            tblWords->selectionModel()->setCurrentIndex(rows.front(), QItemSelectionModel::NoUpdate);
    });
}

// What the user changes of the window's looks is kept after the pause.
void RuneStash::followLooks()
{
    m_columnsTimer = new QTimer(this);
    m_columnsTimer->setSingleShot(true);
    m_columnsTimer->setInterval(kSaveDelayMs);
    connect(m_columnsTimer, &QTimer::timeout, this, &RuneStash::saveColumns);
    // A width the user set (the last column only follows the window's width).
    QHeaderView *header = tblWords->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this, header](int column) {
        if (column != header->count() - 1)
            looksChanged(ColumnsPart);
    });
    connect(splitWords, &QSplitter::splitterMoved, this, [this] { looksChanged(SplitPart); });
    connect(tabsWord, &QTabWidget::currentChanged, this, [this] { looksChanged(PagePart); });
}

// A window that fits the screen it opens on (down to the layout's minimum), so that the bases
// and every count box are seen as it opens, without maximising.
void RuneStash::fitToScreen(QSize wanted)
{
    QSize room = wanted;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        room = screen->availableGeometry().size() - QSize(16, 40); // the frame and the title bar
    resize(std::max(minimumSizeHint().width(), std::min(wanted.width(), room.width())),
           std::max(minimumSizeHint().height(), std::min(wanted.height(), room.height())));
    m_openedSize = size();
}

// The runeword table and the detail pane, side by side on a splitter.
void RuneStash::buildTables()
{
    m_model = new StashTableModel(*m_session, this);
    m_proxy = new StashProxyModel(*m_model, *m_session, this);
    m_proxy->setDynamicSortFilter(false); // the model keeps the order; the proxy filters
    m_proxy->setSourceModel(m_model);

    splitWords = new QSplitter(Qt::Horizontal, surface());
    splitWords->setObjectName(QStringLiteral("splitter"));
    // The runewords with, under them, what the shown words leave over and need; the pane
    // beside them takes the whole height down to the window's foot.
    auto *words = new QWidget(splitWords);
    auto *column = new QVBoxLayout(words);
    column->setContentsMargins(0, 0, 0, 0);
    tblWords = new QTableView(words);
    column->addWidget(tblWords, 1);
    // Each with room for two lines from the start, so that a longer list does not move the
    // table (and repaint the window) at every change.
    auto *lists = new QHBoxLayout;
    lblTradeAway = noteLabel(QStringLiteral("lblTradeAway"), words);
    lblGems = noteLabel(QStringLiteral("lblGems"), words);
    for (QLabel *l : {lblTradeAway, lblGems}) {
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setMinimumHeight(2 * l->fontMetrics().lineSpacing() + 2);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // the text wraps in its half
        lists->addWidget(l, 1);
    }
    column->addLayout(lists);
    tblWords->setObjectName(QStringLiteral("tblWords"));
    tblWords->setAccessibleName(QStringLiteral("Runewords"));
    tblWords->setModel(m_proxy);
    tblWords->setItemDelegateForColumn(StashTableModel::RunesColumn, new RunesDelegate(tblWords));
    setUpListTable(tblWords);
    tblWords->setTextElideMode(Qt::ElideMiddle); // the whole text is in the cell's tooltip
    QHeaderView *header = tblWords->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->resizeSection(StashTableModel::NameColumn, 150);
    header->resizeSection(StashTableModel::RunesColumn, 170);
    header->resizeSection(StashTableModel::SocketsColumn, 60);
    header->resizeSection(StashTableModel::KindsColumn, 150);
    header->resizeSection(StashTableModel::LevelColumn, 45);
    header->resizeSection(StashTableModel::FavouriteColumn, 28);
    tblWords->setSortingEnabled(true);
    tblWords->sortByColumn(StashTableModel::StatusColumn, Qt::AscendingOrder);

    paneWord = new RunewordPane(m_session->bases(), splitWords);
    tabsWord = paneWord->tabsWord;
    lblPlan = paneWord->lblPlan;
    cboClass = paneWord->cboClass;
    tblBases = paneWord->tblBases;
    txtDetail = paneWord->txtDetail;
    // Under the plan: where the missing runes drop (shown once the window is given a lookup).
    paneDrops = new MissingRunePlaces(paneWord);
    paneWord->addBelowPlan(paneDrops);
    splitWords->addWidget(words);
    splitWords->addWidget(paneWord);
    // The bases table wants as much width as the runewords.
    splitWords->setStretchFactor(0, 1);
    splitWords->setStretchFactor(1, 1);
    splitWords->setChildrenCollapsible(false);
}

RuneStash::~RuneStash()
{
    // A change still waiting for its pause is written before the window goes.
    m_store->saveNowQuietly();
    if (m_columnsTimer->isActive())
        saveColumns();
    // The table goes after this part of the window: what it says then finds no window to tell.
    disconnect(tblWords->horizontalHeader(), nullptr, this, nullptr);
    disconnect(tblWords->selectionModel(), nullptr, this, nullptr);
    disconnect(m_session, nullptr, this, nullptr);
    disconnect(m_store, nullptr, this, nullptr);
    // The Base field losing the focus as the window goes takes its text; the tables and bases
    // it would filter are gone by then.
    disconnect(m_baseFilter, nullptr, this, nullptr);
}

// Going to another window or closing this one writes a waiting change at once.
void RuneStash::hideEvent(QHideEvent *event)
{
    if (savePending())
        saveNow();
    if (m_columnsTimer->isActive())
        saveColumns();
    // Going to another window or closing this one ends the following; a window the system
    // minimised follows on.
    if (!event->spontaneous())
        m_store->followSaves(false);
    SectionWindow::hideEvent(event);
}

// Opening the window again follows the remembered saves again, when they are to be read again.
void RuneStash::showEvent(QShowEvent *event)
{
    SectionWindow::showEvent(event);
    if (m_whole && m_loaded)
        m_store->followSaves(true);
}

void RuneStash::buildRunes(QWidget *parent)
{
    auto *grid = new QGridLayout(parent);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < runes::kRuneCount; ++i) {
        const int rune = i + 1;
        const QString caption = runes::caption(rune);
        auto *cell = new QVBoxLayout;
        cell->setSpacing(1);

        auto *picture = new RuneStone(parent);
        picture->setObjectName(QStringLiteral("RunePicture%1").arg(i));
        picture->setAccessibleName(caption);
        picture->setToolTip(QStringLiteral("%1: left click adds one, right click takes one away").arg(caption));
        picture->setFixedSize(28, 28);
        // The artwork's own size, as in the runeword finder: drawn once for both windows.
        showPicture(picture, QStringLiteral("runes/") + runes::name(rune), QSize(28, 28));
        RunePicture[size_t(i)] = picture;

        auto *name = new QLabel(caption, parent);
        name->setObjectName(QStringLiteral("RuneName%1").arg(i));
        name->setTextFormat(Qt::PlainText);
        name->setAlignment(Qt::AlignHCenter);
        RuneName[size_t(i)] = name;

        auto *count = new QSpinBox(parent);
        count->setObjectName(QStringLiteral("RuneCount%1").arg(i));
        count->setRange(0, kMaxRuneCount);
        count->setAccessibleName(caption + QStringLiteral(" count"));
        count->setToolTip(QStringLiteral("%1 count, 0 to 9,999").arg(caption));
        count->setAlignment(Qt::AlignRight);
        makeRoomForText(count);
        name->setBuddy(count);
        RuneCount[size_t(i)] = count;

        cell->addWidget(picture, 0, Qt::AlignHCenter);
        cell->addWidget(name);
        cell->addWidget(count);
        // Common runes in the first row, Semi Rare in the second, Very Rare in the third.
        grid->addLayout(cell, i / 11, i % 11);

        connect(count, &QSpinBox::valueChanged, this, [this, rune](int value) { countChanged(rune, value); });
        // The box refuses a digit past the limit without a sound: the window says why.
        if (auto *edit = count->findChild<QLineEdit *>())
            connect(edit, &QLineEdit::inputRejected, this, [this, rune] { countRejected(rune); });
        connect(picture, &Clickable::clicked, this, [this, rune] { setCount(rune, counts()[size_t(rune)] + 1); });
        connect(picture, &RuneStone::rightClicked, this, [this, rune] { setCount(rune, counts()[size_t(rune)] - 1); });
    }
}

void RuneStash::buildFilters(QWidget *parent)
{
    auto *rows = new QVBoxLayout(parent);
    auto *row = new QHBoxLayout;
    rows->addLayout(row);
    auto addLabelled = [&](const QString &text, QWidget *control) {
        auto *label = new QLabel(text, parent);
        label->setBuddy(control);
        // Room for the wider letters of a scaled screen.
        label->setMinimumWidth(label->sizeHint().width() * 6 / 5 + 2);
        row->addWidget(label);
        row->addWidget(control);
    };

    cboKind = new QComboBox(parent);
    cboKind->setObjectName(QStringLiteral("cboKind"));
    cboKind->setAccessibleName(QStringLiteral("Item kind"));
    cboKind->addItem(QStringLiteral("Any kind"), 0);
    for (int k = 1; k <= kItemKindCount; ++k)
        cboKind->addItem(itemKindText(k), k);
    addLabelled(QStringLiteral("Item &kind:"), cboKind);

    cboSockets = new QComboBox(parent);
    cboSockets->setObjectName(QStringLiteral("cboSockets"));
    cboSockets->setAccessibleName(QStringLiteral("Sockets"));
    cboSockets->addItem(QStringLiteral("Any"), 0);
    for (int s = 2; s <= 6; ++s)
        cboSockets->addItem(QString::number(s), s);
    addLabelled(QStringLiteral("S&ockets:"), cboSockets);

    spnLevel = new QSpinBox(parent);
    spnLevel->setObjectName(QStringLiteral("spnLevel"));
    spnLevel->setAccessibleName(QStringLiteral("Highest required level"));
    spnLevel->setRange(0, 99);
    spnLevel->setSpecialValueText(QStringLiteral("Any"));
    makeRoomForText(spnLevel);
    addLabelled(QStringLiteral("Highest &level:"), spnLevel);

    chkLadder = new QCheckBox(QStringLiteral("Show &ladder-only words"), parent);
    chkLadder->setObjectName(QStringLiteral("chkLadder"));
    chkLadder->setChecked(true);
    row->addWidget(chkLadder);

    chkFavourites = new QCheckBox(QStringLiteral("Only fa&vourites"), parent);
    chkFavourites->setObjectName(QStringLiteral("chkFavourites"));
    row->addWidget(chkFavourites);

    txtSearch = new QLineEdit(parent);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setAccessibleName(QStringLiteral("Search"));
    txtSearch->setPlaceholderText(QStringLiteral("words of the name or the stats"));
    txtSearch->setClearButtonEnabled(true);
    addLabelled(QStringLiteral("Sea&rch:"), txtSearch);
    row->setStretchFactor(txtSearch, 1);

    auto *baseRow = new QHBoxLayout;
    rows->addLayout(baseRow);
    buildBaseFilter(parent, baseRow);
    buildPlaceFilter(parent, baseRow);
    // What the filters show, beside the Base filter's short row rather than on a line of its own.
    lblSummary = new QLabel(parent);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setTextFormat(Qt::PlainText);
    lblSummary->setWordWrap(true);
    lblSummary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    baseRow->addSpacing(12);
    baseRow->addWidget(lblSummary, 1);

    connect(cboKind, &QComboBox::currentIndexChanged, this, &RuneStash::filtersChanged);
    connect(cboSockets, &QComboBox::currentIndexChanged, this, &RuneStash::filtersChanged);
    connect(spnLevel, &QSpinBox::valueChanged, this, &RuneStash::filtersChanged);
    connect(chkLadder, &QCheckBox::toggled, this, &RuneStash::filtersChanged);
    connect(chkFavourites, &QCheckBox::toggled, this, &RuneStash::filtersChanged);
    connect(txtSearch, &QLineEdit::textChanged, this, &RuneStash::filtersChanged);
}

// The Base filter, in a row of its own under the other filters.
void RuneStash::buildBaseFilter(QWidget *parent, QHBoxLayout *row)
{
    m_baseFilter = new BaseFilter(parent);
    txtBase = m_baseFilter->txtBase;
    cboBaseSockets = m_baseFilter->cboBaseSockets;
    for (QLabel *label : {m_baseFilter->lblBase, m_baseFilter->lblBaseSockets})
        label->setMinimumWidth(label->sizeHint().width() * 6 / 5 + 2); // as the other filters' labels
    row->addWidget(m_baseFilter->lblBase);
    row->addWidget(m_baseFilter->boxBase);
    row->addWidget(m_baseFilter->lblBaseSockets);
    row->addWidget(cboBaseSockets);
    txtBase->setMinimumWidth(txtBase->fontMetrics().horizontalAdvance(txtBase->placeholderText()) + 40);
    connect(m_baseFilter, &BaseFilter::changed, this, &RuneStash::filtersChanged);
}

// "Where you play", at the end of the Base filter's row.
void RuneStash::buildPlaceFilter(QWidget *parent, QHBoxLayout *row)
{
    m_placeFilter = new PlaceFilter(*m_placeChoice, parent);
    cboPlace = m_placeFilter->cboPlace;
    lblPlaceHidden = m_placeFilter->lblPlaceHidden;
    m_placeFilter->lblPlace->setMinimumWidth(m_placeFilter->lblPlace->sizeHint().width() * 6 / 5 + 2);
    row->addWidget(m_placeFilter->lblPlace);
    row->addWidget(cboPlace);
    row->addWidget(lblPlaceHidden);
    connect(m_placeFilter, &PlaceFilter::changed, this, &RuneStash::filtersChanged);
}

void RuneStash::loadBases()
{
    bases::BaseLoad read = bases::readBaseTable(datafiles::locate(bases::kBasesFileName));
    m_session->setBases(std::move(read.bases));
    m_baseFilter->setTables(m_session->bases(), m_session->wordNeeds());
    if (!read.complete())
        tell(read.message());
    paneWord->basesLoaded(m_session->bases().isEmpty() ? read.message() : QString());
}

void RuneStash::setKeyboardOrder()
{
    QList<QWidget *> order;
    for (QSpinBox *s : RuneCount)
        order.append(s);
    order << cmdClear << cmdTakeTicks << cmdImport << cmdDrops << backButton() << exitButton() << cboKind << cboSockets << spnLevel << chkLadder
          << chkFavourites << txtSearch << txtBase << cboBaseSockets << cboPlace << tblWords << tabsWord << tabsWord->tabBar() << lblPlan
          << paneDrops->lblPlaces << cboClass << tblBases << txtDetail;
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void RuneStash::load()
{
    m_whole = false;
    m_session->holdPlanning();
    TableLoad loaded = readRunewordTable(datafiles::locate(QStringLiteral("Runewords.csv")));
    m_session->setTable(std::move(loaded.records));
    m_placeFilter->setTable(m_session->table());
    if (!loaded.complete())
        tell(loaded.message());
    if (const QString problem = m_placeChoice->takeMessage(); !problem.isEmpty())
        tell(problem);
    loadBases();
    readStash();
    readSavesAgain();
    m_session->resumePlanning();
    m_store->readLooks();
    applyWindowLooks();
    fitColumns();
    filtersChanged();
    // The first runeword stands chosen, so that the detail pane shows something from the start.
    if (m_proxy->rowCount() > 0)
        tblWords->setCurrentIndex(m_proxy->index(0, 0));
    m_whole = true;
    m_loaded = true;
    m_store->followSaves(isVisible());
    const QStringList waiting = std::exchange(m_waitingMessages, {});
    for (const QString &text : waiting)
        tell(text);
}

// A message box holds the program, but a screen reader can still set a count behind it: while
// the window is being made, what is to be said waits until every word is planned and sorted.
void RuneStash::tell(const QString &text)
{
    if (m_whole)
        navigation().services().messenger.showMessage(this, text);
    else
        m_waitingMessages.append(text);
}

void RuneStash::readStash()
{
    const StashRead read = m_store->open();
    if (m_store->readOnly()) {
        lblStashNote->setText(QStringLiteral("This rune stash is open in another Tamberlow as well: the counts are "
                                             "those it had when this window opened, and what you change here is "
                                             "not saved."));
        lblStashNote->show();
    }
    if (read.outcome != StashRead::Outcome::Read)
        return;
    m_session->setFavouriteNames(read.favourites);
    m_session->setCounts(read.counts);
}

void RuneStash::setCount(int rune, int count)
{
    if (rune < 1 || rune > runes::kRuneCount)
        return;
    RuneCount[size_t(rune - 1)]->setValue(clampRuneCount(count));
}

// The boxes set one after another as the session's counts, without planning at each.
void RuneStash::showCounts()
{
    m_settingCounts = true;
    for (int n = 1; n <= runes::kRuneCount; ++n)
        RuneCount[size_t(n - 1)]->setValue(counts()[size_t(n)]);
    m_settingCounts = false;
}

void RuneStash::countChanged(int rune, int value)
{
    lblCountNote->hide(); // a count taken: the limit was not in the way
    if (QSpinBox *box = RuneCount[size_t(rune - 1)]; !box->accessibleDescription().isEmpty())
        box->setAccessibleDescription(QString());
    if (m_settingCounts)
        return;
    m_session->setCount(rune, value); // planned once the window is whole, while it is made
    if (m_whole)
        scheduleSave();
}

// Sets many counts and plans once at the end.
void RuneStash::ClearCounts()
{
    m_session->setCounts(RuneCounts{});
    scheduleSave();
}

void RuneStash::TakeFinderTicks()
{
    const std::optional<std::array<bool, 34>> ticks = m_finderTicks ? m_finderTicks() : std::nullopt;
    if (!ticks) {
        navigation().services().messenger.showMessage(
            this, QStringLiteral("The runeword finder is not open: tick the runes there first."));
        return;
    }
    RuneCounts ticked{};
    for (int n = 1; n <= runes::kRuneCount; ++n)
        ticked[size_t(n)] = (*ticks)[size_t(n)] ? 1 : 0;
    m_session->setCounts(ticked);
    scheduleSave();
}

void RuneStash::filtersChanged()
{
    WordFilter filter;
    filter.kind = cboKind->currentData().toInt();
    filter.sockets = cboSockets->currentData().toInt();
    filter.maxLevel = spnLevel->value();
    filter.showLadderOnly = chkLadder->isChecked();
    filter.onlyFavourites = chkFavourites->isChecked();
    filter.place = m_placeFilter->place();
    filter.lastNamedSeason = m_placeFilter->lastNamedSeason();
    chkLadder->setToolTip(m_placeFilter->ladderBoxTip());
    m_model->setPlace(filter.place, filter.lastNamedSeason);
    filter.setSearch(txtSearch->text());
    m_session->setFilter(filter, m_baseFilter->key(), [this](const std::vector<PlanWord> &words, std::vector<bool> &shown) {
        m_baseFilter->narrow(words, shown);
    });
    m_session->setBaseInHand(m_baseFilter->baseRow());
    paneWord->setBaseInHand(m_session->baseInHand());
    m_proxy->refilter();
    chooseShownWordAgain();
    // The chosen word in view again, also where it was far down a longer list: once the table
    // has laid out its new rows.
    QTimer::singleShot(0, tblWords, [this] {
        if (const QModelIndex current = tblWords->currentIndex(); current.isValid())
            tblWords->scrollTo(current);
    });
    refreshShown();
}

void RuneStash::refreshShown()
{
    updateSummaries();
    showDetail();
}

void RuneStash::updateSummaries()
{
    const StashSession::Summary sum = m_session->summary();
    QString summary = QStringLiteral("%1 of %2 runewords shown: %3 can be made now, %4 after upgrades.")
                          .arg(sum.shown)
                          .arg(words().size())
                          .arg(sum.canMake)
                          .arg(sum.afterUpgrades);
    if (const QString base = m_baseFilter->note(); !base.isEmpty())
        summary += u' ' + base;
    lblSummary->setText(summary);

    QStringList spare;
    for (int r : sum.tradeAway)
        spare.append(QStringLiteral("%1 (%2)").arg(runes::name(r)).arg(counts()[size_t(r)]));
    lblTradeAway->setText(QStringLiteral("Runes to trade away: ")
                          + (spare.isEmpty() ? QStringLiteral("none") : spare.join(QStringLiteral(", "))));

    // A shopping list: of each gem, what the plan that needs the most of it needs (the shown
    // plans are choices between words, each from the same runes, so the counts do not add up).
    QStringList gems;
    QStringList uses;
    for (const GemUse &g : sum.gems) {
        gems.append(QStringLiteral("%1 %2").arg(g.most).arg(gemName(g.gem)));
        uses.append(QStringLiteral("%1: needed by %2 of the shown plans, at most %3 by one")
                        .arg(gemName(g.gem))
                        .arg(g.words)
                        .arg(g.most));
    }
    lblGems->setText(QStringLiteral("Gems: ") + (gems.isEmpty() ? QStringLiteral("none") : gems.join(QStringLiteral(", "))));
    lblGems->setToolTip(uses.isEmpty() ? QStringLiteral("No shown plan needs a gem.")
                                       : QStringLiteral("Of each gem, the most that one of the shown plans needs.\n")
                                             + uses.join(u'\n'));
}

namespace {
// More lines of a runeword's text than the detail pane shows; real texts have a few dozen.
constexpr qsizetype kDetailTextLines = 2000;
} // namespace

void RuneStash::showDetail()
{
    const QModelIndex current = tblWords->currentIndex();
    const int row = current.isValid() ? m_proxy->mapToSource(current).row() : -1;
    if (row < 0 || row >= m_model->rowCount()) {
        paneDrops->showMissing({});
        // Say why the pane is empty rather than leave it blank.
        m_session->setChosenWord(-1);
        const int last = m_detailWord;
        if (last >= 0 && size_t(last) < words().size() && !m_session->shown()[size_t(last)])
            paneWord->showNone(QStringLiteral("%1 is not in the list: the filters above hide it.").arg(words()[size_t(last)].name));
        else if (m_proxy->rowCount() == 0)
            paneWord->showNone(QStringLiteral("No runeword passes the filters above."));
        else
            paneWord->showNone(QStringLiteral("Choose a runeword in the table to see its plan, the bases that "
                                              "can carry it and its text."));
        return;
    }
    const int word = m_model->wordAt(row);
    m_session->setChosenWord(word);
    m_detailWord = word;
    const PlanWord &w = words()[size_t(word)];
    const size_t record = size_t(w.tableIndex);
    const bases::WordNeeds none;
    paneDrops->showMissing(m_session->missingRunes(word));
    const std::vector<bases::WordNeeds> &needs = m_session->wordNeeds();
    paneWord->showWord(word, w.name, record < needs.size() ? needs[record] : none,
                       RunewordPane::planText(w, plans()[size_t(word)]), [&] {
        // The runeword's own text as a text box can take it: over-long lines broken, and a
        // text far longer than any real one cut, with a line that says so.
        const platform::DisplayText own = platform::displayLines(wordText(m_session->table(), w),
                                                                 platform::kMaxDisplayLineChars, kDetailTextLines);
        QString text = own.text;
        if (text.endsWith(u'\n'))
            text.chop(1);
        if (own.cut)
            text += QStringLiteral("\n[The rest of this runeword's text is too long to show here.]");
        const WordFilter &filter = m_session->filter();
        const QString ladder = filter.ladderStatus(w).lineFor(filter.place);
        text = w.name + QStringLiteral("\n\n") + (ladder.isEmpty() ? QString() : ladder + QStringLiteral("\n")) + text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        return text;
    });
}

// When the filters show the word the pane showed last again and no other is chosen, it is
// chosen again, so that the pane comes back with it.
void RuneStash::chooseShownWordAgain()
{
    const int last = m_detailWord;
    if (tblWords->currentIndex().isValid() || last < 0 || size_t(last) >= m_session->shown().size()
        || !m_session->shown()[size_t(last)])
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->wordAt(row) == last) {
            tblWords->setCurrentIndex(m_proxy->mapFromSource(m_model->index(row, 0)));
            return;
        }
    }
}

void RuneStash::scheduleSave()
{
    m_store->scheduleSave();
}

bool RuneStash::savePending() const
{
    return m_store && m_store->savePending();
}

void RuneStash::saveNow()
{
    m_store->saveNow();
}

bool RuneStash::stashReadOnly() const
{
    return m_store->readOnly();
}

// --- Import from saves --------------------------------------------------------------------

void RuneStash::menuCommand(MenuKey key)
{
    if (key == MenuKey::ImportSaves)
        ImportFromSaves();
}

void RuneStash::ImportFromSaves()
{
    for (SaveImportDialog *open : findChildren<SaveImportDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (open->isVisible()) { // one at a time
            open->raise();
            open->activateWindow();
            return;
        }
    }
    auto *dialog = new SaveImportDialog(counts(), m_store->remembered(), saves::gameSaveFolders(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { applyImport(dialog); });
    dialog->show();
}

// The counts go in as the other many-at-once changes do: set one after another, planned
// once, and saved after the pause.
void RuneStash::applyImport(SaveImportDialog *dialog)
{
    // Added to the counts as they are now, whatever they were when the dialog opened.
    m_session->setCounts(combineCounts(counts(), dialog->found(), dialog->mode()).counts);
    scheduleSave();
    RememberedImport remembered;
    remembered.again = dialog->readAgain();
    if (remembered.again)
        remembered.files = dialog->filesRead();
    m_store->remember(remembered);
}

// The saves the player asked to have read at every opening replace the counts: all of them,
// or, when one of the files cannot be read now, none, so that no count is shown as the
// saves' that is not.
void RuneStash::readSavesAgain()
{
    if (const std::optional<RuneCounts> read = m_store->readSavesAgain(counts()); read && *read != counts()) {
        // As the stash file's counts are set: the load step plans them once the window is whole.
        m_session->setCounts(*read);
        scheduleSave();
    }
}

// The saves followed while the window is open were read again (the note says from which file
// and when), or one of them could not be (the note says why).
void RuneStash::savesFollowed(const QString &note)
{
    lblSavesNote->setText(note);
    lblSavesNote->show();
}
// --- Favourites ---------------------------------------------------------------------------

void RuneStash::buildFavourites()
{
    // On the table's own menu (right click, the menu key, Shift+F10) and by Ctrl+D anywhere
    // in the window, as browsers keep a bookmark: Space and Enter keep their meaning in the
    // table and the boxes.
    actFavourite = new QAction(QStringLiteral("&Favourite"), tblWords);
    actFavourite->setObjectName(QStringLiteral("actFavourite"));
    actFavourite->setCheckable(true);
    actFavourite->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    actFavourite->setShortcutContext(Qt::WindowShortcut);
    actFavourite->setToolTip(QStringLiteral("Star the chosen runeword, or take its star away (Ctrl+D)"));
    tblWords->addAction(actFavourite);
    tblWords->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(actFavourite, &QAction::triggered, this, [this] { ToggleFavourite(); });
    // The check mark follows the chosen word.
    connect(tblWords->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        const QModelIndex source = m_proxy->mapToSource(current);
        actFavourite->setEnabled(source.isValid());
        actFavourite->setChecked(source.isValid() && words()[size_t(m_model->wordAt(source.row()))].favourite);
    });
    actFavourite->setEnabled(false);
    // A click on a star cell stars or unstars its word, as in a mail program. A second click
    // soon after the first comes as a double click, not a click: it counts as one too.
    const auto starClicked = [this](const QModelIndex &index) {
        if (index.column() != StashTableModel::FavouriteColumn)
            return;
        const QModelIndex source = m_proxy->mapToSource(index);
        if (source.isValid()) {
            const int word = m_model->wordAt(source.row());
            setFavourite(word, !words()[size_t(word)].favourite);
        }
    };
    connect(tblWords, &QAbstractItemView::clicked, this, starClicked);
    connect(tblWords, &QAbstractItemView::doubleClicked, this, starClicked);
}

void RuneStash::ToggleFavourite()
{
    const QModelIndex source = m_proxy->mapToSource(tblWords->currentIndex());
    if (!source.isValid())
        return;
    const int word = m_model->wordAt(source.row());
    setFavourite(word, !words()[size_t(word)].favourite);
}

// A star belongs to a name: words of the same name (a table may list one twice) share it.
void RuneStash::setFavourite(int word, bool favourite)
{
    if (word < 0 || size_t(word) >= words().size())
        return;
    if (m_session->setFavourite(word, favourite)) {
        m_proxy->refilter();
        refreshShown();
    }
    const QModelIndex current = m_proxy->mapToSource(tblWords->currentIndex());
    actFavourite->setChecked(current.isValid() && words()[size_t(m_model->wordAt(current.row()))].favourite);
    scheduleSave();
}

QStringList RuneStash::favouriteNames() const
{
    return m_session->favouriteNames();
}

// --- The count boxes' limit ---------------------------------------------------------------

void RuneStash::countRejected(int rune)
{
    const QSpinBox *box = RuneCount[size_t(rune - 1)];
    lblCountNote->setText(QStringLiteral("A rune count goes up to 9,999: the %1 count stays at %2.")
                              .arg(runes::caption(rune), QLocale(QLocale::English).toString(box->value())));
    lblCountNote->show();
    // Also for a screen reader, on the box itself.
    RuneCount[size_t(rune - 1)]->setAccessibleDescription(lblCountNote->text());
}

// --- Column widths ------------------------------------------------------------------------

QString RuneStash::columnsFilePath() const
{
    return m_store->looksPath();
}

// The columns as wide as what they show, the status taking the rest of the width; where the
// room is short, the item kinds (shortened in the middle, whole in the tooltip), then the
// names and last the runes (drawn rune by rune, never shortened) give up width to the status.
// A width the user set is kept between runs instead.
void RuneStash::fitColumns()
{
    QHeaderView *header = tblWords->horizontalHeader();
    header->setResizeContentsPrecision(400); // the rows in view and some hundreds more
    const QFontMetrics headerMetrics(header->font());
    const int indicator = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize) + 10;
    for (int column : {StashTableModel::SocketsColumn, StashTableModel::LevelColumn})
        header->resizeSection(column,
                              headerMetrics.horizontalAdvance(m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) + indicator);
    struct Fit { int column; int least; int most; };
    // In the order in which they give up width.
    const Fit fits[] = {{StashTableModel::KindsColumn, 100, 260},
                        {StashTableModel::NameColumn, 100, 220},
                        {StashTableModel::RunesColumn, 100, 240}};
    for (const Fit &f : fits) {
        tblWords->resizeColumnToContents(f.column);
        header->resizeSection(f.column, std::clamp(header->sectionSize(f.column) + 8, f.least, f.most));
    }
    makeRoomForHeadings(header); // the star's heading too, beside the sort indicator
    if (QLayout *layout = surface()->layout())
        layout->activate(); // the table's width as it will be shown
    applySplit();
    int used = 0;
    for (int c = 0; c < header->count() - 1; ++c)
        used += header->sectionSize(c);
    // The status wants room for a plan of a few steps.
    int shortBy = used + std::min(320, tblWords->viewport()->width() / 4) - tblWords->viewport()->width();
    for (const Fit &f : fits) {
        if (shortBy <= 0)
            break;
        const int give = std::min(shortBy, header->sectionSize(f.column) - f.least);
        if (give > 0) {
            header->resizeSection(f.column, header->sectionSize(f.column) - give);
            shortBy -= give;
        }
    }
    restoreColumns();
}

namespace {
constexpr auto kWindowGroup = "Window";
constexpr auto kColumnsGroup = "Columns";
// A size no screen has is passed over, as a column width outside 16 to 4,000 pixels is.
bool plausible(int pixels) { return pixels >= 16 && pixels <= 20000; }
} // namespace

// The window's size (fitted to the screen), its page; the split once the layout has its width.
void RuneStash::applyWindowLooks()
{
    const QMap<QString, int> window = m_store->looks().value(QLatin1String(kWindowGroup));
    const int width = window.value(QStringLiteral("Width"));
    const int height = window.value(QStringLiteral("Height"));
    if (plausible(width) && plausible(height))
        fitToScreen(QSize(width, height));
    const int page = window.value(QStringLiteral("Page"), -1);
    if (page >= 0 && page < tabsWord->count())
        tabsWord->setCurrentIndex(page);
}

void RuneStash::applySplit()
{
    const QMap<QString, int> window = m_store->looks().value(QLatin1String(kWindowGroup));
    const int words = window.value(QStringLiteral("WordsWidth"));
    const int pane = window.value(QStringLiteral("PaneWidth"));
    if (plausible(words) && plausible(pane)) {
        splitWords->setSizes({words, pane}); // in proportion, where the window is narrower now
        return;
    }
    // The runewords a little more than half: their status wants room beside five columns.
    const int width = splitWords->width();
    splitWords->setSizes({width * 52 / 100, width - width * 52 / 100});
}

void RuneStash::restoreColumns()
{
    QHeaderView *header = tblWords->horizontalHeader();
    const QMap<QString, int> widths = m_store->looks().value(QLatin1String(kColumnsGroup));
    for (int c = 0; c < StashTableModel::ColumnCount; ++c) {
        const QString key = StashTableModel::columnKey(c);
        if (key.isEmpty() || c == header->count() - 1 || !widths.contains(key)) // the last takes the rest
            continue;
        const int width = widths.value(key);
        if (width >= 16 && width <= 4000)
            header->resizeSection(c, width);
    }
}

// Something the user changed: `part` is written after the pause.
void RuneStash::looksChanged(LooksPart part)
{
    if (!m_whole || m_store->readOnly() || m_store->looksBlocked())
        return;
    m_looksChanged |= part;
    m_columnsTimer->start();
}

void RuneStash::saveColumns()
{
    m_columnsTimer->stop();
    if (m_store->looksPath().isEmpty() || m_store->readOnly() || m_store->looksBlocked() || m_looksChanged == 0)
        return;
    Looks &looks = m_store->looks();
    if (m_looksChanged & ColumnsPart) {
        QHeaderView *header = tblWords->horizontalHeader();
        QMap<QString, int> &widths = looks[QLatin1String(kColumnsGroup)];
        for (int c = 0; c < StashTableModel::ColumnCount; ++c)
            if (const QString key = StashTableModel::columnKey(c); !key.isEmpty() && c != header->count() - 1)
                widths[key] = header->sectionSize(c);
    }
    QMap<QString, int> &window = looks[QLatin1String(kWindowGroup)];
    if (m_looksChanged & SizePart) {
        const QSize size = isMaximized() || isFullScreen() ? normalGeometry().size() : this->size();
        window[QStringLiteral("Width")] = size.width();
        window[QStringLiteral("Height")] = size.height();
    }
    if (m_looksChanged & SplitPart) {
        const QList<int> sizes = splitWords->sizes();
        window[QStringLiteral("WordsWidth")] = sizes.value(0);
        window[QStringLiteral("PaneWidth")] = sizes.value(1);
    }
    if (m_looksChanged & PagePart)
        window[QStringLiteral("Page")] = tabsWord->currentIndex();
    if (window.isEmpty())
        looks.remove(QLatin1String(kWindowGroup));
    m_looksChanged = 0;
    m_store->writeLooks();
}

void RuneStash::resizeEvent(QResizeEvent *event)
{
    SectionWindow::resizeEvent(event);
    if (isVisible() && event->size() != m_openedSize)
        looksChanged(SizePart);
}
