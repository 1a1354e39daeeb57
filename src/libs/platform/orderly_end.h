#pragma once
// Ending the program in an orderly way when the system asks it to end (a logout, a
// shutdown, `kill`): the event loop returns as after "Exit", so that the windows write
// what they still hold (the rune stash's last change) before the process goes.
//
// On Unix SIGTERM and SIGHUP are caught: the handler only writes a byte to a socket, and
// the event loop, woken by it, quits the application. A second such signal ends the
// program at once, as it would without the handler. On Windows the session's end reaches
// the program through Qt (commitDataRequest, then the event loop's end), so nothing is
// installed there.

#include <QObject>

class QSocketNotifier;

namespace platform {

class OrderlyEnd : public QObject {
    Q_OBJECT
public:
    explicit OrderlyEnd(QObject *parent = nullptr);
    ~OrderlyEnd() override;

    // True when the signals are caught (always false on Windows).
    bool active() const { return m_notifier != nullptr; }

signals:
    // The system asked the program to end; QCoreApplication::exit(0) follows.
    void endRequested();

private:
    void onSignal();
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
