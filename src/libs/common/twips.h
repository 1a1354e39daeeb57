#pragma once
// Places and sizes of the fixed windows are designed in twips: 1440 to the inch,
// 15 to a logical pixel at 96 dpi. Qt's high-DPI scaling maps logical pixels to the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tw {

inline constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel, so that 975 twips give 65 px and 1335 give 89 px.
constexpr int px(int twips) noexcept
{
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr QPoint point(int left, int top) noexcept { return {px(left), px(top)}; }
constexpr QSize size(int width, int height) noexcept { return {px(width), px(height)}; }
constexpr QRect rect(int left, int top, int width, int height) noexcept
{
    return {px(left), px(top), px(width), px(height)};
}

} // namespace tw
