// Renders the program icon into a hicolor icon theme tree for installation:
//   render_icons <output dir> <size>...
// writes <output dir>/<size>x<size>/apps/tamberlow.png for every size;
//   render_icons --ico <file.ico> <size>...
// writes the Windows icon file of the executable, one PNG picture per size;
//   render_icons --welcome <file.bmp>
// writes the picture of the Windows installer's welcome and finish pages (164 x 314, as
// NSIS's pages take it): the icon on the dark of the program's artwork.

#include "ui/shell/artwork.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QLoggingCategory>
#include <QPixmap>
#include <QTextStream>

namespace {

QImage iconImage(int size)
{
    return art::pixmap(QStringLiteral("icon"), QSize(size, size), 1.0).toImage();
}

void appendLittleEndian(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

// An .ico file: its header, one directory entry per picture, then the pictures as PNG, which
// Windows reads in icons since Vista.
bool writeIco(const QString &path, const QList<int> &sizes)
{
    QList<QByteArray> pictures;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !iconImage(size).save(&buffer, "PNG"))
            return false;
        pictures.append(png);
    }
    QByteArray out;
    appendLittleEndian(out, 0, 2);
    appendLittleEndian(out, 1, 2);
    appendLittleEndian(out, quint32(sizes.size()), 2);
    quint32 offset = quint32(6 + 16 * sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const quint32 side = sizes[i] >= 256 ? 0 : quint32(sizes[i]);
        appendLittleEndian(out, side, 1);
        appendLittleEndian(out, side, 1);
        appendLittleEndian(out, 0, 2); // no palette
        appendLittleEndian(out, 1, 2); // planes
        appendLittleEndian(out, 32, 2); // bits per pixel
        appendLittleEndian(out, quint32(pictures[i].size()), 4);
        appendLittleEndian(out, offset, 4);
        offset += quint32(pictures[i].size());
    }
    for (const QByteArray &picture : pictures)
        out += picture;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.commit();
}

// The installer's page picture: the icon in the upper part of a tall dark plate whose warm
// gradient and gold edge are the icon's own.
bool writeWelcome(const QString &path)
{
    const QSize size(164, 314);
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, size.width(), size.height());
    back.setColorAt(0, QColor(0x3a, 0x2c, 0x20));
    back.setColorAt(0.45, QColor(0x1e, 0x17, 0x12));
    back.setColorAt(1, QColor(0x0a, 0x08, 0x06));
    painter.fillRect(picture.rect(), back);
    // A thin gold rule down the right edge, beside the page's text.
    QLinearGradient rim(0, 0, 0, size.height());
    rim.setColorAt(0, QColor(0xf6, 0xd8, 0x94));
    rim.setColorAt(0.5, QColor(0xb0, 0x80, 0x38));
    rim.setColorAt(1, QColor(0x4a, 0x2c, 0x0a));
    painter.fillRect(QRect(size.width() - 3, 0, 3, size.height()), rim);
    const int side = 128;
    painter.drawImage(QPoint((size.width() - 3 - side) / 2, 48), iconImage(side));
    painter.end();
    QSaveFile file(path);
    // 24 bits per pixel, the kind of bitmap every NSIS page takes.
    return file.open(QIODevice::WriteOnly) && picture.convertToFormat(QImage::Format_RGB888).save(&file, "BMP")
           && file.commit();
}

} // namespace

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

    if (args.at(1) == QLatin1String("--welcome")) {
        if (!writeWelcome(args.at(2))) {
            err << "render_icons: cannot write " << args.at(2) << '\n';
            return 1;
        }
        return 0;
    }
    const bool ico = args.at(1) == QLatin1String("--ico");
    const qsizetype firstSize = ico ? 3 : 2;
    if (args.size() <= firstSize) {
        err << "usage: render_icons --ico <file.ico> <size>...\n";
        return 2;
    }
    QList<int> sizes;
    for (qsizetype i = firstSize; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size <= 0 || size > 1024) {
            err << "render_icons: not a size: " << args.at(i) << '\n';
            return 2;
        }
        sizes.append(size);
    }
    if (ico) {
        if (!writeIco(args.at(2), sizes)) {
            err << "render_icons: cannot write " << args.at(2) << '\n';
            return 1;
        }
        return 0;
    }

    const QDir root(args.at(1));
    for (int size : sizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!root.mkpath(folder)) {
            err << "render_icons: cannot create " << root.filePath(folder) << '\n';
            return 1;
        }
        const QString file = root.filePath(folder + QStringLiteral("/tamberlow.png"));
        if (!iconImage(size).save(file, "PNG")) {
            err << "render_icons: cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}
