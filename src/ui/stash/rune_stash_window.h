#pragma once
// The rune stash: the player enters how many of each rune they own, and the window lists
// every runeword with what those runes make of it: how many copies now, the Cube upgrades
// that would make it, or the runes still missing. The counts are kept between runs.
//
// Unlike the written windows it is an ordinary resizable window laid out by layouts, with
// its list of runewords in a table model behind a filtering proxy. The model keeps its rows in
// the order of the chosen column (one sort of numbers), so that a change of the counts on the
// largest table is shown within a frame.

#include "libs/bases/base_matching.h"
#include "libs/models/stash_proxy_model.h"
#include "libs/models/stash_table_model.h"
#include "libs/runewords/runeword_table.h"
#include "libs/stash/looks_file.h"
#include "libs/stash/planner.h"
#include "libs/stash/stash_session.h"
#include "libs/stash/stash_store.h"
#include "ui/shell/section_window.h"
#include "ui/stash/base_filter.h"
#include "ui/stash/missing_rune_places.h"
#include "ui/stash/place_filter.h"
#include "ui/stash/rune_stone.h"
#include "ui/stash/runeword_pane.h"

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
class QVBoxLayout;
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
    QLabel *lblSavesNote = nullptr; // when and from which file the followed saves were read last
    QLabel *lblCountNote = nullptr; // says the limit when a count box refuses a digit
    QAction *actFavourite = nullptr; // stars or unstars the chosen runeword (Ctrl+D, the table's menu)

    // What the stash works on, and where it is kept.
    stash::StashSession &session() const { return *m_session; }
    stash::StashStore &store() const { return *m_store; }

    const stash::RuneCounts &counts() const { return m_session->counts(); }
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
    bool stashReadOnly() const;

    StashTableModel *model() const { return m_model; }
    StashProxyModel *proxy() const { return m_proxy; }
    const std::vector<stash::PlanWord> &words() const { return m_session->words(); }
    const std::vector<stash::WordPlan> &plans() const { return m_session->plans(); }
    const bases::BaseTable &itemBases() const { return m_session->bases(); }

    // The pause between a change and its saving.
    static constexpr int kSaveDelayMs = stash::StashStore::kSaveDelayMs;
    // The size the window opens at where the screen has room for it.
    static constexpr int kOpenedWidth = 1360;
    static constexpr int kOpenedHeight = 900;

protected:
    void load() override;
    void menuCommand(MenuKey key) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildNotes(QVBoxLayout *top);
    void buildRunesRow(QVBoxLayout *top);
    void buildStore();
    void followSession();
    void followLooks();
    void buildRunes(QWidget *parent);
    void buildFilters(QWidget *parent);
    void buildTables();
    void fitToScreen(QSize wanted);
    void setKeyboardOrder();
    void countChanged(int rune, int value);
    void showCounts();
    void filtersChanged();
    void refreshShown();
    void updateSummaries();
    void showDetail();
    void buildBaseFilter(QWidget *parent, QHBoxLayout *row);
    void loadBases();
    void buildPlaceFilter(QWidget *parent, QHBoxLayout *row);
    void chooseShownWordAgain();
    void scheduleSave();
    void readStash();
    void tell(const QString &text);
    void applyImport(SaveImportDialog *dialog);
    void readSavesAgain();
    void savesFollowed(const QString &note);
    void buildFavourites();
    void countRejected(int rune);
    void fitColumns();
    void applyWindowLooks();
    void applySplit();
    void restoreColumns();
    void saveColumns();
    enum LooksPart { ColumnsPart = 1, SizePart = 2, SplitPart = 4, PagePart = 8 };
    void looksChanged(LooksPart part);

    TicksSource m_finderTicks;
    runewords::PlaceChoice *m_placeChoice = nullptr;
    stash::StashSession *m_session = nullptr;
    stash::StashStore *m_store = nullptr;
    BaseFilter *m_baseFilter = nullptr;
    PlaceFilter *m_placeFilter = nullptr;
    StashTableModel *m_model = nullptr;
    StashProxyModel *m_proxy = nullptr;
    bool m_settingCounts = false; // the boxes set from the session, not by the user
    bool m_whole = true;          // false while the load step makes the words, plans and rows
    bool m_loaded = false;        // the load step has run
    QStringList m_waitingMessages; // said once the window is whole
    QTimer *m_columnsTimer = nullptr;
    int m_looksChanged = 0;        // LooksPart bits changed by the user since the last write
    QSize m_openedSize;            // the size the window gave itself
    int m_detailWord = -1;         // the word the detail pane showed last
};
