#pragma once
// The rune stash's "Base" filter: the base a player holds, typed or picked from the names the
// field offers (any part of a name, in any letter case), and the sockets it has. The
// runeword table then shows only the words that base with those sockets can carry.
//
// "Any" sockets means every count the base can have at some item level, so that a base not
// yet socketed shows all it could become. A name that is no base's, or a count the base cannot
// have, shows no word and says why (note()), rather than leaving the filter off unnoticed.

#include "bases/base_matching.h"
#include "stash/planner.h"

#include <QObject>
#include <QString>

#include <vector>

class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QWidget;

class BaseFilter : public QObject {
    Q_OBJECT
public:
    // Makes the controls as children of `parent`; the caller lays them out.
    explicit BaseFilter(QWidget *parent);

    QLabel *lblBase = nullptr;
    QLineEdit *txtBase = nullptr;
    QLabel *lblBaseSockets = nullptr;
    QComboBox *cboBaseSockets = nullptr;

    // The bases and every record's needs (index for index with the runeword table), kept by the
    // caller for as long as this filter lives.
    void setTables(const bases::BaseTable &bases, const std::vector<bases::WordNeeds> &needs);

    // A base is typed (known or not).
    bool active() const;
    // The row of the base in hand; -1 when none is named or the name is no base's.
    int baseRow() const;
    // The socket count chosen, 1..6; 0 for "Any".
    int sockets() const;
    // Changes whenever what the filter lets through may change.
    quint64 key() const;

    // Hides in `shown` the words the base in hand cannot carry (words[i] is shown[i]).
    void narrow(const std::vector<stash::PlanWord> &words, std::vector<bool> &shown);

    // For the summary line: the base in hand, or why it shows nothing; empty when off.
    QString note() const;

signals:
    void changed();

protected:
    // Down in the field opens the list of names (all of them when the field is empty).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const bases::BaseTable *m_bases = nullptr;
    const std::vector<bases::WordNeeds> *m_needs = nullptr;
    QCompleter *m_completer = nullptr;
    std::vector<bool> m_carries; // by record, for m_carriesKey
    std::vector<bool> m_scratch;
    quint64 m_carriesKey = ~quint64(0);
};
