/*
 * Joins credit, program name, padding and version into one title.
 */
#include "ui/shell/identity.h"

namespace identity {

QString creditedTitle(int blanks)
{
    return kAuthorPossessive + QLatin1Char(' ') + kProgramName + QString(blanks, QLatin1Char(' ')) + kVersion;
}

} // namespace identity
