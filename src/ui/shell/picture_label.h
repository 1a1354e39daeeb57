#pragma once
// Pictures shown in labels, rendered for the pixel ratio of the label's screen and
// rendered anew when the window moves to a screen of another ratio.

#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace art {

// Shows the picture `artName` in `label` at `size` logical pixels and remembers which
// picture it is, so that refreshPictures can render it again.
void showPicture(QLabel *label, const QString &artName, QSize size);

// Renders every picture under `root` shown through showPicture anew for `ratio` where it
// was rendered for another.
void refreshPictures(QWidget *root, qreal ratio);

} // namespace art
