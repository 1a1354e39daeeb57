// tamberlow-make-runic-items RUNEWORDS.CSV OUT.box: writes the document "All Runic Items"
// from the runeword table, so that data/AllRunicItems.box always matches data/Runewords.csv.
//
//   build/bin/tamberlow-make-runic-items data/Runewords.csv data/AllRunicItems.box

#include "libs/runewords/runic_items_document.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

// Reads and checks the table before opening the output, so wrong usage (exit code 2) or an
// incomplete table (1) leaves an existing document untouched.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // The program's own name counts as the first argument, so two paths make three.
    if (args.size() != 3) {
        err << "usage: tamberlow-make-runic-items RUNEWORDS.CSV OUT.box\n";
        return 2;
    }
    const runewords::TableLoad table = runewords::readRunewordTable(args[1]);
    if (!table.complete()) {
        err << table.message() << "\n";
        return 1;
    }
    QFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        err << "cannot write " << args[2] << ": " << out.errorString() << "\n";
        return 1;
    }
    const QByteArray bytes = runewords::runicItemsFile(table.records);
    // QFile buffers what it is given, so a full count from write() does not prove the bytes left
    // the program; flush() brings out a late error while it can still change the exit code.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        err << "cannot write " << args[2] << ": " << out.errorString() << "\n";
        return 1;
    }
    QTextStream(stdout) << table.records.size() << " runewords written to " << args[2] << "\n";
    return 0;
}
