// tamberlow-bench-stash: how long the rune stash window takes from a person's action to the
// window painted again, on tables of a quarter, a half and the whole of the largest table the
// file format allows (32,766 records), against the one-frame goal of 16 ms. "Painted" means
// what the screen gets: the events the action posted are run, the update request among them,
// which paints the widgets that changed (the table's paintings are counted to show it); one
// line shows the whole window painted afresh instead (QWidget::grab).
//
//   build/bin/tamberlow-bench-stash [repetitions]      (default 40 actions of each kind)
//
// Every table size runs in a fresh process of its own (this program started again with
// --child), through the program's own code path: the window made by the program's window
// factory through navigation, its load step reading Runewords.csv from the current folder,
// the actions delivered as the mouse and key events a person's hand makes, on the offscreen
// platform. The stash file goes to a
// temporary data folder (XDG_DATA_HOME), never the user's own.
//
// The actions: clicks on rune pictures and keys in the count boxes, the item-kind and socket
// filters, letters typed in the search box and in the Base field (with its completion), the
// base's socket counts, the next runeword chosen (the detail pane with the bases that carry it)
// and clicks on column headings.
//
// Beside it, in the same process: the planner alone over every word (the work a change must
// do), the words one base carries alone (the matching a Base filter does), one pass over the
// words' runes (the floor: touching every word once), and the model a
// competent first version would use: a QStandardItemModel filled afresh with the texts of
// every row and sorted by its status text.

#include "support/child_process.h"
#include "support/measured_program.h"

#include "app/window_factory.h"
#include "libs/bases/base_matching.h"
#include "libs/platform/settings.h"
#include "libs/runewords/runeword_table.h"
#include "libs/stash/planner.h"
#include "libs/stash/stash_file.h"
#include "ui/shell/application.h"
#include "ui/shell/navigation.h"
#include "ui/stash/rune_stash_window.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QProcess>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 16.0;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The records of the supplied table, cut apart again: after every 53rd semicolon, up to the CR LF.
std::vector<QByteArray> sampleRecords()
{
    std::vector<QByteArray> records;
    QFile f(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Runewords.csv"));
    if (!f.open(QIODevice::ReadOnly))
        return records;
    const QByteArray all = f.readAll();
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype pos = start;
        for (int i = 0; i < 53 && pos > 0 - 1; ++i)
            pos = all.indexOf(';', pos) + 1;
        const qsizetype end = all.indexOf('\r', pos) + 2;
        if (pos <= 0 || end <= 1)
            break;
        records.push_back(all.mid(start, end - start));
        start = end;
    }
    return records;
}

// `count` records, each name made unique by a number after it.
QByteArray makeTable(const std::vector<QByteArray> &samples, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        const QByteArray &s = samples[size_t(i) % samples.size()];
        const qsizetype first = s.indexOf(';');
        const qsizetype second = s.indexOf(';', first + 1);
        out += QByteArray::number(i + 1) + s.mid(first, second - first) + ' '
               + QByteArray::number(i / qsizetype(samples.size()) + 1) + s.mid(second);
    }
    return out;
}

// The whole window painted afresh, as at its first showing.
void paint(QWidget *window)
{
    const QPixmap picture = window->grab();
    Q_UNUSED(picture);
    QCoreApplication::processEvents();
}

// What the screen gets after an action: the events the action posted run, among them the
// update request that paints the widgets it changed into the window's backing store.
void update()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Counts the paintings of a widget, to show that an action was painted.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void click(QWidget *target, QPoint at, Qt::MouseButton button)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void key(QWidget *target, int code, const QString &text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(target, &release);
}

struct Spread {
    double median = 0, p95 = 0, worst = 0;
};

Spread spread(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)], v.back()};
}

void report(const char *key, const Spread &s)
{
    std::printf("%s %.3f %.3f %.3f\n", key, s.median, s.p95, s.worst);
}

// One table size in this fresh process; prints "key median p95 worst" lines.
int runChild(int argc, char *argv[], const QString &folder, int repetitions)
{
    QApplication app(argc, argv);
    application::setUp(app);
    QDir::setCurrent(folder);

    MeasuredProgram program;
    Navigation &navigation = program.navigation;
    navigation.start();
    paint(navigation.window(WindowId::Form1));

    auto t = Clock::now();
    navigation.goTo(WindowId::RuneStash, navigation.window(WindowId::Form1));
    auto *w = qobject_cast<RuneStash *>(navigation.window(WindowId::RuneStash));
    if (!w)
        return 3;
    paint(w);
    report("first_showing", {msSince(t), msSince(t), msSince(t)});
    if (w->words().empty())
        return 3;
    std::printf("words %zu\n", w->words().size());
    std::printf("messages %d\n", program.messenger.count);

    PaintCounter counter;
    w->tblWords->viewport()->installEventFilter(&counter);
    enum class Then { Update, WholeWindow, Nothing };
    auto measure = [&](const char *name, const std::function<void(int)> &action, Then then = Then::Update,
                       const std::function<void(int)> &prepare = {}) {
        std::vector<double> times;
        const int paintsBefore = counter.paints;
        for (int i = 0; i < repetitions; ++i) {
            if (prepare) { // not timed: what a person does before the action (choosing a row)
                prepare(i);
                update();
            }
            const auto start = Clock::now();
            action(i);
            if (then == Then::Update)
                update();
            else if (then == Then::WholeWindow)
                paint(w);
            times.push_back(msSince(start));
        }
        report(name, spread(times));
        if (then != Then::Nothing)
            std::printf("%s_paints %d\n", name, counter.paints - paintsBefore);
    };

    // Some runes owned, so that every kind of status is on the table.
    for (int n : {1, 3, 5, 8, 10, 12, 22, 23, 30})
        w->setCount(n, 2);
    paint(w);

    measure("click_add", [&](int i) {
        QWidget *p = w->RunePicture[size_t(i % 33)];
        click(p, p->rect().center(), Qt::LeftButton);
    });
    measure("click_whole", [&](int i) {
        QWidget *p = w->RunePicture[size_t(i % 33)];
        click(p, p->rect().center(), Qt::LeftButton);
    }, Then::WholeWindow);
    measure("click_take", [&](int i) {
        QWidget *p = w->RunePicture[size_t(i % 33)];
        click(p, p->rect().center(), Qt::RightButton);
    });
    measure("key_up", [&](int i) {
        QSpinBox *box = w->RuneCount[size_t((i * 7) % 33)];
        key(box, Qt::Key_Up);
    });
    measure("kind_filter", [&](int i) { key(w->cboKind, i % 18 == 17 ? Qt::Key_Home : Qt::Key_Down); });
    key(w->cboKind, Qt::Key_Home);
    measure("sockets_filter", [&](int i) { key(w->cboSockets, i % 6 == 5 ? Qt::Key_Home : Qt::Key_Down); });
    key(w->cboSockets, Qt::Key_Home);
    const QString typed = QStringLiteral("faster cast rate");
    measure("search_key", [&](int i) {
        const int at = i % (int(typed.size()) + 1);
        if (at == int(typed.size()))
            w->txtSearch->clear();
        else
            key(w->txtSearch, 0, typed.mid(at, 1));
    });
    w->txtSearch->clear();
    measure("search_backspace", [&](int i) {
        if (i % 6 == 0)
            w->txtSearch->setText(QStringLiteral("faster"));
        else
            key(w->txtSearch, Qt::Key_Backspace);
    });
    w->txtSearch->clear();
    // The Base filter: a base typed letter by letter (the completion offering names at each
    // one), then its socket counts in turn; the detail pane with its bases at each new word.
    const QString base = QStringLiteral("Monarch");
    measure("base_key", [&](int i) {
        const int at = i % (int(base.size()) + 1);
        if (at == int(base.size()))
            w->txtBase->clear();
        else
            key(w->txtBase, 0, base.mid(at, 1));
    });
    w->txtBase->setText(base);
    measure("base_sockets", [&](int i) { key(w->cboBaseSockets, i % 7 == 6 ? Qt::Key_Home : Qt::Key_Down); });
    w->txtBase->clear();
    key(w->cboBaseSockets, Qt::Key_Home);
    w->tblWords->setCurrentIndex(w->tblWords->model()->index(0, 0));
    measure("next_word", [&](int i) { key(w->tblWords, i % 40 == 39 ? Qt::Key_Home : Qt::Key_Down); });
    std::printf("bases_shown %d\n", w->tblBases->model()->rowCount());
    QHeaderView *header = w->tblWords->horizontalHeader();
    measure("sort_heading", [&](int i) {
        const int column = (i % 3 == 0) ? StashTableModel::NameColumn
                           : (i % 3 == 1) ? StashTableModel::LevelColumn
                                          : StashTableModel::StatusColumn;
        click(header->viewport(), QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2),
              Qt::LeftButton);
    });

    // Favourites: Ctrl+D on the chosen row in the order of the status, a click on a star cell,
    // Ctrl+D in the order of the stars (the rows put in order again), and with "Only
    // favourites" ticked (the star taken away, the row leaves the list).
    QTableView *table = w->tblWords;
    QAbstractItemModel *rows = table->model();
    table->sortByColumn(StashTableModel::StatusColumn, Qt::AscendingOrder);
    table->setFocus();
    auto chooseRow = [&](int i) {
        table->setCurrentIndex(rows->index((i * 37) % rows->rowCount(), StashTableModel::NameColumn));
    };
    auto starKey = [&](int) { key(table, Qt::Key_D, {}, Qt::ControlModifier); };
    measure("star_key", starKey, Then::Update, chooseRow);
    measure("star_click", [&](int i) {
        click(table->viewport(), table->visualRect(rows->index(i % 8, StashTableModel::FavouriteColumn)).center(),
              Qt::LeftButton);
    });
    table->sortByColumn(StashTableModel::FavouriteColumn, Qt::AscendingOrder);
    measure("star_key_sorted", starKey, Then::Update, chooseRow);
    table->sortByColumn(StashTableModel::StatusColumn, Qt::AscendingOrder);
    for (int i = 0; i < repetitions; ++i) // favourites enough to take away one by one
        w->setFavourite(int(size_t(i) * 7919 % w->words().size()), true);
    const int starredBefore = int(w->favouriteNames().size());
    w->chkFavourites->setChecked(true);
    update();
    measure("star_key_only", starKey, Then::Update, [&](int) {
        table->setCurrentIndex(rows->index(0, StashTableModel::NameColumn));
    });
    std::printf("star_key_only_taken %d\n", starredBefore - int(w->favouriteNames().size()));
    w->chkFavourites->setChecked(false);
    update();
    // The save, 0.4 s after a change (outside the frame), with every word starred.
    for (size_t word = 0; word < w->words().size(); ++word)
        w->setFavourite(int(word), true);
    measure("save_all_starred", [&](int i) {
        w->setCount(1 + i % 33, 3 + i % 2);
        w->saveNow();
    }, Then::Nothing);
    std::printf("stash_file_bytes %lld\n", static_cast<long long>(QFileInfo(stash::stashFilePath()).size()));

    // The same process: the planner's part, the floor, the first version.
    const auto &words = w->words();
    std::vector<stash::WordPlan> plans;
    stash::RuneCounts counts = w->counts();
    measure("planner_only", [&](int i) {
        counts[size_t(1 + i % 33)] ^= 1;
        stash::planAll(words, counts, plans);
    }, Then::Nothing);
    std::uint64_t sink = 0;
    measure("floor_one_pass", [&](int) {
        for (const stash::PlanWord &word : words)
            for (std::uint8_t r : word.runes)
                sink += std::uint64_t(counts[r]) * r;
    }, Then::Nothing);
    std::printf("sink %llu\n", static_cast<unsigned long long>(sink % 10));
    // The matching a Base filter does at each keystroke, alone: every word against the base.
    const bases::BaseTable &itemBases = w->itemBases();
    const std::vector<bases::WordNeeds> needs = bases::wordNeeds([&] {
        runewords::TableLoad read = runewords::readRunewordTable(QStringLiteral("Runewords.csv"));
        return std::move(read.records);
    }());
    std::vector<bool> carries;
    const int monarch = itemBases.indexOf(base);
    measure("base_matching_only", [&](int i) {
        if (monarch >= 0)
            bases::wordsFor(needs, itemBases.at(monarch), 1 + i % 4, carries);
    }, Then::Nothing);

    QStandardItemModel items;
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&items);
    std::vector<double> firstVersion;
    for (int i = 0; i < std::max(3, repetitions / 8); ++i) {
        const auto start = Clock::now();
        counts[size_t(1 + i % 33)] ^= 1;
        stash::planAll(words, counts, plans);
        items.clear();
        items.setColumnCount(StashTableModel::ColumnCount);
        for (size_t r = 0; r < words.size(); ++r) {
            QList<QStandardItem *> row;
            row << new QStandardItem(words[r].favourite ? QStringLiteral("\u2605") : QString())
                << new QStandardItem(words[r].name) << new QStandardItem(w->model()->runesText(int(r)))
                << new QStandardItem(QString::number(words[r].sockets())) << new QStandardItem(QString())
                << new QStandardItem(QString::number(words[r].level))
                << new QStandardItem(stash::statusText(plans[r]));
            items.appendRow(row);
        }
        sorted.sort(StashTableModel::StatusColumn);
        firstVersion.push_back(msSince(start));
    }
    report("first_version", spread(firstVersion));
    return 0;
}

using Figures = QMap<QString, Spread>;

Figures runSize(const QString &folder, const QString &dataHome, int repetitions)
{
    QProcess child;
    QProcessEnvironment env = bench::childEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), folder, QString::number(repetitions)});
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "child failed:\n%s\n", child.readAllStandardError().constData());
        std::exit(1);
    }
    Figures figures;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 4)
            figures.insert(QString::fromLatin1(parts[0]),
                           {parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble()});
        else if (parts.size() == 2 || parts.size() == 1)
            figures.insert(QString::fromLatin1(parts[0]), {parts[1].toDouble(), 0, 0});
    }
    return figures;
}

QString f1(double v)
{
    return QString::number(v, 'f', v < 10 ? 2 : 1);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 4 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]), std::max(1, atoi(argv[3])));

    QCoreApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 40;
    const std::vector<QByteArray> samples = sampleRecords();
    if (samples.empty()) {
        std::fprintf(stderr, "data/Runewords.csv not found\n");
        return 1;
    }
    QTemporaryDir dir;
    QTextStream out(stdout);
    const int full = runewords::kMaxRecords;
    const QList<int> sizes = {full / 4, full / 2, full};
    QMap<int, Figures> results;
    for (int count : sizes) {
        const QString folder = dir.filePath(QStringLiteral("t%1").arg(count));
        QDir().mkpath(folder);
        QFile f(QDir(folder).filePath(QStringLiteral("Runewords.csv")));
        if (!f.open(QIODevice::WriteOnly) || f.write(makeTable(samples, count)) < 0)
            return 1;
        f.close();
        results.insert(count, runSize(folder, dir.filePath(QStringLiteral("data%1").arg(count)), repetitions));
    }

    out << "Rune stash: a person's action to the window painted again (ms; median / 95th percentile / worst of "
        << repetitions << " actions; one fresh process per table size; goal: the 95th percentile within one "
        << "frame, " << kFrameMs << " ms)\n\n";
    out << "| action |";
    for (int count : sizes)
        out << " " << count << " words |";
    out << " goal at " << full << " |\n|---|";
    for (qsizetype i = 0; i < sizes.size(); ++i)
        out << "---:|";
    out << ":---:|\n";
    const QList<QPair<QString, QString>> rows = {
        {"click_add", "left click on a rune picture (+1)"},
        {"click_whole", "the same, then the whole window painted afresh"},
        {"click_take", "right click on a rune picture (-1)"},
        {"key_up", "Up arrow in a count box"},
        {"kind_filter", "next item kind (Down in the list)"},
        {"sockets_filter", "next socket count"},
        {"search_key", "a letter typed in the search box"},
        {"search_backspace", "Backspace in the search box"},
        {"base_key", "a letter typed in the Base field"},
        {"base_sockets", "next socket count of the base"},
        {"next_word", "next runeword chosen (detail pane and its bases)"},
        {"sort_heading", "click on a column heading"},
        {"star_key", "Ctrl+D on the chosen row (star on or off)"},
        {"star_click", "click on a row's star cell"},
        {"star_key_sorted", "Ctrl+D, the rows in the order of the stars"},
        {"star_key_only", "Ctrl+D with \"Only favourites\" ticked (the row leaves)"},
        {"save_all_starred", "save with every word starred (0.4 s after a change)"},
        {"planner_only", "the planner alone, every word (same process)"},
        {"floor_one_pass", "floor: one pass over every word's runes"},
        {"base_matching_only", "the words a base carries alone (same process)"},
        {"first_version", "first version: QStandardItemModel refilled and sorted"},
    };
    bool met = true;
    for (const auto &[key, label] : rows) {
        out << "| " << label << " |";
        for (int count : sizes) {
            const Spread s = results[count].value(key);
            out << " " << f1(s.median) << " / " << f1(s.p95) << " / " << f1(s.worst) << " |";
        }
        const Spread atFull = results[full].value(key);
        const bool action = !key.startsWith(QLatin1String("planner")) && !key.startsWith(QLatin1String("floor"))
                            && !key.startsWith(QLatin1String("first")) && key != QLatin1String("click_whole")
                            && !key.startsWith(QLatin1String("save")) && !key.startsWith(QLatin1String("base_matching"));
        if (action)
            met = met && atFull.p95 <= kFrameMs;
        out << (action ? (atFull.p95 <= kFrameMs ? " yes |" : " no |") : " - |") << "\n";
    }
    out << "\nFirst showing of the window (load step reads and plans the table, then paint), ms:";
    for (int count : sizes)
        out << " " << count << ": " << f1(results[count].value(QStringLiteral("first_showing")).median) << ";";
    const Figures &big = results[full];
    out << "\nThe table's paintings in " << repetitions << " actions at " << full << " words:";
    for (const char *key : {"click_add", "key_up", "kind_filter", "search_key", "base_key", "next_word", "sort_heading", "star_key",
                            "star_key_sorted"})
        out << " " << key << " " << big.value(QString::fromLatin1(key) + QStringLiteral("_paints")).median << ";";
    const double action = big.value(QStringLiteral("click_add")).median;
    out << "\nAt " << full << " words: a click costs " << f1(action / std::max(0.001, big.value(QStringLiteral("planner_only")).median))
        << "x the planner alone, " << f1(action / std::max(0.001, big.value(QStringLiteral("floor_one_pass")).median))
        << "x the floor; the first version costs "
        << f1(big.value(QStringLiteral("first_version")).median / std::max(0.001, action)) << "x a click.\n";
    out << "Stars taken away with \"Only favourites\" ticked, at " << full << " words: "
        << big.value(QStringLiteral("star_key_only_taken")).median << " of " << repetitions
        << "; the stash file with every word starred: " << big.value(QStringLiteral("stash_file_bytes")).median
        << " bytes.\n";
    out << (met ? "Goal met.\n" : "Goal missed.\n");
    return 0;
}
