#include "shell/artwork.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

static void initArtResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(tamberlow);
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
        QSvgRenderer renderer;
        const bool ok = QFile::exists(resourcePath(name)) && renderer.load(resourcePath(name));
        it = sizes.insert(name, ok ? renderer.defaultSize() : QSize());
    }
    return *it;
}

QPixmap pixmap(const QString &name, QSize size, qreal devicePixelRatio)
{
    initArtResources();
    const qreal ratio = screenRatio(devicePixelRatio);
    const QString key = name + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x')
                        + QString::number(size.height()) + QLatin1Char('@') + QString::number(ratio);
    static QHash<QString, QPixmap> cache;
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;

    QPixmap result(size * ratio);
    result.setDevicePixelRatio(ratio);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString path = resourcePath(name);
    QSvgRenderer renderer;
    if (QFile::exists(path) && renderer.load(path)) {
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    } else {
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), QColor(40, 36, 32));
        painter.setPen(QColor(90, 80, 70));
        painter.drawRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0));
    }
    painter.end();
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
