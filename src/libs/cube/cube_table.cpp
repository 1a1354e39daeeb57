/*
 * Reads the tab-separated Cube recipe table into `CubeRow` records, all or nothing: the first
 * fault empties the result and leaves one message that names the file and, where it applies, the
 * line. `readCubeTable` opens the file and reads a bounded number of bytes, then hands them to
 * `parseCubeTable`, which decodes them and walks the lines. The first line must name the columns,
 * and `findColumns` turns it into positions that later lines are read by. Each later line is split
 * by `splitCells` and checked by `readRow` through a `RowReader`, which carries the fault text
 * back up.
 */
#include "libs/cube/cube_table.h"

#include "libs/common/text.h"
#include "libs/platform/bounded_file.h"

#include <QDir>
#include <QFile>

#include <array>
#include <optional>

namespace cube {

namespace {

QString quoted(const QString &fileName)
{
    return QStringLiteral("\"") + QDir::toNativeSeparators(fileName) + QStringLiteral("\"");
}

// A cell's text as a message quotes it: at most 40 characters, control characters as blanks.
QString shown(const QString &cell)
{
    // Cut before the control characters are replaced, and the dots are added only when something
    // was cut, so a cell of exactly 40 characters is shown whole.
    QString s = cell.left(40);
    for (QChar &c : s)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    return cell.size() > 40 ? s + QStringLiteral("...") : s;
}

// Both bounds are allowed values. Nothing is returned for empty text, so callers for whom an empty
// cell has a meaning must test for it first, as `RowReader::number` does.
std::optional<int> wholeNumber(const QString &s, int lowest, int highest)
{
    // Seven characters leave room for the widest range asked for here, -99999 to 99999, with its
    // sign.
    if (s.isEmpty() || s.size() > 7)
        return std::nullopt;
    bool ok = false;
    const int value = s.toInt(&ok);
    // toInt takes a leading '+' and blanks; the table writes digits and a minus sign only.
    for (QChar c : s)
        if (!c.isDigit() && c != u'-')
            ok = false;
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// Where each column the reader takes stands in the line; -1 when the table has none.
struct Columns {
    int description = -1, enabled = -1, version = -1, first = -1, last = -1, diff = -1, output = -1;
    int lvl = -1, plvl = -1, ilvl = -1;
    // Unlike the fields above, these arrays start at 0, which is a real column. They mean
    // something only after `findColumns` has filled them, -1 included.
    std::array<int, kInputColumns> input{};
    std::array<int, kModColumns> mod{}, param{}, min{}, max{};
    int count = 0; // the cells the first line names
};

// One line split into cells, quotes taken off; false (with `fault`) for a quote left open or
// text after a closing quote.
bool splitCells(const QString &line, std::vector<QString> &cells, QString &fault)
{
    // The caller's vector is reused from line to line, so cells of the line before must go first.
    cells.clear();
    qsizetype i = 0;
    // Each round reads one cell and ends on a tab or at the end of the line. A tab at the very end
    // starts one more round, which adds an empty cell: "a", tab gives two cells.
    for (;;) {
        QString cell;
        // Quotes have a meaning only as the first character of a cell; further in, an unquoted
        // cell keeps them as plain text.
        if (i < line.size() && line[i] == u'"') {
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    fault = QStringLiteral("a cell opens a double quote and does not close it");
                    return false;
                }
                if (line[i] == u'"') {
                    // Two quotes in a row inside a quoted cell stand for one, so the cell "say
                    // ""hi""" written with its outer quotes gives say "hi". A single quote closes
                    // the cell.
                    if (i + 1 < line.size() && line[i + 1] == u'"') {
                        cell += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += line[i++];
            }
            // A tab inside the quotes belongs to the cell, so only after the closing quote must a
            // tab or the end of the line follow.
            if (i < line.size() && line[i] != u'\t') {
                fault = QStringLiteral("a cell has text after its closing double quote");
                return false;
            }
        } else {
            const qsizetype tab = line.indexOf(u'\t', i);
            const qsizetype end = tab < 0 ? line.size() : tab;
            cell = line.mid(i, end - i);
            i = end;
        }
        if (cell.size() > kMaxCellChars) {
            fault = QStringLiteral("a cell is longer than %1 characters").arg(kMaxCellChars);
            return false;
        }
        cells.push_back(std::move(cell));
        // Tested after the cell is added, so a line with exactly `kMaxColumns` cells passes and
        // one more is refused.
        if (cells.size() > size_t(kMaxColumns)) {
            fault = QStringLiteral("it has more than %1 cells").arg(kMaxColumns);
            return false;
        }
        if (i >= line.size())
            return true;
        ++i; // the tab
    }
}

bool findColumns(const std::vector<QString> &names, Columns &c, QString &fault)
{
    // Finds a column by name, blanks around it and letter case aside, so the table may order its
    // columns freely. When a name occurs twice, the first one counts.
    auto at = [&](const QString &name) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i].trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    };
    // Counts unknown columns too, because `parseCubeTable` compares the width of each line with
    // this.
    c.count = int(names.size());
    c.description = at(QStringLiteral("description"));
    c.enabled = at(QStringLiteral("enabled"));
    c.version = at(QStringLiteral("version"));
    c.first = at(QStringLiteral("firstLadderSeason"));
    c.last = at(QStringLiteral("lastLadderSeason"));
    c.diff = at(QStringLiteral("min diff"));
    c.output = at(QStringLiteral("output"));
    c.lvl = at(QStringLiteral("lvl"));
    c.plvl = at(QStringLiteral("plvl"));
    c.ilvl = at(QStringLiteral("ilvl"));
    // Names count from 1 and the arrays from 0: "input 1" lands in `input[0]`, and "mod 1", "mod 1
    // param", "mod 1 min" and "mod 1 max" share index 0.
    for (int n = 0; n < kInputColumns; ++n)
        c.input[size_t(n)] = at(QStringLiteral("input %1").arg(n + 1));
    for (int n = 0; n < kModColumns; ++n) {
        const QString mod = QStringLiteral("mod %1").arg(n + 1);
        c.mod[size_t(n)] = at(mod);
        c.param[size_t(n)] = at(mod + QStringLiteral(" param"));
        c.min[size_t(n)] = at(mod + QStringLiteral(" min"));
        c.max[size_t(n)] = at(mod + QStringLiteral(" max"));
    }
    // Only these five columns are required. Any other may be missing: its position stays -1 and
    // each of its cells then reads as empty. All missing names are gathered, so one message lists
    // them together.
    QStringList missing;
    const std::array<std::pair<int, const char *>, 5> needed{{{c.description, "description"}, {c.enabled, "enabled"},
                                                              {c.version, "version"}, {c.input[0], "input 1"},
                                                              {c.output, "output"}}};
    for (const auto &[column, name] : needed)
        if (column < 0)
            missing << QStringLiteral("\"%1\"").arg(QLatin1String(name));
    if (missing.isEmpty())
        return true;
    fault = QStringLiteral("its first line must name the columns \"description\", \"enabled\", \"version\", "
                           "\"input 1\" and \"output\", and it has no %1")
                .arg(missing.join(QStringLiteral(", ")));
    return false;
}

// Gives the cells of one line by column position and keeps the text of the fault. It holds
// references to the cells and column names, so both must outlive it; `parseCubeTable` makes a new
// reader for each line while it refills the same vector.
class RowReader {
public:
    RowReader(const std::vector<QString> &cells, const std::vector<QString> &names) : m_cells(cells), m_names(names) {}

    // A column the table lacks and a line that ends early both give empty text, so callers need no
    // check of their own.
    QString cell(int column) const
    {
        return column >= 0 && size_t(column) < m_cells.size() ? m_cells[size_t(column)].trimmed() : QString();
    }

    // An empty cell gives `empty`.
    bool number(int column, int lowest, int highest, int empty, int &out)
    {
        const QString text = cell(column);
        if (text.isEmpty()) {
            out = empty;
            return true;
        }
        const std::optional<int> n = wholeNumber(text, lowest, highest);
        if (!n) {
            // The name lookup is in range here: text that is not empty means the column exists,
            // and its position came from these same names.
            m_fault = QStringLiteral("its \"%1\" cell must be empty or a whole number from %2 to %3, and it reads \"%4\"")
                          .arg(m_names[size_t(column)].trimmed())
                          .arg(lowest)
                          .arg(highest)
                          .arg(shown(text));
            return false;
        }
        out = *n;
        return true;
    }

    // Always returns false, so a check can store its message and leave in one statement.
    bool fail(const QString &fault)
    {
        m_fault = fault;
        return false;
    }
    const QString &fault() const { return m_fault; }

private:
    const std::vector<QString> &m_cells;
    const std::vector<QString> &m_names;
    QString m_fault;
};

// Empty modifier slots are skipped, so the list has no gaps and an index in it is not a column
// number. The other cells of a skipped slot are not read, and a bad number there goes unnoticed.
bool readMods(RowReader &r, const Columns &c, CubeRow &row)
{
    for (int n = 0; n < kModColumns; ++n) {
        const QString code = r.cell(c.mod[size_t(n)]);
        if (code.isEmpty())
            continue;
        CubeMod mod;
        mod.code = code;
        mod.param = r.cell(c.param[size_t(n)]);
        // An empty end of the range becomes 0; the first bad cell stops the row with its message
        // already stored in the reader.
        if (!r.number(c.min[size_t(n)], -99999, 99999, 0, mod.min) || !r.number(c.max[size_t(n)], -99999, 99999, 0, mod.max))
            return false;
        row.mods.push_back(std::move(mod));
    }
    return true;
}

bool readRow(RowReader &r, const Columns &c, CubeRow &row)
{
    row.description = r.cell(c.description);
    row.enabledCell = r.cell(c.enabled);
    // The exact text is compared, so "01" or "yes" is refused.
    if (!row.enabledCell.isEmpty() && row.enabledCell != u"0" && row.enabledCell != u"1")
        return r.fail(QStringLiteral("its \"enabled\" cell must be 1, 0 or empty, and it reads \"%1\"").arg(shown(row.enabledCell)));
    // The value given for an empty cell tells the two states apart: -1 for the difficulty and
    // levels, where a written 0 is allowed, and 0 for the seasons, where a written 0 is refused
    // because they start at 1.
    if (!r.number(c.version, 0, 9999, 0, row.version) || !r.number(c.first, 1, 999, 0, row.firstLadderSeason)
        || !r.number(c.last, 1, 999, 0, row.lastLadderSeason) || !r.number(c.diff, 0, 2, -1, row.minDifficulty)
        || !r.number(c.lvl, 0, 999, -1, row.lvl) || !r.number(c.plvl, 0, 999, -1, row.plvl)
        || !r.number(c.ilvl, 0, 999, -1, row.ilvl))
        return false;
    // Checked only when a last season is given: first 5 with last 3 is refused, first 5 with no
    // last is an open end.
    if (row.lastLadderSeason > 0 && row.firstLadderSeason > row.lastLadderSeason)
        return r.fail(QStringLiteral("its last ladder season %1 comes before its first, %2")
                          .arg(row.lastLadderSeason)
                          .arg(row.firstLadderSeason));
    for (int column : c.input)
        if (const QString input = r.cell(column); !input.isEmpty())
            row.inputs.push_back(input);
    row.output = r.cell(c.output);
    // A disabled row may lack its input or output and is still kept, but its numbers must be valid
    // all the same.
    if (row.enabled() && (row.inputs.empty() || row.output.isEmpty()))
        return r.fail(QStringLiteral("it is enabled but has no %1").arg(row.inputs.empty() ? QStringLiteral("input")
                                                                                          : QStringLiteral("output")));
    return readMods(r, c, row);
}

// The first character below 0x20 other than a tab, or -1.
qsizetype controlChar(const QString &line) noexcept
{
    // A carriage return counts as well. The caller takes off the one at the end of a line before
    // it asks, so any other one in the line is refused.
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i].unicode() < 0x20 && line[i] != u'\t')
            return i;
    return -1;
}

} // namespace

CubeLoad parseCubeTable(const QByteArray &bytes, const QString &fileName)
{
    CubeLoad out;
    const QString file = quoted(fileName);
    const auto refused = [&](int line, const QString &why) {
        out.rows.clear();
        out.problem = line > 0 ? QStringLiteral("The Cube recipe table %1 cannot be read: line %2: %3. No recipes were loaded.")
                                     .arg(file, QString::number(line), why)
                               : QStringLiteral("The Cube recipe table %1 cannot be read: %2. No recipes were loaded.")
                                     .arg(file, why);
        return out;
    };
    // These two byte pairs are the UTF-16 byte order marks. The test comes before decoding, since
    // read as single-byte text such a file would fail later with a less helpful message.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return refused(0, QStringLiteral("it was saved as UTF-16, not as text in the ANSI code page"));
    const bool utf8 = text::hasUtf8Bom(bytes);
    // The UTF-8 mark takes three bytes and is skipped; left in, it would stick to the first column
    // name and that column would not be found.
    const QString all = utf8 ? QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3) : text::decodeAnsi(bytes);
    if (all.trimmed().isEmpty())
        return refused(0, QStringLiteral("it is empty"));

    std::vector<QString> names;
    std::vector<QString> cells;
    Columns columns;
    QString fault;
    qsizetype pos = 0;
    int line = 0;
    while (pos < all.size()) {
        ++line;
        // Lines are cut before quotes are looked at, so a quoted cell cannot run over a line end.
        // The last line needs no line feed, and a closing one does not start another line.
        const qsizetype lf = all.indexOf(u'\n', pos);
        QString text = all.mid(pos, (lf < 0 ? all.size() : lf) - pos);
        pos = lf < 0 ? all.size() : lf + 1;
        if (text.endsWith(u'\r'))
            text.chop(1);
        if (const qsizetype at = controlChar(text); at >= 0)
            return refused(line, text[at] == u'\0' ? QStringLiteral("it holds a NUL byte, so the file is not text")
                                                   : QStringLiteral("it holds the control character 0x%1")
                                                         .arg(text[at].unicode(), 2, 16, QLatin1Char('0')));
        // Only the very first line can name the columns; a blank one there is refused for lacking
        // them, as blank lines are skipped only further down.
        if (line == 1) {
            if (!splitCells(text, names, fault) || !findColumns(names, columns, fault))
                return refused(line, fault);
            continue;
        }
        if (text.trimmed().isEmpty())
            continue; // blank lines (the one at the end among them) hold no recipe
        if (out.rows.size() >= size_t(kMaxRows))
            return refused(line, QStringLiteral("the table holds more than %1 recipes, the most it takes").arg(kMaxRows));
        if (!splitCells(text, cells, fault))
            return refused(line, fault);
        // Extra cells are tolerated while they are blank. With 3 columns, a line of 5 cells passes
        // if the last two are empty; text in either would belong to no column and refuses the
        // table.
        if (cells.size() > size_t(columns.count))
            for (size_t i = size_t(columns.count); i < cells.size(); ++i)
                if (!cells[i].trimmed().isEmpty())
                    return refused(line, QStringLiteral("it has %1 cells, more than the %2 columns the first line names")
                                             .arg(cells.size())
                                             .arg(columns.count));
        RowReader reader(cells, names);
        CubeRow row;
        row.line = line;
        if (!readRow(reader, columns, row))
            return refused(line, reader.fault());
        // Reached only when the whole row is valid. `row.line` counts blank lines and the first
        // line, so it matches what a text editor shows.
        out.rows.push_back(std::move(row));
    }
    if (out.rows.empty())
        return refused(0, QStringLiteral("it names its columns but holds no recipes"));
    return out;
}

CubeLoad readCubeTable(const QString &path)
{
    CubeLoad out;
    const QString file = quoted(path);
    QFile f(path);
    QString why;
    // An empty `why` after this switch means the file is open and can be read; the named cases set
    // their own text, and `Failed` keeps what the call left there.
    switch (files::openOrdinaryFile(f, &why)) {
    case files::OrdinaryOpen::Opened: break;
    case files::OrdinaryOpen::Absent: why = QStringLiteral("the file does not exist"); break;
    case files::OrdinaryOpen::Folder: why = QStringLiteral("it is a folder, not a file"); break;
    case files::OrdinaryOpen::NotOrdinary: why = QStringLiteral("it is not an ordinary file"); break;
    case files::OrdinaryOpen::Failed: break;
    }
    QByteArray bytes;
    if (why.isEmpty()) {
        // Never more than the bound, also when the file grows meanwhile.
        bytes = f.read(kMaxFileBytes + 1);
        // The error is tested first, because a failed read also gives empty bytes and would
        // otherwise be reported as an empty file. Asking for one byte over the bound tells a file
        // of exactly the allowed size from a larger one.
        if (f.error() != QFileDevice::NoError)
            why = f.errorString();
        else if (bytes.size() > kMaxFileBytes)
            why = QStringLiteral("it is larger than any Cube recipe table (at most %1 KB)").arg(kMaxFileBytes / 1024);
    }
    if (!why.isEmpty()) {
        out.problem = QStringLiteral("The Cube recipe table %1 cannot be read: %2. No recipes were loaded.").arg(file, why);
        return out;
    }
    return parseCubeTable(bytes, path);
}

} // namespace cube
