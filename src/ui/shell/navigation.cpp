/*
 * Creates section windows on demand and switches between them. start, goTo and closeRequested all
 * reach ensureCreated for this, so a window is made, loaded and counted in one place.
 */
#include "ui/shell/navigation.h"

#include "ui/shell/section_window.h"

Navigation::Navigation(const platform::Services &services, Factory factory)
    : m_services(services), m_factory(std::move(factory))
{
}

Navigation::~Navigation()
{
    for (auto &w : m_windows)
        delete w.data();
}

void Navigation::start()
{
    goTo(WindowId::Form1, nullptr);
}

SectionWindow *Navigation::window(WindowId id) const
{
    return m_windows[indexOf(id)].data();
}

SectionWindow *Navigation::ensureCreated(WindowId id)
{
    auto &slot = m_windows[indexOf(id)];
    if (!slot) {
        // The slot is filled before the load step runs, so a request for the same window from
        // within that step would find it.
        slot = m_factory(id, *this);
        ++m_created[indexOf(id)];
        slot->runLoadStep();
        emit windowCreated(id);
    }
    return slot.data();
}

void Navigation::goTo(WindowId target, QWidget *from)
{
    SectionWindow *shown = ensureCreated(target);
    shown->showOnScreen();
    if (from && from != shown)
        from->hide();
}

void Navigation::endProgram()
{
    m_services.terminator.endProgram();
}

bool Navigation::closeRequested(WindowId id)
{
    if (id == WindowId::Form1 || id == WindowId::Form5) {
        endProgram();
        return false;
    }
    auto &slot = m_windows[indexOf(id)];
    if (SectionWindow *w = slot.data()) {
        // Emptied now because deleteLater deletes the window only once control is back in the
        // event loop.
        slot.clear();
        w->deleteLater();
    }
    goTo(WindowId::Form1, nullptr);
    return true;
}
