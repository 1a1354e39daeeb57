// bench_minimal_qt: the least a Qt Widgets program does to put a window on the screen: an
// application, a window of the main window's size with one label, shown and painted. It prints
// when it was painted, on the clock bench_windows reads, and ends.

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <chrono>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(394, 430); // the main window's inner size in pixels
    QLabel label(QStringLiteral("Tamberlow"), &window);
    label.move(20, 20);
    window.show();
    const QPixmap picture = window.grab();
    Q_UNUSED(picture);
    QCoreApplication::processEvents();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("shown_at_ns %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    return 0;
}
