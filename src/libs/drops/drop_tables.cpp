#include "libs/drops/drop_tables.h"
#include "libs/drops/drop_tables_data.h"

namespace drops {

DropTables::DropTables(std::unique_ptr<TablesData> data) : m_data(std::move(data)) {}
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
