#pragma once
// The program's command line: --help, --version and --rune-drops answer and end the program
// before any window exists; anything else the program does not know is an error. Qt's own options
// (-platform, -style, ...) are left to Qt, with their value after a blank or after "=".

#include "libs/drops/drop_source.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

#include <vector>

namespace app {

// --rune-drops RUNE|all [--difficulty normal|nightmare|hell|all] [--players N] [--party N] [--tables DIR]
struct RuneDropsRequest {
    QList<int> runes;                     // 1..33
    QList<drops::Difficulty> difficulties; // all three unless --difficulty says
    int players = 1;
    int party = 1;
    QString tables;                       // empty: the shipped Resurrected 3.2 tables
};

struct CommandLine {
    enum class Action { Run, Help, Version, RuneDrops, Error };
    Action action = Action::Run;
    QString error; // for Error: one line that names what was not understood
    RuneDropsRequest runeDrops;
};

// `arguments`: the command line without the program's name.
CommandLine parseCommandLine(const QStringList &arguments);

QString helpText();
QString versionText();

// Writes the CSV of --rune-drops to `out`; the exit status: 0, or 1 with `error` set when the
// tables could not be read or the output not written.
int writeRuneDrops(const RuneDropsRequest &request, QIODevice &out, QString &error);

// Answers --help, --version, --rune-drops and a wrong command line on standard output or error. Returns
// the exit status when the program should end here (0, or 2 for a wrong command line),
// or -1 when it should go on to open its windows.
int handleCommandLine(int argc, char *argv[]);

// The arguments as Qt is to see them: each of Qt's options written "-option=value" given as
// "-option" and "value", the one form Qt reads for most of them (it would pass over the other
// without a word). `arguments` start with the program's name, as argv does.
QByteArrayList qtArguments(const QByteArrayList &arguments);

// argc and argv for QApplication, made by qtArguments; QApplication keeps both for the
// program's life, so this must outlive it.
class QtCommandLine {
public:
    QtCommandLine(int argc, char *argv[]);
    QtCommandLine(const QtCommandLine &) = delete;
    QtCommandLine &operator=(const QtCommandLine &) = delete;

    int &argc() { return m_argc; }
    char **argv() { return m_pointers.data(); }

private:
    QByteArrayList m_arguments;
    std::vector<char *> m_pointers; // into m_arguments, then a null pointer
    int m_argc = 0;
};

} // namespace app
