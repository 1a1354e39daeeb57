#pragma once
// The rune stash's "Base" filter: the base a player holds, typed or picked from the names the
// field offers (any part of a name, in any letter case), and the sockets it has. The
// runeword table then shows only the words that base with those sockets can carry.
//
// "Any" sockets means every count the base can have at some item level, so that a base not
// yet socketed shows all it could become. A name that is no base's, or a count the base cannot
// have, shows no word and says why (note()), rather than leaving the filter off unnoticed.
//
// A name is taken when it is a whole base name, when an offer is picked, or when the typing
// ends (Enter, or the focus leaving the field); part of a name still being typed changes
// nothing yet, so that the table does not empty at every letter. The field and its offers
// are one box for a screen reader: the box's children are the field and, while they are
// shown, the offers as a list.

#include "libs/bases/base_matching.h"
#include "libs/stash/planner.h"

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
    QWidget *boxBase = nullptr;   // holds txtBase; the caller lays it out
    QLineEdit *txtBase = nullptr;
    QLabel *lblBaseSockets = nullptr;
    QComboBox *cboBaseSockets = nullptr;

    // The bases and every record's needs (index for index with the runeword table), kept by the
    // caller for as long as this filter lives.
    void setTables(const bases::BaseTable &bases, const std::vector<bases::WordNeeds> &needs);

    // A base is taken (known or not).
    bool active() const;
    // Part of a name is typed and not yet taken.
    bool typing() const { return m_typing; }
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
    // Down in the field opens the list of names (all of them when the field is empty); a
    // mnemonic (Alt and a letter) pressed while the names are offered closes them and reaches
    // its control, as it does from the field.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textChanged(const QString &text);
    void take(const QString &text);
    int namesHolding(const QString &text) const;
    QString takenNote() const;

    QString m_taken;      // the text the filter goes by
    bool m_typing = false;
    bool m_mnemonicWaits = false; // the offers were closed for a mnemonic not yet taken
    const bases::BaseTable *m_bases = nullptr;
    const std::vector<bases::WordNeeds> *m_needs = nullptr;
    QCompleter *m_completer = nullptr;
    std::vector<bool> m_carries; // by record, for m_carriesKey
    std::vector<bool> m_scratch;
    quint64 m_carriesKey = ~quint64(0);
};
