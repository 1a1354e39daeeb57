#include "shell/application.h"

#include "shell/artwork.h"
#include "shell/font_names.h"
#include "shell/identity.h"
#include "shell/image_button.h"
#include "shell/platform/shipped_fonts.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QIconEngine>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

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

// The style Qt chose, except that the icon of the button a menu bar shows when its entries
// overflow is read when it is first drawn. Every menu bar makes that button, and reading the
// icon's file makes Qt load every image-format plugin it has (SVG, GIF, ICO, JPEG and their
// libraries) at the start, for a button the fixed windows never show.
class DeferredIconsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        const Qt::LayoutDirection direction = option ? option->direction
                                              : widget ? widget->layoutDirection()
                                                       : QGuiApplication::layoutDirection();
        return QIcon(new DeferredStyleIcon(baseStyle(), which, direction));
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
    QApplication::setStyle(new DeferredIconsStyle(QStyleFactory::create(styleName())));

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
