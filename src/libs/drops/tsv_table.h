#pragma once
// One tab-separated game table read whole into memory, bounded: its size, its rows and its
// fields are capped, so that no file can make the reader run long or hold much. Fields are
// views into the file's bytes; only the ones asked for become text.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <vector>

namespace drops {

inline constexpr qsizetype kMaxTableBytes = 16 * 1024 * 1024;
inline constexpr int kMaxTableRows = 20000; // the largest game table has 1,346
inline constexpr int kMaxTableColumns = 2048;
inline constexpr qsizetype kMaxTableFields = 2 * 1024 * 1024;

class TsvTable {
public:
    // Reads `path`; false with `error` set to one line naming the file (and line) on failure.
    bool read(const QString &path, QString &error);

    QString path() const { return m_path; }
    int rowCount() const { return int(m_lines.size()); } // rows after the heading
    int lineOf(int row) const { return m_lines[size_t(row)]; }
    int column(QByteArrayView heading) const { return m_columns.value(heading.toByteArray(), -1); }
    QByteArrayView field(int row, int column) const;
    QString text(int row, int column) const;

    // The message for a fault at `row`: "The drop table FILE cannot be read: line N: WHAT."
    QString fault(int row, const QString &what) const;
    QString fileFault(const QString &what) const;

private:
    QString m_path;
    QByteArray m_bytes;
    bool m_utf8 = false;
    QHash<QByteArray, int> m_columns;
    std::vector<QByteArrayView> m_fields; // every row's fields, heading first
    std::vector<qsizetype> m_rowStart;    // where each row's fields start in m_fields, and the end
    std::vector<int> m_lines;             // the file's line number of each row after the heading
    bool split(QString &error);
};

// A whole number in a table cell: empty is 0; blanks around it are allowed. False when the
// cell holds anything else or a number beyond a billion either way.
bool parseCount(QByteArrayView cell, int &value);

} // namespace drops
