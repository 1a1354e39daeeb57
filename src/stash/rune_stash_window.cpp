#include "stash/rune_stash_window.h"

#include "common/data_files.h"
#include "common/runes.h"
#include "shell/navigator.h"
#include "shell/picture_label.h"
#include "shell/platform/document_file.h"
#include "stash/runes_delegate.h"
#include "stash/stash_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace runewords;
using namespace stash;

namespace {

// An image button whose plate is widened (the plate picture stretched) so that a long
// caption keeps its letters' own width instead of being squeezed into the standard plate.
void widenForCaption(ImageButton *button)
{
    QLabel *caption = button->label();
    QFont font = caption->font();
    font.setStretch(QFont::Unstretched);
    const int needed = QFontMetrics(font).horizontalAdvance(caption->text()) + 16;
    if (needed <= button->width())
        return;
    caption->setFont(font);
    const QSize size(needed, button->height());
    button->resize(size);
    button->plate()->setGeometry(QRect(QPoint(0, 0), size));
    art::showPicture(button->plate(), QStringLiteral("plate"), size);
    caption->setGeometry(QRect(QPoint(0, caption->y()), QSize(needed, caption->height())));
}

} // namespace

// --- RuneStash ---------------------------------------------------------------------------

RuneStash::RuneStash(Navigator &navigator, TicksSource finderTicks)
    : SectionWindow(navigator, WindowId::RuneStash, QSize(14700, 10800), QStringLiteral("Rune Stash"),
                    Frame::Resizable),
      m_finderTicks(std::move(finderTicks))
{
    auto *top = new QVBoxLayout(surface());

    // Says, in the window, when another program has the stash open (shown only then).
    lblStashNote = new QLabel(surface());
    lblStashNote->setObjectName(QStringLiteral("lblStashNote"));
    lblStashNote->setTextFormat(Qt::PlainText);
    lblStashNote->setWordWrap(true);
    lblStashNote->hide();
    top->addWidget(lblStashNote);

    auto *runesRow = new QHBoxLayout;
    auto *runeBox = new QGroupBox(QStringLiteral("Your Runes"), surface());
    runeBox->setObjectName(QStringLiteral("RunesFrame"));
    buildRunes(runeBox);
    runesRow->addWidget(runeBox, 1);

    auto *buttons = new QVBoxLayout;
    cmdClear = new ImageButton(QStringLiteral("Clear"), QPoint(0, 0), surface());
    cmdTakeTicks = new ImageButton(QStringLiteral("Take the finder's ticks"), QPoint(0, 0), surface());
    // "Back To Main" and "Exit Program" as in the other windows, below the window's own two.
    addBackAndExitButtons(QPoint(0, 0), QPoint(0, 0), surface());
    for (ImageButton *b : {cmdClear, cmdTakeTicks, backButton(), exitButton()}) {
        widenForCaption(b);
        b->setFixedSize(b->size());
        buttons->addWidget(b);
        if (b == cmdTakeTicks)
            buttons->addSpacing(12);
    }
    buttons->addStretch(1);
    runesRow->addLayout(buttons);
    top->addLayout(runesRow);
    connect(cmdClear, &ImageButton::clicked, this, &RuneStash::ClearCounts);
    connect(cmdTakeTicks, &ImageButton::clicked, this, &RuneStash::TakeFinderTicks);

    auto *filterBox = new QGroupBox(QStringLiteral("Show"), surface());
    filterBox->setObjectName(QStringLiteral("FilterFrame"));
    buildFilters(filterBox);
    top->addWidget(filterBox);

    lblSummary = new QLabel(surface());
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setTextFormat(Qt::PlainText);
    top->addWidget(lblSummary);

    m_model = new StashTableModel(m_words, m_plans, m_counts, this);
    m_proxy = new StashProxyModel(*m_model, m_shown, this);
    m_proxy->setDynamicSortFilter(false); // the model keeps the order; the proxy filters
    m_proxy->setSourceModel(m_model);

    auto *splitter = new QSplitter(Qt::Horizontal, surface());
    splitter->setObjectName(QStringLiteral("splitter"));
    tblWords = new QTableView(splitter);
    tblWords->setObjectName(QStringLiteral("tblWords"));
    tblWords->setAccessibleName(QStringLiteral("Runewords"));
    tblWords->setModel(m_proxy);
    tblWords->setItemDelegateForColumn(StashTableModel::RunesColumn, new RunesDelegate(tblWords));
    tblWords->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblWords->setSelectionMode(QAbstractItemView::SingleSelection);
    tblWords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblWords->setWordWrap(false);
    tblWords->setAlternatingRowColors(true);
    tblWords->setTabKeyNavigation(false);
    tblWords->verticalHeader()->hide();
    tblWords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblWords->verticalHeader()->setDefaultSectionSize(tblWords->fontMetrics().height() + 6);
    QHeaderView *header = tblWords->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->resizeSection(StashTableModel::NameColumn, 150);
    header->resizeSection(StashTableModel::RunesColumn, 170);
    header->resizeSection(StashTableModel::SocketsColumn, 60);
    header->resizeSection(StashTableModel::KindsColumn, 150);
    header->resizeSection(StashTableModel::LevelColumn, 45);
    tblWords->setSortingEnabled(true);
    tblWords->sortByColumn(StashTableModel::StatusColumn, Qt::AscendingOrder);

    paneWord = new RunewordPane(m_bases, splitter);
    lblPlan = paneWord->lblPlan;
    cboClass = paneWord->cboClass;
    tblBases = paneWord->tblBases;
    txtDetail = paneWord->txtDetail;
    splitter->addWidget(tblWords);
    splitter->addWidget(paneWord);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    top->addWidget(splitter, 1);

    lblTradeAway = new QLabel(surface());
    lblTradeAway->setObjectName(QStringLiteral("lblTradeAway"));
    lblGems = new QLabel(surface());
    lblGems->setObjectName(QStringLiteral("lblGems"));
    for (QLabel *l : {lblTradeAway, lblGems}) {
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Room for two lines from the start, so that a longer list does not move the table
        // (and repaint the window) at every change.
        l->setMinimumHeight(2 * l->fontMetrics().lineSpacing() + 2);
        top->addWidget(l);
    }

    connect(tblWords->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &RuneStash::showDetail);
    // A row selected without moving the current one (a screen reader's "select"): the pane follows it.
    connect(tblWords->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = tblWords->selectionModel()->selectedRows();
        if (rows.size() == 1 && rows.front().row() != tblWords->currentIndex().row())
            tblWords->selectionModel()->setCurrentIndex(rows.front(), QItemSelectionModel::NoUpdate);
    });

    m_saveTimer = new QTimer(this);
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(kSaveDelayMs);
    connect(m_saveTimer, &QTimer::timeout, this, &RuneStash::saveNow);
    // The program ending (Exit, a logout, SIGTERM) writes a change still waiting.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &RuneStash::saveNowQuietly);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &RuneStash::saveNowQuietly);

    setKeyboardOrder();
    surface()->setMinimumSize(top->minimumSize());
    // A small screen gets a window that fits it (down to the layout's minimum).
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() - QSize(16, 48);
        resize(std::max(minimumSizeHint().width(), std::min(width(), room.width())),
               std::max(minimumSizeHint().height(), std::min(height(), room.height())));
    }
    updateSummaries();
}

RuneStash::~RuneStash()
{
    // A change still waiting for its pause is written before the window goes.
    saveNowQuietly();
}

void RuneStash::saveNowQuietly()
{
    if (savePending()) {
        m_saveFailReported = true; // no message box while the program or window goes
        saveNow();
    }
}

// Going to another window or closing this one writes a waiting change at once.
void RuneStash::hideEvent(QHideEvent *event)
{
    if (savePending())
        saveNow();
    SectionWindow::hideEvent(event);
}

void RuneStash::buildRunes(QWidget *parent)
{
    auto *grid = new QGridLayout(parent);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    for (int i = 0; i < runes::kRuneCount; ++i) {
        const int rune = i + 1;
        const QString caption = runes::caption(rune);
        auto *cell = new QVBoxLayout;
        cell->setSpacing(2);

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
        count->setAlignment(Qt::AlignRight);
        name->setBuddy(count);
        RuneCount[size_t(i)] = count;

        cell->addWidget(picture, 0, Qt::AlignHCenter);
        cell->addWidget(name);
        cell->addWidget(count);
        // Common runes in the first row, Semi Rare in the second, Very Rare in the third.
        grid->addLayout(cell, i / 11, i % 11);

        connect(count, &QSpinBox::valueChanged, this, [this, rune](int value) { countChanged(rune, value); });
        connect(picture, &Clickable::clicked, this, [this, rune] { setCount(rune, m_counts[size_t(rune)] + 1); });
        connect(picture, &RuneStone::rightClicked, this, [this, rune] { setCount(rune, m_counts[size_t(rune)] - 1); });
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
    addLabelled(QStringLiteral("Highest &level:"), spnLevel);

    chkLadder = new QCheckBox(QStringLiteral("Show &ladder-only words"), parent);
    chkLadder->setObjectName(QStringLiteral("chkLadder"));
    chkLadder->setChecked(true);
    row->addWidget(chkLadder);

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

    connect(cboKind, &QComboBox::currentIndexChanged, this, &RuneStash::filtersChanged);
    connect(cboSockets, &QComboBox::currentIndexChanged, this, &RuneStash::filtersChanged);
    connect(spnLevel, &QSpinBox::valueChanged, this, &RuneStash::filtersChanged);
    connect(chkLadder, &QCheckBox::toggled, this, &RuneStash::filtersChanged);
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
    row->addWidget(txtBase);
    row->addWidget(m_baseFilter->lblBaseSockets);
    row->addWidget(cboBaseSockets);
    row->addStretch(1);
    txtBase->setMinimumWidth(txtBase->fontMetrics().horizontalAdvance(txtBase->placeholderText()) + 40);
    connect(m_baseFilter, &BaseFilter::changed, this, &RuneStash::filtersChanged);
}

void RuneStash::loadBases()
{
    bases::BaseLoad read = bases::readBaseTable(datafiles::locate(bases::kBasesFileName));
    m_bases = std::move(read.bases);
    m_wordNeeds = bases::wordNeeds(m_table);
    m_baseFilter->setTables(m_bases, m_wordNeeds);
    if (!read.complete())
        tell(read.message());
    paneWord->basesLoaded(m_bases.isEmpty() ? read.message() : QString());
}

void RuneStash::setKeyboardOrder()
{
    QList<QWidget *> order;
    for (QSpinBox *s : RuneCount)
        order.append(s);
    order << cmdClear << cmdTakeTicks << backButton() << exitButton() << cboKind << cboSockets << spnLevel << chkLadder << txtSearch << txtBase
          << cboBaseSockets << tblWords << lblPlan << cboClass << tblBases << txtDetail;
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void RuneStash::load()
{
    m_whole = false;
    TableLoad loaded = readRunewordTable(datafiles::locate(QStringLiteral("Runewords.csv")));
    m_table = std::move(loaded.records);
    m_words = planWords(m_table);
    m_searchIndex = SearchIndex(m_words);
    m_shown.assign(m_words.size(), true);
    if (!loaded.complete())
        tell(loaded.message());
    loadBases();
    readStash();
    m_plans.clear();
    planAll(m_words, m_counts, m_plans);
    m_model->wordsReset();
    filtersChanged();
    // The first runeword stands chosen, so that the detail pane shows something from the start.
    if (m_proxy->rowCount() > 0)
        tblWords->setCurrentIndex(m_proxy->index(0, 0));
    m_whole = true;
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
    m_stashPath = stashFilePath(&m_stashShown);
    if (m_stashPath.isEmpty())
        return; // its folder cannot be made: the first save says so
    // One program at a time writes the stash; a second one shows it and writes nothing,
    // so that neither loses the other's changes. A lock left by a program that no longer
    // runs is taken over (Qt checks its process), however old or new it is.
    // The lock needs the folder, even before the first save makes it.
    QDir().mkpath(QFileInfo(m_stashPath).absolutePath());
    m_lock = std::make_unique<QLockFile>(m_stashPath + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError) {
        m_readOnly = true;
        lblStashNote->setText(QStringLiteral("This rune stash is open in another Tamberlow as well: the counts are "
                                             "those it had when this window opened, and what you change here is "
                                             "not saved."));
        lblStashNote->show();
    } else if (m_lock->isLocked()) {
        removeSaveLeftovers(m_stashPath);
    }
    const StashRead read = readStashFile(m_stashPath);
    if (read.outcome == StashRead::Outcome::Unreadable) {
        QString text = QStringLiteral("The rune stash in %1 could not be read: %2.")
                           .arg(QDir::toNativeSeparators(m_stashShown), read.problem);
        if (m_readOnly) {
            // The program that has it open decides what becomes of it.
            tell(text + QStringLiteral(" The stash starts empty."));
            return;
        }
        const QString aside = moveStashAside(m_stashPath);
        if (aside.isEmpty()) {
            m_saveBlocked = true;
            text += QStringLiteral(" It could not be moved aside either, so it is left as it is and the stash "
                                   "will not be saved during this run.");
        } else {
            text += QStringLiteral(" It was kept as %1; the stash starts empty.")
                        .arg(QDir::toNativeSeparators(QFileInfo(m_stashShown).dir().filePath(QFileInfo(aside).fileName())));
        }
        tell(text);
        return;
    }
    m_settingCounts = true;
    for (int n = 1; n <= runes::kRuneCount; ++n)
        RuneCount[size_t(n - 1)]->setValue(read.counts[size_t(n)]);
    m_settingCounts = false;
    for (int n = 1; n <= runes::kRuneCount; ++n)
        m_counts[size_t(n)] = read.counts[size_t(n)];
    m_saveTimer->stop(); // what was just read needs no saving
}

void RuneStash::setCount(int rune, int count)
{
    if (rune < 1 || rune > runes::kRuneCount)
        return;
    RuneCount[size_t(rune - 1)]->setValue(clampRuneCount(count));
}

void RuneStash::countChanged(int rune, int value)
{
    m_counts[size_t(rune)] = clampRuneCount(value);
    if (m_settingCounts || !m_whole) // the window plans the counts once it is whole
        return;
    replan();
    scheduleSave();
}

// Sets many counts and plans once at the end.
void RuneStash::ClearCounts()
{
    m_settingCounts = true;
    for (QSpinBox *s : RuneCount)
        s->setValue(0);
    m_settingCounts = false;
    replan();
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
    m_settingCounts = true;
    for (int n = 1; n <= runes::kRuneCount; ++n)
        RuneCount[size_t(n - 1)]->setValue((*ticks)[size_t(n)] ? 1 : 0);
    m_settingCounts = false;
    replan();
    scheduleSave();
}

void RuneStash::filtersChanged()
{
    WordFilter filter;
    filter.kind = cboKind->currentData().toInt();
    filter.sockets = cboSockets->currentData().toInt();
    filter.maxLevel = spnLevel->value();
    filter.showLadderOnly = chkLadder->isChecked();
    filter.setSearch(txtSearch->text());
    // Typing on in the search box only narrows what is shown: test just the words shown.
    const quint64 baseKey = m_baseFilter->key();
    const bool narrower = m_shown.size() == m_words.size() && filter.narrows(m_filter) && baseKey == m_baseKey;
    m_filter = filter;
    m_baseKey = baseKey;
    m_searchIndex.filter(m_words, m_filter, m_shown, narrower);
    m_baseFilter->narrow(m_words, m_shown);
    paneWord->setBaseInHand(m_baseFilter->baseRow());
    m_proxy->refilter();
    chooseShownWordAgain();
    refreshShown();
}

void RuneStash::replan()
{
    planAll(m_words, m_counts, m_plans);
    m_model->plansChanged();
    refreshShown();
}

void RuneStash::refreshShown()
{
    updateSummaries();
    showDetail();
}

void RuneStash::updateSummaries()
{
    int shown = 0;
    int now = 0;
    int after = 0;
    for (size_t i = 0; i < m_shown.size() && i < m_plans.size(); ++i) {
        if (!m_shown[i])
            continue;
        ++shown;
        now += m_plans[i].status == WordPlan::Status::CanMake;
        after += m_plans[i].status == WordPlan::Status::AfterUpgrades;
    }
    QString summary = QStringLiteral("%1 of %2 runewords shown: %3 can be made now, %4 after upgrades.")
                          .arg(shown)
                          .arg(m_words.size())
                          .arg(now)
                          .arg(after);
    if (const QString base = m_baseFilter->note(); !base.isEmpty())
        summary += u' ' + base;
    lblSummary->setText(summary);

    QStringList spare;
    for (int r : runesToTradeAway(m_plans, m_shown, m_counts))
        spare.append(QStringLiteral("%1 (%2)").arg(runes::name(r)).arg(m_counts[size_t(r)]));
    lblTradeAway->setText(QStringLiteral("Runes to trade away: ")
                          + (spare.isEmpty() ? QStringLiteral("none") : spare.join(QStringLiteral(", "))));

    QStringList gems;
    for (const GemUse &g : gemsForShownPlans(m_plans, m_shown)) {
        QString text = gemName(g.gem) + QStringLiteral(" for %1 %2").arg(g.words).arg(g.words == 1 ? "word" : "words");
        if (g.most > 1)
            text += QStringLiteral(", up to %1").arg(g.most);
        gems.append(text);
    }
    lblGems->setText(QStringLiteral("Gems the shown plans need: ")
                     + (gems.isEmpty() ? QStringLiteral("none") : gems.join(QStringLiteral("; "))));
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
        // Say why the pane is empty rather than leave it blank.
        if (m_detailWord >= 0 && size_t(m_detailWord) < m_words.size() && !m_shown[size_t(m_detailWord)])
            paneWord->showNone(QStringLiteral("%1 is not in the list: the filters above hide it.")
                                   .arg(m_words[size_t(m_detailWord)].name));
        else if (m_proxy->rowCount() == 0)
            paneWord->showNone(QStringLiteral("No runeword passes the filters above."));
        else
            paneWord->showNone(QStringLiteral("Choose a runeword in the table to see its plan, the bases that "
                                              "can carry it and its text."));
        return;
    }
    const int word = m_model->wordAt(row);
    m_detailWord = word;
    const PlanWord &w = m_words[size_t(word)];
    const size_t record = size_t(w.tableIndex);
    const bases::WordNeeds none;
    paneWord->showWord(word, w.name, record < m_wordNeeds.size() ? m_wordNeeds[record] : none,
                       RunewordPane::planText(w, m_plans[size_t(word)]), [&] {
        // The runeword's own text as a text box can take it: over-long lines broken, and a
        // text far longer than any real one cut, with a line that says so.
        const platform::DisplayText own = platform::displayLines(wordText(m_table, w),
                                                                 platform::kMaxDisplayLineChars, kDetailTextLines);
        QString text = own.text;
        if (text.endsWith(u'\n'))
            text.chop(1);
        if (own.cut)
            text += QStringLiteral("\n[The rest of this runeword's text is too long to show here.]");
        text = w.name + QStringLiteral("\n\n") + text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        return text;
    });
}

// When the filters show the word the pane showed last again and no other is chosen, it is
// chosen again, so that the pane comes back with it.
void RuneStash::chooseShownWordAgain()
{
    if (tblWords->currentIndex().isValid() || m_detailWord < 0 || size_t(m_detailWord) >= m_shown.size()
        || !m_shown[size_t(m_detailWord)])
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->wordAt(row) == m_detailWord) {
            tblWords->setCurrentIndex(m_proxy->mapFromSource(m_model->index(row, 0)));
            return;
        }
    }
}

void RuneStash::scheduleSave()
{
    if (!m_saveBlocked && !m_readOnly)
        m_saveTimer->start();
}

bool RuneStash::savePending() const
{
    return m_saveTimer && m_saveTimer->isActive();
}

void RuneStash::saveNow()
{
    m_saveTimer->stop();
    if (m_saveBlocked || m_readOnly)
        return;
    QString error = QStringLiteral("its folder could not be made");
    if (!m_stashPath.isEmpty() && writeStashFile(m_stashPath, m_counts, &error)) {
        m_saveFailReported = false; // a later failure is news again
        return;
    }
    // Said once; every later change tries again.
    if (m_saveFailReported)
        return;
    m_saveFailReported = true;
    navigation().services().messenger.showMessage(
        this, QStringLiteral("The rune stash could not be saved to %1: %2.")
                  .arg(QDir::toNativeSeparators(m_stashShown), error));
}
