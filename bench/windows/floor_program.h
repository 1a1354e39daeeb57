#pragma once
// What the floor programs beside bench_windows share: the clock bench_windows reads, the
// minimal window, and painting a window as the screen would.

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace floorprogram {

inline long long nowNs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// The application, with the clock read before and after it is made (the members are made in
// this order).
struct Started {
    long long mainAt = nowNs();
    QApplication app;
    long long appAt = nowNs();
    Started(int &argc, char **argv) : app(argc, argv) {}
};

// Paints `window` as the screen would and lets the events it posted run.
inline void paint(QWidget &window)
{
    const QPixmap picture = window.grab();
    Q_UNUSED(picture);
    QCoreApplication::processEvents();
}

// A window of the main window's inner size in pixels with one label, shown and painted.
struct MinimalWindow {
    QWidget window;
    QLabel label{QStringLiteral("Tamberlow"), &window};
    MinimalWindow()
    {
        window.resize(394, 430);
        label.move(20, 20);
        window.show();
        paint(window);
    }
};

// When main() began, when the application was made, and now, when the window is painted.
inline void printClock(const Started &started)
{
    std::printf("main_at_ns %lld\napp_at_ns %lld\nshown_at_ns %lld\n", started.mainAt, started.appAt, nowNs());
}

} // namespace floorprogram
