#include "stash/missing_rune_places.h"

#include "common/runes.h"

#include <QLabel>
#include <QVBoxLayout>

MissingRunePlaces::MissingRunePlaces(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paneDrops"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    lblPlaces = new QLabel(this);
    lblPlaces->setObjectName(QStringLiteral("lblPlaces"));
    lblPlaces->setAccessibleName(QStringLiteral("Where the missing runes drop"));
    // Rich text for the links only: every name in it is escaped.
    lblPlaces->setTextFormat(Qt::RichText);
    lblPlaces->setWordWrap(true);
    lblPlaces->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPlaces->setTextInteractionFlags(Qt::TextBrowserInteraction);
    lblPlaces->setOpenExternalLinks(false);
    lblPlaces->setToolTip(QStringLiteral("Click a rune's name to see every place it drops in the Rune Drops window"));
    column->addWidget(lblPlaces);
    connect(lblPlaces, &QLabel::linkActivated, this, [this](const QString &link) {
        bool ok = false;
        const int rune = link.mid(5).toInt(&ok); // "rune:31"
        if (link.startsWith(QLatin1String("rune:")) && ok && rune >= 1 && rune <= runes::kRuneCount)
            emit runeChosen(rune);
    });
    hide();
}

void MissingRunePlaces::setLookup(Lookup lookup)
{
    m_lookup = std::move(lookup);
    refresh();
}

void MissingRunePlaces::showMissing(const QList<int> &runes)
{
    if (runes == m_runes && (isVisible() || runes.isEmpty()))
        return; // the same word's runes again: asked already
    m_runes = runes;
    refresh();
}

void MissingRunePlaces::refresh()
{
    if (!m_lookup || m_runes.isEmpty()) {
        hide();
        return;
    }
    const Answer answer = m_lookup(m_runes);
    QString html = answer.heading.toHtmlEscaped();
    for (qsizetype i = 0; i < m_runes.size(); ++i) {
        const int rune = m_runes[i];
        const QStringList places = answer.places.value(i);
        html += QStringLiteral("<br><a href=\"rune:%1\">%2</a>: %3")
                    .arg(rune)
                    .arg(runes::name(rune).toHtmlEscaped(),
                         places.isEmpty() ? QStringLiteral("no source drops it in these tables")
                                          : places.join(QStringLiteral("; ")).toHtmlEscaped());
    }
    lblPlaces->setText(html);
    show();
}
