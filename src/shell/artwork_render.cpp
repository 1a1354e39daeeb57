/*
 * Draws an SVG into a premultiplied image and builds the key that names such an image. The image
 * carries its scale, so painting on it is in logical pixels.
 */
#include "shell/artwork_render.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace art {

QImage render(const QString &path, QSize size, qreal scale)
{
    QSvgRenderer renderer;
    if (!QFile::exists(path) || !renderer.load(path))
        return {};
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

QString prerenderedName(const QString &name, QSize size, qreal scale)
{
    // "plate" at 85 by 21 and scale 2 gives "plate@85x21@2".
    return name + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height())
           + QLatin1Char('@') + QString::number(scale);
}

} // namespace art
