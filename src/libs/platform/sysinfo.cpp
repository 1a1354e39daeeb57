/*
 * Looks up the system information tool in two registry values, the first taken as the tool's whole
 * path, the second as a folder. The first value that yields something to start settles the matter.
 */
#include "libs/platform/sysinfo.h"

#include "libs/common/text.h"

namespace platform {

bool GetKeyValue(Registry &registry, const QString &keyName, const QString &valueName, QString &value)
{
    value.clear();
    QByteArray data;
    if (!registry.queryValue(keyName, valueName, data))
        return false;
    // The value is read into a buffer of fixed size: data that does not fit is a failed read.
    if (data.size() > kValueBufferSize)
        return false;
    // One closing NUL goes, after the size check, so it counts towards the 1024 bytes.
    if (data.endsWith('\0'))
        data.chop(1);
    value = text::decodeAnsi(data);
    return true;
}

void StartSysInfo(const Services &services, QWidget *parent)
{
    QString path;
    // Once this value is read the second is not tried, even if the program fails to start.
    if (GetKeyValue(services.registry, kMsinfoKey, kMsinfoPathValue, path)) {
        if (!services.programs.startProgram(path, {}))
            services.messenger.showMessage(parent, kSysInfoUnavailable);
        return;
    }
    if (GetKeyValue(services.registry, kToolsLocationKey, kToolsLocationValue, path)) {
        path += QLatin1Char('\\') + kMsinfoProgram;
        if (services.programs.fileExists(path)) {
            if (!services.programs.startProgram(path, {}))
                services.messenger.showMessage(parent, kSysInfoUnavailable);
            return;
        }
    }
    services.messenger.showMessage(parent, kSysInfoUnavailable);
}

} // namespace platform
