/*
 * Shows rune drops as a table, looking up the source's details in the engine when a cell is asked
 * for. A row holds only a source index, a rune and a chance, so setRows takes the rows together
 * with the engine they index into. The folded search texts belong to the sources, not to the rows,
 * and are kept while the engine stays the same. data() gives display text, sort keys and filter
 * values under separate roles, so a proxy need not parse what is shown.
 */
#include "libs/models/drops_table_model.h"

#include "libs/common/runes.h"

#include <QLocale>

namespace dropsui {

// Both the names and the typed words must go through here, or they would not meet: a name written
// with a curly apostrophe is then found by the plain one from the keyboard.
QString foldedForSearch(const QString &text)
{
    QString folded = text.toCaseFolded();
    folded.replace(QChar(0x2019), u'\'');
    folded.replace(QChar(0x2018), u'\'');
    return folded;
}

// The texts stand in the order of the engine's sources, since data() looks them up by row.source.
// The space between name and area keeps a word from matching across the two.
std::vector<QString> searchTexts(const drops::DropEngine &engine)
{
    std::vector<QString> out;
    out.reserve(size_t(engine.sources().size()));
    for (const drops::DropSource &s : engine.sources())
        out.push_back(foldedForSearch(s.name + u' ' + s.areaName));
    return out;
}

QString chanceToolTip(double chance)
{
    const QLocale english(QLocale::English);
    // A chance of 0 is not divided by; it reads "1 in 0.0".
    return QStringLiteral("%1 per kill (1 in %2): the chance that one kill drops at least one")
        .arg(english.toString(chance, 'g', 8), english.toString(chance > 0 ? 1.0 / chance : 0.0, 'f', 1));
}

DropsTableModel::DropsTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void DropsTableModel::setRows(const drops::DropEngine *engine, std::vector<DropRow> rows)
{
    beginResetModel();
    // Compared by pointer: new rows for the same engine reuse the texts, so its sources must stay
    // unchanged while it is set here.
    if (engine != m_engine)
        m_search = engine ? searchTexts(*engine) : std::vector<QString>();
    m_engine = engine;
    m_rows = std::move(rows);
    // Without an engine a row's source index leads nowhere, so the rows go too.
    if (!m_engine)
        m_rows.clear();
    endResetModel();
}

int DropsTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DropsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Needs an engine and a valid row.source; data() checks the engine before it calls this.
QString DropsTableModel::text(const DropRow &row, int column) const
{
    const QList<drops::DropSource> &sources = m_engine->sources();
    const drops::DropSource &s = sources[row.source];
    switch (column) {
    case SourceColumn:
        if (s.kind == drops::SourceKind::Minion && s.leader >= 0 && s.leader < sources.size() && s.leader != row.source)
            return QStringLiteral("%1 (minion of %2)").arg(s.name, sources[s.leader].name);
        return s.name;
    case KindColumn: return drops::kindText(s.kind);
    case DifficultyColumn: return difficultyName(s.difficulty);
    case AreaColumn: return s.areaName;
    case RuneColumn: return runes::name(row.rune);
    case LevelColumn: return QString::number(s.monsterLevel);
    case TreasureClassColumn: return s.treasureClass;
    case ChanceColumn: return oneInText(row.chance);
    case PercentColumn: return percentText(row.chance);
    default: return {};
    }
}

QVariant DropsTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_engine || index.row() >= int(m_rows.size()))
        return {};
    const DropRow &row = m_rows[size_t(index.row())];
    const drops::DropSource &s = m_engine->sources()[row.source];
    switch (role) {
    case Qt::DisplayRole: return text(row, index.column());
    case Qt::ToolTipRole:
        if (index.column() == ChanceColumn || index.column() == PercentColumn)
            return chanceToolTip(row.chance);
        // For a source with nested picks the engine's note follows on a second line.
        if (index.column() == SourceColumn && m_engine->hasNestedPicks(row.source))
            return text(row, SourceColumn) + u'\n' + m_engine->duriellReadingNote();
        return text(row, index.column()); // whole, where the column cuts it
    case Qt::TextAlignmentRole:
        if (index.column() == LevelColumn || index.column() == ChanceColumn || index.column() == PercentColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case kSortRole:
        // Chance and percent share one key, the raw chance, so sorting by either gives the same
        // order, rarest first when ascending. Kind and difficulty sort by their enum values, and
        // the remaining columns by folded text, so letter case does not split them.
        switch (index.column()) {
        case KindColumn: return int(s.kind);
        case DifficultyColumn: return int(s.difficulty);
        case RuneColumn: return row.rune;
        case LevelColumn: return s.monsterLevel;
        case ChanceColumn:
        case PercentColumn: return row.chance;
        default: return foldedForSearch(text(row, index.column()));
        }
    case kSearchRole: return m_search[size_t(row.source)];
    case kDifficultyRole: return int(s.difficulty);
    case kSourceRole: return row.source;
    default: return {};
    }
}

QVariant DropsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // The names stand in the order of the Column enum, one for each column; a new column needs its
    // name at the same place. The range check below keeps the section inside this array.
    static const char *const names[] = {"Source", "Kind", "Difficulty", "Area", "Rune", "Monster level",
                                        "Treasure class", "Chance per kill", "Percent"};
    if (section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::ToolTipRole && (section == ChanceColumn || section == PercentColumn))
        return QStringLiteral("The chance that one kill drops at least one of the rune");
    return QString::fromLatin1(names[section]);
}

} // namespace dropsui
