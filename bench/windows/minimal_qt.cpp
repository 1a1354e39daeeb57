// bench_minimal_qt: the least a Qt Widgets program does to put a window on the screen: an
// application, a window of the main window's size with one label, shown and painted. It prints
// when its main() began, when its application was made and when the window was painted, on
// the clock bench_windows reads, and ends.

#include "floor_program.h"

int main(int argc, char *argv[])
{
    const long long mainAt = floorprogram::nowNs();
    QApplication app(argc, argv);
    const long long appAt = floorprogram::nowNs();
    floorprogram::MinimalWindow first;
    first.window.show();
    floorprogram::paint(first.window);
    floorprogram::printClock(mainAt, appAt);
    return 0;
}
