#pragma once
// The program's pictures, drawn as SVG and built into the binary under ":/art/".
// A picture is rendered once per size and screen scale and then reused.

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

} // namespace art
