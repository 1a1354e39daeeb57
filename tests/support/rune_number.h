#pragma once
// A rune's number (1..33) from its name ("Ber"), 0 for a name that is no rune's.

#include "libs/common/runes.h"

#include <QString>

inline int runeNumber(const QString &name)
{
    for (int n = 1; n <= runes::kRuneCount; ++n)
        if (runes::name(n) == name)
            return n;
    return 0;
}
