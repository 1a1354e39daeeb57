#include "ui/shell/platform/system_services.h"

#include "ui/shell/identity.h"
#include "libs/platform/message_text.h"
#include "libs/platform/sysinfo.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include "libs/platform/win32.h"

namespace platform {

void BoxMessenger::showMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, identity::kMessageTitle, boundedMessage(text), QMessageBox::Ok, parent);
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
    return QProcess::startDetached(program, arguments);
}

bool ProcessStarter::fileExists(const QString &path)
{
    return QFileInfo(path).isFile();
}

#ifdef Q_OS_WIN

bool SystemRegistry::queryValue(const QString &keyName, const QString &valueName, QByteArray &data)
{
    data.clear();
    HKEY key = nullptr;
    // Reading is all the program does with the key, so it asks for read access only.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName.toLocal8Bit().constData(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    QByteArray buffer(int(kValueBufferSize), '\0');
    DWORD size = DWORD(buffer.size());
    DWORD type = 0;
    const LONG result = RegQueryValueExA(key, valueName.toLocal8Bit().constData(), nullptr, &type,
                                         reinterpret_cast<LPBYTE>(buffer.data()), &size);
    RegCloseKey(key);
    // Only string values are asked for; anything else counts as not found.
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    data = buffer.left(int(size));
    return true;
}

#else

namespace {
// The system information programs looked for on PATH, in order of preference.
const char *const kSysInfoPrograms[] = {"kinfocenter", "hardinfo", "gnome-system-monitor"};
} // namespace

// Stand-in for the registry on systems without one: it knows only the value that names the
// system information tool and answers it with the first such program found on PATH, with
// the NUL that ends a string value in the registry.
bool SystemRegistry::queryValue(const QString &keyName, const QString &valueName, QByteArray &data)
{
    data.clear();
    if (keyName.compare(kMsinfoKey, Qt::CaseInsensitive) != 0
        || valueName.compare(kMsinfoPathValue, Qt::CaseInsensitive) != 0)
        return false;
    for (const char *name : kSysInfoPrograms) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        // The value is read as ANSI text; a path that Latin-1 cannot spell is passed over.
        if (!found.isEmpty() && QString::fromLatin1(found.toLatin1()) == found) {
            data = found.toLatin1() + '\0';
            return true;
        }
    }
    return false;
}

#endif

void ApplicationTerminator::endProgram()
{
    // Hide everything first so that nothing is seen after the decision to end.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

} // namespace platform
