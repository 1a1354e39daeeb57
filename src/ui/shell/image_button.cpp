#include "ui/shell/image_button.h"

#include "libs/common/twips.h"
#include "ui/shell/clickable.h"
#include "ui/shell/focus_mark.h"
#include "ui/shell/font_names.h"
#include "ui/shell/picture_label.h"
#include "ui/shell/text_fit.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>


namespace {

constexpr QSize kPlatePicture{85, 21};

// The caption, centred on its capital letters rather than on the font's whole line box,
// so that a tall substitute font is not cut off at the bottom of a short label; one line,
// or two where one would have to be set too small.
class PlateCaption : public Clickable {
public:
    using Clickable::Clickable;

    void setCaption(const textfit::Caption &caption)
    {
        m_caption = caption;
        setFont(caption.font);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        textfit::Caption shown = m_caption;
        shown.font = font(); // with the focus mark's underline
        textfit::drawCaption(painter, QRectF(rect()), shown);
    }

private:
    textfit::Caption m_caption;
};

} // namespace

ImageButton::ImageButton(const QString &caption, QPoint leftTopTwips, QWidget *parent, Plate plate,
                         QRect labelTwips, double captionPoints)
    : QWidget(parent), m_plateReacts(plate == Plate::Reacts)
{
    installImageButtonAccessibility();
    setGeometry(QRect(tw::point(leftTopTwips.x(), leftTopTwips.y()), tw::size(1335, 375)));
    setObjectName(caption);

    m_plate = new Clickable(this);
    m_plate->setObjectName(QStringLiteral("plate"));
    m_plate->setGeometry(rect());
    m_plate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    art::showPicture(m_plate, QStringLiteral("plate"), kPlatePicture);

    auto *plateCaption = new PlateCaption(this);
    m_label = plateCaption;
    m_label->setObjectName(QStringLiteral("caption"));
    m_label->setGeometry(tw::rect(labelTwips.x(), labelTwips.y(), labelTwips.width(), labelTwips.height()));
    m_label->setText(caption);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setAutoFillBackground(false);
    QFont font(fonts::installedFamily(QStringLiteral("Niagara Engraved")));
    font.setPointSizeF(captionPoints);
    // The font that stands in for the narrow engraved face is wider: narrow it just enough
    // that the caption keeps its height and still fits its label.
    plateCaption->setCaption(textfit::fitCaption(font, caption, QSizeF(m_label->width() - 2, m_label->height()), true));
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    m_label->setPalette(pal);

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
    // The caption is underlined while the button shows its focus.
    focusmark::underlineCaption(this, m_label);
}

ImageButton *ImageButton::heading(const QString &caption, QPoint leftTopTwips, QWidget *parent, QRect labelTwips,
                                  double captionPoints)
{
    auto *b = new ImageButton(caption, leftTopTwips, parent, Plate::Inert, labelTwips, captionPoints);
    b->setActive(false);
    return b;
}

void ImageButton::setActive(bool active)
{
    m_active = active;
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
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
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
        if (name == pressAction() && role() == QAccessible::Button)
            QMetaObject::invokeMethod(widget(), "clicked");
    }
};

QAccessibleInterface *imageButtonFactory(const QString &className, QObject *object)
{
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
