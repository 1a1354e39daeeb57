/*
 * Answers each colour from GetSysColor on Windows and from the given palette elsewhere.
 */
#include "ui/shell/platform/system_colours.h"

#include "libs/platform/win32.h"

namespace platform {

#ifdef Q_OS_WIN
namespace {
QColor fromSystem(int index)
{
    const DWORD c = GetSysColor(index);
    // A COLORREF holds red in its lowest byte, the reverse of QRgb: 0x00C8D0D4 is red 212, green
    // 208, blue 200.
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
} // namespace
#endif

QColor inactiveBorderColour(const QPalette &palette)
{
#ifdef Q_OS_WIN
    (void)palette;
    return fromSystem(COLOR_INACTIVEBORDER);
#else
    return palette.color(QPalette::Inactive, QPalette::Window);
#endif
}

QColor scrollBarColour(const QPalette &palette)
{
#ifdef Q_OS_WIN
    (void)palette;
    return fromSystem(COLOR_SCROLLBAR);
#else
    return palette.color(QPalette::Active, QPalette::Button);
#endif
}

} // namespace platform
