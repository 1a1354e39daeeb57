#include "libs/drops/drop_tables.h"
#include "libs/drops/drop_tables_data.h"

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

DropTables::DropTables(std::unique_ptr<Data> data) : m_data(std::move(data)) {}
DropTables::~DropTables() = default;
QString DropTables::folder() const { return m_data->folder; }
TableLayout DropTables::layout() const { return m_data->layout; }
const QList<DropSource> &DropTables::sources() const { return m_data->sources; }

DropTablesLoad loadDropTables(const QString &folder, const QString &)
{
    return {nullptr, folder + QStringLiteral(": not read yet")};
}

QString shippedTablesFolder(GameTables game)
{
    return game == GameTables::Resurrected32 ? QStringLiteral("drops/resurrected-3.2")
                                             : QStringLiteral("drops/classic-1.14d");
}

} // namespace drops
