/*
 * Registers the font files in the `fonts` folder beside the executable with Qt on Windows, and
 * adds none on other systems.
 */
#include "ui/shell/platform/shipped_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace platform {

#ifdef Q_OS_WIN

QString shippedFontsFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts"));
}

QStringList loadShippedFonts()
{
    QStringList families;
    const QDir folder(shippedFontsFolder());
    for (const QString &file : folder.entryList({QStringLiteral("*.otf"), QStringLiteral("*.ttf")}, QDir::Files)) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
        // addApplicationFont gives -1 for a file it cannot load, which is then passed over.
        if (id >= 0)
            families += QFontDatabase::applicationFontFamilies(id);
    }
    // Several files may belong to one family.
    families.removeDuplicates();
    return families;
}

#else

QString shippedFontsFolder()
{
    return {};
}

QStringList loadShippedFonts()
{
    return {};
}

#endif

} // namespace platform
