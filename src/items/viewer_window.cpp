/*
 * Sets up a resizable window at a given position, with credit and version in its title and its
 * back and exit buttons side by side.
 */
#include "items/viewer_window.h"

#include "shell/identity.h"

frmSetItem::frmSetItem(Navigation &navigation)
    : SectionWindow(navigation, WindowId::frmSetItem, QSize(10275, 7905),
                    QStringLiteral("- Created by ") + identity::kAuthor + QStringLiteral(" and the Tamberlow Community")
                        + QString(98, QLatin1Char(' ')) + identity::kVersion + QLatin1Char(' '),
                    Frame::Resizable)
{
    setPlacement({Placement::Kind::At, QPoint(945, 630)});
    addBackAndExitButtons(QPoint(7440, 7440), QPoint(8880, 7440), nullptr, ImageButton::Plate::Inert);
}
