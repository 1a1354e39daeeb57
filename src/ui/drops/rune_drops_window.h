#pragma once
// "Rune Drops": where a rune drops and how often, from the game's own drop tables, for the
// difficulty, /players and party chosen; and the other way round, what one source drops. The
// runes can also be those the stash's chosen runeword is missing, or every rune the stash
// misses. An ordinary resizable window: its tables are models behind sorting, filtering proxies.

#include "ui/shell/section_window.h"
#include "ui/drops/drops_session.h"

#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace dropsui {
class DropsProxyModel;
class DropsTableModel;
class SourceListModel;
class SourceRunesModel;
} // namespace dropsui

// What the rune stash misses, as the drops window asks for it.
struct StashMissing {
    bool stashOpen = false;
    QString word;           // the runeword chosen in the stash; empty when none is
    QList<int> wordMissing; // the runes that word is missing, rune numbers
    QList<int> allMissing;  // every rune a runeword the stash lists is missing
};

class RuneDrops : public SectionWindow {
    Q_OBJECT
public:
    using MissingSource = std::function<StashMissing()>;

    // The rune choice's entries after the 33 runes.
    static constexpr int kWordMissing = -1;
    static constexpr int kStashMissing = -2;

    RuneDrops(Navigator &navigator, dropsui::DropsSession &session, MissingSource stashMissing = {});
    ~RuneDrops() override;

    // The controls.
    QComboBox *cboRune = nullptr;
    QComboBox *cboDifficulty = nullptr; // Normal, Nightmare, Hell, every difficulty
    QSpinBox *spnPlayers = nullptr;
    QSpinBox *spnParty = nullptr;
    QComboBox *cboTables = nullptr;
    QLineEdit *txtSearch = nullptr;
    QTabWidget *tabWays = nullptr;      // "Where a rune drops", "What a source drops"
    QTableView *tblDrops = nullptr;
    QListView *lstSources = nullptr;
    QLabel *lblSource = nullptr;
    QTableView *tblSourceRunes = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblDuriel = nullptr;        // shown while Duriel's figures are
    QLabel *lblNote = nullptr;          // what the figures are, and what is left out

    // Shows where `rune` (1..33, or kWordMissing, kStashMissing) drops.
    void showRune(int rune);
    // Shows what source `source` (an index among the engine's sources) drops.
    void showSource(int source);

    // File > "Export as CSV...": asks where, then writes what the window shows.
    void ExportAsCsv();
    // Writes what the shown page holds as CSV to `path`, atomically; false with `error` set.
    bool exportCsv(const QString &path, QString *error = nullptr);

    // Stand-ins for the system's choosers, for tests: a folder of tables, a file to export to.
    std::function<QString()> chooseFolder;
    std::function<QString(const QString &suggested)> chooseExportFile;

    dropsui::DropsTableModel *dropsModel() const { return m_drops; }
    dropsui::DropsProxyModel *dropsProxy() const { return m_dropsProxy; }
    dropsui::SourceRunesModel *sourceRunesModel() const { return m_sourceRunes; }
    dropsui::DropsProxyModel *sourcesProxy() const { return m_sourcesProxy; }

protected:
    void load() override;
    void menuCommand(MenuKey key) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildChoices();
    QWidget *buildRunePage();
    QWidget *buildSourcePage();
    void setKeyboardOrder();
    void fillTables();
    void tablesActivated(int index);
    void playersChanged();
    void refresh();
    void refreshDrops();
    void updateStatus();
    void refreshSource();
    QList<int> chosenRunes(QString *what) const;
    QList<drops::Difficulty> chosenDifficulties() const;
    void sourceChosen();
    void tell(const QString &text);

    dropsui::DropsSession &m_session;
    MissingSource m_stashMissing;
    const drops::DropEngine *m_engine = nullptr;
    dropsui::DropsTableModel *m_drops = nullptr;
    dropsui::DropsProxyModel *m_dropsProxy = nullptr;
    dropsui::SourceListModel *m_sources = nullptr;
    dropsui::DropsProxyModel *m_sourcesProxy = nullptr;
    dropsui::SourceRunesModel *m_sourceRunes = nullptr;
    QList<int> m_shownRunes;
    QString m_runesWhat; // which runes they are, or why there are none
    bool m_filling = false; // the program sets the choices: no refresh at each
};
