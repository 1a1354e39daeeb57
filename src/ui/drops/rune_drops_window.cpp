/*
 * Shows rune drop chances from two sides: the sources that drop the chosen runes, and the runes
 * that one chosen source drops. The session holds the tables, /players and party; a change to one
 * of these goes to the session, whose signal then brings the controls and both pages up to date.
 * The rune, the difficulty and the search live only in the controls and are read from there at a
 * refresh. The engine pointer is null while no tables could be read, so code that needs figures
 * tests it first. The CSV export follows the page in front.
 */
#include "ui/drops/rune_drops_window.h"

#include "libs/common/runes.h"
#include "libs/drops/drop_csv.h"
#include "libs/models/drop_figures.h"
#include "libs/models/drops_proxy_model.h"
#include "libs/models/drops_table_model.h"
#include "libs/models/source_list_model.h"
#include "libs/models/source_runes_model.h"
#include "ui/shell/navigator.h"
#include "ui/stash/list_table.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QSaveFile>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

using namespace dropsui;

namespace {

// Stored as item data in cboTables and looked up by value, not by row: the Folder entry exists
// only while a folder is in use, so ChooseFolder sits in row 2 or row 3.
enum TablesEntry { Resurrected, Classic, Folder, ChooseFolder };

QString runesText(const QList<int> &runes)
{
    QStringList names;
    for (int r : runes)
        names << runes::name(r);
    return names.join(QStringLiteral(", "));
}

} // namespace

// Builds the controls and connects them but reads no tables; load() does that. The search handler
// set up in buildChoices() uses the proxies that the two page builders create, so the search text
// must not change before both pages exist. The session is held by reference and must outlive the
// window, whose destructor still calls it.
RuneDrops::RuneDrops(Navigator &navigator, DropsSession &session, MissingSource stashMissing)
    : SectionWindow(navigator, WindowId::RuneDrops, QSize(15600, 10200), QStringLiteral("Rune Drops"), Frame::Resizable),
      m_session(session),
      m_stashMissing(std::move(stashMissing))
{
    auto *top = new QVBoxLayout(surface());
    top->addWidget(buildChoices());

    tabWays = new QTabWidget(surface());
    tabWays->setObjectName(QStringLiteral("tabWays"));
    tabWays->setAccessibleName(QStringLiteral("Where a rune drops, or what a source drops"));
    tabWays->addTab(buildRunePage(), QStringLiteral("&Where a rune drops"));
    tabWays->addTab(buildSourcePage(), QStringLiteral("What a s&ource drops"));
    top->addWidget(tabWays, 1);

    lblStatus = stash::noteLabel(QStringLiteral("lblStatus"), surface());
    lblDuriel = stash::noteLabel(QStringLiteral("lblDuriel"), surface());
    lblDuriel->hide();
    lblNote = stash::noteLabel(QStringLiteral("lblNote"), surface());
    lblNote->setText(QStringLiteral(
        "Each figure is the chance that one kill drops at least one of the rune, worked out exactly from the "
        "game's drop tables: the treasure classes' picks and NoDrop, NoDrop lowered by /players and by the "
        "party near the killer, at most six items a kill, and the upgrade of a treasure class by the monster's "
        "level. Terror zones and heralds are not in the tables' rules: their drops are left out. A quest kill "
        "(an act boss the first time in a game, with the quest open) is listed apart from his ordinary kills."));
    for (QLabel *l : {lblStatus, lblDuriel, lblNote})
        top->addWidget(l);

    top->addLayout(backAndExitRow());

    // The two choosers are replaceable functions. An empty path means cancelled, which is what
    // QFileDialog gives then, and the callers treat an unset function the same way.
    chooseFolder = [this] {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Tables from a folder"), QString(),
                                                 QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    };
    chooseExportFile = [this](const QString &suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Export as CSV"), suggested,
                                            QStringLiteral("CSV files (*.csv);;All files (*)"));
    };
    // Connected once the widgets exist, because these slots write straight into the boxes and
    // tables.
    connect(&m_session, &DropsSession::tablesChanged, this, &RuneDrops::fillTables);
    connect(&m_session, &DropsSession::playersChanged, this, &RuneDrops::playersChanged);
    connect(&m_session, &DropsSession::saveFailed, this, &RuneDrops::tell);
    setKeyboardOrder();
    surface()->setMinimumSize(top->minimumSize());
    // The wanted size is cut to the free area of the screen less 16 by 48: a free area of 1280 x
    // 720 leaves 1264 x 672. The minimum size is applied last and wins on a smaller screen.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() - QSize(16, 48);
        resize(std::max(minimumSizeHint().width(), std::min(width(), room.width())),
               std::max(minimumSizeHint().height(), std::min(height(), room.height())));
    }
}

RuneDrops::~RuneDrops()
{
    // The session delays its writing, so a choice made just before closing may still be waiting.
    m_session.saveNow();
}

// Lays the choices out in two rows, five labelled controls above and the search below, and
// connects them. The starting entries are set before the connections are made, so building the row
// triggers no refresh.
QWidget *RuneDrops::buildChoices()
{
    auto *box = new QWidget(surface());
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    // Puts a label and its control into the next two cells and moves the shared `column` on by
    // two; a new row therefore starts by setting it back to 0. The buddy makes the label's Alt
    // letter go to the control.
    auto addLabelled = [&](const QString &text, QWidget *control, const QString &name, int row = 0) {
        control->setObjectName(name);
        auto *label = new QLabel(text, box);
        label->setBuddy(control);
        // Room for the wider letters of a scaled screen.
        label->setMinimumWidth(label->sizeHint().width() * 5 / 4 + 4);
        // The spoken name is the label without its marks: "P&arty:" becomes "Party".
        control->setAccessibleName(label->text().remove(u'&').remove(u':'));
        grid->addWidget(label, row, column++);
        grid->addWidget(control, row, column++);
    };

    cboRune = new QComboBox(box);
    // A rune's entry carries its number from 1 up. The two stash entries must carry negative
    // values, because chosenRunes() and showEvent() tell them apart by the sign.
    for (int r = 1; r <= runes::kRuneCount; ++r)
        cboRune->addItem(runes::name(r), r);
    cboRune->addItem(QStringLiteral("The runes my chosen word is missing"), kWordMissing);
    cboRune->addItem(QStringLiteral("Every rune the stash misses"), kStashMissing);
    cboRune->setCurrentIndex(cboRune->findData(30)); // Ber, the one most asked about
    cboRune->setMaxVisibleItems(18);
    addLabelled(QStringLiteral("&Rune:"), cboRune, QStringLiteral("cboRune"));

    cboDifficulty = new QComboBox(box);
    cboDifficulty->addItem(QStringLiteral("Normal"), int(drops::Difficulty::Normal));
    cboDifficulty->addItem(QStringLiteral("Nightmare"), int(drops::Difficulty::Nightmare));
    cboDifficulty->addItem(QStringLiteral("Hell"), int(drops::Difficulty::Hell));
    // -1 stands for no limit: chosenDifficulties() answers it with the three difficulties, and
    // refresh() passes it to the source list's filter.
    cboDifficulty->addItem(QStringLiteral("Every difficulty"), -1);
    cboDifficulty->setCurrentIndex(2);
    addLabelled(QStringLiteral("&Difficulty:"), cboDifficulty, QStringLiteral("cboDifficulty"));

    spnPlayers = new QSpinBox(box);
    spnPlayers->setRange(1, drops::kMaxPlayers);
    spnPlayers->setPrefix(QStringLiteral("/players "));
    spnPlayers->setToolTip(QStringLiteral("The players in the game, or the /players setting of a game alone"));
    addLabelled(QStringLiteral("&Players:"), spnPlayers, QStringLiteral("spnPlayers"));

    spnParty = new QSpinBox(box);
    spnParty->setRange(1, drops::kMaxPlayers);
    spnParty->setToolTip(QStringLiteral("The players of the killer's party near him, the killer too"));
    addLabelled(QStringLiteral("P&arty:"), spnParty, QStringLiteral("spnParty"));

    cboTables = new QComboBox(box);
    cboTables->setToolTip(QStringLiteral("The game whose drop tables are read, or a mod's own tables"));
    addLabelled(QStringLiteral("&Tables:"), cboTables, QStringLiteral("cboTables"));

    column = 0;
    txtSearch = new QLineEdit(box);
    txtSearch->setPlaceholderText(QStringLiteral("words of the source's or the area's name"));
    txtSearch->setClearButtonEnabled(true);
    addLabelled(QStringLiteral("Sear&ch:"), txtSearch, QStringLiteral("txtSearch"), 1);
    // Adding the box again takes it out of the single cell addLabelled() gave it and spreads it
    // over columns 1 to 10. The five controls above fill columns 0 to 9, so column 10 is free to
    // take the spare width.
    grid->addWidget(txtSearch, 1, 1, 1, 10);
    grid->setColumnStretch(10, 1);

    // activated() comes only from the user's own choice. Code that sets one of these boxes with
    // setCurrentIndex() gets no signal and has to refresh by itself, as showRune() and
    // showSource() do.
    connect(cboRune, &QComboBox::activated, this, [this] { refreshDrops(); });
    connect(cboDifficulty, &QComboBox::activated, this, [this] { refresh(); });
    connect(cboTables, &QComboBox::activated, this, &RuneDrops::tablesActivated);
    // Setting a spin box from code also sends valueChanged. Without the m_filling test, filling
    // the first box would send its new value back to the session together with the other box's old
    // one.
    for (QSpinBox *box : {spnPlayers, spnParty})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (!m_filling)
                m_session.setPlayers(spnPlayers->value(), spnParty->value());
        });
    // Searching only filters rows already worked out, so no figures are computed again. The status
    // line still has to follow, since both its count and Duriel's note depend on the rows shown.
    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_dropsProxy->setSearch(text);
        m_sourcesProxy->setSearch(text);
        updateStatus();
    });
    return box;
}

// The view sees the rows through a proxy that filters and sorts, so row numbers from the view are
// not row numbers of the model.
QWidget *RuneDrops::buildRunePage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    m_drops = new DropsTableModel(this);
    m_dropsProxy = new DropsProxyModel(this);
    m_dropsProxy->setSourceModel(m_drops);
    tblDrops = new QTableView(page);
    tblDrops->setObjectName(QStringLiteral("tblDrops"));
    tblDrops->setAccessibleName(QStringLiteral("Where the rune drops"));
    tblDrops->setModel(m_dropsProxy);
    stash::setUpListTable(tblDrops);
    tblDrops->setTextElideMode(Qt::ElideMiddle); // whole in the cell's tooltip
    QHeaderView *header = tblDrops->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    const QFontMetrics metrics = tblDrops->fontMetrics();
    // The widths are measured from sample texts in the table's own font, so they grow with it; the
    // trailing underscores add some slack.
    const std::pair<int, const char *> widths[] = {
        {DropsTableModel::SourceColumn, "Council Member (minion of Ismail Vilehand)_"},
        {DropsTableModel::KindColumn, "superunique__"}, {DropsTableModel::DifficultyColumn, "Nightmare__"},
        {DropsTableModel::AreaColumn, "Durance of Hate Level 3 (Worldstone)__"}, {DropsTableModel::RuneColumn, "Rune__"},
        {DropsTableModel::LevelColumn, "Monster level__"},
        {DropsTableModel::TreasureClassColumn, "Act 5 (H) Champ C___"}, {DropsTableModel::ChanceColumn, "1 in 2,560,820___"}};
    for (const auto &[section, sample] : widths)
        header->resizeSection(section, metrics.horizontalAdvance(QLatin1String(sample)));
    tblDrops->setSortingEnabled(true);
    // The best chances come first until the user clicks another heading.
    tblDrops->sortByColumn(DropsTableModel::ChanceColumn, Qt::DescendingOrder);
    column->addWidget(tblDrops);
    // Enter or a double click on a row: what that source drops.
    connect(tblDrops, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        // The role carries the source's index in the engine's list, which holds good however the
        // table is sorted or filtered.
        showSource(index.data(kSourceRole).toInt());
    });
    return page;
}

// Puts the list of sources on the left and the runes of the current one on the right. The left
// list goes through m_sourcesProxy, so search and difficulty narrow it.
QWidget *RuneDrops::buildSourcePage()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    auto *split = new QSplitter(Qt::Horizontal, page);
    split->setObjectName(QStringLiteral("splitSource"));
    m_sources = new SourceListModel(this);
    m_sourcesProxy = new DropsProxyModel(this);
    m_sourcesProxy->setSourceModel(m_sources);
    // A list view has no heading to click, so its order is set here.
    m_sourcesProxy->sort(0);
    lstSources = new QListView(split);
    lstSources->setObjectName(QStringLiteral("lstSources"));
    lstSources->setAccessibleName(QStringLiteral("Sources"));
    lstSources->setModel(m_sourcesProxy);
    lstSources->setUniformItemSizes(true); // thousands of rows
    lstSources->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *right = new QWidget(split);
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    lblSource = stash::noteLabel(QStringLiteral("lblSource"), right);
    column->addWidget(lblSource);
    m_sourceRunes = new SourceRunesModel(this);
    // This proxy belongs to the rune table alone: the search and the difficulty are not passed on
    // to it.
    auto *runesProxy = new DropsProxyModel(this);
    runesProxy->setSourceModel(m_sourceRunes);
    tblSourceRunes = new QTableView(right);
    tblSourceRunes->setObjectName(QStringLiteral("tblSourceRunes"));
    tblSourceRunes->setAccessibleName(QStringLiteral("What the source drops"));
    tblSourceRunes->setModel(runesProxy);
    stash::setUpListTable(tblSourceRunes);
    tblSourceRunes->horizontalHeader()->setStretchLastSection(true);
    tblSourceRunes->horizontalHeader()->resizeSection(SourceRunesModel::ChanceColumn,
                                                      tblSourceRunes->fontMetrics().horizontalAdvance(QStringLiteral("1 in 2,560,820,000__")));
    tblSourceRunes->setSortingEnabled(true);
    tblSourceRunes->sortByColumn(SourceRunesModel::RuneColumn, Qt::AscendingOrder);
    column->addWidget(tblSourceRunes, 1);
    split->addWidget(lstSources);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    row->addWidget(split);
    // setModel() gives the view a new selection model, so this must come after it, and another
    // setModel() on the list would lose the connection.
    connect(lstSources->selectionModel(), &QItemSelectionModel::currentChanged, this, &RuneDrops::sourceChosen);
    return page;
}

void RuneDrops::setKeyboardOrder()
{
    // setTabOrder() links existing widgets in pairs, so this runs after the pages and the row of
    // buttons are built. A new control has to be added here at its place in the chain.
    const QList<QWidget *> order = {cboRune, cboDifficulty, spnPlayers, spnParty, cboTables, txtSearch, tabWays,
                                    tblDrops, lstSources, tblSourceRunes, backButton(), exitButton()};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void RuneDrops::load()
{
    // The session reads the tables when engine() is first called, so a problem can be collected
    // only after that. The window is filled before the message is shown, so the tables in use are
    // already visible behind it.
    m_engine = m_session.engine();
    fillTables();
    if (const QString problem = m_session.takeProblem(); !problem.isEmpty())
        tell(problem);
}

void RuneDrops::tell(const QString &text)
{
    navigation().services().messenger.showMessage(this, text);
}

// The tables in use, their sources and the players, as the session has them.
void RuneDrops::fillTables()
{
    // Keeps the spin boxes' handler quiet while the values below are set one after the other;
    // cleared before refresh(), when they agree with the session again.
    m_filling = true;
    m_engine = m_session.engine();
    cboTables->clear();
    cboTables->addItem(QStringLiteral("Resurrected 3.2"), Resurrected);
    cboTables->addItem(QStringLiteral("Classic 1.14d"), Classic);
    if (m_session.state().game == Game::Folder) {
        const QString folder = QDir::toNativeSeparators(m_session.state().folder);
        cboTables->addItem(QStringLiteral("Folder: ") + folder, Folder);
        // Row 2 is the folder entry just added, after the two shipped sets.
        cboTables->setItemData(2, folder, Qt::ToolTipRole);
    }
    cboTables->addItem(QStringLiteral("Tables from a folder..."), ChooseFolder);
    const Game game = m_session.state().game;
    cboTables->setCurrentIndex(cboTables->findData(game == Game::Resurrected32 ? Resurrected
                                                   : game == Game::Classic114d ? Classic
                                                                               : Folder));
    spnPlayers->setValue(m_session.players());
    // The maximum goes before the value: going from 1 player to 8 with a party of 5, a value set
    // first would be cut to 1.
    spnParty->setMaximum(m_session.players());
    spnParty->setValue(m_session.party());
    m_filling = false;
    // The list must have the new engine before refresh() runs, because refreshSource() takes a
    // source index from the list and looks it up in m_engine.
    m_sources->setEngine(m_engine);
    refresh();
}

// Handles a pick in the tables box. The box has already moved to the picked entry, so every way
// out except the early return refills it from the session, which knows what is really in use.
void RuneDrops::tablesActivated(int index)
{
    const int entry = cboTables->itemData(index).toInt();
    QString folder;
    Game game = entry == Classic ? Game::Classic114d : Game::Resurrected32;
    if (entry == Folder)
        return; // the folder in use
    if (entry == ChooseFolder) {
        folder = chooseFolder ? chooseFolder() : QString();
        game = Game::Folder;
    }
    QString error;
    // The empty folder is tested first, so a cancelled chooser does not reach chooseGame().
    if ((game == Game::Folder && folder.isEmpty()) || m_session.chooseGame(game, folder, &error))
        return fillTables(); // chosen (fillTables came with the change), or the chooser cancelled: as it was
    // A failed choice leaves the session as it was, so this puts the box back to the old entry,
    // and tablesName() below names the tables still in use.
    fillTables();
    tell(QStringLiteral("The drop tables in %1 could not be read: %2 The tables of %3 stay in use.")
             .arg(QDir::toNativeSeparators(tablesFolder(game, folder)), error, m_session.tablesName()));
}

// Brings the session's values back into the boxes, since it may have lowered the party to the
// number of players. m_filling stops the circle of box, session and box. The tables are the same,
// so the source list is left alone.
void RuneDrops::playersChanged()
{
    m_filling = true;
    spnParty->setMaximum(m_session.players());
    spnPlayers->setValue(m_session.players());
    spnParty->setValue(m_session.party());
    m_filling = false;
    refresh();
}

void RuneDrops::refresh()
{
    const int difficulty = cboDifficulty->currentData().toInt();
    // The filter is set before refreshSource() runs, because it can take the current source out of
    // the list and so change what there is to show.
    m_sourcesProxy->setDifficulty(difficulty);
    refreshDrops();
    refreshSource();
}

QList<drops::Difficulty> RuneDrops::chosenDifficulties() const
{
    const int chosen = cboDifficulty->currentData().toInt();
    if (chosen >= 0)
        return {drops::Difficulty(chosen)};
    return {drops::Difficulty::Normal, drops::Difficulty::Nightmare, drops::Difficulty::Hell};
}

// The runes chosen; `what` says which they are, or why there are none.
QList<int> RuneDrops::chosenRunes(QString *what) const
{
    // A positive value is a single rune and needs no stash; the stash is asked only for the two
    // negative entries, and afresh at each call, so the answer follows what was entered there
    // since.
    const int chosen = cboRune->currentData().toInt();
    if (chosen > 0) {
        *what = runes::name(chosen);
        return {chosen};
    }
    const StashMissing missing = m_stashMissing ? m_stashMissing() : StashMissing{};
    if (!missing.stashOpen) {
        *what = QStringLiteral("The Rune Stash is not open: open it (Menu > Rune Section > Rune Stash) and enter your runes.");
        return {};
    }
    // When the list comes back empty, `what` is a whole sentence to show by itself; otherwise
    // updateStatus() continues it with the counts.
    if (chosen == kWordMissing) {
        if (missing.word.isEmpty())
            *what = QStringLiteral("No runeword is chosen in the Rune Stash.");
        else if (missing.wordMissing.isEmpty())
            *what = QStringLiteral("%1 is missing no rune.").arg(missing.word);
        else
            *what = QStringLiteral("The runes %1 is missing: %2").arg(missing.word, runesText(missing.wordMissing));
        return missing.wordMissing;
    }
    *what = missing.allMissing.isEmpty() ? QStringLiteral("No runeword the stash lists is missing a rune.")
                                         : QStringLiteral("Every rune the stash misses: ") + runesText(missing.allMissing);
    return missing.allMissing;
}

// Works out the rows again for the chosen runes, difficulties, players and party. The runes and
// their description are kept in members, so that the status line and the export speak of the same
// runes as the table.
void RuneDrops::refreshDrops()
{
    m_shownRunes = chosenRunes(&m_runesWhat);
    if (m_engine)
        m_drops->setRows(m_engine, dropRows(*m_engine, m_shownRunes, chosenDifficulties(), m_session.players(),
                                            m_session.party()));
    else
        m_drops->setRows(nullptr, {});
    updateStatus();
}

// What the table shows, and Duriel's reading while he is among the rows shown.
void RuneDrops::updateStatus()
{
    if (!m_engine) {
        lblStatus->setText(QStringLiteral("No drop tables could be read."));
        lblDuriel->hide();
        return;
    }
    // Rows left after the filters; the model's own rows() gives the total before them, so the
    // status can read "12 of 340".
    const int shown = m_dropsProxy->rowCount();
    const QLocale english(QLocale::English);
    QString status = m_runesWhat;
    // The name of the tables is filled in last: it may be a folder's name, and a "%4" within it
    // would otherwise be taken for a place still to be filled.
    if (!m_shownRunes.isEmpty())
        status += QStringLiteral(": %1 of %2 sources and areas shown, at /players %3, party %4, %5 tables.")
                      .arg(english.toString(shown), english.toString(qlonglong(m_drops->rows().size())))
                      .arg(m_session.players())
                      .arg(m_session.party())
                      .arg(m_session.tablesName());
    lblStatus->setText(status);
    // One shown row with nested picks is enough, so the loop stops at the first. The note is also
    // hidden when the engine has no text for it.
    bool nested = false;
    for (int r = 0; r < shown && !nested; ++r)
        nested = m_engine->hasNestedPicks(m_dropsProxy->index(r, 0).data(kSourceRole).toInt());
    lblDuriel->setText(m_engine->duriellReadingNote());
    lblDuriel->setVisible(nested && !lblDuriel->text().isEmpty());
}

void RuneDrops::sourceChosen()
{
    refreshSource();
}

void RuneDrops::refreshSource()
{
    const QModelIndex current = lstSources->currentIndex();
    // -1 stands for no current source, and the model is told so as well, so it does not keep the
    // source set before.
    const int source = current.isValid() ? current.data(kSourceRole).toInt() : -1;
    m_sourceRunes->setSource(m_engine, source, m_session.players(), m_session.party());
    if (!m_engine || source < 0) {
        lblSource->setText(QStringLiteral("Choose a source in the list to see the chance of each rune per kill."));
        return;
    }
    const drops::DropSource &s = m_engine->sources()[source];
    QString text = QStringLiteral("%1: %2 in %3, monster level %4, treasure class %5; at /players %6, party %7.")
                       .arg(sourceLabel(*m_engine, source), drops::kindText(s.kind), s.areaName)
                       .arg(s.monsterLevel)
                       .arg(s.treasureClass)
                       .arg(m_session.players())
                       .arg(m_session.party());
    if (m_engine->hasNestedPicks(source))
        text += u'\n' + m_engine->duriellReadingNote();
    lblSource->setText(text);
}

void RuneDrops::showRune(int rune)
{
    // findData() gives -1 for a rune the box does not list, and the window then stays as it is.
    const int entry = cboRune->findData(rune);
    if (entry < 0)
        return;
    cboRune->setCurrentIndex(entry);
    tabWays->setCurrentIndex(0);
    refreshDrops();
}

void RuneDrops::showSource(int source)
{
    // The index may come from a caller outside the table, so it is checked against the tables now
    // in use.
    if (!m_engine || source < 0 || source >= m_engine->sources().size())
        return;
    // Shown even when the search or the difficulty would hide it.
    txtSearch->clear();
    // The box is set to the source's own difficulty, even when it stood at every difficulty.
    const int difficulty = int(m_engine->sources()[source].difficulty);
    cboDifficulty->setCurrentIndex(cboDifficulty->findData(difficulty));
    // The filters must be up to date before the mapping below, because a row the proxy hides maps
    // to an invalid index. Making the mapped row current then fills the right side through
    // sourceChosen().
    refresh();
    const QModelIndex index = m_sourcesProxy->mapFromSource(m_sources->index(source));
    lstSources->setCurrentIndex(index);
    lstSources->scrollTo(index, QAbstractItemView::PositionAtCenter);
    tabWays->setCurrentIndex(1);
}

// Only the two stash entries can have become out of date, and their values are negative; a single
// rune's rows do not depend on the stash.
void RuneDrops::showEvent(QShowEvent *event)
{
    // The stash's runes may have changed while this window was hidden.
    if (cboRune->currentData().toInt() < 0)
        refreshDrops();
    SectionWindow::showEvent(event);
}

// --- Export -------------------------------------------------------------------------------

void RuneDrops::menuCommand(MenuKey key)
{
    if (key == MenuKey::ExportCsv)
        ExportAsCsv();
}

void RuneDrops::ExportAsCsv()
{
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("rune-drops.csv"));
    const QString path = chooseExportFile ? chooseExportFile(suggested) : QString();
    if (path.isEmpty())
        return;
    QString error;
    if (!exportCsv(path, &error))
        tell(QStringLiteral("The drops could not be exported to %1: %2.").arg(QDir::toNativeSeparators(path), error));
}

// Writes the page in front to a CSV file: for the source page every rune of the current source,
// otherwise the runes and difficulties of the drops table, narrowed by the search. On failure it
// returns false and sets `error` when one is given.
bool RuneDrops::exportCsv(const QString &path, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!m_engine)
        return fail(QStringLiteral("no drop tables could be read"));
    drops::CsvRequest request;
    request.players = m_session.players();
    request.party = m_session.party();
    if (tabWays->currentIndex() == 1) {
        const QModelIndex current = lstSources->currentIndex();
        if (!current.isValid())
            return fail(QStringLiteral("no source is chosen"));
        const int source = current.data(kSourceRole).toInt();
        for (int r = 1; r <= runes::kRuneCount; ++r)
            request.runes << r;
        // The difficulty comes from the source, not from the box, so the request matches the
        // source also when the box stands at every difficulty.
        request.difficulties = {m_engine->sources()[source].difficulty};
        request.sourceIndexes = {source};
    } else {
        request.runes = m_shownRunes;
        request.difficulties = chosenDifficulties();
        // A search of spaces alone counts as no search, and the list of sources is then left
        // unset.
        if (!txtSearch->text().trimmed().isEmpty()) {
            // The sources the search shows, in the tables' order, each once.
            QList<int> sources;
            for (int r = 0; r < m_dropsProxy->rowCount(); ++r)
                sources << m_dropsProxy->index(r, 0).data(kSourceRole).toInt();
            // A source can fill several rows, one for each of several runes, say. unique() drops
            // only neighbours that are equal, hence the sort: 7, 3, 7 becomes 3, 7.
            std::sort(sources.begin(), sources.end());
            sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
            // An empty list would look the same as a request without a search, so it is refused
            // here.
            if (sources.isEmpty())
                return fail(QStringLiteral("the search shows no source"));
            request.sourceIndexes = sources;
        }
    }
    // Happens when a stash entry is chosen and the stash is closed or misses nothing.
    if (request.runes.isEmpty())
        return fail(QStringLiteral("no rune is chosen"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // Each step checked; a file not committed leaves whatever was there before.
    if (!drops::writeDropsCsv(file, *m_engine, request) || !file.flush())
        return fail(file.errorString());
    // Only commit() puts the finished file in place of the old one, and it can still fail after
    // good writes, so its result counts too.
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
