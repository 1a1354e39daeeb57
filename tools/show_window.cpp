// tamberlow-show WINDOW [WINDOW...]: starts the program with the named windows shown
// ("Form5", "frmSetItem", ...), the main window first, for screenshots and manual checks.

#include "app/window_factory.h"
#include "shell/application.h"
#include "shell/navigation.h"
#include "shell/platform/system_services.h"
#include "shell/section_window.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    application::setUp(app);

    platform::SystemServices system;
    Navigation navigation(system.services(), &app::createWindow);

    const QStringList names = app.arguments().mid(1);
    if (names.isEmpty()) {
        navigation.start();
        return app.exec();
    }
    QWidget *previous = nullptr;
    for (const QString &name : names) {
        bool found = false;
        for (WindowId id : kAllWindows) {
            if (windowName(id) == name) {
                navigation.goTo(id, previous);
                previous = navigation.window(id);
                found = true;
            }
        }
        if (!found) {
            QTextStream(stderr) << "no window named " << name << "\n";
            return 2;
        }
    }
    return app.exec();
}
