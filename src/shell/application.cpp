#include "shell/application.h"

#include "shell/artwork.h"
#include "shell/identity.h"
#include "shell/image_button.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

namespace application {

void setUp(QApplication &app)
{
    QCoreApplication::setApplicationName(QStringLiteral("tamberlow"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tamberlow"));

    installImageButtonAccessibility();

    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(art::pixmap(QStringLiteral("icon"), QSize(size, size), 1.0));
    app.setWindowIcon(icon);

    QFont::insertSubstitutions(QStringLiteral("Niagara Engraved"),
                               {QStringLiteral("Bebas Neue"), QStringLiteral("Yanone Kaffeesatz"),
                                QStringLiteral("DejaVu Sans Condensed")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});

    // The windows were designed around the small Windows dialog font.
    QFont base(QStringLiteral("MS Sans Serif"));
    base.setPointSizeF(8.25);
    QApplication::setFont(base);
}

} // namespace application
