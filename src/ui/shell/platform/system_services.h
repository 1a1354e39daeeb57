#pragma once
// The real implementations of the platform interfaces, used by the program.

#include "libs/platform/services.h"
#include "libs/platform/settings.h"

namespace platform {

class BoxMessenger final : public Messenger {
public:
    void showMessage(QWidget *parent, const QString &text) override;
};

class DesktopLinkOpener final : public LinkOpener {
public:
    bool openUrl(const QUrl &url) override;
};

class ProcessStarter final : public ProgramStarter {
public:
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool fileExists(const QString &path) override;
};

// On Windows the real registry; elsewhere a stand-in that knows one value.
class SystemRegistry final : public Registry {
public:
    bool queryValue(const QString &keyName, const QString &valueName, QByteArray &data) override;
};

class ApplicationTerminator final : public Terminator {
public:
    void endProgram() override;
};

// Everything the program asks of the system, with the user's settings, in one place.
struct SystemServices {
    AppSettings settings{AppSettings::defaultPath()};
    BoxMessenger messenger;
    DesktopLinkOpener links;
    ProcessStarter programs;
    SystemRegistry registry;
    ApplicationTerminator terminator;

    Services services() { return {messenger, links, programs, registry, terminator, settings}; }
};

} // namespace platform
