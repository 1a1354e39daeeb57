/*
 * Turns an entry of the upgrade table into the line of text shown for it, with the rune and gem
 * amounts multiplied by the number of upgrades.
 */
#include "libs/stash/rune_upgrades.h"

#include "libs/common/runes.h"

namespace stash {

QString gemName(Gem gem)
{
    return gems::gemName(gem.type, gem.quality);
}

QString upgradeText(int from, int times)
{
    const RuneUpgrade &u = upgradeFrom(from);
    if (u.count == 0 || times < 1)
        return {};
    // Widened to 64 bits before multiplying, so a large `times` cannot overflow an int.
    QString text = QString::number(qint64(u.count) * times) + QLatin1Char(' ') + runes::name(from);
    if (u.withGem) {
        text += QStringLiteral(" + ");
        if (times > 1)
            text += QString::number(times) + QLatin1Char(' ');
        text += gemName(u.gem);
    }
    text += QStringLiteral(" -> ");
    if (times > 1)
        text += QString::number(times) + QLatin1Char(' ');
    return text + runes::name(from + 1);
}

} // namespace stash
