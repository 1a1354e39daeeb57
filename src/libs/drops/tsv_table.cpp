/*
 * Reads a whole tab-separated file into memory, settles its encoding once and cuts it into cells.
 * The cells are views into the bytes kept by the table, so nothing is copied until text() decodes
 * a cell, and the bytes must stay unchanged after split(). Size, rows, columns and cells are all
 * bounded, and a refusal names the file and, where it can, the line.
 */
#include "libs/drops/tsv_table.h"

#include "libs/common/text.h"
#include "libs/platform/bounded_file.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace drops {
namespace {

// Small enough that either sign fits an int.
constexpr int kMaxCount = 1000000000;

bool validUtf8(QByteArrayView bytes)
{
    // Stateless makes a character cut off at the end count as an error, instead of being held back
    // for a next piece.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

bool plainAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

// Blank gives 0 and true, "-5" gives -5, while "+", "1.5" and "12a" are refused. On a refusal the
// value is left at 0.
bool parseCount(QByteArrayView cell, int &value)
{
    cell = cell.trimmed();
    value = 0;
    if (cell.isEmpty())
        return true;
    qsizetype i = 0;
    const bool negative = cell[0] == '-';
    if (negative || cell[0] == '+')
        ++i;
    if (i == cell.size())
        return false;
    qint64 n = 0;
    for (; i < cell.size(); ++i) {
        if (cell[i] < '0' || cell[i] > '9')
            return false;
        n = n * 10 + (cell[i] - '0');
        // Tested after each digit, so n never grows past ten times the limit plus nine and cannot
        // overflow, however long the cell is.
        if (n > kMaxCount)
            return false;
    }
    value = int(negative ? -n : n);
    return true;
}

QString TsvTable::fileFault(const QString &what) const
{
    return QStringLiteral("The drop table %1 cannot be read: %2.").arg(QDir::toNativeSeparators(m_path), what);
}

QString TsvTable::fault(int row, const QString &what) const
{
    // A negative row means the heading. For others lineOf gives the line in the file, which blank
    // lines can put well ahead of the row number.
    return fileFault(QStringLiteral("line %1: %2").arg(row < 0 ? 1 : lineOf(row)).arg(what));
}

QByteArrayView TsvTable::field(int row, int column) const
{
    // Row 0 is the first below the heading, hence the + 1. With row starts 0, 5, 8 it has the
    // cells 5 to 7, and column 3 gives an empty cell, as does any column past the end of a short
    // row.
    const size_t r = size_t(row) + 1;
    if (column < 0 || r + 1 >= m_rowStart.size() || column >= m_rowStart[r + 1] - m_rowStart[r])
        return {};
    return m_fields[size_t(m_rowStart[r] + column)];
}

QString TsvTable::text(int row, int column) const
{
    const QByteArrayView cell = field(row, column);
    return m_utf8 ? QString::fromUtf8(cell) : text::decodeAnsi(cell.data(), cell.size());
}

// For one read per object: split() appends to the row and cell lists without clearing them.
bool TsvTable::read(const QString &path, QString &error)
{
    m_path = path;
    QFile file(path);
    QString why;
    switch (files::openOrdinaryFile(file, &why)) {
    case files::OrdinaryOpen::Opened: break;
    case files::OrdinaryOpen::Absent: error = fileFault(QStringLiteral("there is no such file")); return false;
    case files::OrdinaryOpen::Folder: error = fileFault(QStringLiteral("it is a folder")); return false;
    case files::OrdinaryOpen::NotOrdinary: error = fileFault(QStringLiteral("it is not an ordinary file")); return false;
    case files::OrdinaryOpen::Failed: error = fileFault(why); return false;
    }
    // Checked before and after: a file may grow while it is read.
    if (file.size() <= kMaxTableBytes)
        m_bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = fileFault(file.errorString());
        return false;
    }
    if (file.size() > kMaxTableBytes || m_bytes.size() > kMaxTableBytes) {
        error = fileFault(QStringLiteral("it is larger than %1 MiB, more than any game table").arg(kMaxTableBytes >> 20));
        return false;
    }
    qsizetype start = 0;
    // A byte order mark settles it. Otherwise the file is UTF-8 only if it has bytes beyond ASCII
    // and all of them are valid as such; the rest is decoded as ANSI.
    if (text::hasUtf8Bom(m_bytes)) {
        start = 3;
        m_utf8 = true;
    } else {
        m_utf8 = !plainAscii(m_bytes) && validUtf8(m_bytes);
    }
    // Has to come before split(), whose views would no longer match bytes moved afterwards.
    m_bytes.remove(0, start);
    return split(error);
}

// Splits the bytes into rows and fields; the first row is the heading.
bool TsvTable::split(QString &error)
{
    const QByteArrayView all(m_bytes);
    int line = 0;
    for (qsizetype pos = 0; pos < all.size();) {
        qsizetype end = all.indexOf('\n', pos);
        // The last line may lack its newline; pos then ends up past the size and the loop stops.
        if (end < 0)
            end = all.size();
        QByteArrayView row = all.sliced(pos, end - pos);
        pos = end + 1;
        ++line;
        if (row.endsWith('\r'))
            row.chop(1);
        if (row.contains('\0')) {
            error = fileFault(QStringLiteral("line %1: it holds a NUL byte, which no text table has").arg(line));
            return false;
        }
        // Lines of only blanks or tabs make no row but are still counted. The first line is kept
        // even so, as it is always the heading.
        if (row.trimmed().isEmpty() && line > 1)
            continue;
        // The heading is in the list too, so exactly kMaxTableRows rows below it are allowed.
        if (m_rowStart.size() > size_t(kMaxTableRows)) {
            error = fileFault(QStringLiteral("line %1: more than %2 rows").arg(line).arg(kMaxTableRows));
            return false;
        }
        m_rowStart.push_back(qsizetype(m_fields.size()));
        if (line > 1)
            m_lines.push_back(line);
        qsizetype count = 0;
        // Each tab ends a cell, so two tabs in a row give an empty one between them, and a tab at
        // the end gives an empty last one.
        for (qsizetype from = 0;; ++count) {
            const qsizetype tab = row.indexOf('\t', from);
            if (count >= kMaxTableColumns || qsizetype(m_fields.size()) >= kMaxTableFields) {
                error = fileFault(QStringLiteral("line %1: more than %2 columns or %3 cells in all")
                                      .arg(line).arg(kMaxTableColumns).arg(kMaxTableFields));
                return false;
            }
            m_fields.push_back(row.sliced(from, (tab < 0 ? row.size() : tab) - from));
            if (tab < 0)
                break;
            from = tab + 1;
        }
    }
    if (m_rowStart.empty()) {
        error = fileFault(QStringLiteral("it is empty; its first line must name the columns"));
        return false;
    }
    // An end mark, so that the last row too ends where the next start is; field() depends on it.
    m_rowStart.push_back(qsizetype(m_fields.size()));
    // Going backwards lets an earlier heading overwrite a later equal one. Blanks around headings
    // are dropped, so column() is asked for the bare name.
    const qsizetype headings = m_rowStart[1];
    for (qsizetype i = headings - 1; i >= 0; --i) // the first of two equal headings counts
        m_columns.insert(m_fields[size_t(i)].trimmed().toByteArray(), int(i));
    return true;
}

} // namespace drops
