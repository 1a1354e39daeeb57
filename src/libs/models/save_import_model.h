#pragma once
// The save files chosen for an import, one row each: its name, what kind of save it is and
// of which version, the runes it holds loose (owned) and in sockets (not counted), and why
// it could not be read when it could not.

#include "libs/saves/save_runes.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

class SaveImportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FileColumn, KindColumn, VersionColumn, LooseColumn, SocketedColumn, NoteColumn, ColumnCount };

    struct Entry {
        QString path;
        saves::SaveRunes runes;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Adds the file unless it is listed already (by its canonical path, so that a file
    // reached twice, through a folder and by name, is read once).
    bool addFile(const QString &path, const saves::SaveRunes &runes);
    void removeEntries(QList<int> rows);

    const std::vector<Entry> &entries() const { return m_entries; }

    // "El 2, Tir 1", or "none".
    static QString runeList(const saves::SaveRuneCounts &counts);
    static QString kindText(const saves::SaveRunes &runes);

private:
    std::vector<Entry> m_entries;
    std::vector<QString> m_keys; // canonical paths, for the check against doubles
};
