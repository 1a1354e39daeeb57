#pragma once
// The real implementations of the platform interfaces, used by the program.

#include "shell/platform/services.h"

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

} // namespace platform
