// The picture store: pictures rendered at build time are the pictures the SVG draws, pixel for
// pixel, at the sizes and screen scales they were rendered for; any other size or scale is
// drawn from the SVG, or, where there is no SVG at run time (Windows), from the nearest larger
// rendering; a missing picture gives a stand-in of the size asked for.

#include "ui/shell/artwork.h"
#include "ui/shell/artwork_render.h"

#include <QImage>
#include <QResource>
#include <QTest>

namespace {

// The scales at which the pictures every start shows are stored unpacked: on Windows only the
// usual ones, 100 to 150 %; past them the resource compiler packs a picture where packing pays.
bool storedScale(qreal scale)
{
#ifdef Q_OS_WIN
    return scale <= 1.5;
#else
    Q_UNUSED(scale);
    return true;
#endif
}

} // namespace

class TestArtwork : public QObject {
    Q_OBJECT
private slots:
    void picturesAsTheSvgDraws_data();
    void picturesAsTheSvgDraws();
    void fromTheNearestLargerRendering_data();
    void fromTheNearestLargerRendering();
    void missingPicture();
};

void TestArtwork::picturesAsTheSvgDraws_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("beforehand"); // rendered at build time
    QTest::addColumn<bool>("inPlace");    // and stored unpacked, as the pictures every start shows

    const QList<std::pair<QString, QSize>> pictures{
        {QStringLiteral("banner"), {305, 289}},  {QStringLiteral("plate"), {85, 21}},
        {QStringLiteral("runes/Zod"), {28, 28}}, {QStringLiteral("rune_button"), {0, 0}},
        {QStringLiteral("icon"), {16, 16}},      {QStringLiteral("icon"), {256, 256}},
    };
    for (const auto &[name, given] : pictures) {
        const QSize size = given.isEmpty() ? art::naturalSize(name) : given;
        for (qreal scale : {1.0, 2.0, 1.5, 3.0}) {
            // The small icon sizes are offered on plain screens only.
            const bool beforehand = art::renderedScales().contains(scale) && !(name == QLatin1String("icon") && size.width() < 256 && scale != 1.0);
            QTest::addRow("%s %dx%d @%g", qPrintable(name), size.width(), size.height(), scale)
                << name << size << scale << beforehand
                << (beforehand && storedScale(scale) && name != QLatin1String("rune_button")
                    && !(name == QLatin1String("icon") && scale != 1.0));
        }
    }
    QTest::addRow("plate stretched @1") << QStringLiteral("plate") << QSize(120, 30) << 1.0 << false << false;
}

void TestArtwork::picturesAsTheSvgDraws()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(qreal, scale);
    QFETCH(bool, beforehand);
    QFETCH(bool, inPlace);

    QVERIFY(art::exists(name));
    const QPixmap shown = art::pixmap(name, size, scale);
    QCOMPARE(shown.devicePixelRatio(), scale);
    QCOMPARE(shown.size(), size * scale);
    QCOMPARE(shown.deviceIndependentSize().toSize(), size);

    const QString key = art::prerenderedName(name, size, scale);
    const QResource resource(QStringLiteral(":/art-prerendered/") + key + QStringLiteral(".argb"));
    QCOMPARE(resource.isValid(), beforehand);
    if (beforehand && storedScale(scale))
        QCOMPARE(resource.compressionAlgorithm() == QResource::NoCompression, inPlace);

    const QImage image = shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
#ifdef Q_OS_WIN
    // No SVG to compare with; what is not rendered beforehand comes from a larger rendering.
    QVERIFY(art::render(QStringLiteral(":/art/") + name + QStringLiteral(".svg"), size, scale).isNull());
    if (!beforehand)
        QVERIFY2(image == art::renderedBeforehand(name, size, scale), qPrintable(key));
#else
    const QImage drawn = art::render(QStringLiteral(":/art/") + name + QStringLiteral(".svg"), size, scale);
    QVERIFY(!drawn.isNull());
    QCOMPARE(image.size(), drawn.size());
    QVERIFY2(image == drawn, qPrintable(key));
#endif
    // Not a blank picture.
    QVERIFY(image.pixelColor(size.width() * scale / 2, size.height() * scale / 2).alpha() > 0);
}

void TestArtwork::fromTheNearestLargerRendering_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("plate @1.1") << QStringLiteral("plate") << QSize(85, 21) << 1.1;
    QTest::newRow("rune @1.3") << QStringLiteral("runes/El") << QSize(28, 28) << 1.3;
    QTest::newRow("banner @2.2") << QStringLiteral("banner") << QSize(305, 289) << 2.2;
    QTest::newRow("plate stretched @1") << QStringLiteral("plate") << QSize(120, 30) << 1.0;
    QTest::newRow("rune above every scale") << QStringLiteral("runes/El") << QSize(28, 28) << 4.0;
}

// The smallest rendering at least as large as asked for, smoothly scaled down to it; the
// largest, scaled up, above every scale.
void TestArtwork::fromTheNearestLargerRendering()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(qreal, scale);
    const QSize natural = art::naturalSize(name);
    const QSize wanted = size * scale;
    const QList<qreal> scales = art::renderedScales();
    qreal from = scales.last();
    for (qreal s : scales) {
        const QSize rendered = natural * s;
        if (rendered.width() >= wanted.width() && rendered.height() >= wanted.height()) {
            from = s;
            break;
        }
    }
    const QImage expected = art::pixmap(name, natural, from)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                .scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage image = art::renderedBeforehand(name, size, scale);
    QCOMPARE(image.size(), wanted);
    QCOMPARE(image.devicePixelRatio(), scale);
    QVERIFY(image.convertToFormat(QImage::Format_ARGB32_Premultiplied) == expected);
    QVERIFY(image.pixelColor(wanted.width() / 2, wanted.height() / 2).alpha() > 0);
}

void TestArtwork::missingPicture()
{
    QVERIFY(!art::exists(QStringLiteral("runes/Nothing")));
    for (qreal scale : {1.0, 2.0}) {
        const QPixmap standIn = art::pixmap(QStringLiteral("runes/Nothing"), QSize(28, 28), scale);
        QCOMPARE(standIn.size(), QSize(28, 28) * scale);
        QCOMPARE(standIn.devicePixelRatio(), scale);
        QCOMPARE(standIn.toImage().pixelColor(14 * scale, 14 * scale), QColor(40, 36, 32));
    }
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
