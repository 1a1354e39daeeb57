/*
 * Presents the bases that fit one runeword as a flat, read-only table. showWord() fills the match
 * list and sorts it; rowCount() and data() then work from that list, each match leading through
 * its index to the full base record. Shown texts and sort keys are answered under separate roles,
 * so that a sorting proxy can order by number while the view shows words. The match list is
 * changed only inside a model reset, which tells views to drop the indexes they hold.
 */
#include "libs/models/bases_table_model.h"

#include <QStringList>

#include <algorithm>

using namespace bases;

namespace {

// Zero or less shows as "none", while the sort keys keep the raw number, so such rows sort lowest.
QString orNone(int value)
{
    return value > 0 ? QString::number(value) : QStringLiteral("none");
}

// The larger end of the base's defense or of its best damage, for sorting.
int statsKey(const ItemBase &base)
{
    // Defense comes first here as in statsText(), so the key and the shown text rest on the same
    // figure.
    if (base.defense.present)
        return base.defense.max;
    // An absent damage counts as 0: with maxima of 20 one-handed and 35 two-handed the key is 35,
    // and with no damage at all it is 0.
    return std::max({base.damage1h.present ? base.damage1h.max : 0, base.damage2h.present ? base.damage2h.max : 0,
                     base.damageThrown.present ? base.damageThrown.max : 0});
}

} // namespace

BasesTableModel::BasesTableModel(const BaseTable &table, QObject *parent) : QAbstractTableModel(parent), m_table(table)
{
}

void BasesTableModel::showWord(const WordNeeds &word)
{
    // The reset must begin before basesFor() touches the list, or views could read rows while they
    // change.
    beginResetModel();
    basesFor(word, m_table, m_matches);
    // The bases file lists its types in its own order (body armor before helms, bows before
    // crossbows): the rows follow what the table shows instead.
    std::stable_sort(m_matches.begin(), m_matches.end(), [this](const BaseMatch &a, const BaseMatch &b) {
        // Each key decides only when those before it are equal: tier, type, item level, name. Rows
        // equal in all four keep the order basesFor() gave them.
        const ItemBase &x = m_table.at(a.base);
        const ItemBase &y = m_table.at(b.base);
        if (x.tier != y.tier)
            return x.tier < y.tier;
        if (const int type = x.className.compare(y.className, Qt::CaseInsensitive); type != 0)
            return type < 0;
        if (x.itemLevel != y.itemLevel)
            return x.itemLevel < y.itemLevel;
        return x.name.compare(y.name, Qt::CaseInsensitive) < 0;
    });
    endResetModel();
}

void BasesTableModel::clear()
{
    // Spares attached views a reset that would change nothing.
    if (m_matches.empty())
        return;
    beginResetModel();
    m_matches.clear();
    endResetModel();
}

int BasesTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_matches.size());
}

int BasesTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// A base with defense shows only that, even if it has damage too; one with neither gives an empty
// text instead of a bare "Damage ".
QString BasesTableModel::statsText(const ItemBase &base)
{
    if (base.defense.present) {
        QString text = QStringLiteral("Defense ") + base.defense.text();
        // A negative block is left out, while 0 is still written.
        if (base.block >= 0)
            text += QStringLiteral(", block %1%").arg(base.block);
        return text;
    }
    QStringList damage;
    // The hand labels appear only when there are two figures to tell apart; thrown damage carries
    // its label even when alone.
    const bool both = base.damage1h.present && base.damage2h.present;
    if (base.damage1h.present)
        damage << base.damage1h.text() + (both ? QStringLiteral(" one-hand") : QString());
    if (base.damage2h.present)
        damage << base.damage2h.text() + (both ? QStringLiteral(" two-hand") : QString());
    if (base.damageThrown.present)
        damage << base.damageThrown.text() + QStringLiteral(" thrown");
    return damage.isEmpty() ? QString() : QStringLiteral("Damage ") + damage.join(QStringLiteral(", "));
}

QVariant BasesTableModel::data(const QModelIndex &index, int role) const
{
    // Also stops an index kept from a longer list, which would otherwise read past the end of
    // m_matches.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const BaseMatch &m = m_matches[size_t(index.row())];
    const ItemBase &base = m_table.at(m.base);
    // The tooltip repeats the cell's text, so an entry cut off by a narrow column can still be
    // read.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case NameColumn: return base.name;
        case TypeColumn: return base.className;
        case TierColumn: return tierText(base.tier);
        case SocketsColumn: return itemLevelText(m);
        case LarzukColumn: {
            const QString text = larzukText(m);
            // Larzuk gives the full limit, so where it is never exactly the word's count it is more.
            return text.isEmpty() ? QStringLiteral("never (gives more)") : text;
        }
        case LevelColumn: return orNone(m.requiredLevel);
        case StrengthColumn: return orNone(m.requiredStrength);
        case DexterityColumn: return orNone(m.requiredDexterity);
        case StatsColumn: return statsText(base);
        case EtherealColumn: return base.canBeEthereal ? QStringLiteral("yes") : QStringLiteral("no");
        case ClassColumn: return base.classOnly.isEmpty() ? QStringLiteral("any") : base.classOnly;
        default: return {};
        }
    }
    // Numbers go out as numbers, because as text "100" would sort before "25".
    if (role == SortRole) {
        switch (index.column()) {
        case NameColumn: return base.name;
        case TypeColumn: return base.className;
        case TierColumn: return int(base.tier);
        case SocketsColumn: return m.itemLevelFrom;
        case LarzukColumn: return m.larzukFrom > 0 ? m.larzukFrom : 1000; // never: last
        case LevelColumn: return m.requiredLevel;
        case StrengthColumn: return m.requiredStrength;
        case DexterityColumn: return m.requiredDexterity;
        case StatsColumn: return statsKey(base);
        // False becomes 0, so "no" comes before "yes" in ascending order.
        case EtherealColumn: return int(base.canBeEthereal);
        // Left empty for a base open to any class, so those rows sort ahead of the named classes
        // and not where the word "any" would fall.
        case ClassColumn: return base.classOnly;
        default: return {};
        }
    }
    // Answered whatever the column is, since BasesProxyModel asks only column 0 of each row.
    if (role == ClassRole)
        return base.classOnly;
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case LevelColumn:
        case StrengthColumn:
        case DexterityColumn: return int(Qt::AlignCenter);
        default: return {};
        }
    }
    return {};
}

QVariant BasesTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headings are left to Qt, which numbers the rows from 1.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        switch (section) {
        case NameColumn: return QStringLiteral("Base");
        case TypeColumn: return QStringLiteral("Item type");
        case TierColumn: return QStringLiteral("Tier");
        // Above "from item level 26": the word's sockets, on a white or grey item of the base.
        case SocketsColumn: return QStringLiteral("With these sockets");
        case LarzukColumn: return QStringLiteral("Larzuk gives these at");
        case LevelColumn: return QStringLiteral("Required level");
        case StrengthColumn: return QStringLiteral("Strength");
        case DexterityColumn: return QStringLiteral("Dexterity");
        case StatsColumn: return QStringLiteral("Defense or damage");
        case EtherealColumn: return QStringLiteral("Ethereal");
        case ClassColumn: return QStringLiteral("Class");
        default: return {};
        }
    }
    // Columns without a case here get no tooltip.
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case SocketsColumn:
            return QStringLiteral("The item level from which a white or grey item of this base can have exactly "
                                  "the runeword's sockets");
        case LarzukColumn:
            return QStringLiteral("The item levels at which Larzuk's socketing gives exactly that many; at other "
                                  "levels the Horadric Cube's roll or a drop must give them");
        case LevelColumn: return QStringLiteral("The required level: the higher of the base's and the runeword's");
        case StrengthColumn: return QStringLiteral("The strength the base requires");
        case DexterityColumn: return QStringLiteral("The dexterity the base requires");
        case EtherealColumn: return QStringLiteral("Whether an item of this base can be ethereal");
        case ClassColumn: return QStringLiteral("The character class that alone can use the base");
        default: return {};
        }
    }
    return {};
}
