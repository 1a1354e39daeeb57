#pragma once
// The program's pictures, drawn as SVG and built into the binary under ":/art/".
// A picture is rendered once per size and screen scale and then reused.

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace art {

// The picture `name` (a path under ":/art/" without ".svg", such as "plate",
// "runes/El" or "items/ImmortalKingsWill") rendered at `size` logical pixels for a
// screen of `devicePixelRatio`. A picture that is missing gives a plain dark stand-in.
QPixmap pixmap(const QString &name, QSize size, qreal devicePixelRatio = 0);

// The picture's own size in logical pixels (its SVG width and height), or an empty size.
QSize naturalSize(const QString &name);

// The picture at its own size.
QPixmap pixmap(const QString &name, qreal devicePixelRatio = 0);

bool exists(const QString &name);

// The picture drawn from the pixels rendered at build time at its own size, without reading
// its SVG: the smallest rendering at least as large as `size` at `devicePixelRatio`, smoothly
// scaled down to it (or the largest, scaled up). A null image when the picture has none. The
// Windows build, which has no SVG at run time, draws every other size and scale this way.
QImage renderedBeforehand(const QString &name, QSize size, qreal devicePixelRatio = 0);

// The screen scales every picture is rendered at beforehand, smallest first.
QList<qreal> renderedScales();

} // namespace art
