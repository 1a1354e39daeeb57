/*
 * Turns the command line into an action and carries out the actions that need no window.
 * handleCommandLine decodes argv, parseCommandLine reads it from left to right into a CommandLine,
 * and the result is a printed text, an error, or a rune request that writeRuneDrops answers with
 * CSV. A status of -1 sends the caller on to its windows, and QtCommandLine then rewrites the same
 * argv through qtArguments for QApplication. The parser and the rewriter share the table of Qt
 * options that take a value and must read an option alike, or they would disagree on which
 * argument is a value.
 */
#include "app/command_line.h"

#include "libs/common/runes.h"
#include "libs/common/text.h"
#include "libs/drops/drop_csv.h"
#include "ui/shell/identity.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <iterator>

namespace app {
namespace {

// Qt's own options, taken by QApplication: those that take a value, and those that do not.
const char *const kQtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                       "qwindowtitle", "qwindowicon", "style", "stylesheet", "session", "display",
                                       "geometry", "title", "icon", "name", "visual", "ncols", "cmap", "im"};
const char *const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// Compares the whole name, case included, so callers first strip the dashes and any "=value".
// parseCommandLine uses this overload, qtArguments the one for bytes.
bool listed(const QString &name, const char *const *begin, const char *const *end)
{
    for (const char *const *option = begin; option != end; ++option)
        if (name == QLatin1String(*option))
            return true;
    return false;
}

bool listed(const QByteArray &name, const char *const *begin, const char *const *end)
{
    for (const char *const *option = begin; option != end; ++option)
        if (name == *option)
            return true;
    return false;
}


// None stands for a name that is no drop option, which sends parseCommandLine on to Qt's tables.
enum class DropOption { None, RuneDrops, Difficulty, Players, Party, Tables };

DropOption dropOption(const QString &name)
{
    if (name == QLatin1String("rune-drops"))
        return DropOption::RuneDrops;
    if (name == QLatin1String("difficulty"))
        return DropOption::Difficulty;
    if (name == QLatin1String("players"))
        return DropOption::Players;
    if (name == QLatin1String("party"))
        return DropOption::Party;
    if (name == QLatin1String("tables"))
        return DropOption::Tables;
    return DropOption::None;
}

// A rune as its name (any case), its number 1-33 or its item code r01-r33; 0 when none.
int runeOf(const QString &text)
{
    bool number = false;
    int n = text.toInt(&number);
    // Only a text of three characters counts as an item code: "r08" gives 8 from its last two
    // characters, while "r8" goes on to the names.
    if (!number && text.size() == 3 && text.startsWith(QLatin1Char('r'), Qt::CaseInsensitive))
        n = text.mid(1).toInt(&number);
    // A number is settled here, in range or not: "40" gives 0 without a look at the names.
    if (number)
        return n >= 1 && n <= runes::kRuneCount ? n : 0;
    for (int r = 1; r <= runes::kRuneCount; ++r)
        if (text.compare(runes::name(r), Qt::CaseInsensitive) == 0)
            return r;
    return 0;
}

// Reads the value of one drop option into the request; false with `error` set when it is wrong.
bool takeDropOption(DropOption option, const QString &value, RuneDropsRequest &request, QString &error)
{
    const QString shown = text::printable(value);
    switch (option) {
    case DropOption::RuneDrops:
        // Cleared first, so a repeated --rune-drops replaces the earlier choice and does not add
        // to it.
        request.runes.clear();
        if (value.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
            for (int r = 1; r <= runes::kRuneCount; ++r)
                request.runes.append(r);
        } else if (const int rune = runeOf(value)) {
            request.runes.append(rune);
        } else {
            error = QStringLiteral("unknown rune '%1' for --rune-drops (a rune's name such as Ber, its number "
                                   "1-33, or all)").arg(shown);
            return false;
        }
        return true;
    case DropOption::Difficulty: {
        // The index in this list is cast to drops::Difficulty, so the order must follow the enum's
        // values. "hell" sits at index 2 and becomes Difficulty(2); "all" matches on each pass and
        // appends all three.
        static const QStringList names = {QStringLiteral("normal"), QStringLiteral("nightmare"), QStringLiteral("hell")};
        request.difficulties.clear();
        for (int d = 0; d < names.size(); ++d)
            if (value.compare(names[d], Qt::CaseInsensitive) == 0 || value.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
                request.difficulties.append(drops::Difficulty(d));
        if (request.difficulties.isEmpty())
            error = QStringLiteral("unknown difficulty '%1' for --difficulty (normal, nightmare, hell or all)").arg(shown);
        // Holds only if `error` was empty on entry, which parseCommandLine ensures with a new
        // string for each option.
        return error.isEmpty();
    }
    case DropOption::Players:
    case DropOption::Party: {
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok || n < 1 || n > drops::kMaxPlayers) {
            // The user's text goes in last: a "%1" or "%2" typed in it would otherwise be filled
            // by the arg calls that follow.
            error = QStringLiteral("--%1 takes a whole number from 1 to %2, not '%3'")
                        .arg(option == DropOption::Players ? QLatin1String("players") : QLatin1String("party"))
                        .arg(drops::kMaxPlayers).arg(shown);
            return false;
        }
        (option == DropOption::Players ? request.players : request.party) = n;
        return true;
    }
    case DropOption::Tables: request.tables = value; return true;
    case DropOption::None: break;
    }
    return false;
}

// The drop options together: they need --rune-drops, and the party is part of the players.
bool checkDropOptions(bool runeDrops, const QString &firstOption, CommandLine &result)
{
    // Runs once the whole line is read, so the options may come in any order: --players 3 before
    // --rune-drops Ber passes.
    if (!runeDrops) {
        result.error = QStringLiteral("option '%1' needs --rune-drops").arg(text::printable(firstOption));
        return false;
    }
    // players stays 1 when it is not given, so --rune-drops Ber --party 2 is refused, as 2 is more
    // than 1.
    if (result.runeDrops.party > result.runeDrops.players) {
        result.error = QStringLiteral("--party %1 is more than --players %2: the party is part of the players")
                           .arg(result.runeDrops.party).arg(result.runeDrops.players);
        return false;
    }
    // Empty here means that --difficulty was not given, since a wrong value has already ended the
    // parse.
    if (result.runeDrops.difficulties.isEmpty())
        result.runeDrops.difficulties = {drops::Difficulty::Normal, drops::Difficulty::Nightmare, drops::Difficulty::Hell};
    result.action = CommandLine::Action::RuneDrops;
    return true;
}

// Starts from a new CommandLine, so nothing read before the error reaches the caller.
CommandLine failure(const QString &error)
{
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = error;
    return result;
}

} // namespace

// The first argument that settles the action ends the loop: --help before an unknown option gives
// the help, after it the error. With no arguments, or only Qt's, the action stays Run. Drop
// options are gathered on the way and judged together at the end.
CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine result;
    bool runeDrops = false;
    // Also the sign that a drop option was seen at all; checkDropOptions names it when
    // --rune-drops is lacking.
    QString firstDropOption;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            result.action = CommandLine::Action::Help;
            return result;
        }
        if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            result.action = CommandLine::Action::Version;
            return result;
        }
        // A lone "-" is no option and falls through to the unexpected argument error.
        if (argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            // Qt takes its options with one dash or two, and a value after them or after "=".
            QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
            const qsizetype equals = name.indexOf(QLatin1Char('='));
            const bool inlineValue = equals >= 0;
            if (inlineValue)
                name.truncate(equals);
            // Accepted only with its value attached; without "=" it ends as an unknown option.
            if (name == QLatin1String("qmljsdebugger") && inlineValue)
                continue;
            // One dash is not enough for these: -players 8 passes Qt's tables without a match and
            // ends as an unknown option.
            if (const DropOption option = dropOption(name); option != DropOption::None && argument.startsWith(QLatin1String("--"))) {
                if (!inlineValue && i + 1 >= arguments.size())
                    return failure(QStringLiteral("option '%1' needs a value").arg(text::printable(argument)));
                // `equals` counts from the start of `name`, which lacks the two dashes. For
                // --players=8 it is 7, so the value starts at 2 + 7 + 1 = 10. Without "=" the next
                // argument is the value, even when it begins with a dash.
                const QString value = inlineValue ? argument.mid(2 + equals + 1) : arguments.at(++i);
                QString error;
                if (!takeDropOption(option, value, result.runeDrops, error))
                    return failure(error);
                runeDrops = runeDrops || option == DropOption::RuneDrops;
                if (firstDropOption.isEmpty())
                    firstDropOption = QStringLiteral("--") + name;
                continue;
            }
            // A flag written with "=", such as -sync=1, is not accepted and ends as an unknown
            // option.
            if (listed(name, std::begin(kQtFlagOptions), std::end(kQtFlagOptions)) && !inlineValue)
                continue;
            if (listed(name, std::begin(kQtValueOptions), std::end(kQtValueOptions))) {
                // Stepping past the value keeps it from being read as an argument of its own.
                if (!inlineValue && ++i >= arguments.size()) {
                    result.action = CommandLine::Action::Error;
                    result.error = QStringLiteral("option '%1' needs a value").arg(text::printable(argument));
                    return result;
                }
                continue;
            }
            result.action = CommandLine::Action::Error;
            result.error = QStringLiteral("unknown option '%1'").arg(text::printable(argument));
            return result;
        }
        result.action = CommandLine::Action::Error;
        result.error = QStringLiteral("unexpected argument '%1': the program opens no files").arg(text::printable(argument));
        return result;
    }
    // checkDropOptions sets the RuneDrops action when it succeeds but only the error text when it
    // fails, so the Error action is set here.
    if (!firstDropOption.isEmpty() && !checkDropOptions(runeDrops, firstDropOption, result))
        result.action = CommandLine::Action::Error;
    return result;
}

// Repeats by hand the options known to dropOption and the defaults of RuneDropsRequest and
// checkDropOptions, so a change there has to be made here too.
QString helpText()
{
    return QStringLiteral("Usage: tamberlow [option]\n"
                          "A reference for Diablo II runes, runewords, socketed gems, crafting recipes\n"
                          "and set and unique items.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     show this help and end\n"
                          "  -v, --version  show the version and end\n"
                          "  --rune-drops RUNE|all [--difficulty normal|nightmare|hell|all]\n"
                          "               [--players N] [--party N] [--tables DIR]\n"
                          "                 write as CSV the chance that one kill of each source drops\n"
                          "                 at least one of the rune (a name such as Ber, 1-33, or all),\n"
                          "                 one line per source, area and rune; every difficulty,\n"
                          "                 /players 1 and a party of 1 unless given; DIR: a folder of\n"
                          "                 the game's tables (a mod's excel folder) instead of the\n"
                          "                 shipped Resurrected 3.2 tables, then end\n"
                          "\n"
                          "Qt's own options, such as -platform and -style, are taken as well, with\n"
                          "their value after a blank or after '=' (-platform=offscreen).\n");
}

QString versionText()
{
    return identity::kProgramName + QLatin1Char(' ') + identity::kVersionNumber + QLatin1Char('\n');
}

int writeRuneDrops(const RuneDropsRequest &request, QIODevice &out, QString &error)
{
    const QString shipped = drops::shippedTablesFolder(drops::GameTables::Resurrected32);
    // An empty `tables`, which "--tables=" also gives, selects the shipped folder. That folder is
    // the second argument in both cases.
    const drops::DropTablesLoad load = drops::loadDropTables(request.tables.isEmpty() ? shipped : request.tables, shipped);
    if (!load.tables) {
        error = load.error;
        return 1;
    }
    const drops::DropEngine engine(load.tables);
    drops::CsvRequest csv;
    csv.runes = request.runes;
    csv.difficulties = request.difficulties;
    csv.players = request.players;
    csv.party = request.party;
    if (!drops::writeDropsCsv(out, engine, csv)) {
        error = QStringLiteral("the CSV could not be written: %1").arg(out.errorString());
        return 1;
    }
    return 0;
}

namespace {

// Gives 0 or 1, never -1, so main returns before it makes its QApplication and the two application
// objects never exist together.
int answerRuneDrops(int argc, char *argv[], const RuneDropsRequest &request)
{
    // The shipped tables are found beside the program, which Qt knows once it has an application.
    QCoreApplication core(argc, argv);
    QFile out;
    QString error;
    const int status = out.open(stdout, QIODevice::WriteOnly) ? writeRuneDrops(request, out, error) : 1;
    out.close();
    // When standard output could not be opened, writeRuneDrops has not run and `error` is empty,
    // so the device's own text is shown. Messages go to standard error, which keeps them out of
    // redirected CSV.
    if (status != 0)
        std::fprintf(stderr, "tamberlow: %s\n",
                     text::printable(error.isEmpty() ? out.errorString() : error).toLocal8Bit().constData());
    return status;
}

} // namespace

// A drop request ends with 0 or 1 and a wrong command line with 2, so a script can tell a failed
// run from a misuse.
int handleCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Run: return -1;
    case CommandLine::Action::Help: std::fputs(helpText().toLocal8Bit().constData(), stdout); return 0;
    case CommandLine::Action::Version: std::fputs(versionText().toLocal8Bit().constData(), stdout); return 0;
    case CommandLine::Action::RuneDrops: return answerRuneDrops(argc, argv, line.runeDrops);
    case CommandLine::Action::Error:
        std::fprintf(stderr, "tamberlow: %s (see tamberlow --help)\n", line.error.toLocal8Bit().constData());
        return 2;
    }
    return 2;
}

// "-platform=offscreen" becomes "-platform" and "offscreen", and "--style=fusion" becomes "-style"
// and "fusion". Other arguments keep their form and order.
QByteArrayList qtArguments(const QByteArrayList &arguments)
{
    QByteArrayList out;
    out.reserve(arguments.size() + 4);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments.at(i);
        out.append(argument);
        if (i == 0 || argument.size() < 2 || !argument.startsWith('-'))
            continue;
        // The same reading as parseCommandLine's, on the bytes Qt is given.
        const QByteArray name = argument.mid(argument.startsWith("--") ? 2 : 1);
        const qsizetype equals = name.indexOf('=');
        // Flags and -qmljsdebugger are not in this table, so they pass as they came.
        if (!listed(equals >= 0 ? name.left(equals) : name, std::begin(kQtValueOptions), std::end(kQtValueOptions)))
            continue;
        if (equals < 0) {
            if (i + 1 < arguments.size())
                out.append(arguments.at(++i)); // its value, whatever it looks like
            continue;
        }
        // Replaces the argument appended above. Only the first "=" divides, so -stylesheet=a=b
        // gives the value "a=b".
        out.last() = '-' + name.left(equals);
        out.append(name.mid(equals + 1));
    }
    return out;
}

QtCommandLine::QtCommandLine(int argc, char *argv[])
{
    QByteArrayList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    // The list must be complete before a pointer is taken: a later change to it could free or move
    // the bytes that m_pointers points at.
    m_arguments = qtArguments(arguments);
    for (QByteArray &argument : m_arguments)
        m_pointers.push_back(argument.data());
    // argv ends with a null pointer by convention; m_argc comes from the list and does not count
    // it.
    m_pointers.push_back(nullptr);
    m_argc = int(m_arguments.size());
}

} // namespace app
