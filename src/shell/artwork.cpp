/*
 * Turns a picture name into a pixmap: pixels prepared at build time when that exact name, size and
 * scale was prepared, else the SVG drawn on the spot, else a dark framed box. Results stay in
 * function-local hashes that have no lock, so calls belong on the GUI thread, as QPixmap does.
 */
#include "shell/artwork.h"

#include "shell/artwork_render.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QResource>

#include <cstring>

// Stands outside the namespaces because Q_INIT_RESOURCE must be used at global scope.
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
    // Zero or less, the header's default, means the application's own ratio, or 1 before there is
    // an application object.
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
    // The data is bare pixels with no header, so its length is the one check on it: 85 by 21 at
    // scale 2 must be 170 * 42 * 4 = 28560 bytes.
    if (image.isNull() || image.sizeInBytes() != bytes.size())
        return {};
    std::memcpy(image.bits(), bytes.constData(), size_t(bytes.size()));
    return image;
}

} // namespace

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
        it = sizes.insert(name, defaultSize(resourcePath(name)));
    }
    return *it;
}

QPixmap pixmap(const QString &name, QSize size, qreal devicePixelRatio)
{
    initArtResources();
    const qreal ratio = screenRatio(devicePixelRatio);
    // Built from the resolved ratio, so a request with 0 shares its entry with one that names the
    // screen's ratio.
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
