#pragma once
// Finding and starting the system information tool, as the about box's "&System Info..."
// does: the tool's path comes from two registry values under HKEY_LOCAL_MACHINE.

#include "libs/platform/services.h"

#include <QString>

class QWidget;

namespace platform {

inline const QString kMsinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
inline const QString kMsinfoPathValue = QStringLiteral("PATH");
inline const QString kToolsLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
inline const QString kToolsLocationValue = QStringLiteral("MSINFO");
inline const QString kMsinfoProgram = QStringLiteral("MSINFO32.EXE");
inline const QString kSysInfoUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// The size of the buffer a value is read into; a longer value cannot be read.
inline constexpr qsizetype kValueBufferSize = 1024;

// Reads one value under HKEY_LOCAL_MACHINE (read access only). On success `value` holds the
// value's text, a NUL that ends the data dropped; on any failure it is empty and the result
// is false.
bool GetKeyValue(Registry &registry, const QString &keyName, const QString &valueName, QString &value);

// Starts the system information tool named by the registry, without a shell and without
// waiting for it; every failure, a tool that cannot be started included, is answered by
// one message.
void StartSysInfo(const Services &services, QWidget *parent);

} // namespace platform
