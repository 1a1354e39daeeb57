#pragma once
// The room a window's title bar leaves for its title.

#include <QString>

#include <functional>

class QWidget;

namespace platform {

struct TitleRoom {
    // The width a title takes as the title bar draws it, in the window's logical pixels.
    std::function<qreal(const QString &)> width;
    // The width the title may take, in the window's logical pixels.
    qreal room = 0;
};

// On Windows: titles measured in the system's caption font, as Windows draws them, and the
// window's width less its frame, its icon and its caption buttons (close, and minimise and
// maximise where the window has them), from the system's own metrics. Elsewhere the window
// manager draws the title: the application's font, and the width less the style's estimate of
// a title bar's icon and three buttons.
TitleRoom titleRoom(const QWidget *window);

} // namespace platform
