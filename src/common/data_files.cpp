#include "common/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace datafiles {

QString locate(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return name;
    if (QFileInfo::exists(name))
        return name;

    // Beside the executable, then the data folder of the prefix the executable sits in
    // (<prefix>/bin/../share/tamberlow), so that an installation moved to another prefix
    // still finds its files, then the data folder of the prefix the program was built for.
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        folders << exeDir << QDir::cleanPath(exeDir + QStringLiteral("/../share/tamberlow"));
    }
    folders << QStringLiteral(TAMBERLOW_DATADIR);
    for (const QString &folder : folders) {
        QString candidate = QDir(folder).filePath(name);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return name;
}

} // namespace datafiles
