/*
 * Takes the Move command out of a window's system menu on Windows; other platforms get only the
 * answer false.
 */
#include "ui/shell/platform/window_place.h"

#include "libs/platform/win32.h"

#include <QWidget>

namespace platform {

bool keepWindowInPlace(QWidget *window)
{
#ifdef Q_OS_WIN
    // winId() creates the native window if needed; FALSE asks for this window's own menu copy,
    // which can be changed.
    if (HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE))
        RemoveMenu(menu, SC_MOVE, MF_BYCOMMAND);
    return true;
#else
    Q_UNUSED(window);
    return false;
#endif
}

} // namespace platform
