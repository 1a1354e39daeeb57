// The set and unique viewer driven as a player drives it: option buttons, "Show Bonus",
// entries chosen from the list, typed text, the File menu, and the pointer moving over the
// paper doll.

#include "support/fakes.h"

#include "libs/common/text.h"
#include "libs/common/twips.h"
#include "libs/items/item_catalogue.h"
#include "ui/items/viewer_window.h"
#include "ui/shell/platform/title_bar.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using items::DollSlot;

namespace {

// Built during static initialisation, before main() and before any QApplication exists, so
// items::setNames() has to work without either. Order matters as well as content:
// controlsAndCaptions() compares the list with the combo box entry by entry.
const QStringList kSetNames = items::setNames();

// --- driving the window -----------------------------------------------------------------

// Opens the list, moves to the entry and presses Enter, as a person choosing it would.
bool chooseEntry(frmSetItem *w, const QString &name)
{
    // The match is exact and case-sensitive, so a script naming an entry of the other mode (a
    // unique while sets are listed) gets -1 here and the step fails instead of picking something
    // near.
    const int index = w->Combo1->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    w->Combo1->showPopup();
    // The popup has to be on screen for the key press below to count as a choice, so a list that
    // failed to open is reported as a failure.
    QAbstractItemView *view = w->Combo1->view();
    if (!view->isVisible())
        return false;
    // This only moves the highlight in the popup. The Return key then commits it, so the combo box
    // emits its user-choice signals. Calling setCurrentIndex() on the combo box itself would
    // change the text without emitting activated().
    view->setCurrentIndex(w->Combo1->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    // Both halves are needed: a closed popup alone could also mean a cancelled choice, and the
    // right text alone could have been there before.
    return !view->isVisible() && w->Combo1->currentText() == name;
}

// The click goes 7 pixels from the left edge at mid height, through real press and release events.
// A radio button that is already checked still emits clicked() this way, which the row "Option1
// clicked again empties the doll" depends on.
void clickButton(QAbstractButton *button)
{
    // On the indicator, which every style counts as part of the button.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(7, button->height() / 2));
}

void typeText(frmSetItem *w, const QString &typed)
{
    // The old text is removed and the new text entered key by key, so the field goes through the
    // same edit signals as real typing. Nothing is chosen from the list, so the combo box text can
    // differ from the last chosen entry afterwards. Many tests below are built on that difference.
    QLineEdit *edit = w->Combo1->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
}

// Runs one step of a script: "choose:<name>", "click:<control>", "menu:<File entry>",
// "type:<text>", "key:<Return|Down|Tab>", "raise:<control>" (the toolkit raising the
// control's click handler once more, as it may when the program changes its value).
bool runStep(TestHarness &h, frmSetItem *w, const QString &step)
{
    // Only the first colon separates, so "menu:&Set Items" gives "menu" and "&Set Items". Without
    // a colon the index is -1, verb and arg both become the whole step, no verb matches and the
    // step fails.
    const qsizetype colon = step.indexOf(':');
    const QString verb = step.left(colon);
    const QString arg = step.mid(colon + 1);
    if (verb == "choose")
        return chooseEntry(w, arg);
    if (verb == "click" || verb == "raise") {
        // Looked up by object name, which therefore has to equal the member name used in the
        // scripts. The base class QAbstractButton covers the radio buttons and the check box
        // alike.
        auto *button = w->findChild<QAbstractButton *>(arg);
        if (!button)
            return false;
        // "click" toggles the control as a mouse does. "raise" emits the signal with the state the
        // control already has, so the handler runs again while the check mark stays put.
        if (verb == "click")
            clickButton(button);
        else
            emit button->clicked(button->isChecked());
        return true;
    }
    // The entry is matched with its ampersand, so scripts write "menu:&Uniques" and not
    // "menu:Uniques".
    if (verb == "menu")
        return triggerMenu(w, {"&File", arg});
    if (verb == "type") {
        typeText(w, arg);
        return true;
    }
    if (verb == "key") {
        QWidget *target = w->Combo1->lineEdit();
        target->setFocus();
        // Any name other than Return or Down is sent as Tab, so a further key needs its own case
        // here before a script can use it.
        const Qt::Key key = arg == "Return" ? Qt::Key_Return : arg == "Down" ? Qt::Key_Down : Qt::Key_Tab;
        QTest::keyClick(target, key);
        return true;
    }
    (void)h;
    // An unknown verb fails the step, and states() then prints the step's text, so a misspelt
    // script cannot pass as one that changed nothing.
    return false;
}

// --- reading the window -------------------------------------------------------------------

QString shownLines(const QString &caption)
{
    // Shortens a caption to its first line and its line count: "a\r\nb\r\nc" gives "a [3]". An
    // empty caption gives "-", because splitting an empty string would still count one line. The
    // middle lines are not compared here; bonusTextsJoinedByCrLf() spells out whole captions.
    if (caption.isEmpty())
        return "-";
    const QStringList lines = caption.split("\r\n");
    return lines.first() + " [" + QString::number(lines.size()) + "]";
}

// The visible state of the window as lines, to compare with a literal list.
QStringList snapshot(frmSetItem *w)
{
    // Always seven entries in a fixed order: mode, slots, bonus, chkBonus, Combo1, lblFull,
    // lblPart. setSnapshot() builds the same order, and some tests read entries by index ([1]
    // slots, [2] bonus, [4] Combo1), so a new line in the middle has to be carried through to
    // them.
    QStringList out;
    out << (w->Option1->isChecked() ? "Option1" : w->Option2->isChecked() ? "Option2" : "no option");
    QStringList slotParts;
    // Slots are reported in the order of items::kAllSlots, so the expected lists have to name them
    // in that order too.
    for (DollSlot slot : items::kAllSlots) {
        QLabel *label = w->slotLabel(slot);
        // isVisibleTo(w) asks whether the label would show if the window did, so the answer does
        // not depend on the window being on screen at that moment. A visible slot without a
        // picture still appears, as "imgRing1=".
        if (label->isVisibleTo(w))
            slotParts << label->objectName() + "=" + frmSetItem::storedPictureOf(label);
    }
    out << "slots: " + (slotParts.isEmpty() ? QString("-") : slotParts.join(' '));
    QStringList bonus;
    // The caption labels and the text labels are listed separately, because a set without partial
    // bonuses shows only the first pair.
    for (QLabel *label : {w->Label1, w->lblFull, w->Label3, w->lblPart}) {
        if (label->isVisibleTo(w))
            bonus << label->objectName();
    }
    out << "bonus: " + (bonus.isEmpty() ? QString("-") : bonus.join(' '));
    // The check state is reported even while the box is hidden. That is what tells "hidden
    // checked" (unique mode just entered) from "hidden unchecked" (a unique chosen).
    out << QString("chkBonus: ") + (w->chkBonus->isVisibleTo(w) ? "shown" : "hidden") + " "
               + (w->chkBonus->isChecked() ? "checked" : "unchecked");
    // currentText() is what stands in the edit field, whether chosen, typed or a prompt. The count
    // beside it tells which list is loaded: 16 sets or 19 uniques.
    out << "Combo1: " + w->Combo1->currentText() + " [" + QString::number(w->Combo1->count()) + "]";
    out << "lblFull: " + shownLines(w->lblFull->text());
    out << "lblPart: " + shownLines(w->lblPart->text());
    return out;
}

QColor nameColour(frmSetItem *w)
{
    // Read from the palette, so the window has to colour the name through WindowText; a colour set
    // by other means would not be seen here.
    return w->lblSetName->palette().color(QPalette::WindowText);
}

// A pointer movement with no button pressed, given straight to `widget`.
void moveOver(QWidget *widget, QPoint pos = QPoint(-1, -1))
{
    // (-1, -1) stands for "the centre". The default QPoint() could not serve, since (0, 0) is a
    // real point of the widget.
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    // The event goes directly to the widget, without a search for what lies under the pointer, so
    // it reaches hidden slots as well. With no button pressed, Qt delivers a move only to widgets
    // with mouse tracking, which controlsAndCaptions() checks for the slots, the doll and the
    // surface.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// The pointer moving through the window system to a point of `widget`: Qt finds the
// control under it, so hidden controls are passed over as they are on screen.
void pointerTo(frmSetItem *w, QWidget *widget, QPoint pos = QPoint(-1, -1))
{
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    // The point is converted to window coordinates because the move is sent to the native window.
    // That window has to exist and be exposed, which init() waits for.
    QTest::mouseMove(w->windowHandle(), widget->mapTo(w, pos));
}

QString panel(frmSetItem *w)
{
    // Name and stats joined by a bar, so an emptied panel reads "|".
    return w->lblSetName->text() + "|" + w->lblStats->text();
}

QString expectedPanel(const items::CatalogueItem &item)
{
    // No brackets are added around baseType: the catalogue text carries them itself, as in
    // "Harlequin Crest\r\n(Shako)". The stats lines are joined by the same CR LF as the name and
    // type.
    return item.name + "\r\n" + item.baseType + "|" + text::joinCrLf(item.stats);
}

QStringList setSnapshot(const QString &mode, const QStringList &slotList, const QString &bonus,
                        const QString &chk, const QString &combo, const QString &full, const QString &part)
{
    // The counterpart of snapshot(): the prefixes and their order have to match it character for
    // character. An empty slot list has to be passed as kNoSlots, since joining nothing would give
    // "slots: " without the dash.
    return {mode, "slots: " + slotList.join(' '), "bonus: " + bonus, "chkBonus: " + chk, "Combo1: " + combo,
            "lblFull: " + full, "lblPart: " + part};
}

// The state before the first choice: ten slots visible, none with a picture. It differs from
// kNoSlots, where the slots are hidden, and hovering behaves differently in the two cases.
const QStringList kAllEmptySlots = {"imgHelm=",     "imgAmulet=", "imgWp1=",  "imgArmor=", "imgWp2=",
                                    "imgGauntlet=", "imgRing1=",  "imgBelt=", "imgRing2=", "imgBoots="};
// Six slots only. The four left out (amulet, second weapon and both rings) are expected to be
// hidden, because snapshot() lists visible slots whether or not they have a picture.
const QStringList kImmortalKingSlots = {"imgHelm=ImmortalKingsWill",      "imgWp1=ImmortalKingsStoneCrusher",
                                        "imgArmor=ImmortalKingsSoulCage", "imgGauntlet=ImmortalKingsForge",
                                        "imgBelt=ImmortalKingsDetail",     "imgBoots=ImmortalKingsPillar"};
const QStringList kBulKathosSlots = {"imgWp1=BulKathosWp1", "imgWp2=BulKathosWp2"};
const QStringList kNoSlots = {"-"};
const QString kAllBonus = "Label1 lblFull Label3 lblPart";
// First line and line count as shownLines() writes them: the full bonus has five lines, the
// partial one four.
const QString kIkFull = "+3 To All Skill Levels [5]";
const QString kIkPart = "+50 To Attack Rating (2 Items) [4]";

} // namespace

// Every test function and every data row runs against its own fresh window, made in init(). Tests
// of controls and modes compare snapshot() lists. Tests of the item panel compare panel() after
// moveOver(), which hands the event to one widget, or after pointerTo(), which lets Qt find the
// widget under the pointer.
class TestViewerWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any window is made, so settings and data written through QStandardPaths
    // land in Qt's test locations and not in the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void controlsAndCaptions();
    void titleFitsItsBar_data();
    void titleFitsItsBar();
    void states_data();
    void states();
    void typingStartsNothing();
    void bonusTextsJoinedByCrLf();
    void accessibleNamesFollowTheItems();

    void hoverEverySetItem_data();
    void hoverEverySetItem();
    void hoverEveryUnique_data();
    void hoverEveryUnique();
    void uniqueColourStaysWhenEmptied();
    void emptySlotsAtStartDoNothing();
    void ringSlotsDoNothing();
    void typedKeyOverTheChosenSetsPictures();
    void typedHelmUniqueClearsTheDoll();
    void hiddenSlotPassesThePointerOn();
    void pointerThroughTheWindowSystem();
    void panelSurvivesSelectionsAndModes();
    void tabToASlotShowsItsItem();

private:
    std::unique_ptr<TestHarness> m_harness;
    // A bare pointer obtained from the harness, valid only between init() and cleanup().
    frmSetItem *m_window = nullptr;
};

void TestViewerWindow::init()
{
    // Qt Test calls this before each data row too, so the modes, typed text and hidden slots of
    // one row never reach the next.
    m_harness = std::make_unique<TestHarness>();
    m_window = m_harness->show<frmSetItem>(WindowId::frmSetItem);
    QVERIFY(m_window);
    // Popups, keyboard focus, isVisible() and pointer moves through the window system need a
    // window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestViewerWindow::cleanup()
{
    // Cleared before the harness goes, so the member never points at a window of a harness that no
    // longer exists.
    m_window = nullptr;
    m_harness.reset();
}

void TestViewerWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    // Left, top, width and height in twips. The QRect only carries the four numbers; layout()
    // converts them to pixels.
    const auto row = [](const char *n, int l, int t, int wd, int ht) {
        QTest::newRow(n) << QString(n) << QRect(l, t, wd, ht);
    };
    row("Frame1", 120, 120, 4095, 855);
    row("Option1", 120, 240, 1935, 495); // inside the frame
    row("Option2", 2040, 240, 1935, 495);
    row("chkBonus", 120, 1080, 1455, 375);
    row("Combo1", 120, 1680, 4095, 315);
    // The doll's rectangle encloses the ten slots below it in this list. That overlap is why a
    // pointer over a hidden slot lands on Image1.
    row("Image1", 120, 2160, 4770, 3750);
    row("imgHelm", 2040, 2160, 975, 975);
    row("imgAmulet", 3120, 2640, 495, 495);
    row("imgWp1", 360, 2880, 855, 1695);
    row("imgArmor", 2040, 3240, 975, 1335);
    row("imgWp2", 3840, 2880, 975, 1695);
    row("imgGauntlet", 360, 4800, 855, 855);
    row("imgRing1", 1440, 4800, 495, 495);
    row("imgBelt", 2040, 4800, 975, 495);
    row("imgRing2", 3120, 4800, 495, 495);
    row("imgBoots", 3840, 4800, 975, 975);
    row("Label11", 5040, 240, 4935, 495);
    row("lblSetName", 5040, 840, 4815, 855);
    row("lblStats", 5040, 1800, 4815, 4095);
    row("Label1", 120, 6120, 1095, 255);
    row("lblFull", 1320, 6120, 3615, 1695);
    row("Label3", 5040, 6120, 1335, 255);
    row("lblPart", 6480, 6120, 3735, 1215);
}

void TestViewerWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    auto *control = m_window->findChild<QWidget *>(name);
    QVERIFY(control);
    // geometry() is relative to the parent, so the rows for Option1 and Option2 count from the
    // frame's corner. At 15 twips to the pixel, imgHelm is expected at (136, 144) with a size of
    // 65 by 65.
    QCOMPARE(control->geometry(), tw::rect(twips.x(), twips.y(), twips.width(), twips.height()));
}

void TestViewerWindow::controlsAndCaptions()
{
    frmSetItem *w = m_window;
    // The credit, then as many of its 98 blanks as its title bar has room for, then the version.
    QVERIFY2(QRegularExpression(QStringLiteral("^- Created by Runesmith and the Tamberlow Community {1,98}V1\\.03 $"))
                 .match(w->windowTitle())
                 .hasMatch(),
             qPrintable(w->windowTitle()));
    QVERIFY(!w->windowIcon().isNull());
    QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(w->surface()->size(), tw::size(10275, 7905));

    QCOMPARE(w->Frame1->title(), QString("Item Types"));
    QCOMPARE(w->Option1->text(), QString("Set Item ( New ones )"));
    QCOMPARE(w->Option2->text(), QString("Uniques ( Elite Ones )"));
    // Sharing one parent is also what makes the two radio buttons exclude each other, since Qt
    // groups auto-exclusive buttons by parent.
    QCOMPARE(w->Option1->parentWidget(), w->Frame1);
    QCOMPARE(w->chkBonus->text(), QString("Show Bonus"));
    QVERIFY(w->Combo1->isEditable());
    // Without NoInsert an editable combo box adds typed text to its list on Enter, and the counts
    // of 16 and 19 would drift.
    QCOMPARE(w->Combo1->insertPolicy(), QComboBox::NoInsert);
    // Qt gives an editable combo box a completer by default. It would finish typed text or change
    // its case, and several tests rely on the text staying exactly as typed.
    QVERIFY(!w->Combo1->completer());
    QStringList listed;
    for (int i = 0; i < w->Combo1->count(); ++i)
        listed << w->Combo1->itemText(i);
    // The prompt shown at start is not among the entries: the list holds the set names and nothing
    // else.
    QCOMPARE(listed, kSetNames);

    QCOMPARE(w->Label11->text(), QString("Item Stats"));
    QCOMPARE(w->Label11->font().family(), QString("Arial"));
    QCOMPARE(w->Label11->font().pointSizeF(), 14.25);
    QVERIFY(w->Label11->font().bold() && w->Label11->font().underline());
    QCOMPARE(w->lblSetName->font().family(), QString("Arial Black"));
    QCOMPARE(w->lblSetName->font().pointSizeF(), 11.25);
    // Dark green is the colour for set items and also the starting colour, before anything has
    // been hovered.
    QCOMPARE(nameColour(w), QColor(0, 128, 0));
    for (QLabel *label : {w->Label11, w->lblSetName, w->lblStats}) {
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        // With plain text fixed, Qt does not try to detect markup in item texts.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    QCOMPARE(w->Label1->text(), QString("Full Set Bonus"));
    QCOMPARE(w->Label3->text(), QString("Partial Set Bonus :"));
    for (QLabel *label : {w->Label1, w->lblFull, w->Label3, w->lblPart}) {
        QCOMPARE(label->frameShape(), QFrame::Box);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    QVERIFY(w->lblSetName->text().isEmpty() && w->lblStats->text().isEmpty());

    // The device-independent size removes the screen's scale factor, so the check also holds on a
    // high-density screen. 318 by 250 pixels is the 4770 by 3750 twips of the layout.
    QCOMPARE(w->Image1->pixmap().deviceIndependentSize().toSize(), QSize(318, 250));
    for (DollSlot slot : items::kAllSlots) {
        // The pictures are not the size of their labels, so they have to be stretched: the helm
        // picture checked below is 62 by 62, while its label is 65 by 65.
        QVERIFY(w->slotLabel(slot)->hasScaledContents());
        // Without tracking, a label receives moves only while a button is held, and hovering would
        // show nothing.
        QVERIFY(w->slotLabel(slot)->hasMouseTracking());
        // snapshot() prints object names and the failure messages print slotName(), so the two
        // have to agree.
        QCOMPARE(w->slotLabel(slot)->objectName(), items::slotName(slot));
    }
    QVERIFY(w->Image1->hasMouseTracking());
    QVERIFY(w->surface()->hasMouseTracking());

    QCOMPARE(w->storedPictures().names().size(), 85);
    QVERIFY(w->storedPictures().contains("Gauntlet"));
    QCOMPARE(w->storedPictures().ownSize("ImmortalKingsWill"), QSize(62, 62));
    QCOMPARE(w->storedPictures().ownSize("ImmortalKingsSoulCage"), QSize(62, 91));
    QCOMPARE(w->storedPictures().ownSize("Windforce"), QSize(62, 118));
    QCOMPARE(w->storedPictures().ownSize("ImmortalKingsDetail"), QSize(66, 33));
    QCOMPARE(w->storedPictures().ownSize("TalRashasAmulet"), QSize(32, 33));
    // 57 pixels is the 855 twips of the imgGauntlet slot, so this asks for the picture at the size
    // it is drawn.
    QVERIFY(!w->storedPictures().picture("Gauntlet", QSize(57, 57)).isNull());

    QVERIFY(w->findChild<QAction *>("mnuSetItems"));
    QVERIFY(w->findChild<QAction *>("mnuUniques"));
    // The first four lines of the outline are the File heading and its three entries, each
    // indented by two blanks. Later menus are left out of the comparison.
    const QStringList file = menuOutline(w).mid(0, 4);
    QCOMPARE(file, (QStringList{"&File", "  &Set Items", "  &Uniques", "  &Exit"}));
    QCOMPARE(w->backButton()->caption(), QString("Back To Main"));
    QCOMPARE(w->backButton()->geometry(), tw::rect(7440, 7440, 1335, 375));
    QCOMPARE(w->exitButton()->geometry(), tw::rect(8880, 7440, 1335, 375));
}

void TestViewerWindow::titleFitsItsBar_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 1600;
    // Computed from the design size: 10275 twips come to 685 pixels.
    QTest::newRow("as designed") << tw::size(10275, 7905).width();
    QTest::newRow("narrow") << 300;
    QTest::newRow("very narrow") << 120;
}

// The title bar shows the whole title where it has room: the written title where all its
// blanks fit, else as many blanks as fit, pushing the version towards the bar's right end; a
// bar too short for the words cuts them with an ellipsis rather than under its buttons, and
// the window's accessible name keeps the whole title then. (Under Qt's scale factor a Windows
// title bar, which knows nothing of it, has more room.)
void TestViewerWindow::titleFitsItsBar()
{
    QFETCH(int, width);
    frmSetItem *w = m_window;
    w->resize(width, w->height());
    // The window system may apply the resize later, so the test waits until the width has arrived
    // before it reads the title.
    QTRY_COMPARE(w->width(), width);
    const QString lead = QStringLiteral("- Created by Runesmith and the Tamberlow Community");
    const QString tail = QStringLiteral("V1.03 ");
    const QString title = w->windowTitle();
    const platform::TitleRoom room = platform::titleRoom(w);
    QVERIFY2(room.width(title) <= room.room, qPrintable(title));
    // The shortest whole title has one blank between the words and the version. Only when even
    // that is too wide may the title be cut.
    if (room.width(lead + QLatin1Char(' ') + tail) > room.room) {
        QVERIFY2(title.endsWith(QChar(0x2026)), qPrintable(title));
        // Without its ellipsis the cut title has to be a prefix of that shortest title, so nothing
        // was dropped from the middle.
        QVERIFY((lead + QLatin1Char(' ') + tail).startsWith(title.chopped(1)));
        // The accessible name ends at "V1.03", without the blank that closes the title itself.
        QCOMPARE(w->accessibleName(), lead + QStringLiteral(" V1.03"));
        return;
    }
    QVERIFY2(title.startsWith(lead) && title.endsWith(tail), qPrintable(title));
    QVERIFY(w->accessibleName().isEmpty());
    // The words take 50 characters and the version 6, so a title of 154 characters has the full 98
    // blanks and one of 57 has a single blank.
    const qsizetype blanks = title.size() - lead.size() - tail.size();
    QVERIFY2(blanks >= 1 && blanks <= 98, qPrintable(QString::number(blanks)));
    // As many as fit: one more would not.
    if (blanks < 98)
        QVERIFY(room.width(lead + QString(blanks + 1, QLatin1Char(' ')) + tail) > room.room);
}

void TestViewerWindow::states_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    const QString shownChecked = "shown checked";
    // The prompt after a mode switch ends in an exclamation mark. The one at start, written out in
    // the first row, does not, so the two states can be told apart.
    const QString setPrompt = "Please choose a set item! [16]";
    const QString uniquePrompt = "Please choose an unique item! [19]";
    const QString ik = "Immortal King [16]";

    QTest::newRow("start") << QStringList{}
                           << setSnapshot("Option1", kAllEmptySlots, kAllBonus, shownChecked,
                                          "Please choose a set item [16]", "-", "-");
    QTest::newRow("set chosen") << QStringList{"choose:Immortal King"}
                                << setSnapshot("Option1", kImmortalKingSlots, kAllBonus, shownChecked, ik, kIkFull,
                                               kIkPart);
    // At start no entry is current, so one press of Down in the edit field picks the first set of
    // the list.
    QTest::newRow("first entry by arrow key")
        << QStringList{"key:Down"}
        << setSnapshot("Option1",
                       {"imgHelm=AldursHelm", "imgWp1=AldursWp1", "imgArmor=AldursArmor", "imgBoots=AldursBoots"},
                       kAllBonus, shownChecked, "Aldur's Watchtower [16]", "+100 To Attack Rating [8]",
                       "Attack Rating +100 (2 Items) [2]");
    // Naj's has three items. The slots Immortal King used beyond those have to disappear and not
    // keep their old pictures.
    QTest::newRow("smaller set hides the rest")
        << QStringList{"choose:Immortal King", "choose:Naj's Ancient Vestige"}
        << setSnapshot("Option1", {"imgHelm=NajsCirclet", "imgWp1=NajsPuzzler", "imgArmor=NajsLightPlate"}, kAllBonus,
                       shownChecked, "Naj's Ancient Vestige [16]", "+175 Defense [7]", "+175 Defense (2 Items) [1]");
    // This set has no partial bonus. Label3 and lblPart are hidden, but lblPart keeps the text of
    // the previous set; the next row starts from a fresh window and so reads "-".
    QTest::newRow("Bul-Kathos keeps the old partial lines, hidden")
        << QStringList{"choose:Immortal King", "choose:Bul-Kathos' Children"}
        << setSnapshot("Option1", kBulKathosSlots, "Label1 lblFull", shownChecked, "Bul-Kathos' Children [16]",
                       "300% Damage To Undead [6]", kIkPart);
    QTest::newRow("Bul-Kathos, bonus off")
        << QStringList{"choose:Bul-Kathos' Children", "click:chkBonus"}
        << setSnapshot("Option1", kBulKathosSlots, "-", "shown unchecked", "Bul-Kathos' Children [16]",
                       "300% Damage To Undead [6]", "-");
    // Switching the bonus on again brings back only the first pair of labels, so the handler has
    // to look at the set and cannot simply show all four.
    QTest::newRow("Bul-Kathos, bonus off and on")
        << QStringList{"choose:Bul-Kathos' Children", "click:chkBonus", "click:chkBonus"}
        << setSnapshot("Option1", kBulKathosSlots, "Label1 lblFull", shownChecked, "Bul-Kathos' Children [16]",
                       "300% Damage To Undead [6]", "-");
    QTest::newRow("bonus off leaves the doll")
        << QStringList{"choose:Immortal King", "click:chkBonus"}
        << setSnapshot("Option1", kImmortalKingSlots, "-", "shown unchecked", ik, kIkFull, kIkPart);
    QTest::newRow("bonus off and on")
        << QStringList{"choose:Immortal King", "click:chkBonus", "click:chkBonus"}
        << setSnapshot("Option1", kImmortalKingSlots, kAllBonus, shownChecked, ik, kIkFull, kIkPart);
    // The captions are filled even while the bonus is off; only their visibility follows the check
    // box. Switching it on later then shows the right texts at once.
    QTest::newRow("set while bonus off stays off")
        << QStringList{"click:chkBonus", "choose:Immortal King"}
        << setSnapshot("Option1", kImmortalKingSlots, "-", "shown unchecked", ik, kIkFull, kIkPart);
    // Entering unique mode empties the captions and hides the check box but leaves it checked.
    // Choosing a unique, as in the next row, unchecks it while hidden.
    QTest::newRow("unique mode")
        << QStringList{"choose:Immortal King", "click:Option2"}
        << setSnapshot("Option2", kNoSlots, "-", "hidden checked", uniquePrompt, "-", "-");
    QTest::newRow("unique chosen")
        << QStringList{"click:Option2", "choose:Harlequin Crest"}
        << setSnapshot("Option2", {"imgHelm=HarlequinCrest"}, "-", "hidden unchecked", "Harlequin Crest [19]", "-",
                       "-");
    QTest::newRow("unique after unique")
        << QStringList{"click:Option2", "choose:Harlequin Crest", "choose:Stormshield"}
        << setSnapshot("Option2", {"imgWp2=Stormshield"}, "-", "hidden unchecked", "Stormshield [19]", "-", "-");
    // Returning to sets checks the box again after the unique had unchecked it. The doll comes
    // back with no slots, not with the ten empty ones of the start.
    QTest::newRow("back to sets checks the bonus again")
        << QStringList{"click:Option2", "choose:Windforce", "click:Option1"}
        << setSnapshot("Option1", kNoSlots, kAllBonus, shownChecked, setPrompt, "-", "-");
    QTest::newRow("back to sets, list as at start")
        << QStringList{"click:Option2", "click:Option1", "choose:Trang-Oul's Avatar"}
        << setSnapshot("Option1",
                       {"imgHelm=TrangOulsHelm", "imgArmor=TrangOulsArmor", "imgWp2=TrangOulsWp2",
                        "imgGauntlet=TrangOulsGauntlet", "imgBelt=TrangOulsBelt"},
                       kAllBonus, shownChecked, "Trang-Oul's Avatar [16]", "Regenerate Mana 60% [6]",
                       "Regenerate Mana 15% (2 Items) [3]");
    // Clicking the mode that is already active still runs its handler: the doll and the list text
    // are reset, while the captions of the last set stay.
    QTest::newRow("Option1 clicked again empties the doll")
        << QStringList{"choose:Immortal King", "click:Option1"}
        << setSnapshot("Option1", kNoSlots, kAllBonus, shownChecked, setPrompt, kIkFull, kIkPart);
    // The menu entry also switches the bonus back on, although it had been switched off before.
    QTest::newRow("menu Set Items keeps the captions")
        << QStringList{"choose:Immortal King", "click:chkBonus", "menu:&Set Items"}
        << setSnapshot("Option1", kNoSlots, kAllBonus, shownChecked, setPrompt, kIkFull, kIkPart);
    QTest::newRow("menu Uniques empties the captions")
        << QStringList{"choose:Immortal King", "menu:&Uniques"}
        << setSnapshot("Option2", kNoSlots, "-", "hidden checked", uniquePrompt, "-", "-");
    QTest::newRow("menu Uniques then a unique")
        << QStringList{"menu:&Uniques", "choose:Nosferatu's Coil"}
        << setSnapshot("Option2", {"imgBelt=NosferatusCoil"}, "-", "hidden unchecked", "Nosferatu's Coil [19]", "-",
                       "-");
    QTest::newRow("menu Set Items from uniques")
        << QStringList{"menu:&Uniques", "choose:Eaglehorn", "menu:&Set Items"}
        << setSnapshot("Option1", kNoSlots, kAllBonus, shownChecked, setPrompt, "-", "-");
    // Expects the same result as the row before it: running the mode's handler a second time must
    // change nothing.
    QTest::newRow("menu Set Items, Option1 raised again")
        << QStringList{"menu:&Uniques", "choose:Eaglehorn", "menu:&Set Items", "raise:Option1"}
        << setSnapshot("Option1", kNoSlots, kAllBonus, shownChecked, setPrompt, "-", "-");
    QTest::newRow("menu Uniques, Option2 raised again")
        << QStringList{"choose:Immortal King", "menu:&Uniques", "raise:Option2"}
        << setSnapshot("Option2", kNoSlots, "-", "hidden checked", uniquePrompt, "-", "-");
    // In unique mode the check box handler may run without a visible click. The bonus labels have
    // to stay hidden then.
    QTest::newRow("unique, bonus click raised again")
        << QStringList{"click:Option2", "choose:Arkaine's Valor", "raise:chkBonus"}
        << setSnapshot("Option2", {"imgArmor=ArkainesValor"}, "-", "hidden unchecked", "Arkaine's Valor [19]", "-",
                       "-");
    // The handler has to read the state of the box. One that flipped the labels on each call would
    // end this row with the bonus hidden.
    QTest::newRow("bonus click raised again")
        << QStringList{"choose:Immortal King", "click:chkBonus", "raise:chkBonus", "click:chkBonus", "raise:chkBonus"}
        << setSnapshot("Option1", kImmortalKingSlots, kAllBonus, shownChecked, ik, kIkFull, kIkPart);
    QTest::newRow("typed name changes nothing")
        << QStringList{"choose:Immortal King", "type:Aldur's Watchtower", "key:Return", "key:Tab"}
        << setSnapshot("Option1", kImmortalKingSlots, kAllBonus, shownChecked, "Aldur's Watchtower [16]", kIkFull,
                       kIkPart);
    // Show Bonus goes by the text in the field, not by the last chosen entry. The labels shown are
    // those for Bul-Kathos, while the doll and both captions still belong to Immortal King.
    QTest::newRow("typed Bul-Kathos read by Show Bonus")
        << QStringList{"choose:Immortal King", "type:Bul-Kathos' Children", "click:chkBonus", "click:chkBonus"}
        << setSnapshot("Option1", kImmortalKingSlots, "Label1 lblFull", shownChecked, "Bul-Kathos' Children [16]",
                       kIkFull, kIkPart);
    QTest::newRow("unknown text and Enter")
        << QStringList{"choose:Immortal King", "type:immortal king", "key:Return"}
        << setSnapshot("Option1", kImmortalKingSlots, kAllBonus, shownChecked, "immortal king [16]", kIkFull, kIkPart);
    QTest::newRow("rings stay hidden for good")
        << QStringList{"click:Option2", "click:Option1", "choose:Immortal King", "menu:&Set Items"}
        << setSnapshot("Option1", kNoSlots, kAllBonus, shownChecked, setPrompt, kIkFull, kIkPart);
}

void TestViewerWindow::states()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    // Steps run in order on one window, and the first that cannot be carried out ends the row with
    // its text as the message.
    for (const QString &step : steps)
        QVERIFY2(runStep(*m_harness, m_window, step), qPrintable(step));
    QCOMPARE(snapshot(m_window), expected);
}

void TestViewerWindow::typingStartsNothing()
{
    frmSetItem *w = m_window;
    QVERIFY(chooseEntry(w, "Immortal King"));
    const QStringList before = snapshot(w);
    // Enter on an exact name, then leaving the field: the list picks no entry on its own.
    typeText(w, "Sazabi's Grand Tribute");
    QTest::keyClick(w->Combo1->lineEdit(), Qt::Key_Return);
    QTest::keyClick(w->Combo1->lineEdit(), Qt::Key_Enter);
    // Moving the focus away ends the editing, the last point at which the combo box could turn
    // typed text into a choice.
    w->chkBonus->setFocus();
    QCOMPARE(w->Combo1->currentText(), QString("Sazabi's Grand Tribute"));
    QStringList after = snapshot(w);
    // Entry 4 is the Combo1 line, the only one that may differ, so it is levelled out before the
    // two lists are compared.
    after[4] = before[4];
    QCOMPARE(after, before);
    QCOMPARE(w->Combo1->count(), 16); // nothing was added
    QCOMPARE(frmSetItem::storedPictureOf(w->imgHelm), QString("ImmortalKingsWill"));
    // Typed in another case stays as typed: no completion.
    typeText(w, "sazabi");
    QCOMPARE(w->Combo1->currentText(), QString("sazabi"));
}

void TestViewerWindow::bonusTextsJoinedByCrLf()
{
    QVERIFY(chooseEntry(m_window, "Sazabi's Grand Tribute"));
    // Whole captions, line by line, where the state rows see only the first line and the count. In
    // their notation this one would be "40% Faster Run/Walk [4]".
    QCOMPARE(m_window->lblFull->text(), QString("40% Faster Run/Walk\r\n15% Life Stolen Per Hit\r\n"
                                                "Increase Maximum Life 27%\r\nAll Resistances + 30"));
    QCOMPARE(m_window->lblPart->text(), QString("40% Faster Run/Walk (2 Items)"));
}

void TestViewerWindow::accessibleNamesFollowTheItems()
{
    QVERIFY(chooseEntry(m_window, "Tal Rasha's Wrappings"));
    // Read without any hovering: the accessible names are already set when the entry is chosen.
    QCOMPARE(m_window->imgAmulet->accessibleName(), QString("Tal Rasha's Adjudication"));
    QCOMPARE(m_window->imgWp1->accessibleName(), QString("Tal Rasha's Lidless Eye"));
    QVERIFY(!m_window->Combo1->accessibleName().isEmpty());
    QVERIFY(!m_window->Image1->accessibleName().isEmpty());
}

// --- hover ------------------------------------------------------------------------------

void TestViewerWindow::hoverEverySetItem_data()
{
    QTest::addColumn<QString>("set");
    for (const QString &name : kSetNames)
        QTest::newRow(qPrintable(name)) << name;
}

void TestViewerWindow::hoverEverySetItem()
{
    QFETCH(QString, set);
    frmSetItem *w = m_window;
    QVERIFY(chooseEntry(w, set));
    const items::CatalogueEntry *entry = items::findEntry(set);
    // Checked first because the loop dereferences the entry for each slot.
    QVERIFY(entry);
    for (DollSlot slot : items::kAllSlots) {
        const QString where = set + " " + items::slotName(slot);
        // Start from a filled panel so that both outcomes are seen.
        const items::CatalogueItem &first = entry->items.first();
        moveOver(w->slotLabel(first.slot));
        QCOMPARE(panel(w), expectedPanel(first));

        moveOver(w->slotLabel(slot));
        // A null result means the set has nothing in that slot. This decides which of two
        // behaviours is expected: the item's text in set green, or an emptied panel.
        if (const items::CatalogueItem *item = entry->itemIn(slot)) {
            QVERIFY2(w->slotLabel(slot)->isVisible(), qPrintable(where));
            QCOMPARE(panel(w), expectedPanel(*item));
            QCOMPARE(nameColour(w), QColor(0, 128, 0));
        } else {
            // The slot is hidden: the pointer is over the doll beneath, which clears.
            QVERIFY2(!w->slotLabel(slot)->isVisible(), qPrintable(where));
            QCOMPARE(panel(w), QString("|"));
        }
    }
    // Five pixels in from the doll's corner is clear of the slots, the nearest of which starts 16
    // pixels from its left edge.
    moveOver(w->Image1, QPoint(5, 5));
    QCOMPARE(panel(w), QString("|"));
    QCOMPARE(nameColour(w), QColor(0, 128, 0));
}

void TestViewerWindow::hoverEveryUnique_data()
{
    QTest::addColumn<QString>("unique");
    for (const QString &name : items::uniqueNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestViewerWindow::hoverEveryUnique()
{
    QFETCH(QString, unique);
    frmSetItem *w = m_window;
    // The unique names are in the list only in this mode; without the click chooseEntry() would
    // find nothing and return false.
    clickButton(w->Option2);
    QVERIFY(chooseEntry(w, unique));
    // A unique's entry is read through its first item. The lookup is not checked for null because
    // the names come from the same catalogue.
    const items::CatalogueItem &item = items::findEntry(unique)->items.first();
    QLabel *slot = w->slotLabel(item.slot);
    moveOver(slot);
    QCOMPARE(panel(w), expectedPanel(item));
    // Uniques are named in dark yellow, sets in dark green.
    QCOMPARE(nameColour(w), QColor(128, 128, 0));
    // Only its own slot shows, with its own picture.
    QCOMPARE(snapshot(w)[1], "slots: " + slot->objectName() + "=" + item.storedPicture);
    QCOMPARE(snapshot(w)[2], QString("bonus: -"));
}

void TestViewerWindow::uniqueColourStaysWhenEmptied()
{
    frmSetItem *w = m_window;
    clickButton(w->Option2);
    QVERIFY(chooseEntry(w, "Harlequin Crest"));
    moveOver(w->imgHelm);
    QCOMPARE(w->lblSetName->text(), QString("Harlequin Crest\r\n(Shako)"));
    QCOMPARE(nameColour(w), QColor(128, 128, 0));
    moveOver(w->Image1, QPoint(3, 3));
    QCOMPARE(panel(w), QString("|"));
    // Emptying the panel removes the texts and leaves the colour. Only showing another item
    // changes it, as the end of this test does with a set item.
    QCOMPARE(nameColour(w), QColor(128, 128, 0));

    clickButton(w->Option1);
    QCOMPARE(nameColour(w), QColor(128, 128, 0)); // a mode switch does not touch the panel
    QVERIFY(chooseEntry(w, "Orphan's Call"));
    moveOver(w->imgWp2);
    QCOMPARE(w->lblSetName->text(), QString("Whitstan's Guard\r\n(Round Shield)"));
    QCOMPARE(nameColour(w), QColor(0, 128, 0));
}

void TestViewerWindow::emptySlotsAtStartDoNothing()
{
    frmSetItem *w = m_window;
    const QStringList before = snapshot(w);
    // The slots are visible here, but the field holds the prompt and not the name of an entry, so
    // there is no item to show.
    for (DollSlot slot : items::kAllSlots) {
        moveOver(w->slotLabel(slot));
        QCOMPARE(panel(w), QString("|"));
    }
    QCOMPARE(snapshot(w), before);
}

void TestViewerWindow::ringSlotsDoNothing()
{
    frmSetItem *w = m_window;
    // At start every slot is visible; a typed name fills the panel from the helm.
    typeText(w, "Immortal King");
    moveOver(w->imgHelm);
    const QString will = panel(w);
    // Literal text, independent of expectedPanel(), so a mistake shared by the catalogue lookup
    // and that helper would still be noticed.
    QVERIFY(will.startsWith("Immortal King's Will\r\n(Avenger Guard)|Avenger Guard  Defense:"));
    for (QLabel *ring : {w->imgRing1, w->imgRing2}) {
        QVERIFY(ring->isVisible());
        moveOver(ring);
        // A visible slot without an item leaves the panel as it was. A hidden one counts as the
        // doll and empties it.
        QCOMPARE(panel(w), will);
        pointerTo(w, ring);
        QCOMPARE(panel(w), will);
    }
    moveOver(w->imgAmulet); // visible, but the set has no amulet
    QCOMPARE(panel(w), will);
}

void TestViewerWindow::typedKeyOverTheChosenSetsPictures()
{
    frmSetItem *w = m_window;
    QVERIFY(chooseEntry(w, "Aldur's Watchtower"));
    typeText(w, "Immortal King");
    const QStringList before = snapshot(w);

    moveOver(w->imgHelm);
    // Hovering looks the item up by the text in the field together with the slot, so the typed
    // name wins over the chosen one.
    QCOMPARE(panel(w), expectedPanel(*items::findItem("Immortal King", DollSlot::Helm)));
    moveOver(w->imgWp1);
    QCOMPARE(panel(w), expectedPanel(*items::findItem("Immortal King", DollSlot::Wp1)));
    QCOMPARE(nameColour(w), QColor(0, 128, 0));
    // The doll still shows the chosen set's pictures.
    QCOMPARE(snapshot(w), before);
    QCOMPARE(frmSetItem::storedPictureOf(w->imgHelm), QString("AldursHelm"));

    // The other set's gloves lie in a hidden slot: the pointer there is over the doll.
    pointerTo(w, w->imgGauntlet);
    // Aldur's Watchtower has no gloves, so choosing it hid the slot. That the typed set does have
    // gloves makes no difference.
    QCOMPARE(panel(w), QString("|"));
}

void TestViewerWindow::typedHelmUniqueClearsTheDoll()
{
    frmSetItem *w = m_window;
    QVERIFY(chooseEntry(w, "Aldur's Watchtower"));
    typeText(w, "Harlequin Crest");
    moveOver(w->imgHelm);
    QCOMPARE(panel(w), expectedPanel(*items::findItem("Harlequin Crest", DollSlot::Helm)));
    QCOMPARE(nameColour(w), QColor(128, 128, 0));
    // Hovering a helm unique hides the other slots and the bonus labels. The helm keeps the
    // picture of the chosen set, and the check box and caption texts stay as they were.
    QCOMPARE(snapshot(w), setSnapshot("Option1", {"imgHelm=AldursHelm"}, "-", "shown checked",
                                      "Harlequin Crest [16]", "+100 To Attack Rating [8]",
                                      "Attack Rating +100 (2 Items) [2]"));

    // A unique of another slot shows without touching the doll.
    QVERIFY(chooseEntry(w, "Aldur's Watchtower"));
    typeText(w, "Lightsabre");
    const QStringList doll = snapshot(w);
    moveOver(w->imgWp1);
    QCOMPARE(w->lblSetName->text(), QString("Lightsabre\r\n(Elegant Blade)"));
    // Compared with the snapshot taken before the hover, so the clearing seen above is limited to
    // the helm case.
    QCOMPARE(snapshot(w), doll);
}

void TestViewerWindow::hiddenSlotPassesThePointerOn()
{
    frmSetItem *w = m_window;
    QVERIFY(chooseEntry(w, "Tal Rasha's Wrappings"));
    moveOver(w->imgAmulet);
    QCOMPARE(w->lblSetName->text(), QString("Tal Rasha's Adjudication\r\n(Amulet)"));
    QCOMPARE(nameColour(w), QColor(0, 128, 0));
    // A movement handed straight to a hidden slot belongs to what lies under it.
    QVERIFY(w->imgBoots->isHidden());
    // moveOver() reaches the label although it is hidden, which is how this case can be produced
    // at all; pointerTo() would find the doll by itself.
    moveOver(w->imgBoots);
    QCOMPARE(panel(w), QString("|"));
}

void TestViewerWindow::pointerThroughTheWindowSystem()
{
    frmSetItem *w = m_window;
    QVERIFY(chooseEntry(w, "Tal Rasha's Wrappings"));
    const QString adjudication = expectedPanel(*items::findItem("Tal Rasha's Wrappings", DollSlot::Amulet));
    const QString crest = expectedPanel(*items::findItem("Tal Rasha's Wrappings", DollSlot::Helm));

    pointerTo(w, w->imgAmulet);
    QCOMPARE(panel(w), adjudication);
    // The pointer has to go through a filled panel first, as above, or an empty result here would
    // prove nothing.
    pointerTo(w, w->Image1, QPoint(4, 4)); // the doll's background
    QCOMPARE(panel(w), QString("|"));

    pointerTo(w, w->imgHelm);
    QCOMPARE(panel(w), crest);
    pointerTo(w, w->imgGauntlet); // hidden: the doll beneath
    QCOMPARE(panel(w), QString("|"));

    // Other controls change nothing.
    pointerTo(w, w->imgAmulet);
    QCOMPARE(panel(w), adjudication);
    // The element type is written out because the list mixes pointers to different widget classes,
    // from which no common type can be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{
             w->lblStats, w->lblSetName, w->Label11, w->Combo1, w->chkBonus, w->Option1, w->Option2, w->Frame1,
             w->Label1, w->lblFull, w->Label3, w->lblPart, w->backButton(), w->exitButton()}) {
        // Near the corner and then at the centre, so both the edge and the middle of each control
        // are covered. The panel is not refilled in between: a single control that cleared it
        // would fail at once, under its own name.
        pointerTo(w, control, QPoint(2, 2));
        QVERIFY2(panel(w) == adjudication, qPrintable(control->objectName()));
        pointerTo(w, control);
        QVERIFY2(panel(w) == adjudication, qPrintable(control->objectName()));
    }
    // The bare surface clears, between the controls and past them.
    pointerTo(w, w->surface(), tw::point(4500, 1200));
    QCOMPARE(panel(w), QString("|"));
    pointerTo(w, w->imgAmulet);
    QCOMPARE(panel(w), adjudication);
    // Both points lie free of controls: (4500, 1200) between the frame and the right-hand column,
    // (6000, 7700) below lblPart and left of the back button.
    pointerTo(w, w->surface(), tw::point(6000, 7700));
    QCOMPARE(panel(w), QString("|"));
}

void TestViewerWindow::panelSurvivesSelectionsAndModes()
{
    frmSetItem *w = m_window;
    QVERIFY(chooseEntry(w, "Immortal King"));
    moveOver(w->imgBoots);
    const QString pillar = panel(w);
    QVERIFY(pillar.startsWith("Immortal King's Pillar\r\n(War Boots)|"));
    QVERIFY(chooseEntry(w, "Sander's Folly"));
    // The panel changes only through hovering or focus, so it goes on showing an item of a set
    // that is no longer chosen.
    QCOMPARE(panel(w), pillar);
    clickButton(w->chkBonus);
    QCOMPARE(panel(w), pillar);
    triggerMenu(w, {"&File", "&Uniques"});
    QCOMPARE(panel(w), pillar);
    // Leaving for another window and coming back has to bring up the same window with its panel
    // intact. The pointer w is read again afterwards, so the window must not be rebuilt on the
    // way.
    m_harness->navigation->goTo(WindowId::Form1, w);
    m_harness->navigation->goTo(WindowId::frmSetItem, m_harness->navigation->window(WindowId::Form1));
    QCOMPARE(panel(w), pillar);
}

void TestViewerWindow::tabToASlotShowsItsItem()
{
    frmSetItem *w = m_window;
    QVERIFY(chooseEntry(w, "Orphan's Call"));
    w->Combo1->setFocus();
    QTest::keyClick(w->Combo1->lineEdit(), Qt::Key_Tab);
    // Keyboard focus on a slot shows its item just as the pointer does, so the panel can be
    // reached without a mouse.
    QCOMPARE(QApplication::focusWidget(), w->imgHelm);
    QCOMPARE(w->lblSetName->text(), QString("Guillaume's Face\r\n(Winged Helm)"));
    QTest::keyClick(w->imgHelm, Qt::Key_Tab); // hidden slots are passed over
    // From the helm the focus goes directly to the second weapon slot: the set has nothing in the
    // slots between, and Qt skips hidden widgets in the tab order.
    QCOMPARE(QApplication::focusWidget(), w->imgWp2);
    QCOMPARE(w->lblSetName->text(), QString("Whitstan's Guard\r\n(Round Shield)"));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestViewerWindow)
#include "tst_viewer_window.moc"
