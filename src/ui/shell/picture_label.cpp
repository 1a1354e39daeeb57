/*
 * Stores each picture's name and logical size as properties of its label, from which a later call
 * can render it again at another pixel ratio.
 */
#include "ui/shell/picture_label.h"

#include "ui/shell/artwork.h"

#include <QLabel>
#include <QVariant>

namespace art {

namespace {
const char *const kArtName = "tamberlowArtName";
const char *const kArtSize = "tamberlowArtSize";
} // namespace

void showPicture(QLabel *label, const QString &artName, QSize size)
{
    label->setProperty(kArtName, artName);
    label->setProperty(kArtSize, size);
    label->setPixmap(pixmap(artName, size, label->devicePixelRatioF()));
}

void refreshPictures(QWidget *root, qreal ratio)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        // A label never given to showPicture lacks this property and yields an empty name, so it
        // is left alone.
        const QString artName = label->property(kArtName).toString();
        if (artName.isEmpty() || qFuzzyCompare(label->pixmap().devicePixelRatio(), ratio))
            continue;
        label->setPixmap(pixmap(artName, label->property(kArtSize).toSize(), ratio));
    }
}

} // namespace art
