#pragma once
// Who the program says it is: its name, version, author credit and window titles.

#include <QString>

namespace identity {

inline const QString kProgramName = QStringLiteral("Tamberlow");
inline const QString kAuthor = QStringLiteral("Runesmith");
inline const QString kAuthorPossessive = QStringLiteral("Runesmith's");
#ifndef TAMBERLOW_VERSION
#error "TAMBERLOW_VERSION, the version as users read it (1.03), is set by the build"
#endif
// "1.03": the version as every place users read it spells it.
inline const QString kVersionNumber = QStringLiteral(TAMBERLOW_VERSION);
inline const QString kVersion = QStringLiteral("V" TAMBERLOW_VERSION);
inline const QString kMessageTitle = kProgramName;

// "Runesmith's Tamberlow", then `blanks` blanks, then "V1.03": the blanks push the
// version towards the right end of the title bar.
QString creditedTitle(int blanks);

} // namespace identity
