#include "ui/shell/about_window.h"

#include "libs/common/twips.h"
#include "ui/shell/identity.h"
#include "ui/shell/navigator.h"
#include "libs/platform/link_command.h"
#include "libs/platform/settings.h"
#include "libs/platform/sysinfo.h"
#include "ui/shell/platform/system_colours.h"
#include "ui/shell/text_fit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

frmAbout::frmAbout(Navigator &navigation)
    : SectionWindow(navigation, WindowId::frmAbout, QSize(5190, 5115),
                    QStringLiteral("About ") + identity::kProgramName + QString(31, QLatin1Char(' ')) + identity::kVersion)
{
    setPlacement({Placement::Kind::At, QPoint(2685, 1170)});
    const AppSettings &settings = navigation.services().settings;

    // The window and its labels are drawn in the colour of inactive window borders.
    QPalette surfacePalette = surface()->palette();
    surfacePalette.setColor(QPalette::Window, platform::inactiveBorderColour(palette()));
    surface()->setPalette(surfacePalette);
    surface()->setAutoFillBackground(true);

    picIcon = new QLabel(surface());
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(tw::rect(120, 240, 780, 780));
    showPicture(picIcon, QStringLiteral("icon"), picIcon->size());
    picIcon->setAccessibleName(identity::kProgramName + QStringLiteral(" icon"));

    lblTitle = addLabel("lblTitle", identity::kAuthorPossessive + QLatin1Char(' ') + identity::kProgramName, 1080, 240,
                        4005, 240);
    Label1 = addLabel("Label1", QStringLiteral("Version ") + identity::kVersionNumber, 1080, 600, 3975, 255);
    lblDisclaimer = addLabel("lblDisclaimer",
                             QStringLiteral("This program must not be altered in any way. It may be passed on "
                                            "only unchanged and complete.\r\n- ")
                                 + identity::kAuthor,
                             1080, 1080, 3975, 615);
    Label4 = addLabel("Label4",
                      QStringLiteral("E-Mail: Bugs and anything related to the program at ") + settings.authorMail(),
                      1080, 1800, 3975, 375);
    Label3 = addLabel("Label3", QStringLiteral("Visit my Diablo 2 Forums and join the discussion."), 1080, 2280, 2655,
                      375);
    Label5 = addLabel("Label5", QString(), 1080, 2760, 3855, 855);
    // The site's name is a setting: a long one is shortened so that the note fits its place.
    textfit::showSetting(Label5, QStringLiteral("Planning a new character? The "), settings.siteName(),
                         QStringLiteral(" site also offers a small skill and stat planner to go with this "
                                        "program. You will find it on the site's download page."),
                         [](const QLabel *label) { return label->heightForWidth(label->width()) <= label->height(); });

    const QColor black(0, 0, 0);
    for (QLabel *label : {lblTitle, lblDisclaimer}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, black);
        label->setPalette(p);
    }

    Command2 = addButton("Command2", QStringLiteral("Report Bugs"), 3840, 2040, 1215, 255);
    fitMailNote(settings.authorMail());
    Command1 = addButton("Command1", QStringLiteral("Visit Forums"), 3840, 2400, 1215, 255);
    Creadits = addButton("Creadits", QStringLiteral("Credits"), 3840, 3720, 1215, 375);
    cmdSysInfo = addButton("cmdSysInfo", QStringLiteral("&System Info..."), 3840, 4200, 1245, 345);
    cmdOK = addButton("cmdOK", QStringLiteral("Cool, You Suck"), 3840, 4680, 1260, 345);
    cmdOK->setDefault(true);
    // Tab goes through the buttons from the top down; the window opens with the focus on
    // its default button.
    setTabOrder(Command2, Command1);
    setTabOrder(Command1, Creadits);
    setTabOrder(Creadits, cmdSysInfo);
    setTabOrder(cmdSysInfo, cmdOK);
    cmdOK->setFocus();

    connect(Command2, &QPushButton::clicked, this, &frmAbout::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmAbout::Command1_Click);
    connect(Creadits, &QPushButton::clicked, this, [this] { goTo(WindowId::Form10); });
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    connect(cmdOK, &QPushButton::clicked, this, [this] { goTo(WindowId::Form1); });
}

// The address is a setting: one too long for the note's place, whose second line runs beside
// "Report Bugs", is shortened in its middle (its start and its domain stay) with an ellipsis;
// the tooltip shows the note whole.
void frmAbout::fitMailNote(const QString &mail)
{
    const QString lead = QStringLiteral("E-Mail: Bugs and anything related to the program at ");
    const QRect button = Command2->geometry();
    if (textfit::fitsLabelBeside(Label4, button))
        return;
    Label4->setToolTip(Label4->text());
    const QFontMetrics metrics(Label4->font());
    const QString ellipsis(QChar(0x2026));
    const auto shortened = [&](int width) {
        const QString text = metrics.elidedText(mail, Qt::ElideMiddle, width);
        return text.isEmpty() ? ellipsis : text;
    };
    // The widest shortening that fits, found by halving.
    int fits = 0;
    int tooWide = metrics.horizontalAdvance(mail);
    while (tooWide - fits > 1) {
        const int width = (fits + tooWide) / 2;
        Label4->setText(lead + shortened(width));
        if (textfit::fitsLabelBeside(Label4, button))
            fits = width;
        else
            tooWide = width;
    }
    Label4->setText(lead + shortened(fits));
}

QLabel *frmAbout::addLabel(const char *name, const QString &text, int left, int top, int width, int height)
{
    auto *label = new QLabel(text, surface());
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(tw::rect(left, top, width, height));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The labels share the window's background colour.
    label->setAutoFillBackground(false);
    return label;
}

QPushButton *frmAbout::addButton(const char *name, const QString &caption, int left, int top, int width, int height)
{
    auto *button = new QPushButton(caption, surface());
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(tw::rect(left, top, width, height));
    // Enter presses the button that has the focus; elsewhere in the window it presses "Cool, You Suck".
    button->setAutoDefault(true);
    return button;
}

void frmAbout::keyPressEvent(QKeyEvent *event)
{
    // Keys that no control took: Enter presses the default button, Escape the cancel button.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: cmdOK->click(); return;
        default: break;
        }
    }
    SectionWindow::keyPressEvent(event);
}

void frmAbout::StartSysInfo()
{
    platform::StartSysInfo(navigation().services(), this);
}

void frmAbout::Command2_Click()
{
    platform::Services &services = navigation().services();
    const AppSettings &settings = services.settings;
    if (settings.mailProgram().isEmpty()) {
        platform::openLink(services, this, settings.mailUrl());
        return;
    }
    if (!services.programs.startProgram(settings.mailProgram(), settings.mailArguments()))
        services.messenger.showMessage(this, QStringLiteral("The mail program could not be started: ")
                                                 + settings.mailProgram());
}

void frmAbout::Command1_Click()
{
    platform::Services &services = navigation().services();
    // The program ends right after the page is handed on, whether or not it could be opened;
    // when it could not, the user is told first.
    platform::openLink(services, this, services.settings.forumUrl());
    navigation().endProgram();
}
