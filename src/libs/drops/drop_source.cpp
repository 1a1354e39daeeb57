/*
 * Turns source kinds and difficulties into the fixed lower-case words that the CSV lines carry.
 */
#include "libs/drops/drop_source.h"

namespace drops {

QString kindText(SourceKind kind)
{
    switch (kind) {
    case SourceKind::Boss: return QStringLiteral("boss");
    case SourceKind::QuestKill: return QStringLiteral("quest kill");
    case SourceKind::Superunique: return QStringLiteral("superunique");
    case SourceKind::Champion: return QStringLiteral("champion");
    case SourceKind::Unique: return QStringLiteral("unique");
    case SourceKind::Regular: return QStringLiteral("regular");
    case SourceKind::Minion: return QStringLiteral("minion");
    }
    // Reached only by a value outside the enumerators, such as a cast integer, and gives a null
    // string. With no default case, compilers can warn when a new kind lacks its word.
    return {};
}

QString difficultyText(Difficulty difficulty)
{
    switch (difficulty) {
    case Difficulty::Normal: return QStringLiteral("normal");
    case Difficulty::Nightmare: return QStringLiteral("nightmare");
    case Difficulty::Hell: return QStringLiteral("hell");
    }
    return {};
}

} // namespace drops
