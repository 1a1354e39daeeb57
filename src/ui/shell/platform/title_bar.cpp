/*
 * Works out how much of a title bar is left for the title and hands back with it a function that
 * measures titles in the same logical pixels, so the two can be compared. Windows metrics come in
 * system pixels and are divided by the window's pixel ratio; on other systems the application font
 * and the style's sizes serve instead.
 */
#include "ui/shell/platform/title_bar.h"

#include "libs/platform/win32.h"
#include "ui/shell/text_fit.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace platform {

#ifdef Q_OS_WIN
namespace {

// The width of `text` in `font` on the screen, in the system's pixels.
int systemTextWidth(const LOGFONTW &font, const QString &text)
{
    // Stays 0 if the device context, the font or the measurement cannot be had.
    int width = 0;
    if (HDC screen = GetDC(nullptr)) {
        if (HFONT made = CreateFontIndirectW(&font)) {
            const HGDIOBJ before = SelectObject(screen, made);
            SIZE size{};
            if (GetTextExtentPoint32W(screen, reinterpret_cast<LPCWSTR>(text.utf16()), int(text.size()), &size))
                width = size.cx;
            // A font must not be deleted while it is selected into a device context, so the former
            // one goes back first.
            SelectObject(screen, before);
            DeleteObject(made);
        }
        ReleaseDC(nullptr, screen);
    }
    return width;
}

} // namespace
#endif

TitleRoom titleRoom(const QWidget *window)
{
    TitleRoom title;
#ifdef Q_OS_WIN
    // The metrics are in the system's pixels, the window's sizes in Qt's logical ones.
    const qreal ratio = std::max<qreal>(window->devicePixelRatioF(), 0.01);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    int buttonWidth = GetSystemMetrics(SM_CXSIZE);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        const LOGFONTW font = metrics.lfCaptionFont;
        // Captured by value, since the function outlives this call.
        title.width = [font, ratio](const QString &text) { return systemTextWidth(font, text) / ratio; };
        buttonWidth = metrics.iCaptionWidth;
    } else {
        const QFont font = QApplication::font();
        title.width = [font](const QString &text) { return textfit::lineWidth(font, text); };
    }
    const Qt::WindowFlags flags = window->windowFlags();
    const int buttons = 1 + ((flags & Qt::WindowMinimizeButtonHint) ? 1 : 0) + ((flags & Qt::WindowMaximizeButtonHint) ? 1 : 0);
    // The frame on both sides, the icon and the gaps around it and the title.
    const int frame = GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    const int reserved = buttons * buttonWidth + 2 * frame + GetSystemMetrics(SM_CXSMICON) + 3 * GetSystemMetrics(SM_CXEDGE) + 8;
    // At a ratio of 1.5, 180 reserved system pixels take 120 from the logical width.
    title.room = window->width() - reserved / ratio;
#else
    const QStyle *style = window->style();
    const int bar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const int icon = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, window);
    const QFont font = QApplication::font();
    title.width = [font](const QString &text) { return textfit::lineWidth(font, text); };
    title.room = window->width() - 3 * bar - icon - 16;
#endif
    // A window narrower than its reserved part has no room, not a negative one.
    title.room = std::max<qreal>(title.room, 0);
    return title;
}

} // namespace platform
