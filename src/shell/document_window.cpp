/*
 * Builds windows around one read-only text box with a Back and an Exit button. The base
 * constructor does the layout from the figures it is given; the subclasses supply the file name,
 * sizes, title blanks and button positions, and two of them a placement.
 */
#include "shell/document_window.h"

#include "common/twips.h"
#include "shell/identity.h"

#include <QPlainTextEdit>

DocumentWindow::DocumentWindow(Navigation &navigation, WindowId id, const QString &fileName, QSize innerTwips,
                               int titleBlanks, int textWidthTwips, QPoint backTwips, QPoint exitTwips)
    : SectionWindow(navigation, id, innerTwips, identity::creditedTitle(titleBlanks)), m_fileName(fileName)
{
    Text1 = new QPlainTextEdit(surface());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(tw::rect(120, 120, textWidthTwips, 4935));
    Text1->setReadOnly(true);
    Text1->setAccessibleName(fileName);
    // The button positions must clear the text box: with a width of 3855 it ends at 3975, left of
    // buttons at 4200; in Form8 it ends at 5055 down, above buttons at 5160.
    addBackAndExitButtons(backTwips, exitTwips);
}

void DocumentWindow::load()
{
    // Filled in with the document reading.
}

Form2::Form2(Navigation &navigation)
    : DocumentWindow(navigation, WindowId::Form2, QStringLiteral("RunicInfo.box"), QSize(5580, 5130), 36, 3855,
                     QPoint(4200, 4200), QPoint(4200, 4680))
{
    setPlacement({Placement::Kind::Centred, {}});
}

Form4::Form4(Navigation &navigation)
    : DocumentWindow(navigation, WindowId::Form4, QStringLiteral("AllRunicItems.box"), QSize(5580, 5130), 36, 3855,
                     QPoint(4200, 4200), QPoint(4200, 4680))
{
    setPlacement({Placement::Kind::At, QPoint(3105, 1935)});
}

Form8::Form8(Navigation &navigation)
    : DocumentWindow(navigation, WindowId::Form8, QStringLiteral("Help.txt"), QSize(7770, 6060), 73, 7575,
                     QPoint(3360, 5160), QPoint(3360, 5640))
{
}
