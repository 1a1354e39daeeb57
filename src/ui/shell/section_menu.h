#pragma once
// The menu bar every section window carries: a standard form and each window's
// differences, both as data, turned into a menu bar by one routine.

#include "ui/shell/window_id.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class QMenuBar;
class AppSettings;

enum class MenuKey {
    FileMenu, MenuMenu, HelpMenu,
    // "&File"
    Links, LinkHome, LinkForum, AffiliatesMenu, Affiliate, OpenFile, SetItems, Uniques, ImportSaves, ExportCsv,
    Exit,
    // "&Menu"
    BackToMain, RuneSection, Finder, Stash, Cube, Drops, RunicInfo, RuneProperties, RunicItems,
    GemsSection, Gems, CraftedSection, Crafted, UniqueSection, Unique,
    OldCraftedSection, OldCrafted,
    // "&Help"
    About, Credits, Help,
    Separator,
};

enum class MenuCommand {
    None,     // a submenu, a separator, or the entry naming the window it sits in
    GoTo,     // show `target`, hide this window
    Exit,     // end the program
    OpenLink, // open `url` through the system's handler
    Window,   // an entry the window itself handles ("O&pen File", "&Set Items", "&Uniques", "&Import from saves...",
              // "&Export as CSV...")
};

struct MenuItem {
    MenuKey key = MenuKey::Separator;
    QString caption;
    MenuCommand command = MenuCommand::None;
    WindowId target = WindowId::Form1;
    QUrl url;
    QList<MenuItem> children; // a submenu when not empty
};

// The three menus of `window`, with its differences from the standard form applied.
QList<MenuItem> sectionMenu(WindowId window, const AppSettings &settings);

// Fills `bar` with the menus; each chosen entry calls `onChosen` with its item.
void buildMenuBar(QMenuBar *bar, const QList<MenuItem> &menus,
                  const std::function<void(const MenuItem &)> &onChosen);
