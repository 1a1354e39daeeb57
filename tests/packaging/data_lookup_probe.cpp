// Prints, one a line, the path under which the program would read each named data file.
// The installation test copies this next to an installed program to check its lookup.

#include "libs/platform/data_files.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList names = QCoreApplication::arguments().mid(1);
    for (const QString &name : names)
        out << datafiles::locate(name) << '\n';
    return 0;
}
