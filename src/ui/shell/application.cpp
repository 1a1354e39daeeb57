#include "ui/shell/application.h"

#include "ui/shell/artwork.h"
#include "ui/shell/font_names.h"
#include "ui/shell/identity.h"
#include "ui/shell/image_button.h"
#include "ui/shell/platform/shipped_fonts.h"
#include "libs/platform/theme_scale.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <type_traits>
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

// The style Qt chose, with three changes.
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
//
// Under Windows' own style, check boxes, radio buttons and the arrows of spin boxes, drop-down
// lists and scroll bars grow with the text at every scale. The theme draws those parts at
// their own size for the system's dots per inch, whatever room it is given, so with Qt's own
// scale factor (QT_SCALE_FACTOR) the room grew and the part did not. Where the scale drawn at
// is larger than the theme's, the part is drawn at the theme's scale into a picture that is
// then drawn over the whole room.
class ProgramStyle : public QProxyStyle {
public:
    explicit ProgramStyle(QStyle *base)
        : QProxyStyle(base), m_themed(base && base->name().compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) == 0)
    {
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (m_themed && option) {
            switch (element) {
            case PE_IndicatorCheckBox:
            case PE_IndicatorRadioButton:
                if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
                    button && drawnAtThemeScale(element, *button, painter))
                    return;
                break;
            case PE_IndicatorItemViewItemCheck:
                if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
                    item && drawnAtThemeScale(element, *item, painter))
                    return;
                break;
            default: break;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (m_themed && option) {
            // The arrows at the theme's scale, the frame as it is.
            if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
                spin && control == CC_SpinBox && arrowsAtThemeScale(control, *spin, SC_SpinBoxUp | SC_SpinBoxDown, painter, widget))
                return;
            if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
                combo && control == CC_ComboBox && arrowsAtThemeScale(control, *combo, SC_ComboBoxArrow, painter, widget))
                return;
            if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
                bar && control == CC_ScrollBar && drawnAtThemeScale(control, *bar, painter))
                return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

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
    // Whether `painter` draws at a larger scale than the theme draws its parts.
    static qreal themeScaleBelow(const QPainter *painter, qreal &drawn)
    {
        drawn = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const qreal theme = platform::themeScale(drawn);
        return drawn > theme * 1.01 ? theme : 0;
    }

    // Draws `element` (a primitive or a complex control) of `option` at the theme's scale into
    // a picture, and the picture over the option's rect; false when the scales agree. The theme
    // is given no widget, so that it takes the picture's scale rather than the widget's.
    template <typename Option, typename Element>
    bool drawnAtThemeScale(Element element, const Option &option, QPainter *painter) const
    {
        qreal drawn = 1;
        const qreal theme = themeScaleBelow(painter, drawn);
        if (theme <= 0 || option.rect.isEmpty())
            return false;
        Option scaled = option;
        scaled.rect = QRect(QPoint(0, 0), (QSizeF(option.rect.size()) * theme).toSize());
        QImage picture(scaled.rect.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter inPicture(&picture);
            inPicture.setFont(painter->font());
            if constexpr (std::is_same_v<Element, PrimitiveElement>)
                baseStyle()->drawPrimitive(element, &scaled, &inPicture, nullptr);
            else
                baseStyle()->drawComplexControl(element, &scaled, &inPicture, nullptr);
        }
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRectF(option.rect), picture);
        painter->restore();
        return true;
    }

    // The complex control with its sub-controls `arrows` at the theme's scale and the rest as
    // the style draws it.
    template <typename Option>
    bool arrowsAtThemeScale(ComplexControl control, const Option &option, SubControls arrows, QPainter *painter,
                            const QWidget *widget) const
    {
        qreal drawn = 1;
        if (themeScaleBelow(painter, drawn) <= 0 || !(option.subControls & arrows))
            return false;
        Option rest = option;
        rest.subControls &= ~arrows;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
        Option only = option;
        only.subControls &= arrows;
        return drawnAtThemeScale(control, only, painter);
    }

    // The label area `button` is drawn in: the style's, grown where the caption's lines are
    // taller than it.
    QRect labelRoom(const QStyleOptionButton &button, const QPainter *painter, const QWidget *widget) const
    {
        QRect room = button.rect;
        if (button.text.isEmpty())
            return room;
        // A button's caption does not wrap: its lines are the ones it holds, each a line of the
        // font high (no text layout, which every painted button would pay for at the start).
        const QFontMetricsF metrics(painter->font(), painter->device());
        const qsizetype lines = button.text.count(QLatin1Char('\n')) + 1;
        const qreal needed = metrics.height() + qreal(lines - 1) * metrics.lineSpacing();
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

    const bool m_themed; // Windows' own style, whose theme draws the parts at its own size
};

constexpr std::initializer_list<int> kIconSizes = {16, 24, 32, 48, 64, 128, 256};

QIcon programIcon(std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(art::pixmap(QStringLiteral("icon"), QSize(size, size), 1.0));
    return icon;
}

// Runs `then` once, from the event loop, after the first painting (of the first window's
// controls) is done; then it is gone.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QObject *parent, std::function<void()> then) : QObject(parent), m_then(std::move(then)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done && watched->isWidgetType()) {
            m_done = true;
            QTimer::singleShot(0, this, [this] {
                m_then();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_then;
    bool m_done = false;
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

    // The title bars' sizes now; the larger ones, which the window system takes for task
    // switchers and docks and which X copies pixel by pixel into every window, once the first
    // window has been painted.
    app.setWindowIcon(programIcon({16, 24, 32}));
    app.installEventFilter(new AfterFirstPaint(&app, [] { QGuiApplication::setWindowIcon(programIcon(kIconSizes)); }));

    fonts::insertStandIns(platform::loadShippedFonts());

    // The windows were designed around the small Windows dialog font. It is named by the
    // stand-in Qt would choose for it, so that Qt does not first look for a family that is not
    // installed: fontconfig's list of fallbacks for that name costs most of a millisecond.
    QFont base(fonts::installedFamily(QStringLiteral("MS Sans Serif")));
    base.setPointSizeF(8.25);
    QApplication::setFont(base);
}

} // namespace application
