#pragma once
// The rune stash: the player enters how many of each rune they own, and the window lists
// every runeword with what those runes make of it: how many copies now, the Cube upgrades
// that would make it, or the runes still missing. The counts are kept between runs.
//
// Unlike the written windows it is an ordinary resizable window laid out by layouts, with
// its list of runewords in a table model behind a filtering proxy. The model keeps its rows in
// the order of the chosen column (one sort of numbers), so that a change of the counts on the
// largest table is shown within a frame.

#include "bases/base_matching.h"
#include "runewords/runeword_table.h"
#include "shell/section_window.h"
#include "ui/stash/base_filter.h"
#include "libs/stash/looks_file.h"
#include "ui/stash/missing_rune_places.h"
#include "ui/stash/place_filter.h"
#include "libs/stash/planner.h"
#include "ui/stash/rune_stone.h"
#include "ui/stash/runeword_pane.h"
#include "libs/models/stash_proxy_model.h"
#include "libs/models/stash_table_model.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLockFile;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QTimer;
class SaveImportDialog;

class RuneStash : public SectionWindow {
    Q_OBJECT
public:
    // The runes ticked in the runeword finder (by rune number 1..33), or nothing when the
    // finder does not exist.
    using TicksSource = std::function<std::optional<std::array<bool, 34>>()>;

    // `place` is where the player plays, shared with the finder; without one the stash keeps
    // its own, read from the same file.
    explicit RuneStash(Navigator &navigator, TicksSource finderTicks = {}, runewords::PlaceChoice *place = nullptr);
    ~RuneStash() override;

    // The controls.
    std::array<RuneStone *, 33> RunePicture{};
    std::array<QLabel *, 33> RuneName{};
    std::array<QSpinBox *, 33> RuneCount{};
    ImageButton *cmdClear = nullptr;
    ImageButton *cmdTakeTicks = nullptr;
    ImageButton *cmdImport = nullptr;
    ImageButton *cmdDrops = nullptr;     // opens "Rune Drops"
    QComboBox *cboKind = nullptr;
    QComboBox *cboSockets = nullptr;
    QSpinBox *spnLevel = nullptr;
    QCheckBox *chkLadder = nullptr;
    QCheckBox *chkFavourites = nullptr; // "Only favourites"
    QLineEdit *txtSearch = nullptr;
    QLineEdit *txtBase = nullptr;        // the Base filter (m_baseFilter's)
    QComboBox *cboBaseSockets = nullptr;
    QSplitter *splitWords = nullptr;     // the table beside the detail pane
    QComboBox *cboPlace = nullptr;       // "Where you play" (m_placeFilter's)
    QLabel *lblPlaceHidden = nullptr;    // how many words the place hides
    QTableView *tblWords = nullptr;
    RunewordPane *paneWord = nullptr;    // the detail pane, with:
    QTabWidget *tabsWord = nullptr;      // its pages: plan, bases, text
    QLabel *lblPlan = nullptr;
    MissingRunePlaces *paneDrops = nullptr; // where the chosen word's missing runes drop
    QComboBox *cboClass = nullptr;
    QTableView *tblBases = nullptr;
    QPlainTextEdit *txtDetail = nullptr;
    QLabel *lblSummary = nullptr;
    QLabel *lblTradeAway = nullptr;
    QLabel *lblGems = nullptr;
    QLabel *lblStashNote = nullptr; // shown when another program has the stash open
    QLabel *lblCountNote = nullptr; // says the limit when a count box refuses a digit
    QAction *actFavourite = nullptr; // stars or unstars the chosen runeword (Ctrl+D, the table's menu)

    const stash::RuneCounts &counts() const { return m_counts; }
    void setCount(int rune, int count);
    void ClearCounts();
    void TakeFinderTicks();
    // "Import from saves...": opens the dialog beside the window.
    void ImportFromSaves();

    // Stars the chosen runeword, or takes its star away.
    void ToggleFavourite();
    // Stars or unstars a word (by its index in words()), and every word of the same name.
    void setFavourite(int word, bool favourite);
    // The starred names, sorted: also names the table does not have now.
    QStringList favouriteNames() const;

    // Where the column widths are kept.
    QString columnsFilePath() const;

    // Writes a pending change now instead of after the pause.
    void saveNow();
    bool savePending() const;
    // True when another program has the stash open: this window writes nothing.
    bool stashReadOnly() const { return m_readOnly; }

    StashTableModel *model() const { return m_model; }
    StashProxyModel *proxy() const { return m_proxy; }
    const std::vector<stash::PlanWord> &words() const { return m_words; }
    const std::vector<stash::WordPlan> &plans() const { return m_plans; }
    const bases::BaseTable &itemBases() const { return m_bases; }

    // The pause between a change and its saving.
    static constexpr int kSaveDelayMs = 400;
    // The size the window opens at where the screen has room for it.
    static constexpr int kOpenedWidth = 1360;
    static constexpr int kOpenedHeight = 900;

protected:
    void load() override;
    void menuCommand(MenuKey key) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildRunes(QWidget *parent);
    void buildFilters(QWidget *parent);
    void buildTables();
    void fitToScreen(QSize wanted);
    void setKeyboardOrder();
    void countChanged(int rune, int value);
    void filtersChanged();
    void replan();
    void refreshShown();
    void updateSummaries();
    void showDetail();
    void buildBaseFilter(QWidget *parent, QHBoxLayout *row);
    void loadBases();
    void buildPlaceFilter(QWidget *parent, QHBoxLayout *row);
    void chooseShownWordAgain();
    void scheduleSave();
    void readStash();
    bool clearLockLeftover(const QString &lockPath);
    void tell(const QString &text);
    void saveNowQuietly();
    void applyImport(SaveImportDialog *dialog);
    void readSavesAgain();
    void showImported(const stash::RuneCounts &counts);
    void buildFavourites();
    void markFavourites();
    void countRejected(int rune);
    void fitColumns();
    void readLooks();
    void applyWindowLooks();
    void applySplit();
    void restoreColumns();
    void saveColumns();
    enum LooksPart { ColumnsPart = 1, SizePart = 2, SplitPart = 4, PagePart = 8 };
    void looksChanged(LooksPart part);

    TicksSource m_finderTicks;
    runewords::RunewordTable m_table;
    std::vector<stash::PlanWord> m_words;
    std::vector<stash::WordPlan> m_plans;
    std::vector<bool> m_shown;
    stash::SearchIndex m_searchIndex;
    bases::BaseTable m_bases;
    std::vector<bases::WordNeeds> m_wordNeeds; // by record of m_table
    BaseFilter *m_baseFilter = nullptr;
    runewords::PlaceChoice *m_placeChoice = nullptr;
    PlaceFilter *m_placeFilter = nullptr;
    quint64 m_baseKey = 0;        // the Base filter's state when m_shown was made
    int m_detailWord = -1;        // the word the detail pane showed last
    stash::RuneCounts m_counts{};
    QSet<QString> m_favourites;   // starred names, kept in the stash file
    QHash<QString, std::vector<int>> m_wordsByName; // the words of each name: those a star is on
    stash::WordFilter m_filter;
    StashTableModel *m_model = nullptr;
    StashProxyModel *m_proxy = nullptr;
    // When the program whose lock was left behind (it did not end in order) took it: what
    // its cut-off saves left from then on is removed. Invalid when no lock was left.
    QDateTime m_cutOffSince;
    QTimer *m_saveTimer = nullptr;
    QString m_stashPath;
    QString m_stashShown;         // the path as the user reads it
    std::unique_ptr<QLockFile> m_lock;
    bool m_readOnly = false;      // another program has the stash open
    bool m_saveBlocked = false;   // the file found at start could not be moved aside
    bool m_saveFailReported = false;
    bool m_settingCounts = false; // counts set by the program, not the user, one after another
    bool m_whole = true;          // false while the load step makes the words, plans and rows
    QStringList m_waitingMessages; // said once the window is whole
    QTimer *m_columnsTimer = nullptr;
    bool m_columnsBlocked = false; // the widths file could not be read: left alone this run
    stash::Looks m_looks;          // what the widths file holds, with this run's changes
    int m_looksChanged = 0;        // LooksPart bits changed by the user since the last write
    bool m_looksFailReported = false;
    QSize m_openedSize;            // the size the window gave itself
};
