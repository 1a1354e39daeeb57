#include "libs/platform/theme_scale.h"

#include "libs/platform/win32.h"

namespace platform {

qreal themeScale(qreal ratio)
{
#ifdef Q_OS_WIN
    Q_UNUSED(ratio);
    // The theme is opened without a window, so for the system's dots per inch.
    static const qreal scale = [] {
        HDC screen = GetDC(nullptr);
        const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
        if (screen)
            ReleaseDC(nullptr, screen);
        return dpi > 0 ? dpi / 96.0 : 1.0;
    }();
    return scale;
#else
    return ratio;
#endif
}

} // namespace platform
