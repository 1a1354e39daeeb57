/*
 * Shows one source's rune chances as a table. setSource copies the chances out of the engine
 * within a model reset and keeps neither the engine nor the player and party counts, so it has to
 * be called again when one of these changes. The rows then come from the copied array alone, and a
 * source of -1 means that there are none.
 */
#include "libs/models/source_runes_model.h"

#include "libs/common/runes.h"
#include "libs/models/drop_figures.h"
#include "libs/models/drops_table_model.h"

namespace dropsui {

SourceRunesModel::SourceRunesModel(QObject *parent) : QAbstractTableModel(parent) {}

void SourceRunesModel::setSource(const drops::DropEngine *engine, int source, int players, int party)
{
    beginResetModel();
    // The engine is tested first, so a null one is never asked for its sources; an index outside
    // its list counts as no source.
    const bool known = engine && source >= 0 && source < engine->sources().size();
    m_source = known ? source : -1;
    m_chances = known ? engine->runeChances(source, players, party) : std::array<double, 33>{};
    endResetModel();
}

int SourceRunesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_source < 0 ? 0 : runes::kRuneCount;
}

int SourceRunesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SourceRunesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || m_source < 0 || index.row() >= runes::kRuneCount)
        return {};
    // Runes are numbered from 1 and the array from 0: row 0 is rune 1, with its chance in
    // m_chances[0].
    const int rune = index.row() + 1;
    const double p = m_chances[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case RuneColumn: return runes::name(rune);
        case ChanceColumn: return oneInText(p);
        case PercentColumn: return percentText(p);
        default: return {};
        }
    case Qt::ToolTipRole:
        return index.column() == RuneColumn ? runes::caption(rune) : chanceToolTip(p);
    case Qt::TextAlignmentRole:
        return index.column() == RuneColumn ? QVariant() : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    // Sorting goes by the numbers, not by the texts shown, so the chance and percent columns give
    // the same order.
    case kSortRole: return index.column() == RuneColumn ? QVariant(rune) : QVariant(p);
    default: return {};
    }
}

QVariant SourceRunesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case RuneColumn: return QStringLiteral("Rune");
    case ChanceColumn: return QStringLiteral("Chance per kill");
    case PercentColumn: return QStringLiteral("Percent");
    default: return {};
    }
}

} // namespace dropsui
