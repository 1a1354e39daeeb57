#include "libs/drops/drop_engine.h"
#include "libs/drops/drop_tables_data.h"

namespace drops {

struct DropEngine::Precomputed {};

DropEngine::DropEngine(std::shared_ptr<const DropTables> tables)
    : m_tables(std::move(tables)), m_pre(std::make_unique<Precomputed>())
{
}

DropEngine::~DropEngine() = default;

const QList<DropSource> &DropEngine::sources() const { return m_tables->sources(); }

double DropEngine::chance(int, QStringView, int, int) const { return 0.0; }

std::array<double, 33> DropEngine::runeChances(int, int, int) const { return {}; }

bool DropEngine::hasNestedPicks(int) const { return false; }

QString DropEngine::duriellReadingNote() const { return {}; }

} // namespace drops
