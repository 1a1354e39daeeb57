/*
 * Builds gem names and the calculator's key lists from the two constant tables.
 */
#include "libs/gems/gem_kinds.h"

namespace gems {

QString gemName(Type type, Quality quality)
{
    // The enum value is the row number, so both tables must keep their enum's order.
    const QString word = QString::fromLatin1(kQualities[size_t(quality)].word);
    const QString name = QString::fromLatin1(kTypes[size_t(type)].name);
    return word.isEmpty() ? name : word + QLatin1Char(' ') + name;
}

QStringList typeKeys()
{
    QStringList keys;
    for (const TypeKind &t : kTypes)
        keys << QString::fromLatin1(t.key);
    return keys;
}

QStringList qualityKeys()
{
    QStringList keys;
    for (const QualityKind &q : kQualities)
        keys << QString::fromLatin1(q.key);
    return keys;
}

} // namespace gems
