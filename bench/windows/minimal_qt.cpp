// bench_minimal_qt: the least a Qt Widgets program does to put a window on the screen: an
// application, a window of the main window's size with one label, shown and painted. It prints
// when its main() began, when its application was made and when the window was painted, on
// the clock bench_windows reads, and ends.

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {
long long nowNs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}
} // namespace

int main(int argc, char *argv[])
{
    const long long mainAt = nowNs();
    QApplication app(argc, argv);
    const long long appAt = nowNs();
    QWidget window;
    window.resize(394, 430); // the main window's inner size in pixels
    QLabel label(QStringLiteral("Tamberlow"), &window);
    label.move(20, 20);
    window.show();
    const QPixmap picture = window.grab();
    Q_UNUSED(picture);
    QCoreApplication::processEvents();
    const long long shownAt = nowNs();
    std::printf("main_at_ns %lld\napp_at_ns %lld\nshown_at_ns %lld\n", mainAt, appAt, shownAt);
    return 0;
}
