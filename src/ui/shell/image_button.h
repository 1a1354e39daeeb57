#pragma once
// The grey plate with a caption label inside it that serves as a button (or, without an
// action, as a column heading). The plate is 1335 x 375 twips and shows the same 85 x 21
// pixel picture in every window; the caption is centred and transparent, in "Niagara
// Engraved". A click on the label always counts; whether a click on the plate around it
// counts depends on the window.

#include <QRect>
#include <QWidget>

class Clickable;

class ImageButton : public QWidget {
    Q_OBJECT
public:
    enum class Plate { Reacts, Inert };

    // Where the label sits, in twips inside the plate.
    static constexpr QRect kLabelCovers{0, 0, 1335, 375};
    static constexpr QRect kLabelUpperMiddle{120, 0, 1095, 255};

    static constexpr double kCaptionPoints = 12.75;
    static constexpr double kFinderCaptionPoints = 14.25;

    // `leftTop` is the plate's place in twips inside `parent`.
    ImageButton(const QString &caption, QPoint leftTopTwips, QWidget *parent, Plate plate = Plate::Reacts,
                QRect labelTwips = kLabelCovers, double captionPoints = kCaptionPoints);

    // A plate without action: not focusable, never emits clicked().
    static ImageButton *heading(const QString &caption, QPoint leftTopTwips, QWidget *parent,
                                QRect labelTwips = kLabelCovers, double captionPoints = kCaptionPoints);

    QString caption() const;
    Clickable *plate() const { return m_plate; }
    Clickable *label() const { return m_label; }
    bool plateReacts() const { return m_plateReacts; }

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setActive(bool active);

    Clickable *m_plate = nullptr;
    Clickable *m_label = nullptr;
    bool m_plateReacts = true;
    bool m_active = true;
};

// Lets screen readers see image buttons as buttons that can be pressed. Every image button
// installs it when made; calling it again does nothing.
void installImageButtonAccessibility();
