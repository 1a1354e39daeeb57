#include "ui/shell/artwork.h"

#include "ui/shell/artwork_render.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QResource>

#include <algorithm>
#include <cstring>
#include <iterator>

static void initArtResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(tamberlow);
        Q_INIT_RESOURCE(tamberlow_prerendered);
        return true;
    }();
    (void)done;
}

namespace art {
namespace {

QString resourcePath(const QString &name)
{
    return QStringLiteral(":/art/") + name + QStringLiteral(".svg");
}

qreal screenRatio(qreal requested)
{
    if (requested > 0)
        return requested;
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// The pixels rendered at build time under `key`, or a null image.
QImage prerendered(const QString &key, QSize pixels)
{
    const QResource resource(QStringLiteral(":/art-prerendered/") + key + QStringLiteral(".argb"));
    if (!resource.isValid())
        return {};
    const QByteArray bytes = resource.uncompressedData();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.sizeInBytes() != bytes.size())
        return {};
    std::memcpy(image.bits(), bytes.constData(), size_t(bytes.size()));
    return image;
}

// The scales every picture is rendered at beforehand, smallest first.
constexpr qreal kRenderedScales[] = {TAMBERLOW_PICTURE_SCALES};
static_assert(std::is_sorted(std::begin(kRenderedScales), std::end(kRenderedScales)));

// The pictures' own sizes as the build-time renderer read them from the SVG, for a program
// that cannot read SVG itself.
QSize renderedNaturalSize(const QString &name)
{
    static const QHash<QString, QSize> sizes = [] {
        QHash<QString, QSize> table;
        const QResource resource(QStringLiteral(":/art-prerendered/sizes"));
        for (const QByteArray &line : resource.uncompressedData().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 3)
                table.insert(QString::fromUtf8(fields[0]), QSize(fields[1].toInt(), fields[2].toInt()));
        }
        return table;
    }();
    return sizes.value(name);
}

} // namespace

QImage renderedBeforehand(const QString &name, QSize size, qreal devicePixelRatio)
{
    initArtResources();
    const qreal ratio = screenRatio(devicePixelRatio);
    const QSize natural = naturalSize(name);
    const QSize wanted = size * ratio;
    if (natural.isEmpty() || wanted.isEmpty())
        return {};
    // The smallest rendering at least as large as wanted, else the largest there is.
    QImage best;
    for (const qreal scale : kRenderedScales) {
        QImage image = prerendered(prerenderedName(name, natural, scale), natural * scale);
        if (image.isNull())
            continue;
        best = std::move(image);
        if (best.width() >= wanted.width() && best.height() >= wanted.height())
            break;
    }
    if (best.isNull())
        return {};
    if (best.size() != wanted)
        best = best.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    best.setDevicePixelRatio(ratio);
    return best;
}

QList<qreal> renderedScales()
{
    return QList<qreal>(std::begin(kRenderedScales), std::end(kRenderedScales));
}

bool exists(const QString &name)
{
    initArtResources();
    return QFile::exists(resourcePath(name));
}

QSize naturalSize(const QString &name)
{
    initArtResources();
    static QHash<QString, QSize> sizes;
    auto it = sizes.constFind(name);
    if (it == sizes.constEnd()) {
        QSize size = defaultSize(resourcePath(name));
        if (size.isEmpty())
            size = renderedNaturalSize(name);
        it = sizes.insert(name, size);
    }
    return *it;
}

QPixmap pixmap(const QString &name, QSize size, qreal devicePixelRatio)
{
    initArtResources();
    const qreal ratio = screenRatio(devicePixelRatio);
    const QString key = prerenderedName(name, size, ratio);
    static QHash<QString, QPixmap> cache;
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;

    // The sizes the windows show are rendered at build time for screens of scale 1 and 2:
    // unpacking those pixels costs a small part of drawing the SVG, which matters at the start.
    QImage image = prerendered(key, size * ratio);
    if (!image.isNull())
        image.setDevicePixelRatio(ratio);
    else
        image = render(resourcePath(name), size, ratio);
    // Without SVG (the Windows build), from the nearest larger rendering.
    if (image.isNull())
        image = renderedBeforehand(name, size, ratio);
    QPixmap result;
    if (!image.isNull()) {
        result = QPixmap::fromImage(std::move(image));
    } else {
        result = QPixmap(size * ratio);
        result.setDevicePixelRatio(ratio);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), QColor(40, 36, 32));
        painter.setPen(QColor(90, 80, 70));
        painter.drawRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0));
    }
    cache.insert(key, result);
    return result;
}

QPixmap pixmap(const QString &name, qreal devicePixelRatio)
{
    QSize size = naturalSize(name);
    if (size.isEmpty())
        size = QSize(16, 16);
    return pixmap(name, size, devicePixelRatio);
}

} // namespace art
