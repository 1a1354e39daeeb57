#pragma once
// "Import from saves...": the player chooses save files, or a folder of them (the game's own
// save folders found on this system are offered first), sees what each holds, and puts the
// owned runes in place of the stash's counts or adds them. The files are only read.

#include "libs/stash/planner.h"
#include "libs/stash/save_import.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;
class SaveImportModel;

class SaveImportDialog : public QDialog {
    Q_OBJECT
public:
    // `current`: the stash's counts, for what adding would make of them. `remembered`: the
    // saves read again at each opening, listed at the start. `saveFolders`: the game's save
    // folders found on this system.
    SaveImportDialog(const stash::RuneCounts &current, const stash::RememberedImport &remembered,
                     const QStringList &saveFolders, QWidget *parent = nullptr);

    // The controls.
    QComboBox *cboFolders = nullptr;
    QPushButton *cmdReadFolder = nullptr;
    QPushButton *cmdChooseFiles = nullptr;
    QPushButton *cmdChooseFolder = nullptr;
    QPushButton *cmdRemove = nullptr;
    QTableView *tblFiles = nullptr;
    QLabel *lblTotals = nullptr;
    QLabel *lblCapped = nullptr;
    QCheckBox *chkAgain = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdCancel = nullptr;

    // What the file chooser passes on: each file is read and listed (once).
    void addFiles(const QStringList &paths);
    // Every save file in the folder (the folder is only listed).
    void addFolder(const QString &folder);

    SaveImportModel *model() const { return m_model; }

    // The result, once "Replace my counts" or "Add to my counts" has been pressed.
    stash::ImportMode mode() const { return m_mode; }
    // The owned runes of the files read, summed.
    stash::FoundCounts found() const;
    // The files that were read (the ones a remembered import reads again).
    QStringList filesRead() const;
    bool readAgain() const;

private:
    // The build steps, in reading order.
    void addFolderRow(QVBoxLayout *top, const QStringList &saveFolders);
    void addChooseRow(QVBoxLayout *top);
    void addFilesTable(QVBoxLayout *top);
    void addTotals(QVBoxLayout *top);
    void addAgain(QVBoxLayout *top, bool again);
    void addButtons(QVBoxLayout *top);
    void connectControls();
    void setTabOrderByReading();

    void chooseFiles();
    void chooseFolder();
    void readChosenFolder();
    void removeChosen();
    void update();
    void finish(stash::ImportMode mode);
    std::vector<saves::SaveRunes> readFiles() const;

    stash::RuneCounts m_current;
    SaveImportModel *m_model = nullptr;
    stash::ImportMode m_mode = stash::ImportMode::Replace;
    QString m_lastFolder;
    QString m_note; // said above the totals: a folder without saves
};
