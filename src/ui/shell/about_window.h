#pragma once
// The about box.

#include "ui/shell/section_window.h"

class QLabel;
class QPushButton;

class frmAbout : public SectionWindow {
    Q_OBJECT
public:
    explicit frmAbout(Navigator &navigation);

    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblDisclaimer = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *Command2 = nullptr;   // "Report Bugs"
    QPushButton *Command1 = nullptr;   // "Visit Forums"
    QPushButton *Creadits = nullptr;   // "Credits"
    QPushButton *cmdSysInfo = nullptr; // "&System Info..."
    QPushButton *cmdOK = nullptr;      // "Cool, You Suck": the default and cancel button

    // Starts the system information tool, or says that it is unavailable.
    void StartSysInfo();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *addLabel(const char *name, const QString &text, int left, int top, int width, int height);
    void fitMailNote(const QString &mail);
    QPushButton *addButton(const char *name, const QString &caption, int left, int top, int width, int height);

    void Command2_Click();
    void Command1_Click();
};
