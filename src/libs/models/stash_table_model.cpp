/*
 * Shows the session's runewords as table rows and keeps the rows sorted itself. Words, plans and
 * counts are read from the session by reference; the model adds ranks, sort keys and the maps
 * between rows and words. wordsReset computes the ranks for a set of words, after which sort and
 * plansChanged need only reorder to build fresh keys, so wordsReset must have run for the present
 * words before either of them. data finds a row's word through m_order and makes its texts on
 * demand.
 */
#include "libs/models/stash_table_model.h"

#include "libs/common/runes.h"

#include <QColor>
#include <QStringList>

#include <algorithm>
#include <array>
#include <numeric>

using namespace runewords;
using namespace stash;

namespace {

QString oneLine(const QString &text)
{
    QString out = text;
    // The pair goes first: replaced singly, its two characters would leave two spaces.
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

QString kindsText(const PlanWord &word)
{
    QStringList kinds;
    for (int k = 1; k <= kItemKindCount; ++k)
        if (word.hasKind(k))
            kinds.append(itemKindText(k));
    return kinds.join(QStringLiteral(", "));
}

// Rank of each row when the rows are ordered by `less`.
template <typename Less>
std::vector<int> ranks(size_t count, Less less)
{
    // Sorts the indexes, then turns the result round: an order of 2, 0, 1 gives item 2 rank 0,
    // item 0 rank 1 and item 1 rank 2. Items that compare equal keep their index order and still
    // get different ranks, which reorder needs to get from a name rank back to one word.
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    std::vector<int> rank(count);
    for (size_t i = 0; i < count; ++i)
        rank[size_t(order[i])] = int(i);
    return rank;
}

// Sorts plain numbers a byte at a time from the lowest (a radix sort), skipping the bytes in
// which all keys agree: for 32,766 keys a few passes over them instead of some 500,000
// comparisons.
void sortKeys(std::vector<std::uint64_t> &keys, std::vector<std::uint64_t> &scratch)
{
    scratch.resize(keys.size());
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<size_t, 256> count{};
        for (std::uint64_t k : keys)
            ++count[(k >> shift) & 0xFF];
        // One byte value that occurs as often as there are keys means that this pass would move
        // nothing. With no keys the zero counts match as well, so an empty list skips the passes.
        if (std::find(count.begin(), count.end(), keys.size()) != count.end())
            continue; // every key has the same byte here
        size_t sum = 0;
        // Turns the counts into the place where each byte value's group starts: counts of 2, 0, 3
        // become 0, 2, 2.
        for (size_t &c : count) {
            const size_t here = c;
            c = sum;
            sum += here;
        }
        // Keys with the same byte are placed in the order they are read. This keeps the order made
        // by the passes over the lower bytes; without it the sort would be wrong.
        for (std::uint64_t k : keys)
            scratch[count[(k >> shift) & 0xFF]++] = k;
        // After the swap the result so far is in keys again, however many passes were skipped.
        keys.swap(scratch);
    }
}

} // namespace

StashTableModel::StashTableModel(const StashSession &session, QObject *parent)
    : QAbstractTableModel(parent), m_words(session.words()), m_plans(session.plans()), m_counts(session.counts())
{
    // Nothing is built here: the table has no rows until wordsReset runs. The session must outlive
    // the model, whose members refer to its data.
    connect(&session, &StashSession::wordsReset, this, &StashTableModel::wordsReset);
    connect(&session, &StashSession::plansChanged, this, &StashTableModel::plansChanged);
    connect(&session, &StashSession::favouritesChanged, this, &StashTableModel::favouritesChanged);
}

void StashTableModel::wordsReset()
{
    beginResetModel();
    // Names and kinds in the order of their letters, capitals or not (a collator would load
    // the locale's rules at the window's first showing for no visible gain on these names).
    auto less = [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in capitals are ordered by their exact characters, so that their
        // order doesn't depend on their place in the session.
        return c != 0 ? c < 0 : a < b;
    };
    const size_t n = m_words.size();
    m_nameRank = ranks(n, [&](int a, int b) { return less(m_words[size_t(a)].name, m_words[size_t(b)].name); });
    // Rune by rune; a comparator of our own keeps GCC from a memcmp it then warns about.
    m_runesRank = ranks(n, [&](int a, int b) {
        const auto &x = m_words[size_t(a)].runes;
        const auto &y = m_words[size_t(b)].runes;
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                            [](std::uint8_t l, std::uint8_t r) { return l < r; });
    });
    // The texts are made once per word beforehand, as the sort would otherwise build two for each
    // comparison.
    std::vector<QString> kinds(n);
    for (size_t i = 0; i < n; ++i)
        kinds[i] = kindsText(m_words[i]);
    m_kindsRank = ranks(n, [&](int a, int b) { return less(kinds[size_t(a)], kinds[size_t(b)]); });
    // reorder rebuilds this map only when its size differs from the number of words. Without the
    // clearing, a new set of as many words would be sorted through the old names.
    m_wordByName.clear();
    m_order.resize(n);
    std::iota(m_order.begin(), m_order.end(), 0);
    // With no sort column the reset leaves the rows in the session's word order.
    if (m_sortColumn >= 0)
        reorder();
    endResetModel();
}

void StashTableModel::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    // A new sort column and a change of plans need the same work: new keys, and a layout change
    // that carries the persistent indexes along.
    plansChanged();
}

void StashTableModel::favouritesChanged(const std::vector<int> &words)
{
    if (m_sortColumn == FavouriteColumn) {
        plansChanged();
        return;
    }
    for (int w : words) {
        if (w < 0 || size_t(w) >= m_rowOf.size())
            continue;
        const QModelIndex cell = index(m_rowOf[size_t(w)], FavouriteColumn);
        emit dataChanged(cell, cell);
    }
}

void StashTableModel::plansChanged()
{
    // This comes before the persistent indexes are read, because views and proxies may create more
    // of them in answer to the signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // The words have to be noted before reorder overwrites m_order. An index on word 7 in row 3 is
    // then moved to whichever row m_rowOf gives word 7, so that selections stay on their words and
    // not on their row numbers.
    std::vector<int> words;
    words.reserve(size_t(before.size()));
    for (const QModelIndex &i : before)
        words.push_back(wordAt(i.row()));
    reorder();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(m_rowOf[size_t(words[size_t(i)])], before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The rows by the key of the sort column, ties by name: each key is the column's value with
// the word's name rank below it (unique, below 2^16), so that one sort of plain numbers does it
// and the name rank then tells the word.
void StashTableModel::reorder()
{
    static_assert(kMaxRecords < 0x10000, "a name rank must fit below the sort key");
    const size_t n = m_words.size();
    m_keys.resize(n);
    // Turns the name ranks round, once per set of words: if word 5 has name rank 0, entry 0 holds
    // 5.
    if (m_wordByName.size() != n) {
        m_wordByName.resize(n);
        for (size_t w = 0; w < n; ++w)
            m_wordByName[size_t(m_nameRank[w])] = int(w);
    }
    for (size_t w = 0; w < n; ++w) {
        // Stays 0 for the name column and for no column, so that the name rank alone decides.
        std::uint64_t primary = 0;
        switch (m_sortColumn) {
        case RunesColumn: primary = std::uint64_t(m_runesRank[w]); break;
        case SocketsColumn: primary = std::uint64_t(m_words[w].sockets()); break;
        case KindsColumn: primary = std::uint64_t(m_kindsRank[w]); break;
        case LevelColumn: primary = std::uint64_t(std::max(0, m_words[w].level)); break;
        // A word that has no plan yet gets key 0.
        case StatusColumn: primary = w < m_plans.size() ? readinessKey(m_plans[w]) : 0; break;
        // Stars first, and among them (and among the rest) the readiest words first.
        case FavouriteColumn:
            // Bit 46 is 0 for a starred word and 1 for the others, so it outweighs the readiness
            // only as long as readinessKey stays below 2^46. The shift by 16 that follows moves it
            // to bit 62, still within the 64 bits.
            primary = std::uint64_t(m_words[w].favourite ? 0 : 1) << 46
                      | (w < m_plans.size() ? readinessKey(m_plans[w]) : 0);
            break;
        default: break;
        }
        // Level 25 with name rank 3 gives 25 * 65536 + 3 = 1638403, just before the same level
        // with name rank 7, 1638407. A primary value must fit in 48 bits, or its top would be lost
        // in the shift.
        m_keys[w] = primary << 16 | std::uint64_t(m_nameRank[w]);
    }
    sortKeys(m_keys, m_scratch);
    m_order.resize(n);
    const bool ascending = m_sortOrder == Qt::AscendingOrder;
    // The low 16 bits of a key are the name rank, which leads back to the word. Descending order
    // reads the same sorted keys from the end, so words with equal values then run backwards by
    // name too.
    for (size_t row = 0; row < n; ++row)
        m_order[row] = m_wordByName[size_t(m_keys[ascending ? row : n - 1 - row] & 0xFFFF)];
    m_rowOf.resize(n);
    // The reverse of m_order, needed to find the row of a given word: if row 0 shows word 5, entry
    // 5 is 0.
    for (size_t row = 0; row < n; ++row)
        m_rowOf[size_t(m_order[row])] = int(row);
}

int StashTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

int StashTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString StashTableModel::runesText(int word) const
{
    const PlanWord &w = m_words[size_t(word)];
    // Bit i stands for the rune at position i, so a rune that occurs twice can be owned at one
    // position and lacking at the other. The test of i < 64 below keeps the shift defined; later
    // positions would show as not owned.
    const std::uint64_t owned = ownedPositions(w, m_counts);
    QStringList parts;
    for (size_t i = 0; i < w.runes.size(); ++i) {
        const QString name = runes::name(w.runes[i]);
        parts.append((i < 64 && (owned >> i & 1u)) ? name : QLatin1Char('[') + name + QLatin1Char(']'));
    }
    return parts.join(u' ');
}

QVariant StashTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int word = wordAt(index.row());
    const PlanWord &w = m_words[size_t(word)];
    const WordPlan &plan = m_plans[size_t(word)];
    // Has to precede the general tooltip branch, which would answer with the status text alone.
    if (role == Qt::ToolTipRole && index.column() == StatusColumn && plan.status == WordPlan::Status::Missing)
        return statusText(plan) + QStringLiteral(" (%1 of %2 runes at hand)").arg(plan.runesAtHand).arg(w.sockets());
    // The star column is answered completely here, so the branches below need not consider it.
    if (index.column() == FavouriteColumn) {
        switch (role) {
        case Qt::DisplayRole: return w.favourite ? QStringLiteral("\u2605") : QString();
        case Qt::AccessibleTextRole: return w.favourite ? QStringLiteral("Favourite") : QStringLiteral("Not a favourite");
        case Qt::ToolTipRole:
            return w.favourite ? QStringLiteral("A favourite: Ctrl+D or a click here takes the star away")
                               : QStringLiteral("Ctrl+D or a click here stars this runeword");
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::ForegroundRole: return QColor(190, 130, 0);
        default: return {};
        }
    }
    // The ladder line depends on the place set by setPlace, which therefore announces a change of
    // this tooltip.
    if (role == Qt::ToolTipRole && index.column() == NameColumn) {
        const QString ladder = runewords::ladderStatus(w.ladder, m_place, m_lastNamedSeason).lineFor(m_place);
        return ladder.isEmpty() ? oneLine(w.name) : oneLine(w.name) + u'\n' + ladder;
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case NameColumn: return oneLine(w.name);
        case RunesColumn: return runesText(word);
        case SocketsColumn: return w.sockets();
        case KindsColumn: return kindsText(w);
        case LevelColumn: return w.level;
        case StatusColumn: return statusText(plan);
        default: return {};
        }
    }
    if (role == Qt::AccessibleTextRole && index.column() == RunesColumn) {
        // For a screen reader: the runes, then the ones not owned.
        const std::uint64_t owned = ownedPositions(w, m_counts);
        QStringList all;
        QStringList lacking;
        for (size_t i = 0; i < w.runes.size(); ++i) {
            all.append(runes::name(w.runes[i]));
            // For Sol Um Um with one Um owned the text is "Sol, Um, Um; not owned: Um".
            if (!(i < 64 && (owned >> i & 1u)))
                lacking.append(runes::name(w.runes[i]));
        }
        QString text = all.join(QStringLiteral(", "));
        if (!lacking.isEmpty())
            text += QStringLiteral("; not owned: ") + lacking.join(QStringLiteral(", "));
        return text;
    }
    if (role == Qt::TextAlignmentRole && (index.column() == SocketsColumn || index.column() == LevelColumn))
        return int(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && index.column() == StatusColumn) {
        switch (plan.status) {
        case WordPlan::Status::CanMake: return QColor(0, 110, 0);
        case WordPlan::Status::AfterUpgrades: return QColor(140, 80, 0);
        default: return {};
        }
    }
    return {};
}

// These keys are separate from the headings, which differ for the star and the item kinds. Widths
// are kept under them, so changing a key would lose the width kept under the old one.
QString StashTableModel::columnKey(int column)
{
    switch (column) {
    case FavouriteColumn: return QStringLiteral("Favourite");
    case NameColumn: return QStringLiteral("Runeword");
    case RunesColumn: return QStringLiteral("Runes");
    case SocketsColumn: return QStringLiteral("Sockets");
    case KindsColumn: return QStringLiteral("ItemKinds");
    case LevelColumn: return QStringLiteral("Level");
    case StatusColumn: return QStringLiteral("Status");
    default: return {};
    }
}

QVariant StashTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Must stand before the next test, which passes the roles other than the display role to the
    // base class.
    if (orientation == Qt::Horizontal && section == FavouriteColumn && role == Qt::ToolTipRole)
        return QStringLiteral("Favourites (Ctrl+D stars the chosen runeword); sorts the starred ones first");
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case FavouriteColumn: return QStringLiteral("\u2605");
    case NameColumn: return QStringLiteral("Runeword");
    case RunesColumn: return QStringLiteral("Runes");
    case SocketsColumn: return QStringLiteral("Sockets");
    case KindsColumn: return QStringLiteral("Item Kinds");
    case LevelColumn: return QStringLiteral("Level");
    case StatusColumn: return QStringLiteral("Status");
    default: return {};
    }
}

void StashTableModel::setPlace(runewords::PlayPlace place, int lastNamedSeason)
{
    if (place == m_place && lastNamedSeason == m_lastNamedSeason)
        return;
    m_place = place;
    m_lastNamedSeason = lastNamedSeason;
    // An empty table has no first or last cell to name in the signal. Only the tooltip role is
    // announced, as the place affects no other text of the name column.
    if (rowCount() > 0)
        emit dataChanged(index(0, NameColumn), index(rowCount() - 1, NameColumn), {Qt::ToolTipRole});
}
