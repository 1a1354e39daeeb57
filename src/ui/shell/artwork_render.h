#pragma once
// Drawing one SVG picture into an image: the one routine the program and its build-time
// renderer share, so that a picture rendered beforehand is the picture the program would draw.

#include <QImage>
#include <QSize>
#include <QString>

namespace art {

// The SVG file at `path` drawn at `size` logical pixels for a screen of `scale`, antialiased,
// on a transparent ground; a null image when the file is not a picture.
QImage render(const QString &path, QSize size, qreal scale);

// The size the SVG file at `path` gives itself; an empty size when it is not a picture.
QSize defaultSize(const QString &path);

// How the picture `name` at `size` and `scale` is named among the pictures rendered
// beforehand: "<name>@<w>x<h>@<scale>", such as "runes/El@28x28@2".
QString prerenderedName(const QString &name, QSize size, qreal scale);

} // namespace art
