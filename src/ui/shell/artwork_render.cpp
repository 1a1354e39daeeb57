#include "ui/shell/artwork_render.h"

#include <QImageReader>

namespace art {

// Through Qt's SVG image plugin rather than QSvgRenderer itself, so that the program does not
// link the SVG library: it is loaded only when a picture is drawn here, which the pictures
// rendered beforehand spare every start.
QImage render(const QString &path, QSize size, qreal scale)
{
    QImageReader reader(path, "svg");
    reader.setScaledSize(size * scale);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    return image;
}

QSize defaultSize(const QString &path)
{
    QImageReader reader(path, "svg");
    return reader.canRead() ? reader.size() : QSize();
}

QString prerenderedName(const QString &name, QSize size, qreal scale)
{
    return name + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height())
           + QLatin1Char('@') + QString::number(scale);
}

} // namespace art
