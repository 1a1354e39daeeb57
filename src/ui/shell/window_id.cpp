/*
 * Five ids are spelled out; the rest are numbered from their enum position, so Form1 to Form10
 * must stay first: Form5, index 4, gives "Form5".
 */
#include "ui/shell/window_id.h"

QString windowName(WindowId id)
{
    switch (id) {
    case WindowId::frmAbout: return QStringLiteral("frmAbout");
    case WindowId::frmSetItem: return QStringLiteral("frmSetItem");
    case WindowId::RuneStash: return QStringLiteral("RuneStash");
    case WindowId::HoradricCube: return QStringLiteral("HoradricCube");
    case WindowId::RuneDrops: return QStringLiteral("RuneDrops");
    default: return QStringLiteral("Form%1").arg(indexOf(id) + 1);
    }
}
