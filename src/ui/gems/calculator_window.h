#pragma once
// The gem socketing calculator: three lists for type, quality and quantity; choosing an
// entry in any of them shows the gem's picture and what the gems give per slot.

#include "ui/shell/section_window.h"

class ImageButton;
class QComboBox;
class QFrame;
class QLabel;

class Form7 : public SectionWindow {
    Q_OBJECT
public:
    explicit Form7(Navigator &navigation);

    QLabel *Label7 = nullptr;     // "Gem Type"
    QLabel *lblQuality = nullptr; // "Quality"
    QLabel *Label8 = nullptr;     // "Quantity"

    QComboBox *Combo1 = nullptr; // gem type
    QComboBox *Combo2 = nullptr; // quality
    QComboBox *Combo3 = nullptr; // quantity

    QLabel *imgGem = nullptr;

    // The etched rule: a grey line over a white line two pixels wide.
    QFrame *Line1Grey = nullptr;  // member 7
    QFrame *Line1White = nullptr; // member 8

    ImageButton *Picture3 = nullptr; // "Weapon"
    ImageButton *Picture4 = nullptr; // "Shield"
    ImageButton *Picture5 = nullptr; // "Armor/Helm"
    ImageButton *Picture6 = nullptr; // "Lvl Required"

    QLabel *lbl1 = nullptr;   // weapon text
    QLabel *lbl2 = nullptr;   // shield text
    QLabel *lbl3 = nullptr;   // armor/helm text
    QLabel *lblReq = nullptr; // level text

    // Reads the three list texts as they stand and, when all three are keys, shows that
    // gem; otherwise leaves everything as it was.
    void ShowGemBonus();

private:
    QLabel *addHeading(const char *name, const QString &caption, int leftTwips, int widthTwips);
    QComboBox *addList(const char *name, int leftTwips, const QString &prompt, const QStringList &entries,
                       QLabel *heading);
    ImageButton *addCaptionPlate(const char *plateName, const char *labelName, const QString &caption, int topTwips);
    QLabel *addReadOut(const char *name, int topTwips, QSize sizeTwips, const QString &accessibleName);
    void showGemPicture(const QString &artName, QSize size);
};
