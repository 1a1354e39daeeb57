#pragma once
// A window among which navigation moves: a QMainWindow whose central widget is the inner
// area of its designed size, with its section menu on top and, in most windows, the
// "Back To Main" and "Exit Program" image buttons.

#include "ui/shell/image_button.h"
#include "ui/shell/section_menu.h"
#include "ui/shell/window_id.h"

#include <QMainWindow>

#include <optional>

class Navigator;
class QHBoxLayout;
class QLabel;

class SectionWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class Frame {
        Fixed,            // fixed single border, minimise but no maximise
        FixedMaximisable, // fixed border with minimise and maximise buttons
        FixedDialog,      // fixed border, no minimise or maximise
        Resizable,        // an ordinary window; nothing moves when it is resized
    };

    struct Placement {
        enum class Kind { System, Centred, At } kind = Kind::System;
        QPoint twips; // for At: the window's place on the screen
    };

    SectionWindow(Navigator &navigation, WindowId id, QSize innerTwips, const QString &title,
                  Frame frame = Frame::Fixed, bool withMenu = true);

    WindowId id() const { return m_id; }
    Navigator &navigation() const { return m_navigation; }

    // The inner area; every control's place is measured from its top left.
    QWidget *surface() const { return m_surface; }

    void setPlacement(Placement placement) { m_placement = placement; }

    // Called once by navigation right after the window is made, before it is first shown.
    void runLoadStep();

    // Shows the window, placing it first if it has never been shown.
    void showOnScreen();

    // Go to another window from this one.
    void goTo(WindowId target);

    // The "Back To Main" and "Exit Program" image buttons at their places (twips).
    void addBackAndExitButtons(QPoint backTwips, QPoint exitTwips, QWidget *parent = nullptr,
                               ImageButton::Plate plate = ImageButton::Plate::Reacts,
                               QRect labelTwips = ImageButton::kLabelCovers,
                               double captionPoints = ImageButton::kCaptionPoints);

    // The same two buttons for a window laid out by layouts: a row that holds them at its
    // right end, each at its picture's size.
    QHBoxLayout *backAndExitRow();

    ImageButton *backButton() const { return m_back; }
    ImageButton *exitButton() const { return m_exit; }

    // Shows the picture `artName` in `label` at `size` logical pixels, rendered for the
    // pixel ratio of the label's screen; its window renders it anew when it moves to a
    // screen of another ratio, so that pictures stay crisp.
    static void showPicture(QLabel *label, const QString &artName, QSize size);

    // Renders every picture shown through showPicture anew for `ratio` (0: the ratio of the
    // window's screen) where it was rendered for another.
    void refreshPictures(qreal ratio = 0);

    // A title of `lead`, up to `blanks` blanks and `tail`, fitted to the window's title bar as
    // the window is shown and resized: the blanks that fit push `tail` towards the bar's right
    // end; a bar too short for the words cuts them with an ellipsis, and the window's
    // accessible name keeps the whole title.
    void setPaddedTitle(const QString &lead, int blanks, const QString &tail);

protected:
    // The load step of the window; the default has none.
    virtual void load() {}

    // An entry of the section menu that the window handles itself.
    virtual void menuCommand(MenuKey key) { (void)key; }

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onMenuItem(const MenuItem &item);
    void fitTitle();

    struct PaddedTitle {
        QString lead;
        int blanks = 0;
        QString tail;
    };

    Navigator &m_navigation;
    WindowId m_id;
    QWidget *m_surface = nullptr;
    Placement m_placement;
    bool m_placed = false;
    bool m_loaded = false;
    bool m_watchingScreen = false;
    ImageButton *m_back = nullptr;
    ImageButton *m_exit = nullptr;
    std::optional<PaddedTitle> m_paddedTitle;
};
