/*
 * Lets the player gather save files, shows the runes they hold and ends with the choice to replace
 * the stash's counts or add to them. Files come from a found folder, a chosen folder or a choice
 * of single files; these ways meet in addFiles, which reads each file into the model. The model's
 * entries are the one source for the totals: update works the labels and buttons out from them
 * afresh after a change. The dialog changes no counts itself: finish records the mode and accepts,
 * leaving the result to found, filesRead and readAgain.
 */
#include "ui/stash/save_import_dialog.h"

#include "libs/common/runes.h"
#include "libs/models/save_import_model.h"
#include "ui/stash/list_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace stash;

namespace {

QString runeNames(const std::vector<int> &numbers)
{
    QStringList names;
    for (int n : numbers)
        names << runes::name(n);
    return names.join(QStringLiteral(", "));
}

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false); // Enter presses nothing by itself: the counts change only by choice
    return b;
}

} // namespace

SaveImportDialog::SaveImportDialog(const RuneCounts &current, const RememberedImport &remembered,
                                   const QStringList &saveFolders, QWidget *parent)
    : QDialog(parent), m_current(current)
{
    setObjectName(QStringLiteral("SaveImportDialog"));
    setWindowTitle(QStringLiteral("Import from saves"));
    setSizeGripEnabled(true);
    auto *top = new QVBoxLayout(this);
    addFolderRow(top, saveFolders);
    addChooseRow(top);
    addFilesTable(top);
    addTotals(top);
    addAgain(top, remembered.again);
    addButtons(top);
    // After the builders, as it needs their widgets and the selection model that setModel gave the
    // table. It also comes after the remembered tick is set, so that toggled cannot call update
    // before the last buttons have been made.
    connectControls();
    setTabOrderByReading();

    if (!saveFolders.isEmpty())
        m_lastFolder = saveFolders.first();
    addFiles(remembered.files);
    resize(960, 480);
    // Needed even after addFiles, which returns without a refresh when no files are remembered.
    update();
}

void SaveImportDialog::addFolderRow(QVBoxLayout *top, const QStringList &saveFolders)
{
    // The game's own save folders first: most players need look no further.
    auto *folderRow = new QHBoxLayout;
    auto *lblFolders = new QLabel(QStringLiteral("&Save folders found:"), this);
    cboFolders = new QComboBox(this);
    cboFolders->setObjectName(QStringLiteral("cboFolders"));
    cboFolders->setAccessibleName(QStringLiteral("Save folders found"));
    // The width follows the 30 characters below, not the longest path, so a deep folder cannot
    // stretch the dialog.
    cboFolders->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboFolders->setMinimumContentsLength(30);
    // The path is shown with the system's separators, while the item's data keeps it as given for
    // readChosenFolder.
    for (const QString &folder : saveFolders)
        cboFolders->addItem(QDir::toNativeSeparators(folder), folder);
    // This entry has no data, so readChosenFolder would get an empty string from it and do
    // nothing; the box and its button are disabled as well.
    if (saveFolders.isEmpty())
        cboFolders->addItem(QStringLiteral("none found on this system"));
    cboFolders->setEnabled(!saveFolders.isEmpty());
    lblFolders->setBuddy(cboFolders);
    cmdReadFolder = button(QStringLiteral("Read this f&older"), "cmdReadFolder", this);
    cmdReadFolder->setEnabled(!saveFolders.isEmpty());
    folderRow->addWidget(lblFolders);
    folderRow->addWidget(cboFolders, 1);
    folderRow->addWidget(cmdReadFolder);
    top->addLayout(folderRow);
}

void SaveImportDialog::addChooseRow(QVBoxLayout *top)
{
    auto *chooseRow = new QHBoxLayout;
    cmdChooseFiles = button(QStringLiteral("Choose &files..."), "cmdChooseFiles", this);
    cmdChooseFolder = button(QStringLiteral("Choose a fol&der..."), "cmdChooseFolder", this);
    cmdRemove = button(QStringLiteral("Re&move from the list"), "cmdRemove", this);
    chooseRow->addWidget(cmdChooseFiles);
    chooseRow->addWidget(cmdChooseFolder);
    chooseRow->addStretch(1);
    chooseRow->addWidget(cmdRemove);
    top->addLayout(chooseRow);
}

void SaveImportDialog::addFilesTable(QVBoxLayout *top)
{
    auto *lblFiles = new QLabel(QStringLiteral("Files and the runes they &hold:"), this);
    top->addWidget(lblFiles);
    m_model = new SaveImportModel(this);
    tblFiles = new QTableView(this);
    tblFiles->setObjectName(QStringLiteral("tblFiles"));
    tblFiles->setAccessibleName(QStringLiteral("Files and the runes they hold"));
    tblFiles->setModel(m_model);
    tblFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tblFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control instead of walking through the cells, as
    // setTabOrderByReading expects.
    tblFiles->setTabKeyNavigation(false);
    tblFiles->setWordWrap(false);
    tblFiles->verticalHeader()->hide();
    QHeaderView *header = tblFiles->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->resizeSection(SaveImportModel::FileColumn, 200);
    header->resizeSection(SaveImportModel::KindColumn, 170);
    header->resizeSection(SaveImportModel::VersionColumn, 60);
    header->resizeSection(SaveImportModel::LooseColumn, 220);
    header->resizeSection(SaveImportModel::SocketedColumn, 180);
    lblFiles->setBuddy(tblFiles);
    top->addWidget(tblFiles, 1);
}

void SaveImportDialog::addTotals(QVBoxLayout *top)
{
    lblTotals = noteLabel(QStringLiteral("lblTotals"), this);
    lblCapped = noteLabel(QStringLiteral("lblCapped"), this);
    top->addWidget(lblTotals);
    top->addWidget(lblCapped);
    lblCapped->hide();
}

void SaveImportDialog::addAgain(QVBoxLayout *top, bool again)
{
    chkAgain = new QCheckBox(QStringLiteral("Read these saves a&gain when the window opens"), this);
    chkAgain->setObjectName(QStringLiteral("chkAgain"));
    chkAgain->setChecked(again);
    auto *lblAgain = new QLabel(QStringLiteral("Each time the Rune Stash opens, what these saves hold then is put in "
                                               "place of the counts. Adding cannot be remembered: it would add the "
                                               "same runes again at every opening."),
                                this);
    lblAgain->setObjectName(QStringLiteral("lblAgain"));
    lblAgain->setTextFormat(Qt::PlainText);
    lblAgain->setWordWrap(true);
    lblAgain->setIndent(20);
    top->addWidget(chkAgain);
    top->addWidget(lblAgain);
}

void SaveImportDialog::addButtons(QVBoxLayout *top)
{
    // A row of its own rather than a button box, which orders its buttons (and their Tab
    // order) by the platform's rules for OK and Cancel: these two are neither.
    auto *buttons = new QHBoxLayout;
    cmdReplace = button(QStringLiteral("&Replace my counts"), "cmdReplace", this);
    cmdAdd = button(QStringLiteral("&Add to my counts"), "cmdAdd", this);
    cmdCancel = button(QStringLiteral("Cancel"), "cmdCancel", this);
    buttons->addStretch(1);
    buttons->addWidget(cmdReplace);
    buttons->addWidget(cmdAdd);
    buttons->addSpacing(12);
    buttons->addWidget(cmdCancel);
    top->addLayout(buttons);
}

void SaveImportDialog::connectControls()
{
    connect(cmdReadFolder, &QPushButton::clicked, this, &SaveImportDialog::readChosenFolder);
    connect(cmdChooseFiles, &QPushButton::clicked, this, &SaveImportDialog::chooseFiles);
    connect(cmdChooseFolder, &QPushButton::clicked, this, &SaveImportDialog::chooseFolder);
    connect(cmdRemove, &QPushButton::clicked, this, &SaveImportDialog::removeChosen);
    connect(cmdReplace, &QPushButton::clicked, this, [this] { finish(ImportMode::Replace); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { finish(ImportMode::Add); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkAgain, &QCheckBox::toggled, this, &SaveImportDialog::update);
    // setModel makes a new selection model, so giving the table another model later would leave
    // this connection on the old one, and cmdRemove would no longer follow the selection.
    connect(tblFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this, &SaveImportDialog::update);
}

void SaveImportDialog::setTabOrderByReading()
{
    const QList<QWidget *> order = {cboFolders, cmdReadFolder, cmdChooseFiles, cmdChooseFolder, cmdRemove, tblFiles,
                                    chkAgain,   cmdReplace,    cmdAdd,         cmdCancel};
    // Front to back, since setTabOrder puts the second widget right after the first: the ten
    // widgets make nine pairs, each starting where the last one ended.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Reads the files one after another on the calling thread, which is why the wait cursor is shown.
// A failed read goes to the model like a good one; update tells them apart by ok().
void SaveImportDialog::addFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QString &path : paths)
        m_model->addFile(path, saves::readSaveFile(path));
    QGuiApplication::restoreOverrideCursor();
    update();
}

void SaveImportDialog::addFolder(const QString &folder)
{
    m_lastFolder = folder;
    const QStringList files = saveFilesIn(folder);
    if (files.isEmpty()) {
        m_note = QStringLiteral("%1 holds no save files (.d2s, .d2i, .sss, .d2x).").arg(QDir::toNativeSeparators(folder));
        update();
        return;
    }
    // Before addFiles, whose update would otherwise print the old note again.
    m_note.clear();
    addFiles(files);
}

void SaveImportDialog::readChosenFolder()
{
    const QString folder = cboFolders->currentData().toString();
    if (!folder.isEmpty())
        addFolder(folder);
}

void SaveImportDialog::chooseFiles()
{
    // ReadOnly: the chooser offers no renaming, deleting or new folders among the saves.
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Choose save files"), m_lastFolder,
        QStringLiteral("Diablo II saves (*.d2s *.d2i *.sss *.d2x);;Characters (*.d2s);;Shared stashes (*.d2i);;"
                       "PlugY stashes (*.sss *.d2x);;All files (*)"),
        nullptr, QFileDialog::ReadOnly);
    // Cancelling gives an empty list and leaves the files, the note and the last folder as they
    // were.
    if (paths.isEmpty())
        return;
    m_lastFolder = QFileInfo(paths.first()).absolutePath();
    m_note.clear();
    addFiles(paths);
}

void SaveImportDialog::chooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Choose a folder of saves"),
                                                             m_lastFolder,
                                                             QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    if (!folder.isEmpty())
        addFolder(folder);
}

void SaveImportDialog::removeChosen()
{
    // The table shows m_model directly, with no proxy between, so its row numbers are the model's.
    // They are all gathered before the removal, because removing rows shifts those below.
    QList<int> rows;
    for (const QModelIndex &index : tblFiles->selectionModel()->selectedRows())
        rows << index.row();
    m_model->removeEntries(rows);
    update();
}

// Copies the results in the model's order, with the failed reads among them: update needs those
// for the number of files chosen, and skips them by ok().
std::vector<saves::SaveRunes> SaveImportDialog::readFiles() const
{
    std::vector<saves::SaveRunes> out;
    for (const SaveImportModel::Entry &e : m_model->entries())
        out.push_back(e.runes);
    return out;
}

FoundCounts SaveImportDialog::found() const
{
    return ownedRunes(readFiles());
}

// Unlike readFiles, it leaves out the files that failed, so an unreadable path is not passed on.
QStringList SaveImportDialog::filesRead() const
{
    QStringList paths;
    for (const SaveImportModel::Entry &e : m_model->entries())
        if (e.runes.ok())
            paths << e.path;
    return paths;
}

// Depends on the mode that finish stored, so it has its meaning only once the dialog is accepted.
// update disables cmdAdd while the box is ticked, so the mode check here repeats what the buttons
// already enforce.
bool SaveImportDialog::readAgain() const
{
    return chkAgain->isChecked() && m_mode == ImportMode::Replace;
}

// Hides QWidget::update(): within this class a plain update() rebuilds the texts and button states
// and is not a request to repaint. With three files, one of them unreadable, and 2 of one rune and
// 5 of another found, read is 2 and owned is 7, so the line speaks of "the 2 of 3 files read" and
// ends with "(7 in all)".
void SaveImportDialog::update()
{
    const std::vector<saves::SaveRunes> files = readFiles();
    int read = 0;
    saves::SaveRuneCounts socketed{};
    for (const saves::SaveRunes &r : files) {
        if (!r.ok())
            continue;
        ++read;
        // Rune numbers start at 1 and serve as the index directly, so slot 0 is passed over and
        // the arrays need kRuneCount + 1 places.
        for (int n = 1; n <= runes::kRuneCount; ++n)
            socketed[size_t(n)] += r.socketed[size_t(n)];
    }
    const FoundCounts found = ownedRunes(files);
    qint64 owned = 0;
    QStringList parts;
    for (int n = 1; n <= runes::kRuneCount; ++n) {
        owned += found[size_t(n)];
        if (found[size_t(n)] > 0)
            parts << QStringLiteral("%1 %2").arg(runes::name(n)).arg(found[size_t(n)]);
    }
    QStringList lines;
    if (!m_note.isEmpty())
        lines << m_note;
    if (files.empty()) {
        lines << QStringLiteral("No save files chosen yet.");
    } else {
        lines << QStringLiteral("Owned runes in the %1 of %2 %3 read: %4 (%5 in all).")
                     .arg(read)
                     .arg(files.size())
                     .arg(files.size() == 1 ? "file" : "files")
                     .arg(parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", ")))
                     .arg(owned);
        lines << QStringLiteral("In sockets, shown but not counted as owned: %1.")
                     .arg(SaveImportModel::runeList(socketed));
        if (read < int(files.size()))
            lines << QStringLiteral("A file that could not be read adds nothing.");
    }
    lblTotals->setText(lines.join(u'\n'));

    // Both modes are tried out, since the player has yet to choose; only the lists of capped runes
    // are used here. With 9,990 of a rune held and 20 found, adding comes to 10,010 and is over
    // the limit, while replacing with 20 is not.
    const std::vector<int> cappedReplace = combineCounts(m_current, found, ImportMode::Replace).capped;
    const std::vector<int> cappedAdd = combineCounts(m_current, found, ImportMode::Add).capped;
    QStringList capped;
    if (!cappedReplace.empty())
        capped << QStringLiteral("%1 with \"Replace my counts\"").arg(runeNames(cappedReplace));
    if (!cappedAdd.empty())
        capped << QStringLiteral("%1 with \"Add to my counts\"").arg(runeNames(cappedAdd));
    lblCapped->setText(QStringLiteral("Capped at 9,999, the most the stash keeps of a rune: ")
                       + capped.join(QStringLiteral("; ")) + u'.');
    lblCapped->setVisible(!capped.isEmpty());

    cmdRemove->setEnabled(tblFiles->selectionModel()->hasSelection());
    // It is the number of files read that decides, not of runes: readable saves with no owned
    // runes can still replace the counts, but a list of nothing but failed reads cannot wipe them.
    cmdReplace->setEnabled(read > 0);
    // Adding cannot be remembered (it would add the same runes at every opening).
    cmdAdd->setEnabled(read > 0 && !chkAgain->isChecked());
    cmdAdd->setToolTip(chkAgain->isChecked() ? QStringLiteral("Untick \"Read these saves again when the window "
                                                              "opens\" to add: only replacing can be remembered.")
                                             : QString());
}

void SaveImportDialog::finish(ImportMode mode)
{
    // The mode must be stored before accept(), which closes the dialog and emits accepted():
    // readAgain looks at it.
    m_mode = mode;
    accept();
}
