#include "app/command_line.h"
#include "app/window_factory.h"
#include "ui/shell/application.h"
#include "ui/shell/navigation.h"
#include "libs/platform/console.h"
#include "libs/platform/orderly_end.h"
#include "ui/shell/platform/system_services.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // --help, --version and a wrong command line end the program before any window exists.
    platform::useParentConsole();
    if (const int status = app::handleCommandLine(argc, argv); status >= 0)
        return status;
    platform::releaseParentConsole();
    app::QtCommandLine qtLine(argc, argv);
    QApplication app(qtLine.argc(), qtLine.argv());
    application::setUp(app);
    // A logout or `kill` ends the event loop as "Exit" does, so that a waiting save is written.
    platform::OrderlyEnd orderlyEnd;

    platform::SystemServices system;
    Navigation navigation(system.services(), &app::createWindow);
    navigation.start();
    return app.exec();
}
