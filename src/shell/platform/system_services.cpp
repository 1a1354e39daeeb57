/*
 * Hands the program's requests to Qt; the classes hold no state, and a link or program that cannot
 * be started is reported only by the false returned.
 */
#include "shell/platform/system_services.h"

#include "shell/identity.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QWidget>

namespace platform {

void BoxMessenger::showMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, identity::kMessageTitle, text, QMessageBox::Ok, parent);
    // Otherwise Qt guesses the format, and a text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool DesktopLinkOpener::openUrl(const QUrl &url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    return QDesktopServices::openUrl(url);
}

bool ProcessStarter::startProgram(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    // The started program outlives this one; true says that it started, not how it ended.
    return QProcess::startDetached(program, arguments);
}

bool ProcessStarter::fileExists(const QString &path)
{
    return QFileInfo(path).isFile();
}

bool SystemRegistry::queryValue(const QString &, const QString &, QByteArray &data)
{
    data.clear();
    return false;
}

void ApplicationTerminator::endProgram()
{
    // Hide everything first so that nothing is seen after the decision to end.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    // Only asks the event loop to stop: control still returns to the caller.
    QCoreApplication::exit(0);
}

} // namespace platform
