#include "ui/stash/missing_rune_places.h"

#include "libs/common/runes.h"
#include "ui/stash/list_table.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

MissingRunePlaces::MissingRunePlaces(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paneDrops"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    lblPlaces = stash::noteLabel(QStringLiteral("lblPlaces"), this);
    outer->addWidget(lblPlaces);
    // The runes' lines scroll in a room of their own, so that many missing runes neither push
    // the bases table away nor get squeezed over each other in a short window.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollPlaces"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *lines = new QWidget(scroll);
    m_column = new QVBoxLayout(lines);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(2);
    m_column->addStretch(1);
    scroll->setWidget(lines);
    scroll->setMaximumHeight(7 * fontMetrics().lineSpacing() + 8);
    scroll->setMinimumHeight(3 * fontMetrics().lineSpacing() + 4);
    outer->addWidget(scroll);
    hide();
}

QLabel *MissingRunePlaces::line(qsizetype i)
{
    while (m_lines.size() <= i) {
        auto *label = new QLabel(m_column->parentWidget());
        label->setObjectName(QStringLiteral("lblPlaces%1").arg(m_lines.size()));
        // Rich text for the link only: every name in it is escaped.
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextBrowserInteraction);
        label->setOpenExternalLinks(false);
        label->setToolTip(QStringLiteral("Click the rune's name to see every place it drops in the Rune Drops window"));
        connect(label, &QLabel::linkActivated, this, [this](const QString &link) {
            bool ok = false;
            const int rune = link.mid(5).toInt(&ok); // "rune:31"
            if (link.startsWith(QLatin1String("rune:")) && ok && rune >= 1 && rune <= runes::kRuneCount)
                emit runeChosen(rune);
        });
        m_column->insertWidget(m_column->count() - 1, label); // above the stretch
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
