#pragma once
// The set and unique item viewer: a mode (set items or uniques), a list of names, a paper
// doll that shows the chosen items in their places, the set bonuses, and the stats of the
// item under the pointer. The window's whole state is the state of its controls; the key
// of the current selection is the current text of Combo1.

#include "libs/items/item_catalogue.h"
#include "ui/items/picture_store.h"
#include "ui/shell/section_window.h"

#include <QColor>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

class frmSetItem : public SectionWindow {
    Q_OBJECT
public:
    explicit frmSetItem(Navigator &navigation);

    static constexpr QColor kSetItemColour{0, 128, 0};
    static constexpr QColor kUniqueColour{128, 128, 0};

    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QCheckBox *chkBonus = nullptr;
    QComboBox *Combo1 = nullptr;

    QLabel *Image1 = nullptr;
    QLabel *imgHelm = nullptr;
    QLabel *imgAmulet = nullptr;
    QLabel *imgWp1 = nullptr;
    QLabel *imgArmor = nullptr;
    QLabel *imgWp2 = nullptr;
    QLabel *imgGauntlet = nullptr;
    QLabel *imgRing1 = nullptr;
    QLabel *imgBelt = nullptr;
    QLabel *imgRing2 = nullptr;
    QLabel *imgBoots = nullptr;

    QLabel *Label11 = nullptr;
    QLabel *lblSetName = nullptr;
    QLabel *lblStats = nullptr;

    QLabel *Label1 = nullptr;
    QLabel *lblFull = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblPart = nullptr;

    // The doll slot control of `slot`.
    QLabel *slotLabel(items::DollSlot slot) const;

    // The name of the stored picture a slot was last given (empty while it has none).
    static QString storedPictureOf(const QLabel *slot);

    const StoredPictures &storedPictures() const { return m_pictures; }

    // The window's routines.
    void ClearDisplay();
    void ApplyBonusVisibility();
    void EnterSetItemMode();
    void EnterUniqueMode();

protected:
    void menuCommand(MenuKey key) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildChoiceControls();
    void buildDoll();
    void buildPanels();
    void nameMenuEntries();
    void buildTabOrder();

    // Handlers: one per control and event.
    void onCombo1Activated();
    void onChkBonusClicked();
    void onOption1Clicked();
    void onOption2Clicked();
    void onSlotPointerMoved(items::DollSlot slot);
    void onImage1PointerMoved();
    void onSurfacePointerMoved();

    // Where a pointer movement received by `receiver` at `pos` really is: a hidden slot
    // lets the pointer reach the control beneath it (nullptr: the bare surface).
    QWidget *controlUnderPointer(QWidget *receiver, QPoint pos) const;
    void pointerMovedOver(QWidget *control);
    // Static: it also runs while the window is being destroyed and its slots lose the focus.
    static void showSlotFocus(QLabel *slot, bool focused);

    void ShowHoveredItem(items::DollSlot slot);
    void ClearPanel();
    void setNameColour(const QColor &colour);
    void putPicture(const items::CatalogueItem &item);

    StoredPictures m_pictures;
    std::array<QLabel *, 10> m_slots{};
};
