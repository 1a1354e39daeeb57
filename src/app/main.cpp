#include "app/window_factory.h"
#include "shell/application.h"
#include "shell/navigation.h"
#include "shell/platform/system_services.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    application::setUp(app);

    platform::SystemServices system;
    Navigation navigation(system.services(), &app::createWindow);
    navigation.start();
    return app.exec();
}
