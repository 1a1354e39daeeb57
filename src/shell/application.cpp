#include "shell/application.h"

#include "shell/artwork.h"
#include "shell/font_names.h"
#include "shell/identity.h"
#include "shell/image_button.h"
#include "shell/platform/shipped_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace application {
namespace {

// An icon of the style that is read from its file only when something first asks for its
// pixels.
class DeferredStyleIcon : public QIconEngine {
public:
    DeferredStyleIcon(const QStyle *style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : m_style(style), m_which(which), m_direction(direction)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredStyleIcon"); }
    QIconEngine *clone() const override { return new DeferredStyleIcon(*this); }

private:
    QIcon &icon()
    {
        if (!m_icon) {
            QStyleOption option;
            option.direction = m_direction;
            m_icon = m_style ? m_style->standardIcon(m_which, &option) : QIcon();
        }
        return *m_icon;
    }

    const QStyle *m_style;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    std::optional<QIcon> m_icon;
};

// The style Qt chose, with two changes.
//
// The icon of the button a menu bar shows when its entries overflow is read when it is first
// drawn. Every menu bar makes that button, and reading the icon's file makes Qt load every
// image-format plugin it has (SVG, GIF, ICO, JPEG and their libraries) at the start, for a
// button the fixed windows never show.
//
// A push button's caption is not cut off where its line is taller than the style's label
// area. The windows' buttons keep their designed height, 17 pixels for most, and Windows'
// own style keeps 4 pixels of margin on every side of the label, which leaves 9 for a line
// of the dialog font that is 12 high; text drawn into a rect too small for it is clipped to
// that rect, so the descenders lost their lower part (at a scale of 2 most of it). The label
// area grows, by as much above as below so that the caption stays where the style centres
// it, to the height of the line, never into the button's frame.
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_PushButtonLabel) {
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                QStyleOptionButton tall = *button;
                tall.rect = labelRoom(*button, painter, widget);
                QProxyStyle::drawControl(element, &tall, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        const Qt::LayoutDirection direction = option ? option->direction
                                              : widget ? widget->layoutDirection()
                                                       : QGuiApplication::layoutDirection();
        return QIcon(new DeferredStyleIcon(baseStyle(), which, direction));
    }

private:
    // The label area `button` is drawn in: the style's, grown where the caption's lines are
    // taller than it.
    QRect labelRoom(const QStyleOptionButton &button, const QPainter *painter, const QWidget *widget) const
    {
        QRect room = button.rect;
        if (button.text.isEmpty())
            return room;
        const QFontMetricsF metrics(painter->font(), painter->device());
        const qreal needed =
            metrics.boundingRect(QRectF(room), Qt::AlignCenter | Qt::TextShowMnemonic, button.text).height();
        const int grow = int(std::ceil((needed - room.height()) / 2 - 1e-6));
        if (grow <= 0)
            return room;
        room.adjust(0, -grow, 0, grow);
        if (widget) {
            const int frame = pixelMetric(PM_DefaultFrameWidth, &button, widget);
            const QRect inside = widget->rect().adjusted(frame, frame, -frame, -frame);
            // As much off above as below, so that the caption keeps its place.
            const int over = std::min(grow, std::max(inside.top() - room.top(), room.bottom() - inside.bottom()));
            if (over > 0)
                room.adjust(0, over, 0, -over);
        }
        return room;
    }
};

} // namespace

QString styleName()
{
    const QStyle *style = QApplication::style();
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    return style->name();
}

void setUp(QApplication &app)
{
    // Made from the style Qt chose (the platform's, or the one given with -style); the
    // application owns it, and it owns the style it is made from.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(styleName())));

    QCoreApplication::setApplicationName(QStringLiteral("tamberlow"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tamberlow"));

    installImageButtonAccessibility();

    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(art::pixmap(QStringLiteral("icon"), QSize(size, size), 1.0));
    app.setWindowIcon(icon);

    fonts::insertStandIns(platform::loadShippedFonts());

    // The windows were designed around the small Windows dialog font. It is named by the
    // stand-in Qt would choose for it, so that Qt does not first look for a family that is not
    // installed: fontconfig's list of fallbacks for that name costs most of a millisecond.
    QFont base(fonts::installedFamily(QStringLiteral("MS Sans Serif")));
    base.setPointSizeF(8.25);
    QApplication::setFont(base);
}

} // namespace application
