#pragma once

#include "libs/stash/stash_session.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

// The runewords with their plans, one row per word in table order.
class StashTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FavouriteColumn, NameColumn, RunesColumn, SocketsColumn, KindsColumn, LevelColumn, StatusColumn, ColumnCount };

    // Shows the session's words, plans and counts, and follows its changes.
    explicit StashTableModel(const stash::StashSession &session, QObject *parent = nullptr);

    // The words were replaced: rows and the sort ranks are made anew.
    void wordsReset();

    // The plans changed: the rows are put in order again (the order of the column chosen
    // last, as for sort()).
    void plansChanged();

    // These words were starred or unstarred: their star cells change, and the rows are put in
    // order again when the order is that of the stars.
    void favouritesChanged(const std::vector<int> &words);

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

    // Where the player plays: the name's tooltip says the word's ladder status there.
    void setPlace(runewords::PlayPlace place, int lastNamedSeason);

    // A short key for a column, to keep its width by (empty for a column without one).
    static QString columnKey(int column);

    // "Sol Um [Um]": the word's runes, the ones not owned in brackets.
    QString runesText(int word) const;

private:
    const std::vector<stash::PlanWord> &m_words;
    const std::vector<stash::WordPlan> &m_plans;
    const stash::RuneCounts &m_counts;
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
    runewords::PlayPlace m_place;
    int m_lastNamedSeason = 0;
};
