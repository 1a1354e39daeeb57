#pragma once
// The viewer's 85 stored item pictures, keyed by their names ("ImmortalKingsWill",
// "Gauntlet", ...). A picture is drawn from the artwork when a slot asks for it, at the
// slot's size, rather than kept in a hidden holder of its own.

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

class StoredPictures {
public:
    StoredPictures();

    // All 85 names: those of the items in catalogue order, then "Gauntlet".
    const QStringList &names() const { return m_names; }
    bool contains(const QString &name) const { return m_ownSizes.contains(name); }

    // The picture's own size in pixels: helms, gloves and boots 62 x 62, body armours
    // 62 x 91, weapons and shields 62 x 118, belts 66 x 33, amulets 32 x 33.
    QSize ownSize(const QString &name) const { return m_ownSizes.value(name); }

    // The picture drawn at `size` (a slot stretches it to its own size).
    QPixmap picture(const QString &name, QSize size) const;

    // The artwork the picture is drawn from ("items/<name>").
    QString artName(const QString &name) const;

private:
    QStringList m_names;
    QHash<QString, QSize> m_ownSizes;
};
