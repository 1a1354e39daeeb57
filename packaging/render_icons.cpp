// Renders the program icon into a hicolor icon theme tree for installation:
//   render_icons <output dir> <size>...
// writes <output dir>/<size>x<size>/apps/tamberlow.png for every size.

#include "shell/artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPixmap>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Rendering needs no screen; the build may run without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        err << "usage: render_icons <output dir> <size>...\n";
        return 2;
    }
    if (!art::exists(QStringLiteral("icon"))) {
        err << "render_icons: the icon picture is not built in yet; writing a stand-in\n";
        QLoggingCategory::setFilterRules(QStringLiteral("qt.svg.warning=false"));
    }

    const QDir root(args.at(1));
    for (qsizetype i = 2; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size <= 0 || size > 1024) {
            err << "render_icons: not a size: " << args.at(i) << '\n';
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!root.mkpath(folder)) {
            err << "render_icons: cannot create " << root.filePath(folder) << '\n';
            return 1;
        }
        const QString file = root.filePath(folder + QStringLiteral("/tamberlow.png"));
        const QImage image = art::pixmap(QStringLiteral("icon"), QSize(size, size), 1.0).toImage();
        if (!image.save(file, "PNG")) {
            err << "render_icons: cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}
