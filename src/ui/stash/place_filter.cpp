/*
 * Lets the user pick a place to play and tells how many runewords that place rules out. A pick in
 * the box goes only into the shared choice; the choice's own signal then refills the box, recounts
 * the hidden words and emits changed(), so a change made in another window takes the same path.
 * setTable() refreshes the controls as well but emits nothing, so its caller has to filter again
 * itself.
 */
#include "ui/stash/place_filter.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {
// More names than this in the hidden count's tooltip are summed up.
constexpr int kNamesInTip = 40;
} // namespace

// The entries are filled here without a table, with 0 as the last season; the hidden count stays
// blank until setTable() or a change of place.
PlaceFilter::PlaceFilter(runewords::PlaceChoice &choice, QWidget *parent) : QObject(parent), m_choice(choice)
{
    cboPlace = new QComboBox(parent);
    cboPlace->setObjectName(QStringLiteral("cboPlace"));
    cboPlace->setAccessibleName(QStringLiteral("Where you play"));
    cboPlace->setToolTip(QStringLiteral("The runewords that cannot be made where you play are hidden; the runeword "
                                        "finder follows the same choice."));
    lblPlace = new QLabel(QStringLiteral("&Where you play:"), parent);
    lblPlace->setBuddy(cboPlace);
    lblPlaceHidden = new QLabel(parent);
    lblPlaceHidden->setObjectName(QStringLiteral("lblPlaceHidden"));
    lblPlaceHidden->setTextFormat(Qt::PlainText);
    fillEntries();
    // activated comes only from the user's own choice, so refilling the box never writes a place
    // back.
    connect(cboPlace, &QComboBox::activated, this, [this](int index) {
        m_choice.setPlace(runewords::PlayPlace{cboPlace->itemData(index).toInt()});
    });
    connect(&m_choice, &runewords::PlaceChoice::placeChanged, this, [this] {
        fillEntries();
        showHidden();
        emit changed();
    });
}

void PlaceFilter::setTable(const runewords::RunewordTable &table)
{
    // Only the address is kept and it is read again at each change of place, so the table must
    // stay alive and in place.
    m_table = &table;
    m_lastSeason = table.lastNamedSeason();
    m_hasColumns = false;
    for (int row = 0; row < table.count() && !m_hasColumns; ++row)
        m_hasColumns = table.ladder(row).present;
    fillEntries();
    showHidden();
}

void PlaceFilter::fillEntries()
{
    const QSignalBlocker quiet(cboPlace);
    cboPlace->clear();
    for (const runewords::PlayPlace p : runewords::offeredPlaces(m_lastSeason, place()))
        cboPlace->addItem(runewords::placeText(p), p.season);
    // Entries are found again by season number, as clear() loses the old index.
    cboPlace->setCurrentIndex(cboPlace->findData(place().season));
}

void PlaceFilter::showHidden()
{
    const QList<int> rows = m_table ? runewords::rowsNotMade(*m_table, place()) : QList<int>{};
    lblPlaceHidden->setText(rows.isEmpty() ? QStringLiteral("Hides none")
                                           : rows.size() == 1 ? QStringLiteral("Hides 1 runeword")
                                                              : QStringLiteral("Hides %1 runewords").arg(rows.size()));
    if (rows.isEmpty()) {
        lblPlaceHidden->setToolTip(m_table && !m_hasColumns
                                       ? QStringLiteral("This runeword table has no ladder columns: every word is "
                                                        "shown, as its text says.")
                                       : QStringLiteral("Every runeword can be made where you play."));
        // Past this point some row is hidden, so m_table cannot be null below.
        return;
    }
    QStringList lines{QStringLiteral("Not made here (%1):").arg(runewords::placeText(place()))};
    for (qsizetype i = 0; i < rows.size() && i < kNamesInTip; ++i) {
        const int row = rows[i];
        lines << m_table->name(row).simplified() + QStringLiteral(": ")
                     + runewords::ladderStatus(m_table->ladder(row), place(), m_lastSeason).text();
    }
    // With 43 hidden words, 40 are named and the last line says "... and 3 more".
    if (rows.size() > kNamesInTip)
        lines << QStringLiteral("... and %1 more").arg(rows.size() - kNamesInTip);
    lblPlaceHidden->setToolTip(lines.join(u'\n'));
}

QString PlaceFilter::ladderBoxTip() const
{
    if (!m_hasColumns)
        return QStringLiteral("Unticked, hides the runewords whose text says \"Ladder only when added\" (this "
                              "runeword table has no ladder columns).");
    return QStringLiteral("Unticked, hides the runewords that are made on ladder only where you play (%1), "
                          "as the game's table gives their ladder seasons.")
        .arg(runewords::placeText(place()));
}
