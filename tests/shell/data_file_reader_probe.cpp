// Prints the text of the named data file as the program would find and read it, or
// "not found: NAME". The data-file test runs a copy of it from a folder of its choosing.

#include "libs/platform/data_files.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString name = QCoreApplication::arguments().value(1);
    QFile file(datafiles::locate(name));
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("not found: %s\n", qPrintable(name));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}
