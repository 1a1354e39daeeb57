#pragma once
// The program's command line: --help and --version answer and end the program before any
// window exists; anything else the program does not know is an error. Qt's own options
// (-platform, -style, ...) are left to Qt.

#include <QString>
#include <QStringList>

namespace app {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString error; // for Error: one line that names what was not understood
};

// `arguments`: the command line without the program's name.
CommandLine parseCommandLine(const QStringList &arguments);

QString helpText();
QString versionText();

// Answers --help, --version and a wrong command line on standard output or error. Returns
// the exit status when the program should end here (0, or 2 for a wrong command line),
// or -1 when it should go on to open its windows.
int handleCommandLine(int argc, char *argv[]);

} // namespace app
