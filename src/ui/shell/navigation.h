#pragma once
// The window model: each section window exists at most once, is created (and its load
// step run) the first time it is shown, and afterwards is only shown and hidden.

#include "ui/shell/navigator.h"
#include "libs/platform/services.h"
#include "ui/shell/window_id.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class QWidget;
class SectionWindow;

class Navigation : public QObject, public Navigator {
    Q_OBJECT
public:
    using Factory = std::function<SectionWindow *(WindowId, Navigation &)>;

    // `factory` makes the window of an id; the program's own is app::createWindow.
    Navigation(const platform::Services &services, Factory factory);
    ~Navigation() override;

    platform::Services &services() override { return m_services; }

    // Creates and shows the main window; nothing else exists yet.
    void start();

    // Shows `target` (creating it first if need be) and hides `from`, unless it is the target.
    void goTo(WindowId target, QWidget *from) override;

    // The window if it exists, else nullptr.
    SectionWindow *window(WindowId id) const;

    // How many times the window has been created during this run.
    int creationCount(WindowId id) const { return m_created[indexOf(id)]; }

    // Ends the whole program at once.
    void endProgram() override;

    // A window's title-bar close box was used. Closing the main window or the runeword
    // finder ends the program; any other window is discarded (a later showing creates
    // it afresh) and the main window is shown, so that some window is always visible.
    // Returns true when the window may close.
    bool closeRequested(WindowId id) override;

signals:
    void windowCreated(WindowId id);

private:
    SectionWindow *ensureCreated(WindowId id);

    platform::Services m_services;
    Factory m_factory;
    std::array<QPointer<SectionWindow>, kWindowCount> m_windows{};
    std::array<int, kWindowCount> m_created{};
};
