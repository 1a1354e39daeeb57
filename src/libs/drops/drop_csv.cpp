#include "libs/drops/drop_csv.h"

namespace drops {

QString csvHeading()
{
    return QStringLiteral("source id,source name,kind,difficulty,players,party,area id,area name,monster level,"
                          "treasure class,item code,chance,1-in-N");
}

bool writeDropsCsv(QIODevice &out, const DropEngine &, const CsvRequest &)
{
    return out.write((csvHeading() + QLatin1Char('\n')).toUtf8()) >= 0;
}

} // namespace drops
