#pragma once
// The rune stash's detail pane, for the runeword chosen in the table: its name, then three
// pages: its status and plan (with the gems the plan's upgrades need, as counts), the bases
// that can carry it as a sortable table (with a chooser that hides the bases only other
// classes can use), shown first, and the runeword's own text. With no word to show it says
// why in words.

#include "libs/bases/base_matching.h"
#include "libs/stash/planner.h"

#include <QWidget>

#include <functional>

class BasesProxyModel;
class BasesTableModel;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QVBoxLayout;
class QTableView;

class RunewordPane : public QWidget {
    Q_OBJECT
public:
    // `bases` is kept by the caller for as long as the pane lives.
    explicit RunewordPane(const bases::BaseTable &bases, QWidget *parent = nullptr);

    enum Page { PlanPage, BasesPage, TextPage };

    QTabWidget *tabsWord = nullptr; // the three pages
    QLabel *lblWordName = nullptr;
    QLabel *lblPlan = nullptr;
    QLabel *lblBases = nullptr;
    QLabel *lblClass = nullptr;
    QComboBox *cboClass = nullptr;
    QLabel *lblBasesNote = nullptr;
    QTableView *tblBases = nullptr;
    QPlainTextEdit *txtDetail = nullptr;

    BasesTableModel *basesModel() const { return m_model; }
    BasesProxyModel *basesProxy() const { return m_proxy; }

    // The bases table was (re)read: the class chooser offers its classes. `problem` says why
    // no bases are known, when none are.
    void basesLoaded(const QString &problem = {});

    // Shows word `word` (any number that tells words apart): its name, its bases and its text
    // when it is not the word shown already, and its plan in any case. `text` is asked for
    // only then.
    void showWord(int word, const QString &name, const bases::WordNeeds &needs, const QString &plan,
                  const std::function<QString()> &text);
    // No word: `why` says so.
    void showNone(const QString &why);
    // Puts `part` on the plan's page, under the plan.
    void addBelowPlan(QWidget *part);
    // The base the Base filter names (a row of the bases table), -1 for none: it stands chosen
    // in the bases table when it is listed there.
    void setBaseInHand(int base);

    // The word shown; -1 for none.
    int shownWord() const { return m_word; }

    // The status and plan of a word, one line each (the upgrades indented, then "Gems: 3
    // Flawless Amethyst, 1 Flawless Sapphire").
    static QString planText(const stash::PlanWord &word, const stash::WordPlan &plan);

private:
    QVBoxLayout *m_planColumn = nullptr;
    void buildPlanPage();
    void buildBasesPage(const bases::BaseTable &bases);
    void updateBasesNote();
    void chooseBaseInHand();

    BasesTableModel *m_model = nullptr;
    BasesProxyModel *m_proxy = nullptr;
    QString m_problem; // why no bases are known
    QString m_name;
    int m_sockets = 0;
    int m_word = -1;
    int m_baseInHand = -1;
};
