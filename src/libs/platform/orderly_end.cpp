#include "libs/platform/orderly_end.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef Q_OS_UNIX

namespace {

int g_fds[2] = {-1, -1}; // [0] is written by the handler, [1] read by the event loop
const int kSignals[] = {SIGTERM, SIGHUP};

void onEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_fds[0], &byte, 1);
    errno = saved;
}

} // namespace

OrderlyEnd::OrderlyEnd(QObject *parent) : QObject(parent)
{
    if (g_fds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_fds) != 0)
        return;
    ::fcntl(g_fds[0], F_SETFL, ::fcntl(g_fds[0], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(qintptr(g_fds[1]), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &OrderlyEnd::onSignal);
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // Once caught, the signal has its usual effect again: a second one ends the program
    // even when the orderly end is stuck.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

OrderlyEnd::~OrderlyEnd()
{
    if (!m_notifier)
        return;
    for (int s : kSignals)
        std::signal(s, SIG_DFL);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}

void OrderlyEnd::onSignal()
{
    char buffer[16];
    [[maybe_unused]] const ssize_t n = ::read(g_fds[1], buffer, sizeof buffer);
    emit endRequested();
    QCoreApplication::exit(0); // as "Exit" does: no window may refuse it
}

#else

OrderlyEnd::OrderlyEnd(QObject *parent) : QObject(parent) {}

OrderlyEnd::~OrderlyEnd() = default;

void OrderlyEnd::onSignal() {}

#endif

} // namespace platform
