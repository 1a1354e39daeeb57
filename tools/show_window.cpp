// tamberlow-show WINDOW [WINDOW...] [--set CONTROL=VALUE ...]: starts the program with the named
// windows shown ("Form5", "frmSetItem", ...), the main window first, for screenshots and manual
// checks. Each --set then sets a control of the last window, found by its object name, as a
// person would: a text field's text, a list's entry of that text, a number box's value, a
// table's current row ("txtBase=Monarch", "cboBaseSockets=4", "RuneCount6=1", "tblWords=0").

#include "app/window_factory.h"
#include "ui/shell/application.h"
#include "ui/shell/navigation.h"
#include "ui/shell/platform/system_services.h"
#include "ui/shell/section_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextStream>

namespace {

bool setControl(QWidget *window, const QString &assignment)
{
    const QString name = assignment.section(u'=', 0, 0);
    const QString value = assignment.section(u'=', 1);
    QWidget *control = window ? window->findChild<QWidget *>(name) : nullptr;
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(value);
    } else if (auto *list = qobject_cast<QComboBox *>(control)) {
        const int entry = list->findText(value);
        if (entry < 0)
            return false;
        list->setCurrentIndex(entry);
    } else if (auto *number = qobject_cast<QSpinBox *>(control)) {
        number->setValue(value.toInt());
    } else if (auto *view = qobject_cast<QAbstractItemView *>(control)) {
        const QModelIndex row = view->model() ? view->model()->index(value.toInt(), 0) : QModelIndex();
        if (!row.isValid())
            return false;
        view->setCurrentIndex(row);
    } else {
        return false;
    }
    return true;
}

} // namespace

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
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names[i];
        if (name == QLatin1String("--set") && i + 1 < names.size()) {
            if (!setControl(previous, names[++i])) {
                QTextStream(stderr) << "cannot set " << names[i] << "\n";
                return 2;
            }
            continue;
        }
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
