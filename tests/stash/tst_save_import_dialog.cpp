// "Import from saves..." driven as a player drives it: the button or the menu entry opens the
// dialog, save files (the real fixtures) are chosen, the preview is read row by row, and
// "Replace my counts" or "Add to my counts" is pressed; then the stash's counts, the saved
// stash file, the remembered re-reading at the next opening, and the save folder, untouched.

#include "support/rune_number.h"
#include "support/fakes.h"
#include "support/table_records.h"

#include "libs/common/runes.h"
#include "libs/models/save_import_model.h"
#include "libs/stash/save_import.h"
#include "libs/stash/stash_file.h"
#include "ui/stash/rune_stash_window.h"
#include "ui/stash/save_import_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>

#include <functional>
#include <memory>

using stash::RuneCounts;

namespace {

const char *const kFixtures[] = {
    "d2r-v105-Fjoerich.d2s",          "d2r-v105-AllTheSkills-Chaos.d2s", "d2r-v105-ModernSharedStashSoftCoreV2.d2i",
    "d2r-v99-Barbarian.d2s",          "d2r-v97-Amazon.d2s",              "d2r-v99-SharedStashSoftCoreV2.d2i",
    "classic-v96-complex.d2s",        "classic-v96-d2v113c.d2s",         "plugy-_LOD_SharedStashSave.sss",
    "plugy-plugy14.sss",
};

// Every fixture's owned runes, all together.
const char *const kAllOwned = "El 30, Eld 18, Tir 29, Nef 31, Eth 43, Ith 31, Tal 53, Ral 48, Ort 48, Thul 49, Amn 65, "
                              "Sol 29, Shael 13, Dol 18, Hel 13, Io 13, Lum 7, Ko 6, Fal 10, Lem 7, Pul 12, Um 4, "
                              "Mal 5, Ist 2, Gul 6, Vex 3, Ohm 4, Lo 1, Sur 2, Ber 2, Jah 9, Zod 1";

QString fixturePath(const char *name)
{
    return QStringLiteral(TAMBERLOW_SOURCE_DIR "/tests/saves/data/") + QLatin1String(name);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts from the preview's own way of writing them: "El 2, Tir 1" or "none".
RuneCounts countsOf(const QString &text)
{
    RuneCounts c{};
    if (text == u"none")
        return c;
    for (const QString &part : text.split(QStringLiteral(", "))) {
        const QStringList pair = part.split(u' ');
        c[size_t(runeNumber(pair[0]))] = pair[1].toInt();
    }
    return c;
}

// One Runeword.csv record is all the window needs here.
QByteArray oneWordTable()
{
    return tableRecord(1, "Steel", "Tir + El\r\n2 Sockets\r\nSwords\r\nRequired Level: 13\r\nPatch 1.09\r\n+20% IAS",
                       {1, 3}, {3});
}

// Each file of a folder with its bytes and its time of change, to see that nothing was
// written there.
QStringList folderState(const QString &folder)
{
    QStringList out;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &e : entries)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(e.fileName())
                   .arg(e.size())
                   .arg(e.lastModified().toMSecsSinceEpoch())
                   .arg(QString::fromLatin1(
                       QCryptographicHash::hash(readAll(e.filePath()), QCryptographicHash::Sha256).toHex()));
    return out;
}

// The program in a temporary current folder, with the rune stash shown.
struct Program {
    explicit Program(QTemporaryDir &dir)
    {
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        h = std::make_unique<TestHarness>();
        h->navigation->start();
        w = h->show<RuneStash>(WindowId::RuneStash);
    }
    ~Program()
    {
        h.reset();
        QDir::setCurrent(previous);
    }

    // Presses "Import from saves..." and returns the dialog it opened.
    SaveImportDialog *openImport() const
    {
        clickWidget(w->cmdImport->label());
        for (SaveImportDialog *dialog : w->findChildren<SaveImportDialog *>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

    RuneCounts shownCounts() const
    {
        RuneCounts c{};
        for (int n = 1; n <= 33; ++n)
            c[size_t(n)] = w->RuneCount[size_t(n - 1)]->value();
        return c;
    }

    QString previous;
    std::unique_ptr<TestHarness> h;
    RuneStash *w = nullptr;
};

QString cell(SaveImportDialog *d, int row, int column)
{
    return d->tblFiles->model()->index(row, column).data().toString();
}

// A row as the table shows it, column by column.
QStringList rowTexts(SaveImportDialog *d, int row)
{
    QStringList out;
    for (int c = 0; c < d->tblFiles->model()->columnCount(); ++c)
        out << cell(d, row, c);
    return out;
}

// The stash file once its save has been written.
RuneCounts savedCounts(RuneStash *w)
{
    w->saveNow();
    const stash::StashRead read = stash::readStashFile(stash::stashFilePath());
    return read.outcome == stash::StashRead::Outcome::Read ? read.counts : RuneCounts{};
}

// A save folder of a character and the shared stash.
struct SaveFolder {
    SaveFolder()
        : character(dir.filePath(QStringLiteral("Hero.d2s"))),
          shared(dir.filePath(QStringLiteral("SharedStashSoftCoreV2.d2i")))
    {
        copied = QFile::copy(fixturePath("d2r-v99-Barbarian.d2s"), character)
                 && QFile::copy(fixturePath("d2r-v99-SharedStashSoftCoreV2.d2i"), shared);
    }
    bool ok() const { return dir.isValid() && copied; }
    QString path() const { return dir.path(); }

    QTemporaryDir dir;
    QString character;
    QString shared;
    bool copied = false;
};

} // namespace

class TestSaveImportDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();

    void replaceFromEachFixture_data();
    void replaceFromEachFixture();
    void addToMyCounts();
    void wholeFolderWithADamagedCopy();
    void aModsSaveSaysWhatWasSteppedOver();
    void gameSaveFoldersOfferedFirst();
    void menuEntryOpensTheDialog();
    void cappedAtTheBoundWithAWord();
    void cancelChangesNothing();
    void removeAFileFromTheList();
    void readAgainAtTheNextOpening();
    void readAgainKeepsTheCountsWhenASaveCannotBeRead();
    void keyboardAndScreenReaders();

private:
    QTemporaryDir m_dir;
};

void TestSaveImportDialog::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(write(m_dir.filePath(QStringLiteral("Runewords.csv")), oneWordTable()));
    QVERIFY(clearStashFolder()); // never the user's own stash
}

void TestSaveImportDialog::replaceFromEachFixture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("owned");
    QTest::addColumn<QString>("socketed");

    QTest::newRow("d2r-v105-Fjoerich.d2s") << "d2r-v105-Fjoerich.d2s" << "Character (Resurrected)" << "105"
        << "El 2, Nef 1, Eth 3, Ith 3, Tal 4, Ral 4, Ort 4, Thul 6, Amn 13, Sol 6, Shael 3, Dol 5, Io 4"
        << "Tir 1, Nef 1, Tal 1, Ort 1, Thul 1, Amn 1, Ko 1, Lem 1, Pul 1, Vex 1";
    QTest::newRow("d2r-v105-AllTheSkills-Chaos.d2s") << "d2r-v105-AllTheSkills-Chaos.d2s" << "Character (Resurrected)"
        << "105" << "none" << "Tir 1, Eth 1, Tal 2, Ort 1, Amn 1, Sol 1";
    QTest::newRow("d2r-v105-ModernSharedStashSoftCoreV2.d2i") << "d2r-v105-ModernSharedStashSoftCoreV2.d2i"
        << "Shared stash (Resurrected)" << "105"
        << "El 5, Eld 3, Tir 2, Nef 4, Eth 5, Ith 3, Tal 4, Ral 5, Ort 6, Thul 4, Amn 4, Sol 3, Dol 1, Hel 1"
        << "Tir 1, Nef 1";
    QTest::newRow("d2r-v99-Barbarian.d2s") << "d2r-v99-Barbarian.d2s" << "Character (Resurrected)" << "99"
        << "Ral 4, Amn 2, Mal 1"
        << "Tir 2, Eth 1, Ith 1, Tal 1, Ral 2, Thul 1, Sol 1, Shael 1, Lem 1, Mal 1, Ist 6, Lo 1, Ber 1, Jah 1, Cham 1";
    QTest::newRow("d2r-v97-Amazon.d2s") << "d2r-v97-Amazon.d2s" << "Character (Resurrected)" << "97" << "none"
                                        << "none";
    QTest::newRow("d2r-v99-SharedStashSoftCoreV2.d2i") << "d2r-v99-SharedStashSoftCoreV2.d2i"
        << "Shared stash (Resurrected)" << "99"
        << "Hel 1, Ko 2, Fal 5, Lem 4, Pul 11, Um 4, Gul 6, Vex 3, Ohm 4, Lo 1, Sur 2, Zod 1" << "none";
    QTest::newRow("classic-v96-complex.d2s") << "classic-v96-complex.d2s" << "Character (classic)" << "96"
        << "Ral 1, Ist 1" << "Eth 2, Tal 1, Ort 1, Thul 3, Amn 1, Shael 2, Hel 1, Ko 1, Fal 1, Lem 1";
    QTest::newRow("classic-v96-d2v113c.d2s") << "classic-v96-d2v113c.d2s" << "Character (classic)" << "96" << "none"
                                             << "none";
    QTest::newRow("plugy-_LOD_SharedStashSave.sss") << "plugy-_LOD_SharedStashSave.sss" << "PlugY shared stash" << "2"
        << "El 23, Eld 15, Tir 27, Nef 26, Eth 35, Ith 25, Tal 45, Ral 34, Ort 38, Thul 39, Amn 46, Sol 20, Shael 10, "
           "Dol 12, Hel 11, Io 9, Lum 7, Ko 4, Fal 5, Lem 3, Pul 1, Mal 4, Ist 1, Ber 2, Jah 9"
        << "Tir 4, Eth 4, Ith 1, Tal 6, Ral 2, Ort 4, Thul 3, Amn 3, Sol 3, Shael 3, Mal 1, Ist 1, Ber 3, Jah 1";
    QTest::newRow("plugy-plugy14.sss") << "plugy-plugy14.sss" << "PlugY shared stash" << "1" << "none" << "none";
}

// Each fixture alone: the preview row, then "Replace my counts" puts exactly its owned runes
// in the stash (nothing of what sits in sockets), on screen and in the saved stash file.
void TestSaveImportDialog::replaceFromEachFixture()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, version);
    QFETCH(QString, owned);
    QFETCH(QString, socketed);

    Program p(m_dir);
    p.w->setCount(runeNumber(QStringLiteral("Cham")), 5); // replaced: the fixtures hold no loose Cham
    SaveImportDialog *d = p.openImport();
    QVERIFY(d);
    QVERIFY(!d->cmdReplace->isEnabled()); // nothing chosen yet
    d->addFiles({fixturePath(file.toLatin1().constData())});
    QCOMPARE(d->tblFiles->model()->rowCount(), 1);
    QCOMPARE(rowTexts(d, 0), QStringList({file, kind, version, owned, socketed, "Read"}));
    QVERIFY(d->lblTotals->text().startsWith(QStringLiteral("Owned runes in the 1 of 1 file read: %1 (")
                                                .arg(owned)));
    QVERIFY(!d->lblCapped->isVisible());
    QVERIFY(d->cmdReplace->isEnabled());
    clickWidget(d->cmdReplace);
    QTRY_VERIFY(!p.w->findChild<SaveImportDialog *>());

    const RuneCounts expected = countsOf(owned);
    QCOMPARE(p.shownCounts(), expected);
    QCOMPARE(p.w->counts(), expected);
    // Through the stash's own debounced save: waiting, or already written after its pause
    // when the machine is slow.
    const stash::StashRead written = stash::readStashFile(stash::stashFilePath());
    QVERIFY2(p.w->savePending()
                 || (written.outcome == stash::StashRead::Outcome::Read && written.counts == expected),
             qPrintable(QStringLiteral("no save waiting; the file read %1 (%2); messages: %3")
                            .arg(int(written.outcome))
                            .arg(written.problem, p.h->messenger.messages.join(QStringLiteral(" | ")))));
    QCOMPARE(savedCounts(p.w), expected);
}

void TestSaveImportDialog::addToMyCounts()
{
    Program p(m_dir);
    p.w->setCount(runeNumber(QStringLiteral("Ral")), 10);
    p.w->setCount(runeNumber(QStringLiteral("Zod")), 2);
    SaveImportDialog *d = p.openImport();
    QVERIFY(d);
    d->addFiles({fixturePath("d2r-v99-Barbarian.d2s")});
    clickWidget(d->cmdAdd);
    RuneCounts expected{};
    expected[size_t(runeNumber(QStringLiteral("Ral")))] = 14;
    expected[size_t(runeNumber(QStringLiteral("Amn")))] = 2;
    expected[size_t(runeNumber(QStringLiteral("Mal")))] = 1;
    expected[size_t(runeNumber(QStringLiteral("Zod")))] = 2;
    QCOMPARE(p.w->counts(), expected);
    QCOMPARE(savedCounts(p.w), expected);
}

// A folder of every fixture and a damaged copy: the copy says why it was not read and adds
// nothing; the totals are every fixture's owned runes; the folder is as it was afterwards.
void TestSaveImportDialog::wholeFolderWithADamagedCopy()
{
    QTemporaryDir saves;
    QVERIFY(saves.isValid());
    for (const char *name : kFixtures)
        QVERIFY(QFile::copy(fixturePath(name), saves.filePath(QLatin1String(name))));
    QByteArray damaged = readAll(fixturePath("d2r-v105-Fjoerich.d2s"));
    damaged[12] = char(damaged[12] ^ 0x01); // the checksum
    QVERIFY(write(saves.filePath(QStringLiteral("Zz-damaged.d2s")), damaged));
    QVERIFY(write(saves.filePath(QStringLiteral("Zz-damaged.key")), "not a save")); // not listed
    const QStringList before = folderState(saves.path());

    Program p(m_dir);
    SaveImportDialog *d = p.openImport();
    QVERIFY(d);
    d->addFolder(saves.path());
    QCOMPARE(d->tblFiles->model()->rowCount(), 11);
    const int last = 10;
    QCOMPARE(rowTexts(d, last),
             QStringList({"Zz-damaged.d2s", "Character (Resurrected)", "105", "", "",
                          "This save could not be read: its checksum does not match its contents."}));
    QCOMPARE(d->tblFiles->model()->index(last, SaveImportModel::FileColumn).data(Qt::ToolTipRole).toString(),
             QDir::toNativeSeparators(saves.filePath(QStringLiteral("Zz-damaged.d2s"))));
    QCOMPARE(d->lblTotals->text().section(u'\n', 0, 0),
             QStringLiteral("Owned runes in the 10 of 11 files read: %1 (612 in all).").arg(QLatin1String(kAllOwned)));
    QVERIFY(d->lblTotals->text().endsWith(QStringLiteral("A file that could not be read adds nothing.")));
    // The folder again, or one of its files: each is listed once.
    d->addFolder(saves.path());
    d->addFiles({saves.filePath(QStringLiteral("d2r-v99-Barbarian.d2s"))});
    QCOMPARE(d->tblFiles->model()->rowCount(), 11);

    clickWidget(d->cmdReplace);
    QCOMPARE(p.w->counts(), countsOf(QLatin1String(kAllOwned)));
    QCOMPARE(savedCounts(p.w), countsOf(QLatin1String(kAllOwned)));
    QCOMPARE(folderState(saves.path()), before);

    // A folder without saves says so.
    d = p.openImport();
    QVERIFY(d);
    QTemporaryDir empty;
    d->addFolder(empty.path());
    QCOMPARE(d->tblFiles->model()->rowCount(), 0);
    QVERIFY2(d->lblTotals->text().startsWith(QDir::toNativeSeparators(empty.path())
                                             + QStringLiteral(" holds no save files (.d2s, .d2i, .sss, .d2x).")),
             qPrintable(d->lblTotals->text()));
    clickWidget(d->cmdCancel);
}

// The game's save folder, where this system keeps it, is the first thing offered, and one
// press reads it.
// A PlugY stash whose last `count` runes (loose ones, on its last pages) are given codes of a
// mod's own ("r10 " becomes "r100"). A classic item's code is four bytes at bit 60 after its
// "JM", so its characters are made of half bytes.
QByteArray withModItems(QByteArray b, int count)
{
    auto at = [&b](qsizetype item, int k) {
        return char(((std::uint8_t(b[item + 7 + k]) >> 4) | (std::uint8_t(b[item + 8 + k]) << 4)) & 0xFF);
    };
    QList<qsizetype> runeItems;
    for (qsizetype jm = b.indexOf("JM"); jm >= 0 && jm + 14 < b.size(); jm = b.indexOf("JM", jm + 1)) {
        const qsizetype item = jm + 2;
        if (at(item, 0) == 'r' && QChar(at(item, 1)).isDigit() && QChar(at(item, 2)).isDigit() && at(item, 3) == ' ')
            runeItems << item;
    }
    for (qsizetype i = runeItems.size() - count; i < runeItems.size(); ++i) {
        const qsizetype item = runeItems[i];
        b[item + 11] = char((std::uint8_t(b[item + 11]) & 0xF0) | ('0' >> 4)); // the fourth character's top half
    }
    return b;
}

// Under mods/<mod>/ a save's unknown items are the mod's: it is read, and the preview says
// how many items were stepped over. The same file elsewhere is refused.
void TestSaveImportDialog::aModsSaveSaysWhatWasSteppedOver()
{
    QTemporaryDir saves;
    QVERIFY(saves.isValid());
    QVERIFY(QDir(saves.path()).mkpath(QStringLiteral("mods/Eastern Sun")));
    const QByteArray bytes = withModItems(readAll(fixturePath("plugy-_LOD_SharedStashSave.sss")), 3);
    const QString mod = saves.filePath(QStringLiteral("mods/Eastern Sun/_LOD_SharedStashSave.sss"));
    const QString game = saves.filePath(QStringLiteral("_LOD_SharedStashSave.sss"));
    QVERIFY(write(mod, bytes) && write(game, bytes));

    Program p(m_dir);
    SaveImportDialog *d = p.openImport();
    QVERIFY(d);
    d->addFiles({mod, game});
    QCOMPARE(d->tblFiles->model()->rowCount(), 2);
    QCOMPARE(rowTexts(d, 0).last(),
             QStringLiteral("Read, with 3 items of the mod stepped over: runes inside them may be missed."));
    QVERIFY2(rowTexts(d, 1).last().startsWith(QStringLiteral("This save could not be read: it holds an item whose code (r")),
             qPrintable(rowTexts(d, 1).last()));
    QVERIFY(rowTexts(d, 1).last().endsWith(QStringLiteral("0) no item of the game has.")));
    // Three runes fewer than the whole stash's 451.
    QVERIFY2(d->lblTotals->text().section(u'\n', 0, 0).endsWith(QStringLiteral(" (448 in all).")),
             qPrintable(d->lblTotals->text()));
}

void TestSaveImportDialog::gameSaveFoldersOfferedFirst()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
#ifdef Q_OS_WIN
    const char *variable = "USERPROFILE";
    const QString folder = home.filePath(QStringLiteral("Saved Games/Diablo II Resurrected"));
#else
    const char *variable = "WINEPREFIX";
    const QString folder = home.filePath(QStringLiteral("drive_c/users/me/Saved Games/Diablo II Resurrected"));
#endif
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(fixturePath("d2r-v99-Barbarian.d2s"), folder + QStringLiteral("/Barbarian.d2s")));
    const QByteArray previous = qgetenv(variable);
    qputenv(variable, QDir::toNativeSeparators(home.path()).toLocal8Bit());
    Program p(m_dir);
    SaveImportDialog *d = p.openImport();
    if (previous.isNull())
        qunsetenv(variable);
    else
        qputenv(variable, previous);
    QVERIFY(d);
    QVERIFY(d->cboFolders->isEnabled());
    QCOMPARE(QDir::fromNativeSeparators(d->cboFolders->itemText(0)), QDir::fromNativeSeparators(folder));
    QCOMPARE(d->cboFolders->currentIndex(), 0);
    clickWidget(d->cmdReadFolder);
    QCOMPARE(d->tblFiles->model()->rowCount(), 1);
    QCOMPARE(cell(d, 0, SaveImportModel::LooseColumn), QStringLiteral("Ral 4, Amn 2, Mal 1"));
    clickWidget(d->cmdCancel);
}

void TestSaveImportDialog::menuEntryOpensTheDialog()
{
    Program p(m_dir);
    QVERIFY(triggerMenu(p.w, {"&File", "&Import from saves..."}));
    auto *d = p.w->findChild<SaveImportDialog *>();
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Import from saves"));
    QVERIFY(d->isModal() || d->windowModality() == Qt::WindowModal);
    // The button does not open a second one.
    clickWidget(p.w->cmdImport->label());
    QCOMPARE(p.w->findChildren<SaveImportDialog *>().size(), 1);
    clickWidget(d->cmdCancel);
    QTRY_VERIFY(!p.w->findChild<SaveImportDialog *>());
}

// More than 9,999 of a rune is kept as 9,999, and the dialog says so before the press.
void TestSaveImportDialog::cappedAtTheBoundWithAWord()
{
    Program p(m_dir);
    p.w->setCount(runeNumber(QStringLiteral("El")), 9990);
    p.w->setCount(runeNumber(QStringLiteral("Jah")), 9995);
    SaveImportDialog *d = p.openImport();
    QVERIFY(d);
    d->addFiles({fixturePath("plugy-_LOD_SharedStashSave.sss")}); // El 23, Jah 9
    QVERIFY(d->lblCapped->isVisible());
    QCOMPARE(d->lblCapped->text(),
             QStringLiteral("Capped at 9,999, the most the stash keeps of a rune: El, Jah with \"Add to my counts\"."));
    clickWidget(d->cmdAdd);
    QCOMPARE(p.w->counts()[size_t(runeNumber(QStringLiteral("El")))], 9999);
    QCOMPARE(p.w->counts()[size_t(runeNumber(QStringLiteral("Jah")))], 9999);
    QCOMPARE(p.w->counts()[size_t(runeNumber(QStringLiteral("Eld")))], 15);
    QCOMPARE(savedCounts(p.w)[size_t(runeNumber(QStringLiteral("El")))], 9999);
}

void TestSaveImportDialog::cancelChangesNothing()
{
    Program p(m_dir);
    p.w->setCount(runeNumber(QStringLiteral("Ber")), 3);
    p.w->saveNow();
    SaveImportDialog *d = p.openImport();
    QVERIFY(d);
    d->addFiles({fixturePath("d2r-v105-Fjoerich.d2s")});
    QTest::keyClick(d, Qt::Key_Escape);
    QTRY_VERIFY(!p.w->findChild<SaveImportDialog *>());
    QCOMPARE(p.w->counts()[size_t(runeNumber(QStringLiteral("Ber")))], 3);
    QCOMPARE(p.w->counts()[size_t(runeNumber(QStringLiteral("Amn")))], 0);
    QVERIFY(!p.w->savePending());
}

void TestSaveImportDialog::removeAFileFromTheList()
{
    Program p(m_dir);
    SaveImportDialog *d = p.openImport();
    QVERIFY(d);
    d->addFiles({fixturePath("d2r-v99-Barbarian.d2s"), fixturePath("classic-v96-complex.d2s")});
    QVERIFY(!d->cmdRemove->isEnabled());
    QTableView *table = d->tblFiles;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(0, 0)).center());
    QVERIFY(d->cmdRemove->isEnabled());
    clickWidget(d->cmdRemove);
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(cell(d, 0, SaveImportModel::FileColumn), QStringLiteral("classic-v96-complex.d2s"));
    clickWidget(d->cmdReplace);
    QCOMPARE(p.w->counts(), countsOf(QStringLiteral("Ral 1, Ist 1")));
}

// Remembered: at the next opening the same saves are read again and replace the counts, so
// that what the player found since is in the stash; "Add" cannot be remembered.
void TestSaveImportDialog::readAgainAtTheNextOpening()
{
    const SaveFolder saves;
    QVERIFY(saves.ok());
    const QString &character = saves.character;
    const QString &shared = saves.shared;
    const RuneCounts barbarian = countsOf(QStringLiteral("Ral 4, Amn 2, Mal 1"));
    const RuneCounts stashed =
        countsOf(QStringLiteral("Hel 1, Ko 2, Fal 5, Lem 4, Pul 11, Um 4, Gul 6, Vex 3, Ohm 4, Lo 1, Sur 2, Zod 1"));
    const RuneCounts classic = countsOf(QStringLiteral("Ral 1, Ist 1"));
    auto sum = [](RuneCounts a, const RuneCounts &b) {
        for (size_t i = 0; i < a.size(); ++i)
            a[i] += b[i];
        return a;
    };
    {
        Program p(m_dir);
        SaveImportDialog *d = p.openImport();
        QVERIFY(d);
        QVERIFY(!d->chkAgain->isChecked());
        d->addFiles({character, shared});
        clickWidget(d->chkAgain, QPoint(6, d->chkAgain->height() / 2));
        QVERIFY(d->chkAgain->isChecked());
        QVERIFY(!d->cmdAdd->isEnabled()); // only replacing can be remembered
        QVERIFY(d->cmdReplace->isEnabled());
        clickWidget(d->cmdReplace);
        QCOMPARE(p.w->counts(), sum(barbarian, stashed));
        p.w->setCount(runeNumber(QStringLiteral("Cham")), 7); // typed since; the saves replace it
    }
    // The player plays on: the character now holds other runes.
    QFile::remove(character);
    QVERIFY(QFile::copy(fixturePath("classic-v96-complex.d2s"), character));
    const QStringList before = folderState(saves.path());
    {
        Program p(m_dir);
        QCOMPARE(p.w->counts(), sum(classic, stashed));
        QCOMPARE(p.h->messenger.messages, QStringList());
        QCOMPARE(savedCounts(p.w), sum(classic, stashed));
        // The dialog starts with the remembered saves and the box ticked; unticking it and
        // adding ends the re-reading.
        SaveImportDialog *d = p.openImport();
        QVERIFY(d);
        QVERIFY(d->chkAgain->isChecked());
        QCOMPARE(d->tblFiles->model()->rowCount(), 2);
        clickWidget(d->chkAgain, QPoint(6, d->chkAgain->height() / 2));
        QVERIFY(d->cmdAdd->isEnabled());
        clickWidget(d->cmdAdd);
        QCOMPARE(p.w->counts(), sum(sum(classic, stashed), sum(classic, stashed)));
    }
    {
        Program p(m_dir);
        QCOMPARE(p.w->counts(), sum(sum(classic, stashed), sum(classic, stashed))); // read from the stash alone
    }
    QCOMPARE(folderState(saves.path()), before);
}

// When a remembered save cannot be read at the opening (damaged, or gone), the counts stay
// those of the stash, and the window says why once.
void TestSaveImportDialog::readAgainKeepsTheCountsWhenASaveCannotBeRead()
{
    const SaveFolder saves;
    QVERIFY(saves.ok());
    const QString &character = saves.character;
    const QString &shared = saves.shared;
    RuneCounts kept{};
    {
        Program p(m_dir);
        SaveImportDialog *d = p.openImport();
        QVERIFY(d);
        d->addFiles({character, shared});
        clickWidget(d->chkAgain, QPoint(6, d->chkAgain->height() / 2));
        clickWidget(d->cmdReplace);
        kept = p.w->counts();
    }
    // Cut short, as a copy taken while the game writes it may be.
    QByteArray bytes = readAll(character);
    QVERIFY(write(character, bytes.left(bytes.size() / 2)));
    {
        Program p(m_dir);
        QCOMPARE(p.w->counts(), kept);
        QCOMPARE(p.h->messenger.messages.size(), 1);
        const QString message = p.h->messenger.messages.first();
        QCOMPARE(message, QStringLiteral("The saves were not read again, since %1 could not be read: its length is not "
                                         "the one it records. The counts are those the stash kept.")
                              .arg(QDir::toNativeSeparators(character)));
    }
    QVERIFY(QFile::remove(character));
    {
        Program p(m_dir);
        QCOMPARE(p.w->counts(), kept);
        QCOMPARE(p.h->messenger.messages.size(), 1);
        QCOMPARE(p.h->messenger.messages.first(),
                 QStringLiteral("The saves were not read again, since %1 could not be read: the file was not found. "
                                "The counts are those the stash kept.")
                     .arg(QDir::toNativeSeparators(character)));
    }
    // A list of saves that is not this program's is kept aside and said once; what a write of
    // it cut off (the program killed, its lock left behind) left beside it is removed.
    const QString remembered = stash::rememberedImportPath(stash::stashFilePath());
    QVERIFY(leaveStaleLock(stash::stashFilePath()));
    QVERIFY(write(remembered + QStringLiteral(".Ab12Cd"), "[Import]\r\n"));
    QVERIFY(write(remembered, "[Import]\r\nFormat=9\r\n"));
    {
        Program p(m_dir);
        QCOMPARE(p.w->counts(), kept);
        QCOMPARE(p.h->messenger.messages,
                 QStringList(QStringLiteral("The list of saves to read again, %1, could not be read: it is of another "
                                            "format (9). It was kept as %2. No saves are read again.")
                                 .arg(QDir::toNativeSeparators(remembered),
                                      QDir::toNativeSeparators(remembered + QStringLiteral(".bad")))));
        QVERIFY(QFile::exists(remembered + QStringLiteral(".bad")));
        QVERIFY(!QFile::exists(remembered));
        QVERIFY(!QFile::exists(remembered + QStringLiteral(".Ab12Cd")));
    }
}

void TestSaveImportDialog::keyboardAndScreenReaders()
{
    Program p(m_dir);
    SaveImportDialog *d = p.openImport();
    QVERIFY(d);
    d->addFiles({fixturePath("d2r-v99-Barbarian.d2s")});
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    // Tab goes in reading order; disabled controls (no save folder found here, nothing
    // chosen to remove) are passed over.
    QStringList expected;
    for (QWidget *w : QList<QWidget *>{d->cboFolders, d->cmdReadFolder, d->cmdChooseFiles, d->cmdChooseFolder,
                                       d->cmdRemove, d->tblFiles, d->chkAgain, d->cmdReplace, d->cmdAdd,
                                       d->cmdCancel})
        if (w->isEnabled())
            expected << w->objectName();
    QWidget *first = d->findChild<QWidget *>(expected.first());
    first->setFocus();
    QStringList stops;
    for (qsizetype i = 0; i <= expected.size(); ++i) {
        QWidget *at = QApplication::focusWidget();
        QVERIFY(at);
        stops << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
    }
    QCOMPARE(stops, expected + QStringList{expected.first()});

    for (QWidget *child : d->findChildren<QWidget *>()) {
        if (!(child->focusPolicy() & Qt::TabFocus) || !child->isVisibleTo(d) || child->focusProxy()
            || child->inherits("QScrollBar"))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(child);
        QVERIFY(iface);
        QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), qPrintable(child->objectName() + u' ' + QLatin1String(child->metaObject()->className())));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(d->cmdReplace)->text(QAccessible::Name),
             QStringLiteral("Replace my counts"));
    // Every label names the control it stands for, and its access key reaches it.
    for (QLabel *label : d->findChildren<QLabel *>())
        if (label->text().contains(u'&'))
            QVERIFY2(label->buddy(), qPrintable(label->text()));
    QTest::keyClick(d, Qt::Key_H, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), d->tblFiles);
    // The preview reads cell by cell as the table shows it.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(d->tblFiles);
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->tableInterface()->cellAt(0, SaveImportModel::LooseColumn)->text(QAccessible::Name),
             QStringLiteral("Ral 4, Amn 2, Mal 1"));
    // Space on "Add to my counts" presses it.
    d->cmdAdd->setFocus();
    QTest::keyClick(d->cmdAdd, Qt::Key_Space);
    QCOMPARE(p.w->counts(), countsOf(QStringLiteral("Ral 4, Amn 2, Mal 1")));
}

QTEST_MAIN(TestSaveImportDialog)
#include "tst_save_import_dialog.moc"
