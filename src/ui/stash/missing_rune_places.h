#pragma once
// A part of the stash's detail pane: for a runeword that is missing runes, the best places to
// find each of them ("Ber: Izual, Hell, 1 in 54,781 kills"), each rune's name a link that opens
// the drops window on it. What the places are comes from outside (the drop tables are not the
// stash's business): without a lookup the part stays hidden.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

class MissingRunePlaces : public QWidget {
    Q_OBJECT
public:
    struct Answer {
        QString heading;           // "Where they drop best, per kill at /players 1, ...:"
        QList<QStringList> places; // for each rune asked, its best places, best first
    };
    using Lookup = std::function<Answer(const QList<int> &runes)>;

    explicit MissingRunePlaces(QWidget *parent = nullptr);

    QLabel *lblPlaces = nullptr; // the heading

    // One line per missing rune, in the order given to showMissing.
    const QList<QLabel *> &runeLines() const { return m_lines; }

    void setLookup(Lookup lookup);
    // The runes (rune numbers) the shown word is missing; none hides the part.
    void showMissing(const QList<int> &runes);
    // Asks again for the runes shown (the tables or /players changed).
    void refresh();

signals:
    void runeChosen(int rune);

private:
    QLabel *line(qsizetype i);

    Lookup m_lookup;
    QList<int> m_runes;
    QList<QLabel *> m_lines;
    QVBoxLayout *m_column = nullptr;
};
