// What the program sets up before its first window: the style, whose menu-bar overflow icon is
// read only when it is drawn, so that no image-format plugin is loaded at the start; and the
// stand-ins of the Windows font names, named directly without changing the font Qt uses.

#include "support/fakes.h"

#include "ui/shell/application.h"
#include "ui/shell/font_names.h"
#include "ui/shell/section_window.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startLoadsNoImagePlugin();
    void overflowIconAsTheStyleDrawsIt_data();
    void overflowIconAsTheStyleDrawsIt();
    void styleQtChoseIsKept();
    void standInsAreTheFontsQtUses_data();
    void standInsAreTheFontsQtUses();
};

void TestApplication::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    application::setUp(*qApp);
}

// Must run first: once any test has read a picture file, the plugins are loaded for good.
void TestApplication::startLoadsNoImagePlugin()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        QSKIP("no /proc/self/maps here");
    maps.close();

    TestHarness h;
    h.navigation->start();
    SectionWindow *main = h.navigation->window(WindowId::Form1);
    QVERIFY(main && main->isVisible());
    (void)main->grab();
    h.navigation->goTo(WindowId::Form5, main);
    (void)h.navigation->window(WindowId::Form5)->grab();

    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY2(!mapped.contains("/imageformats/"), "an image-format plugin was loaded");
}

void TestApplication::overflowIconAsTheStyleDrawsIt_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("which");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("horizontal") << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::LeftToRight;
    QTest::newRow("horizontal, right to left") << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::RightToLeft;
    QTest::newRow("vertical") << QStyle::SP_ToolBarVerticalExtensionButton << Qt::LeftToRight;
    QTest::newRow("another icon") << QStyle::SP_DirOpenIcon << Qt::LeftToRight;
}

void TestApplication::overflowIconAsTheStyleDrawsIt()
{
    QFETCH(QStyle::StandardPixmap, which);
    QFETCH(Qt::LayoutDirection, direction);
    auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(proxy);
    QStyleOption option;
    option.direction = direction;
    const QIcon deferred = proxy->standardIcon(which, &option);
    const QIcon direct = proxy->baseStyle()->standardIcon(which, &option);
    QVERIFY(!deferred.isNull());
    QCOMPARE(deferred.availableSizes(), direct.availableSizes());
    for (int side : {16, 32}) {
        const QImage shown = deferred.pixmap(side).toImage();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, direct.pixmap(side).toImage());
    }
}

void TestApplication::styleQtChoseIsKept()
{
    auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(proxy);
    const QString chosen = application::styleName();
    QVERIFY(!chosen.isEmpty());
    QCOMPARE(proxy->baseStyle()->name(), chosen);
    // Setting up again wraps the same style, not the wrapper.
    application::setUp(*qApp);
    QCOMPARE(application::styleName(), chosen);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    application::setUp(*qApp);
    QCOMPARE(application::styleName(), QStringLiteral("windows"));
    QApplication::setStyle(QStyleFactory::create(chosen));
    application::setUp(*qApp);
    QCOMPARE(application::styleName(), chosen);
}

void TestApplication::standInsAreTheFontsQtUses_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("standIn"); // with the fonts the program's packages install
    QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif") << QStringLiteral("Liberation Sans");
    QTest::newRow("Niagara Engraved") << QStringLiteral("Niagara Engraved") << QStringLiteral("Bebas Neue");
    QTest::newRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
    QTest::newRow("Arial Black") << QStringLiteral("Arial Black") << QStringLiteral("DejaVu Sans");
    QTest::newRow("installed") << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans");
    QTest::newRow("nothing stands in") << QStringLiteral("No Such Family") << QStringLiteral("No Such Family");
}

void TestApplication::standInsAreTheFontsQtUses()
{
    QFETCH(QString, family);
    QFETCH(QString, standIn);
    QCOMPARE(fonts::installedFamily(family), standIn);
    QCOMPARE(fonts::installedFamily(family), standIn); // and again, remembered
    // The font named by its stand-in is the one Qt takes for the Windows name.
    QFont named(family);
    named.setPointSizeF(9.75);
    QFont direct(standIn);
    direct.setPointSizeF(9.75);
    QCOMPARE(QFontInfo(direct).family(), QFontInfo(named).family());
    QCOMPARE(QFontInfo(direct).styleName(), QFontInfo(named).styleName());
    const QString text = QStringLiteral("Visit Tamberlow Community 0123");
    QCOMPARE(QFontMetricsF(direct).horizontalAdvance(text), QFontMetricsF(named).horizontalAdvance(text));
}

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
