#pragma once
// The runeword finder shown through the program's navigation, in a temporary current
// directory that holds `table` as Runewords.csv; the current directory is set back after.

#include "support/fakes.h"
#include "support/table_records.h"

#include "ui/runewords/finder_window.h"

#include <QDir>
#include <QTemporaryDir>

struct FinderInFolder {
    explicit FinderInFolder(const QByteArray &table)
    {
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        write(dir.filePath(QStringLiteral("Runewords.csv")), table);
        h.navigation->start();
        w = h.show<Form5>(WindowId::Form5);
    }
    ~FinderInFolder() { QDir::setCurrent(previous); }
    FinderInFolder(const FinderInFolder &) = delete;
    FinderInFolder &operator=(const FinderInFolder &) = delete;

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QString previous;
    TestHarness h;
    Form5 *w = nullptr;
};
