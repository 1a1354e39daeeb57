#pragma once
// Who the program says it is: its name, version, author credit and window titles.

#include <QString>

namespace identity {

inline const QString kProgramName = QStringLiteral("Tamberlow");
inline const QString kAuthor = QStringLiteral("Runesmith");
inline const QString kAuthorPossessive = QStringLiteral("Runesmith's");
inline const QString kVersion = QStringLiteral("V1.03");
inline const QString kMessageTitle = kProgramName;

// "Runesmith's Tamberlow", then `blanks` blanks, then "V1.03": the blanks push the
// version towards the right end of the title bar.
QString creditedTitle(int blanks);

} // namespace identity
