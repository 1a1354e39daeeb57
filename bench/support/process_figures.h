#pragma once
// Figures a child process reads off itself: a clock that is the same in every process, and
// its resident memory as the kernel counts it.

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>
#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock; // CLOCK_MONOTONIC: the same clock in every process

inline qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

inline double msSince(qint64 startNs)
{
    return double(nowNs() - startNs) / 1e6;
}

// A "VmHWM:" or "VmRSS:" figure of this process in KiB.
inline qint64 procStatusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key(field);
    const QList<QByteArray> lines = status.readAll().split('\n');
    const auto line = std::find_if(lines.cbegin(), lines.cend(), [&](const QByteArray &l) { return l.startsWith(key); });
    return line == lines.cend() ? -1 : line->mid(key.size()).trimmed().split(' ').value(0).toLongLong();
}

} // namespace bench
