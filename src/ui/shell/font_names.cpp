/*
 * Registers substitutes for the Windows font names and resolves a name to a family that is
 * present. installedFamily reads the substitutes back from Qt, so insertStandIns has to run first
 * for them to count.
 */
#include "ui/shell/font_names.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <algorithm>

namespace fonts {

void insertStandIns(const QStringList &shippedDisplayFonts)
{
    // Order is preference: the shipped fonts come last, so they serve only when the three named
    // ones are missing.
    QFont::insertSubstitutions(QStringLiteral("Niagara Engraved"),
                               QStringList{QStringLiteral("Bebas Neue"), QStringLiteral("Yanone Kaffeesatz"),
                                           QStringLiteral("DejaVu Sans Condensed")}
                                   + shippedDisplayFonts);
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

QString installedFamily(const QString &family)
{
    // Remembered with the stand-ins it was chosen from: listing the installed families takes
    // about as long as loading a font.
    const QStringList standIns = QFont::substitutes(family);
    const QString key = family + QLatin1Char('\n') + standIns.join(QLatin1Char('\n'));
    static QHash<QString, QString> chosen;
    if (const auto it = chosen.constFind(key); it != chosen.constEnd())
        return *it;
    // The family as the font database spells it (Qt keeps the stand-ins in lower case).
    const QStringList installed = QFontDatabase::families();
    const auto spelled = [&installed](const QString &name) {
        const auto it = std::find_if(installed.cbegin(), installed.cend(), [&name](const QString &entry) {
            return entry.compare(name, Qt::CaseInsensitive) == 0;
        });
        return it != installed.cend() ? *it : QString();
    };
    QString result = spelled(family);
    for (qsizetype i = 0; result.isEmpty() && i < standIns.size(); ++i)
        result = spelled(standIns[i]);
    if (result.isEmpty())
        result = family;
    // A fallback to the unchanged name is remembered too, sparing another listing.
    chosen.insert(key, result);
    return result;
}

} // namespace fonts
