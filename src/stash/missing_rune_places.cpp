#include "stash/missing_rune_places.h"

#include "common/runes.h"

#include <QLabel>
#include <QVBoxLayout>

MissingRunePlaces::MissingRunePlaces(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paneDrops"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(2);
    lblPlaces = new QLabel(this);
    lblPlaces->setObjectName(QStringLiteral("lblPlaces"));
    lblPlaces->setTextFormat(Qt::PlainText);
    // Short lines, unwrapped: a wrapped label in the pane's column could be given less height than
    // its lines need, and these must not widen the pane either.
    lblPlaces->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    lblPlaces->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_column->addWidget(lblPlaces);
    hide();
}

QLabel *MissingRunePlaces::line(qsizetype i)
{
    while (m_lines.size() <= i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblPlaces%1").arg(m_lines.size()));
        // Rich text for the link only: every name in it is escaped.
        label->setTextFormat(Qt::RichText);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
        label->setTextInteractionFlags(Qt::TextBrowserInteraction);
        label->setOpenExternalLinks(false);
        label->setToolTip(QStringLiteral("Click the rune's name to see every place it drops in the Rune Drops window"));
        connect(label, &QLabel::linkActivated, this, [this](const QString &link) {
            bool ok = false;
            const int rune = link.mid(5).toInt(&ok); // "rune:31"
            if (link.startsWith(QLatin1String("rune:")) && ok && rune >= 1 && rune <= runes::kRuneCount)
                emit runeChosen(rune);
        });
        m_column->addWidget(label);
        // Read after the heading, in the order shown (the window puts the heading after the plan).
        QWidget::setTabOrder(m_lines.isEmpty() ? static_cast<QWidget *>(lblPlaces) : m_lines.last(), label);
        m_lines.append(label);
    }
    return m_lines[i];
}

void MissingRunePlaces::setLookup(Lookup lookup)
{
    m_lookup = std::move(lookup);
    refresh();
}

void MissingRunePlaces::showMissing(const QList<int> &runes)
{
    if (runes == m_runes)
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
    lblPlaces->setText(answer.heading);
    for (qsizetype i = 0; i < m_runes.size(); ++i) {
        const int rune = m_runes[i];
        const QStringList places = answer.places.value(i);
        QLabel *label = line(i);
        QStringList shown;
        for (const QString &place : places)
            shown << place.toHtmlEscaped();
        // One place a line, the rune's name (the link) in front of the first.
        label->setText(QStringLiteral("<a href=\"rune:%1\">%2</a>: %3")
                           .arg(rune)
                           .arg(runes::name(rune).toHtmlEscaped(),
                                shown.isEmpty() ? QStringLiteral("no source drops it in these tables")
                                                : shown.join(QStringLiteral("<br>&nbsp;&nbsp;&nbsp;&nbsp;"))));
        label->setAccessibleName(QStringLiteral("Where %1 drops").arg(runes::name(rune)));
        label->show();
    }
    for (qsizetype i = m_runes.size(); i < m_lines.size(); ++i)
        m_lines[i]->hide();
    show();
}
