#include "shell/application.h"
#include "shell/navigation.h"
#include "shell/platform/settings.h"
#include "shell/platform/system_services.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    application::setUp(app);

    AppSettings settings(AppSettings::defaultPath());
    platform::BoxMessenger messenger;
    platform::DesktopLinkOpener links;
    platform::ProcessStarter programs;
    platform::SystemRegistry registry;
    platform::ApplicationTerminator terminator;

    Navigation navigation({messenger, links, programs, registry, terminator, settings});
    navigation.start();
    return app.exec();
}
