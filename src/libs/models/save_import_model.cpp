/*
 * Lists save files with their kind, version, runes and a note on the reading. addFile is handed
 * results that have already been read, so this model only stores and displays them. Entries and
 * keys are two parallel lists: the key at a row identifies that row's file, and adding or removing
 * a row must change both.
 */
#include "libs/models/save_import_model.h"

#include "libs/common/runes.h"
#include "libs/stash/save_import.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using saves::SaveKind;
using saves::SaveRunes;

namespace {

QString keyOf(const QString &path)
{
    // The canonical path resolves links and "..", so two spellings of one file give one key. It is
    // empty when the file does not exist, and the absolute path serves instead.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

} // namespace

int SaveImportModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int SaveImportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString SaveImportModel::runeList(const saves::SaveRuneCounts &counts)
{
    QStringList parts;
    // The counts are indexed by the rune's number, so slot 0 is not used here. Runes with a count
    // of 0 are left out, and "none" appears only when nothing is left.
    for (int n = 1; n <= runes::kRuneCount; ++n) {
        if (counts[size_t(n)] > 0)
            parts << QStringLiteral("%1 %2").arg(runes::name(n)).arg(counts[size_t(n)]);
    }
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

QString SaveImportModel::kindText(const SaveRunes &r)
{
    switch (r.kind) {
    case SaveKind::Character:
        // Version 97 is the first of the Resurrected game.
        return r.version >= 97 ? QStringLiteral("Character (Resurrected)") : QStringLiteral("Character (classic)");
    case SaveKind::SharedStash: return QStringLiteral("Shared stash (Resurrected)");
    case SaveKind::PlugyShared: return QStringLiteral("PlugY shared stash");
    case SaveKind::PlugyPersonal: return QStringLiteral("PlugY personal stash");
    // Leaves the switch for the text below, which also serves a value outside the enum.
    case SaveKind::Unknown: break;
    }
    return QStringLiteral("Not a known save");
}

QVariant SaveImportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Entry &e = m_entries[size_t(index.row())];
    const SaveRunes &r = e.runes;
    if (role == Qt::ToolTipRole) {
        if (index.column() == FileColumn)
            return QDir::toNativeSeparators(e.path);
        if (index.column() == SocketedColumn)
            return QStringLiteral("Runes in the sockets of items: shown, never counted as owned");
        // Calls itself with the display role, which passes by this branch, so the call goes one
        // level deep.
        return data(index, Qt::DisplayRole);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case FileColumn: return QFileInfo(e.path).fileName();
    case KindColumn: return kindText(r);
    case VersionColumn: return r.version > 0 ? QString::number(r.version) : QString();
    // A save that was not read properly shows an empty cell, not "none", which would say that it
    // holds no runes.
    case LooseColumn: return r.ok() ? runeList(r.loose) : QString();
    case SocketedColumn: return r.ok() ? runeList(r.socketed) : QString();
    case NoteColumn: return stash::readNote(r);
    default: return {};
    }
}

QVariant SaveImportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case FileColumn: return QStringLiteral("File");
    case KindColumn: return QStringLiteral("Kind");
    case VersionColumn: return QStringLiteral("Version");
    case LooseColumn: return QStringLiteral("Owned runes");
    case SocketedColumn: return QStringLiteral("In sockets (not counted)");
    case NoteColumn: return QStringLiteral("Read?");
    default: return {};
    }
}

// Returns false for a file already listed; its entry keeps the runes it was first added with.
bool SaveImportModel::addFile(const QString &path, const SaveRunes &runes)
{
    const QString key = keyOf(path);
    if (std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end())
        return false;
    // The new row goes at the end, so its number is the count before the insertion: with 3 files
    // listed it is row 3.
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_entries.push_back({path, runes});
    m_keys.push_back(key);
    endInsertRows();
    return true;
}

void SaveImportModel::removeEntries(QList<int> rows)
{
    // Highest row first, so that an erase does not shift the rows still to go: with rows 1 and 3,
    // removing 1 first would turn row 3 into row 2.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    // A row given twice would otherwise also remove the file that moved up into its place.
    // unique() drops only neighbouring duplicates, so it has to follow the sort.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        if (row < 0 || row >= rowCount())
            continue;
        // Each row is announced on its own, as the chosen rows need not be adjacent.
        beginRemoveRows({}, row, row);
        m_entries.erase(m_entries.begin() + row);
        m_keys.erase(m_keys.begin() + row);
        endRemoveRows();
    }
}
