#pragma once
// The rune stash's "Where you play" filter: the place the player plays (shared with the
// runeword finder through PlaceChoice), and beside it how many runewords it hides, so that
// no word is hidden silently; its tooltip names them and says why.

#include "libs/runewords/place_choice.h"
#include "libs/runewords/runeword_table.h"

#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

class PlaceFilter : public QObject {
    Q_OBJECT
public:
    // Makes the controls as children of `parent`; the caller lays them out. `choice` outlives
    // the filter.
    PlaceFilter(runewords::PlaceChoice &choice, QWidget *parent);

    QLabel *lblPlace = nullptr;
    QComboBox *cboPlace = nullptr;
    QLabel *lblPlaceHidden = nullptr;

    // The table the stash shows (kept by the caller): the places it offers and what they hide.
    void setTable(const runewords::RunewordTable &table);

    runewords::PlayPlace place() const { return m_choice.place(); }
    int lastNamedSeason() const { return m_lastSeason; }
    runewords::PlaceChoice &choice() const { return m_choice; }

    // The tooltip of "Show ladder-only words" for the place and the table.
    QString ladderBoxTip() const;

signals:
    // The place changed, here or in another window.
    void changed();

private:
    void fillEntries();
    void showHidden();

    runewords::PlaceChoice &m_choice;
    const runewords::RunewordTable *m_table = nullptr;
    int m_lastSeason = 0;
    bool m_hasColumns = false; // some record carries the ladder columns
};
