// The drop engine on the shipped tables, against figures worked out by hand.

#include "libs/drops/drop_engine.h"

#include <QTest>

using namespace drops;

namespace {

QString shipped(const char *sub)
{
    return QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/drops/") + QLatin1String(sub);
}

int findSource(const DropEngine &engine, const QString &id, SourceKind kind, Difficulty d, const QString &area)
{
    const auto &sources = engine.sources();
    for (int i = 0; i < sources.size(); ++i)
        if (sources[i].id == id && sources[i].kind == kind && sources[i].difficulty == d
            && (area.isEmpty() || sources[i].areaId == area))
            return i;
    return -1;
}

} // namespace

class TestDropEngine : public QObject {
    Q_OBJECT
private slots:
    void shippedFigures_data();
    void shippedFigures();
};

void TestDropEngine::shippedFigures_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("expected");
    QTest::newRow("Countess Ist") << "The Countess" << int(SourceKind::Superunique) << "Act 1 - Crypt 3 E" << "r24" << 0.0042397;
    QTest::newRow("Baal Ber") << "baalcrab" << int(SourceKind::Boss) << "Act 5 - World Stone" << "r30" << 0.000016025;
    QTest::newRow("Cow Zod") << "hellbovine" << int(SourceKind::Regular) << "Act 1 - Moo Moo Farm" << "r33" << 0.0000003905;
}

void TestDropEngine::shippedFigures()
{
    QFETCH(QString, id);
    QFETCH(int, kind);
    QFETCH(QString, area);
    QFETCH(QString, code);
    QFETCH(double, expected);
    const DropTablesLoad load = loadDropTables(shipped("resurrected-3.2"), {});
    QVERIFY2(load.tables, qPrintable(load.error));
    const DropEngine engine(load.tables);
    const int s = findSource(engine, id, SourceKind(kind), Difficulty::Hell, area);
    QVERIFY(s >= 0);
    const double got = engine.chance(s, code, 1, 1);
    qDebug() << engine.sources()[s].treasureClass << engine.sources()[s].monsterLevel << QString::number(got, 'g', 17);
    QVERIFY2(std::abs(got - expected) / expected < 1e-4, qPrintable(QString::number(got, 'g', 17)));
}

QTEST_GUILESS_MAIN(TestDropEngine)
#include "tst_drop_engine.moc"
