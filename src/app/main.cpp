#include "app/command_line.h"
#include "app/window_factory.h"
#include "shell/application.h"
#include "shell/navigation.h"
#include "shell/platform/console.h"
#include "shell/platform/system_services.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // --help, --version and a wrong command line end the program before any window exists.
    platform::useParentConsole();
    if (const int status = app::handleCommandLine(argc, argv); status >= 0)
        return status;
    platform::releaseParentConsole();
    QApplication app(argc, argv);
    application::setUp(app);

    platform::SystemServices system;
    Navigation navigation(system.services(), &app::createWindow);
    navigation.start();
    return app.exec();
}
