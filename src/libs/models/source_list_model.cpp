/*
 * Lists the engine's sources one per row, the row number being the source's index in the engine.
 * setEngine prepares a label and a search text for the sources inside one model reset; data
 * answers from these and takes the remaining facts from the engine through the kept pointer.
 */
#include "libs/models/source_list_model.h"

#include "libs/models/drop_figures.h"
#include "libs/models/drops_table_model.h"

namespace dropsui {

SourceListModel::SourceListModel(QObject *parent) : QAbstractListModel(parent) {}

void SourceListModel::setEngine(const drops::DropEngine *engine)
{
    beginResetModel();
    m_engine = engine;
    m_labels.clear();
    m_search.clear();
    if (engine) {
        for (int s = 0; s < engine->sources().size(); ++s)
            m_labels.push_back(sourceLabel(*engine, s));
        // data looks these up by row, so searchTexts has to give one text per source, in the
        // engine's order.
        m_search = searchTexts(*engine);
    }
    endResetModel();
}

int SourceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_labels.size());
}

QVariant SourceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_engine || index.row() >= int(m_labels.size()))
        return {};
    const drops::DropSource &s = m_engine->sources()[index.row()];
    switch (role) {
    case Qt::DisplayRole: return m_labels[size_t(index.row())];
    case Qt::ToolTipRole:
        return QStringLiteral("%1\n%2 in %3, monster level %4, treasure class %5")
            .arg(m_labels[size_t(index.row())], drops::kindText(s.kind), s.areaName)
            .arg(s.monsterLevel)
            .arg(s.treasureClass);
    case kSortRole: return foldedForSearch(m_labels[size_t(index.row())]);
    case kSearchRole: return m_search[size_t(index.row())];
    case kDifficultyRole: return int(s.difficulty);
    // Behind a sorting or filtering proxy the proxy's row is no longer the source's index; this
    // role still gives it.
    case kSourceRole: return index.row();
    default: return {};
    }
}

} // namespace dropsui
