#pragma once
// What the game's runeword table of patch 3.3 says of each supplied runeword's ladder status,
// written out by hand, for the places the tests drive: off ladder and the ladder seasons 1, 2,
// 3, 12, 13, 14 and 15. One text per place: "yes: " or "no: " (made there or not), then the
// status text. A word not listed is made everywhere, with no status text.

#include <QList>
#include <QString>
#include <QStringList>

namespace ladderexpect {

inline const QList<int> kSeasons = {0, 1, 2, 3, 12, 13, 14, 15}; // 0: offline or non-ladder

struct Word {
    QString name;
    QString itemLine; // the item line of its text starts so ("" for any): tells the two Hustle recipes apart
    QStringList statuses;
};

inline QList<Word> listedWords()
{
    // Patch 2.4: ladder only in seasons 1-2, made everywhere since.
    const QStringList of24{"yes: Made everywhere since season 3", "yes: Ladder only (seasons 1-2)",
                           "yes: Ladder only (seasons 1-2)",      "yes: Made everywhere since season 3",
                           "yes: Made everywhere since season 3", "yes: Made everywhere since season 3",
                           "yes: Made everywhere since season 3", "yes: Made everywhere since season 3"};
    // Patch 2.6: ladder only in seasons 3-14; the table's last season is 14, so not off ladder yet.
    const QStringList of26{"no: Ladder only (seasons 3-14)",      "no: Not in the game before season 3",
                           "no: Not in the game before season 3", "yes: Ladder only (seasons 3-14)",
                           "yes: Ladder only (seasons 3-14)",     "yes: Ladder only (seasons 3-14)",
                           "yes: Ladder only (seasons 3-14)",     "yes: Made everywhere since season 15"};
    QList<Word> words;
    for (const char *w : {"Flickering Flame", "Mist", "Obsession", "Pattern", "Plague", "Unbending Will", "Wisdom"})
        words.append({w, "", of24});
    for (const char *w : {"Bulwark", "Cure", "Ground", "Hearth", "Metamorphosis", "Temper"})
        words.append({w, "", of26});
    words.append({"Hustle", "Weapons", of26});
    words.append({"Hustle", "Body Armor", of26});
    // Mosaic: ladder only in 3-12; with its "not on ladder" flag made off ladder only since.
    words.append({"Mosaic", "",
                  {"yes: Made off ladder only since season 13", "no: Not in the game before season 3",
                   "no: Not in the game before season 3", "yes: Ladder only (seasons 3-12)",
                   "yes: Ladder only (seasons 3-12)", "no: Cannot be made on ladder since season 13",
                   "no: Cannot be made on ladder since season 13", "no: Cannot be made on ladder since season 13"}});
    return words;
}

// The status at kSeasons[place] of the word with this name and item line (its recipe text's
// third line).
inline QString expectedStatus(const QString &name, const QString &itemLine, int place)
{
    for (const Word &w : listedWords())
        if (w.name == name && itemLine.startsWith(w.itemLine))
            return w.statuses[place];
    return QStringLiteral("yes: ");
}

// How many supplied runewords the place at kSeasons[place] hides.
inline int hiddenAt(int place)
{
    int n = 0;
    for (const Word &w : listedWords())
        n += w.statuses[place].startsWith(QLatin1String("no:"));
    return n;
}

} // namespace ladderexpect
