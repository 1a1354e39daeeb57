/*
 * Builds a button from two stacked clickable labels, a plate picture and a caption drawn over it.
 * A click on either, or Return, Enter or Space, ends in the same clicked() signal, provided the
 * button is active. The focus policy follows the active state, and the accessibility class at the
 * end reads that policy to tell a button from a plain heading, so the two must change together.
 */
#include "shell/image_button.h"

#include "common/twips.h"
#include "shell/clickable.h"
#include "shell/picture_label.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr QSize kPlatePicture{85, 21};

// The caption, centred on its capital letters rather than on the font's whole line box,
// so that a tall substitute font is not cut off at the bottom of a short label.
class PlateCaption : public Clickable {
public:
    using Clickable::Clickable;

protected:
    // Draws the text itself, so the label's alignment has no effect here.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetricsF metrics(font());
        // Some fonts report no capital height; 0.7 of the ascent then stands in for it.
        const qreal capHeight = metrics.capHeight() > 0 ? metrics.capHeight() : metrics.ascent() * 0.7;
        // The baseline lies half a capital's height below the middle: in a label 20 high with
        // capitals of 10 it is at 15, and the capitals fill 5 to 15.
        const qreal baseline = (height() + capHeight) / 2.0;
        const qreal x = (width() - metrics.horizontalAdvance(text())) / 2.0;
        painter.drawText(QPointF(x, baseline), text());
    }
};

} // namespace

ImageButton::ImageButton(const QString &caption, QPoint leftTopTwips, QWidget *parent, Plate plate,
                         QRect labelTwips, double captionPoints)
    : QWidget(parent), m_plateReacts(plate == Plate::Reacts)
{
    // Repeated by each button but done once, so a button has its accessible form even if setUp has
    // not run.
    installImageButtonAccessibility();
    setGeometry(QRect(tw::point(leftTopTwips.x(), leftTopTwips.y()), tw::size(1335, 375)));
    setObjectName(caption);

    m_plate = new Clickable(this);
    m_plate->setObjectName(QStringLiteral("plate"));
    m_plate->setGeometry(rect());
    m_plate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    art::showPicture(m_plate, QStringLiteral("plate"), kPlatePicture);

    // Created after the plate, so it lies on top and takes the clicks over its own area. Clickable
    // accepts the events, so one click is not reported by both.
    m_label = new PlateCaption(this);
    m_label->setObjectName(QStringLiteral("caption"));
    m_label->setGeometry(tw::rect(labelTwips.x(), labelTwips.y(), labelTwips.width(), labelTwips.height()));
    m_label->setText(caption);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setAutoFillBackground(false);
    QFont font(QStringLiteral("Niagara Engraved"));
    font.setPointSizeF(captionPoints);
    // The font that stands in for the narrow engraved face is wider: condense it just
    // enough that the caption keeps its height and still fits its label.
    const int room = m_label->width() - 2;
    const int advance = QFontMetrics(font).horizontalAdvance(caption);
    // With room 60 and advance 80 the stretch becomes 75; with advance 150 it would be 40 and is
    // held at 50, so a very long caption can still overrun. The test for room above 0 leaves a
    // label without usable width alone.
    if (advance > room && room > 0)
        font.setStretch(std::max(50, room * 100 / advance));
    m_label->setFont(font);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    m_label->setPalette(pal);

    // The state is tested at the click, not at connection, so setActive can be called at any time.
    connect(m_label, &Clickable::clicked, this, [this] {
        if (m_active)
            emit clicked();
    });
    connect(m_plate, &Clickable::clicked, this, [this] {
        if (m_active && m_plateReacts)
            emit clicked();
    });

    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(caption);
}

ImageButton *ImageButton::heading(const QString &caption, QPoint leftTopTwips, QWidget *parent, QRect labelTwips,
                                  double captionPoints)
{
    auto *b = new ImageButton(caption, leftTopTwips, parent, Plate::Inert, labelTwips, captionPoints);
    // Inert stops clicks on the plate only; this also stops the caption, the keys and the focus.
    b->setActive(false);
    return b;
}

void ImageButton::setActive(bool active)
{
    m_active = active;
    // ImageButtonAccessible::role() depends on this policy, so setting it elsewhere would change
    // what a screen reader announces.
    setFocusPolicy(active ? Qt::StrongFocus : Qt::NoFocus);
}

QString ImageButton::caption() const
{
    return m_label->text();
}

void ImageButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_active) {
            event->accept();
            emit clicked();
            return;
        }
        // An inactive button leaves the key to QWidget, which ignores it so that it can reach the
        // parent.
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// The caption is underlined while the button has the keyboard focus.
void ImageButton::focusInEvent(QFocusEvent *event)
{
    // Changes a copy of the current font, which keeps the size and stretch fitted in the
    // constructor.
    QFont f = m_label->font();
    f.setUnderline(true);
    m_label->setFont(f);
    QWidget::focusInEvent(event);
}

void ImageButton::focusOutEvent(QFocusEvent *event)
{
    QFont f = m_label->font();
    f.setUnderline(false);
    m_label->setFont(f);
    QWidget::focusOutEvent(event);
}

namespace {

class ImageButtonAccessible : public QAccessibleWidget {
public:
    explicit ImageButtonAccessible(ImageButton *button) : QAccessibleWidget(button, QAccessible::Button) {}

    // A caption plate without action is plain text to a screen reader.
    QAccessible::Role role() const override
    {
        return widget()->focusPolicy() == Qt::NoFocus ? QAccessible::StaticText : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<ImageButton *>(widget())->caption();
        return QAccessibleWidget::text(t);
    }

    // The plate and its caption are the button itself, not controls of their own.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QStringList actionNames() const override
    {
        return role() == QAccessible::Button ? QStringList{pressAction()} : QStringList();
    }

    void doAction(const QString &name) override
    {
        // Called by name through the meta-object. This path does not test m_active; the role check
        // keeps headings from being pressed.
        if (name == pressAction() && role() == QAccessible::Button)
            QMetaObject::invokeMethod(widget(), "clicked");
    }
};

QAccessibleInterface *imageButtonFactory(const QString &className, QObject *object)
{
    // Qt asks with the class name of the object and then of its base classes, so a subclass is
    // matched here too. Null tells Qt to try other factories.
    if (className == QLatin1String("ImageButton") && object && object->isWidgetType())
        return new ImageButtonAccessible(static_cast<ImageButton *>(object));
    return nullptr;
}

} // namespace

void installImageButtonAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&imageButtonFactory);
        return true;
    }();
    (void)installed;
}
