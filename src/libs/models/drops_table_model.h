#pragma once
// "Where does this rune drop": one row per source and rune, with the source's kind, difficulty,
// area, monster level and treasure class and the chance per kill, written "1 in 62,401" and as a
// percent. Numbers sort as numbers through kSortRole; kSearchRole holds the source's and the
// area's names for the search.

#include "libs/models/drop_figures.h"

#include <QAbstractTableModel>

#include <vector>

namespace dropsui {

inline constexpr int kSortRole = Qt::UserRole;           // what a column sorts by
inline constexpr int kSearchRole = Qt::UserRole + 1;     // the names a search looks in, folded
inline constexpr int kDifficultyRole = Qt::UserRole + 2; // the source's difficulty, as an int
inline constexpr int kSourceRole = Qt::UserRole + 3;     // the source's index in the engine

// Folded as the search compares: case folded, typographic apostrophes made plain.
QString foldedForSearch(const QString &text);

class DropsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        SourceColumn, KindColumn, DifficultyColumn, AreaColumn, RuneColumn, LevelColumn, TreasureClassColumn,
        ChanceColumn, PercentColumn, ColumnCount
    };

    explicit DropsTableModel(QObject *parent = nullptr);

    // `engine` must outlive the rows (or the next setRows).
    void setRows(const drops::DropEngine *engine, std::vector<DropRow> rows);
    const std::vector<DropRow> &rows() const { return m_rows; }
    const DropRow &rowAt(int row) const { return m_rows[size_t(row)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const DropRow &row, int column) const;

    const drops::DropEngine *m_engine = nullptr;
    std::vector<DropRow> m_rows;
    std::vector<QString> m_search; // per source, made once per engine
};

// The chance in full for a tooltip: "0.0042397 per kill (1 in 235.9), at least one".
QString chanceToolTip(double chance);
// The folded "name area" of every source, for the search.
std::vector<QString> searchTexts(const drops::DropEngine &engine);

} // namespace dropsui
