/*
 * Sets up a navigable window, places it when it is first shown, and passes menu choices, button
 * clicks and close requests on to the Navigator, which decides what happens. The constructor makes
 * the surface and the menu; content can follow in the load step, which runs at most once. Showing
 * the window places it once, then watches for screen changes so that pictures can be rendered
 * again. A padded title is kept in parts and fitted anew on each show and resize.
 */
#include "ui/shell/section_window.h"

#include "libs/common/twips.h"
#include "ui/shell/picture_label.h"
#include "ui/shell/navigator.h"
#include "libs/platform/link_command.h"
#include "libs/platform/settings.h"
#include "ui/shell/platform/title_bar.h"
#include "ui/shell/text_fit.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

SectionWindow::SectionWindow(Navigator &navigation, WindowId id, QSize innerTwips, const QString &title,
                             Frame frame, bool withMenu)
    : QMainWindow(nullptr), m_navigation(navigation), m_id(id)
{
    setObjectName(windowName(id));
    setWindowTitle(title);

    // CustomizeWindowHint turns off the default title bar hints, so the window asks only for the
    // buttons listed here and in the switch.
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                            | Qt::CustomizeWindowHint;
    switch (frame) {
    case Frame::Fixed: flags |= Qt::WindowMinimizeButtonHint; break;
    case Frame::FixedMaximisable:
    case Frame::Resizable: flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint; break;
    case Frame::FixedDialog: break;
    }
    setWindowFlags(flags);

    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("surface"));
    const QSize inner = tw::size(innerTwips.width(), innerTwips.height());
    if (frame == Frame::Resizable) {
        // The controls keep their places; a smaller window shows less of the inner area.
        m_surface->setMinimumSize(0, 0);
    } else {
        m_surface->setFixedSize(inner);
    }
    setCentralWidget(m_surface);

    if (withMenu) {
        buildMenuBar(menuBar(), sectionMenu(id, navigation.services().settings),
                     [this](const MenuItem &item) { onMenuItem(item); });
    }

    if (frame == Frame::Resizable) {
        // The menu bar as the window lays it out at that width (its height for the width, which
        // the Windows style makes a pixel taller than its size hint).
        int menuHeight = 0;
        // A height of zero or less is no usable answer, so the size hint stands in for it.
        if (withMenu) {
            menuHeight = menuBar()->heightForWidth(inner.width());
            if (menuHeight <= 0)
                menuHeight = menuBar()->sizeHint().height();
        }
        // The window's size includes the menu bar, so its height is added to leave the surface the
        // full inner height.
        resize(inner.width(), inner.height() + menuHeight);
    } else {
        // The layout holds the window at its size hint, which follows from the fixed surface and
        // the menu bar, so no height is worked out here.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
}

void SectionWindow::runLoadStep()
{
    if (m_loaded)
        return;
    // Set before load() runs, so a call that comes back here from within load() does nothing.
    m_loaded = true;
    load();
}

void SectionWindow::showOnScreen()
{
    // Only the first showing places the window; later ones leave it where the user has moved it.
    if (!m_placed) {
        m_placed = true;
        // Styles and layout are normally settled during show(). Doing it now gives the window its
        // laid-out size before that size is used for centring.
        ensurePolished();
        if (layout())
            layout()->activate();
        switch (m_placement.kind) {
        case Placement::Kind::System: break;
        case Placement::Kind::Centred:
            if (QScreen *screen = QGuiApplication::primaryScreen()) {
                QRect frameRect = frameGeometry();
                frameRect.moveCenter(screen->availableGeometry().center());
                move(frameRect.topLeft());
            }
            break;
        case Placement::Kind::At: move(tw::point(m_placement.twips.x(), m_placement.twips.y())); break;
        }
    }
    show();
    // The native window handle may not exist before show(), so the connection is made after it.
    // The flag keeps later showings from connecting again.
    if (!m_watchingScreen && windowHandle()) {
        m_watchingScreen = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { refreshPictures(); });
    }
    raise();
    activateWindow();
}

void SectionWindow::showPicture(QLabel *label, const QString &artName, QSize size)
{
    art::showPicture(label, artName, size);
}

void SectionWindow::refreshPictures(qreal ratio)
{
    art::refreshPictures(this, ratio > 0 ? ratio : devicePixelRatioF());
}

void SectionWindow::goTo(WindowId target)
{
    m_navigation.goTo(target, this);
}

void SectionWindow::addBackAndExitButtons(QPoint backTwips, QPoint exitTwips, QWidget *parent,
                                          ImageButton::Plate plate, QRect labelTwips, double captionPoints)
{
    QWidget *host = parent ? parent : m_surface;
    // The buttons are children of the host, which deletes them; m_back and m_exit only point to
    // them.
    m_back = new ImageButton(QStringLiteral("Back To Main"), backTwips, host, plate, labelTwips, captionPoints);
    m_exit = new ImageButton(QStringLiteral("Exit Program"), exitTwips, host, plate, labelTwips, captionPoints);
    connect(m_back, &ImageButton::clicked, this, [this] { goTo(WindowId::Form1); });
    connect(m_exit, &ImageButton::clicked, this, [this] { m_navigation.endProgram(); });
}

// The returned row has no parent yet: the caller must add it to a layout of the surface, where the
// buttons already live.
QHBoxLayout *SectionWindow::backAndExitRow()
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // The zero positions are placeholders, since the row sets the buttons' places.
    addBackAndExitButtons(QPoint(0, 0), QPoint(0, 0), m_surface);
    for (ImageButton *b : {m_back, m_exit}) {
        // Fixes each button at the size it was made with, so that the layout cannot stretch or
        // squeeze it.
        b->setFixedSize(b->size());
        row->addWidget(b);
    }
    return row;
}

void SectionWindow::onMenuItem(const MenuItem &item)
{
    switch (item.command) {
    case MenuCommand::None: break;
    case MenuCommand::GoTo: goTo(item.target); break;
    case MenuCommand::Exit: m_navigation.endProgram(); break;
    case MenuCommand::OpenLink: platform::openLink(m_navigation.services(), this, item.url); break;
    case MenuCommand::Window: menuCommand(item.key); break;
    }
}

void SectionWindow::setPaddedTitle(const QString &lead, int blanks, const QString &tail)
{
    // The parts are stored because a fitted title may have lost blanks or letters, and a wider bar
    // later needs them back.
    m_paddedTitle = PaddedTitle{lead, blanks, tail};
    setWindowTitle(lead + QString(blanks, QLatin1Char(' ')) + tail);
    fitTitle();
}

void SectionWindow::fitTitle()
{
    if (!m_paddedTitle)
        return;
    const platform::TitleRoom room = platform::titleRoom(this);
    const PaddedTitle &t = *m_paddedTitle;
    const QString title = textfit::paddedTitle(t.lead, t.blanks, t.tail, room.width, room.room);
    const QString whole = (t.lead + QLatin1Char(' ') + t.tail).trimmed();
    setAccessibleName(title.startsWith(t.lead) ? QString() : whole);
    // Skips the call when the fitted text is unchanged, as in many steps of a resize.
    if (title != windowTitle())
        setWindowTitle(title);
}

void SectionWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    fitTitle();
}

void SectionWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    fitTitle();
}

void SectionWindow::closeEvent(QCloseEvent *event)
{
    // An ignored close event leaves the window open, so the Navigator can refuse the request.
    if (m_navigation.closeRequested(m_id))
        event->accept();
    else
        event->ignore();
}
