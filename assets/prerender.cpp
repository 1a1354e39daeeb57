// tamberlow-prerender: renders the pictures of the resource file once, at build time, at the
// sizes the windows show them, so that the program copies the finished pixels where it would
// otherwise draw the SVG at its start. The SVG stays the source: the program draws it for any
// size or screen scale not rendered here.
//
//   tamberlow-prerender QRC OUTDIR OUTQRC [--scales S,...] [--stored NAME,...] [NAME:SIZE,SIZE,...]...
//
// Every SVG that QRC lists is rendered at its own size for screens of scale 1 and 2 (or the
// scales after --scales: a build without SVG at run time has every scale it offers); each
// NAME:SIZES argument adds square sizes of one picture at scale 1 (the program's icons).
// The files are named as the program looks for them, "<name>@<w>x<h>@<scale>.argb", and hold
// the premultiplied ARGB32 pixels of this machine's byte order, row after row, as QImage keeps
// them: the resource compiler compresses them, and unpacking them is several times quicker
// than decoding a PNG. The file "sizes" lists every picture's own size, "NAME W H" a line, for
// a program that cannot read the SVG. The pictures named after --stored (a name, a folder such as "runes/",
// either with "@1" or "@2" for one screen scale only) are stored as they are, so that the program reads them straight from its own
// file: those are the ones every start shows, where unpacking would cost about a millisecond.
// OUTQRC lists them under the prefix /art-prerendered.

#include "ui/shell/artwork_render.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

namespace {

struct Job {
    QString name; // under :/art/, without ".svg"
    QSize size;
    qreal scale;
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Unchanged files are left alone, so that nothing that uses them is rebuilt.
bool writeIfChanged(const QString &path, const QByteArray &bytes)
{
    QFile old(path);
    return (old.open(QIODevice::ReadOnly) && old.readAll() == bytes) || writeFile(path, bytes);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: tamberlow-prerender QRC OUTDIR OUTQRC [--scales S,...] [--stored NAME,...] [NAME:SIZE,...]...\n");
        return 2;
    }
    const QString qrcPath = QString::fromLocal8Bit(argv[1]);
    const QDir outDir(QString::fromLocal8Bit(argv[2]));
    const QString outQrc = QString::fromLocal8Bit(argv[3]);

    QFile qrc(qrcPath);
    if (!qrc.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tamberlow-prerender: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString qrcText = QString::fromUtf8(qrc.readAll());
    const QDir svgDir = QFileInfo(qrcPath).absoluteDir();

    QList<qreal> scales{1, 2};
    int first = 4;
    if (argc > first + 1 && qstrcmp(argv[first], "--scales") == 0) {
        scales.clear();
        for (const QString &scale : QString::fromLocal8Bit(argv[first + 1]).split(QLatin1Char(',')))
            if (const qreal value = scale.toDouble(); value > 0)
                scales.append(value);
        first += 2;
    }

    QList<Job> jobs;
    QByteArray sizes;
    static const QRegularExpression fileEntry(QStringLiteral("<file>([^<]+)\\.svg</file>"));
    for (auto it = fileEntry.globalMatch(qrcText); it.hasNext();) {
        const QString name = it.next().captured(1);
        const QSize natural = art::defaultSize(svgDir.filePath(name + QStringLiteral(".svg")));
        if (natural.isEmpty()) {
            std::fprintf(stderr, "tamberlow-prerender: %s.svg is not a picture\n", qPrintable(name));
            return 1;
        }
        for (qreal scale : std::as_const(scales))
            jobs.append({name, natural, scale});
        sizes += name.toUtf8() + ' ' + QByteArray::number(natural.width()) + ' '
                 + QByteArray::number(natural.height()) + '\n';
    }
    QStringList stored;
    for (int i = first; i < argc; ++i) {
        if (qstrcmp(argv[i], "--stored") == 0 && i + 1 < argc) {
            stored += QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','), Qt::SkipEmptyParts);
            continue;
        }
        const QStringList parts = QString::fromLocal8Bit(argv[i]).split(QLatin1Char(':'));
        if (parts.size() != 2) {
            std::fprintf(stderr, "tamberlow-prerender: %s is not NAME:SIZE,...\n", argv[i]);
            return 2;
        }
        for (const QString &side : parts[1].split(QLatin1Char(','))) {
            const QSize size(side.toInt(), side.toInt());
            const bool known = std::any_of(jobs.cbegin(), jobs.cend(), [&](const Job &job) {
                return job.name == parts[0] && job.size == size && job.scale == 1;
            });
            if (!known)
                jobs.append({parts[0], size, 1});
        }
    }

    QString listing = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/art-prerendered\">\n");
    for (const Job &job : jobs) {
        const QString file = art::prerenderedName(job.name, job.size, job.scale) + QStringLiteral(".argb");
        const QString path = outDir.filePath(file);
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QImage image = art::render(svgDir.filePath(job.name + QStringLiteral(".svg")), job.size, job.scale);
        if (image.isNull() || image.bytesPerLine() != image.width() * 4) {
            std::fprintf(stderr, "tamberlow-prerender: cannot render %s\n", qPrintable(file));
            return 1;
        }
        const QByteArray pixels(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        if (!writeIfChanged(path, pixels)) {
            std::fprintf(stderr, "tamberlow-prerender: cannot write %s\n", qPrintable(path));
            return 1;
        }
        const bool keep = std::any_of(stored.cbegin(), stored.cend(), [&job](QString entry) {
            // "NAME@1": that picture for screens of scale 1 only.
            if (const qsizetype at = entry.indexOf(QLatin1Char('@')); at >= 0) {
                if (entry.mid(at + 1).toDouble() != job.scale)
                    return false;
                entry.truncate(at);
            }
            return entry.endsWith(QLatin1Char('/')) ? job.name.startsWith(entry) : job.name == entry;
        });
        listing += QStringLiteral("    <file alias=\"%1\"%2>%3</file>\n")
                       .arg(file, keep ? QStringLiteral(" compression-algorithm=\"none\"") : QString(),
                            QDir(QFileInfo(outQrc).absolutePath()).relativeFilePath(path));
    }
    const QString sizesPath = outDir.filePath(QStringLiteral("sizes"));
    if (!writeIfChanged(sizesPath, sizes)) {
        std::fprintf(stderr, "tamberlow-prerender: cannot write %s\n", qPrintable(sizesPath));
        return 1;
    }
    listing += QStringLiteral("    <file alias=\"sizes\">%1</file>\n")
                   .arg(QDir(QFileInfo(outQrc).absolutePath()).relativeFilePath(sizesPath));
    listing += QStringLiteral("  </qresource>\n</RCC>\n");
    if (!writeFile(outQrc, listing.toUtf8())) {
        std::fprintf(stderr, "tamberlow-prerender: cannot write %s\n", qPrintable(outQrc));
        return 1;
    }
    return 0;
}
