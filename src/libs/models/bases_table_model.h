#pragma once

#include "libs/bases/base_matching.h"

#include <QAbstractTableModel>

#include <vector>

// The bases that can carry one runeword, one row per base: by tier, within a tier by item type
// (as the type column names it, A to Z), within a type by item level, then by name. Each
// column also gives a sort key (SortRole): numbers for the numeric columns, the tier's rank for
// the tier, so that a proxy sorts Elite after Exceptional. The columns players compare come
// first, the item levels of the sockets after them.
class BasesTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        NameColumn,
        TierColumn,
        LevelColumn,
        StrengthColumn,
        DexterityColumn,
        StatsColumn,
        ClassColumn,
        SocketsColumn,
        LarzukColumn,
        EtherealColumn,
        TypeColumn,
        ColumnCount
    };
    static constexpr int SortRole = Qt::UserRole;
    // The character class that alone can use the base ("Paladin"); empty when every class can.
    static constexpr int ClassRole = Qt::UserRole + 1;

    explicit BasesTableModel(const bases::BaseTable &table, QObject *parent = nullptr);

    // The bases that can carry `word`, from the table (a new set of rows).
    void showWord(const bases::WordNeeds &word);
    // No rows.
    void clear();

    const bases::BaseTable &table() const { return m_table; }
    const std::vector<bases::BaseMatch> &matches() const { return m_matches; }
    const bases::ItemBase &baseAt(int row) const { return m_table.at(m_matches[size_t(row)].base); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "Defense 133-148, block 22%", "Damage 5-15 one-hand, 13-30 two-hand".
    static QString statsText(const bases::ItemBase &base);

private:
    const bases::BaseTable &m_table;
    std::vector<bases::BaseMatch> m_matches;
};
