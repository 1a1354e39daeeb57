// bench_minimal_qt: the least a Qt Widgets program does to put a window on the screen: an
// application, a window of the main window's size with one label, shown and painted. It prints
// when its main() began, when its application was made and when the window was painted, on
// the clock bench_windows reads, and ends.

#include "floor_program.h"

int main(int argc, char *argv[])
{
    const floorprogram::Started started(argc, argv);
    const floorprogram::MinimalWindow window;
    floorprogram::printClock(started);
    return 0;
}
