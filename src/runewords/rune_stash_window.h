#pragma once
// The rune stash: the player enters how many of each rune they own, and the window lists
// every runeword with what those runes make of it: how many copies now, the Cube upgrades
// that would make it, or the runes still missing. The counts are kept between runs.
//
// Unlike the written windows it is an ordinary resizable window laid out by layouts, with
// its list of runewords in a table model behind a filtering proxy. The model keeps its rows in
// the order of the chosen column (one sort of numbers), so that a change of the counts on the
// largest table is shown within a frame.

#include "runewords/planner.h"
#include "runewords/runeword_table.h"
#include "shell/clickable.h"
#include "shell/section_window.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLockFile;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTableView;
class QTimer;

// A rune's picture: a left click adds one, a right click takes one away.
class RuneStone : public Clickable {
    Q_OBJECT
public:
    using Clickable::Clickable;

signals:
    void rightClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool m_rightPressed = false;
};

// The runewords with their plans, one row per word in table order.
class StashTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, RunesColumn, SocketsColumn, KindsColumn, LevelColumn, StatusColumn, ColumnCount };

    StashTableModel(const std::vector<runewords::PlanWord> &words, const std::vector<runewords::WordPlan> &plans,
                    const runewords::RuneCounts &counts, QObject *parent = nullptr);

    // The words were replaced: rows and the sort ranks are made anew.
    void wordsReset();

    // The plans changed: the rows are put in order again (the order of the column chosen
    // last, as for sort()).
    void plansChanged();

    // Orders the rows by a column: the model keeps its rows in that order, so that a change of
    // the counts re-orders 32,766 rows by one sort of plain numbers.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // The word a row shows.
    int wordAt(int row) const { return m_order[size_t(row)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "Sol Um [Um]": the word's runes, the ones not owned in brackets.
    QString runesText(int word) const;

private:
    const std::vector<runewords::PlanWord> &m_words;
    const std::vector<runewords::WordPlan> &m_plans;
    const runewords::RuneCounts &m_counts;
    void reorder();

    std::vector<int> m_nameRank;
    std::vector<int> m_runesRank;
    std::vector<int> m_kindsRank;
    std::vector<int> m_wordByName;             // name rank -> word
    std::vector<int> m_order;                  // row -> word
    std::vector<std::uint64_t> m_keys;         // sort keys, for the current column
    std::vector<std::uint64_t> m_scratch;
    std::vector<int> m_rowOf;                  // word -> row
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// Shows the rows the filters let through. Sorting by a column heading is handed to the model,
// which keeps its rows in order; the proxy keeps that order.
class StashProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    StashProxyModel(StashTableModel &model, const std::vector<bool> &shown, QObject *parent = nullptr);

    // Filter everything anew in one pass (after the filters changed).
    void refilter() { invalidate(); }

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    StashTableModel &m_model;
    const std::vector<bool> &m_shown;
};

class RuneStash : public SectionWindow {
    Q_OBJECT
public:
    // The runes ticked in the runeword finder (by rune number 1..33), or nothing when the
    // finder does not exist.
    using TicksSource = std::function<std::optional<std::array<bool, 34>>()>;

    explicit RuneStash(Navigator &navigator, TicksSource finderTicks = {});
    ~RuneStash() override;

    // The controls.
    std::array<RuneStone *, 33> RunePicture{};
    std::array<QLabel *, 33> RuneName{};
    std::array<QSpinBox *, 33> RuneCount{};
    ImageButton *cmdClear = nullptr;
    ImageButton *cmdTakeTicks = nullptr;
    QComboBox *cboKind = nullptr;
    QComboBox *cboSockets = nullptr;
    QSpinBox *spnLevel = nullptr;
    QCheckBox *chkLadder = nullptr;
    QLineEdit *txtSearch = nullptr;
    QTableView *tblWords = nullptr;
    QPlainTextEdit *txtDetail = nullptr;
    QLabel *lblSummary = nullptr;
    QLabel *lblTradeAway = nullptr;
    QLabel *lblGems = nullptr;
    QLabel *lblStashNote = nullptr; // shown when another program has the stash open

    const runewords::RuneCounts &counts() const { return m_counts; }
    void setCount(int rune, int count);
    void ClearCounts();
    void TakeFinderTicks();

    // Writes a pending change now instead of after the pause.
    void saveNow();
    bool savePending() const;
    // True when another program has the stash open: this window writes nothing.
    bool stashReadOnly() const { return m_readOnly; }

    StashTableModel *model() const { return m_model; }
    StashProxyModel *proxy() const { return m_proxy; }
    const std::vector<runewords::PlanWord> &words() const { return m_words; }
    const std::vector<runewords::WordPlan> &plans() const { return m_plans; }

    // The pause between a change and its saving.
    static constexpr int kSaveDelayMs = 400;

protected:
    void load() override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildRunes(QWidget *parent);
    void buildFilters(QWidget *parent);
    void setKeyboardOrder();
    void countChanged(int rune, int value);
    void filtersChanged();
    void replan();
    void refreshShown();
    void updateSummaries();
    void showDetail();
    void scheduleSave();
    void readStash();
    void tell(const QString &text);
    void saveNowQuietly();

    TicksSource m_finderTicks;
    runewords::RunewordTable m_table;
    std::vector<runewords::PlanWord> m_words;
    std::vector<runewords::WordPlan> m_plans;
    std::vector<bool> m_shown;
    runewords::SearchIndex m_searchIndex;
    runewords::RuneCounts m_counts{};
    runewords::WordFilter m_filter;
    StashTableModel *m_model = nullptr;
    StashProxyModel *m_proxy = nullptr;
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
};
