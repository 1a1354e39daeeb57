/*
 * Builds a window's menus as a tree of MenuItem values and turns such a tree into Qt menus.
 * sectionMenu starts from a fresh standard tree on each call, applies the table rows that name the
 * window, then switches off the entry leading to the window itself. buildMenuBar walks the
 * finished tree and connects its leaves to one callback, which gets the chosen MenuItem. Entries
 * are looked up by MenuKey and not by caption, so renaming one does not affect later rows.
 */
#include "ui/shell/section_menu.h"

#include "libs/platform/settings.h"

#include <QMenu>
#include <QMenuBar>

namespace {

MenuItem entry(MenuKey key, const char *caption, WindowId target)
{
    return {key, QString::fromUtf8(caption), MenuCommand::GoTo, target, {}, {}};
}

MenuItem submenu(MenuKey key, const char *caption, QList<MenuItem> children)
{
    // Form1 is only a filler here: the target counts for GoTo entries alone.
    return {key, QString::fromUtf8(caption), MenuCommand::None, WindowId::Form1, {}, std::move(children)};
}

MenuItem separator()
{
    // The defaults of MenuItem make a separator, as its key starts out as MenuKey::Separator.
    return {};
}

QList<MenuItem> standardMenu()
{
    using W = WindowId;
    using K = MenuKey;
    return {
        submenu(K::FileMenu, "&File", {{K::Exit, QStringLiteral("&Exit"), MenuCommand::Exit, W::Form1, {}, {}}}),
        submenu(K::MenuMenu, "&Menu",
                {entry(K::BackToMain, "&Back To Main", W::Form1),
                 submenu(K::RuneSection, "&Rune Section",
                         {entry(K::Finder, "&Tamberlow", W::Form5),
                          entry(K::Stash, "Rune &Stash", W::RuneStash),
                          entry(K::Cube, "&Horadric Cube", W::HoradricCube),
                          entry(K::Drops, "Rune &Drops", W::RuneDrops),
                          entry(K::RunicInfo, "Runic Items I&nfo", W::Form2),
                          entry(K::RuneProperties, "Rune &Properties", W::Form3),
                          entry(K::RunicItems, "Runic &Items", W::Form4)}),
                 submenu(K::GemsSection, "&Gems Section", {entry(K::Gems, "&Gems Properties", W::Form7)}),
                 submenu(K::CraftedSection, "&Crafted Items Section", {entry(K::Crafted, "&Crafted Hunter", W::Form6)}),
                 submenu(K::UniqueSection, "&Unique/Set Items Section",
                         {entry(K::Unique, "&Unique/Set Properties", W::frmSetItem)}),
                 separator(),
                 submenu(K::OldCraftedSection, "&Old Crafted Items Section",
                         {entry(K::OldCrafted, "&Crafted Hunter (V1.08)", W::Form9)})}),
        submenu(K::HelpMenu, "&Help",
                {entry(K::About, "&About", W::frmAbout), entry(K::Credits, "&Credits", W::Form10),
                 entry(K::Help, "&Help", W::Form8)}),
    };
}

enum class Change { Rename, Remove, AddToFile };

// One change to one window's menu. The caption is null in Remove rows, where it is not read.
struct Difference {
    WindowId window;
    MenuKey key;
    Change change;
    const char *caption;
};

// How each window's menu differs from the standard form. Entries added to "&File"
// go above "&Exit", in the order listed.
constexpr Difference kDifferences[] = {
    {WindowId::Form1, MenuKey::Links, Change::AddToFile, "&Links"},
    {WindowId::Form1, MenuKey::BackToMain, Change::Remove, nullptr},
    {WindowId::Form2, MenuKey::About, Change::Rename, "&About "},
    {WindowId::Form3, MenuKey::OldCrafted, Change::Rename, "&Crafted Hunter"},
    {WindowId::Form5, MenuKey::OpenFile, Change::AddToFile, "O&pen File"},
    {WindowId::Form5, MenuKey::BackToMain, Change::Rename, "&Main Menu"},
    {WindowId::Form8, MenuKey::RunicInfo, Change::Rename, "Runin Items I&nfo"},
    {WindowId::Form9, MenuKey::BackToMain, Change::Remove, nullptr},
    {WindowId::Form9, MenuKey::OldCrafted, Change::Rename, "&Crafted Hunter (V.08)"},
    {WindowId::frmSetItem, MenuKey::SetItems, Change::AddToFile, "&Set Items"},
    {WindowId::frmSetItem, MenuKey::Uniques, Change::AddToFile, "&Uniques"},
    {WindowId::frmSetItem, MenuKey::BackToMain, Change::Remove, nullptr},
    {WindowId::frmSetItem, MenuKey::RuneSection, Change::Rename, "&RuneSection"},
    {WindowId::frmSetItem, MenuKey::Finder, Change::Rename, "&Tamberlow Runewords"},
    {WindowId::frmSetItem, MenuKey::Crafted, Change::Rename, "&Crafted Items Properties"},
    {WindowId::frmSetItem, MenuKey::UniqueSection, Change::Rename, "&Unique/Set Item Section"},
    {WindowId::frmSetItem, MenuKey::OldCraftedSection, Change::Rename, "&Old Crafted Items Hunter"},
    {WindowId::RuneStash, MenuKey::ImportSaves, Change::AddToFile, "&Import from saves..."},
    {WindowId::RuneDrops, MenuKey::ExportCsv, Change::AddToFile, "&Export as CSV..."},
};

// Searches depth first, an item before its children, and returns null when the key is absent. The
// pointer leads into the list itself, so it holds only until that list, or one that contains it,
// gains or loses items.
MenuItem *find(QList<MenuItem> &items, MenuKey key)
{
    for (MenuItem &item : items) {
        if (item.key == key)
            return &item;
        if (MenuItem *inner = find(item.children, key))
            return inner;
    }
    return nullptr;
}

// Takes out the first match together with everything below it. It returns straight after removeAt,
// so the loop does not go on with an index into the shortened list.
bool remove(QList<MenuItem> &items, MenuKey key)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].key == key) {
            items.removeAt(i);
            return true;
        }
        if (remove(items[i].children, key))
            return true;
    }
    return false;
}

QList<MenuItem> linksMenu(const AppSettings &settings)
{
    const QString site = settings.siteName();
    QList<MenuItem> affiliates;
    // With no affiliates the submenu below has no children, so addItems makes it a plain entry,
    // and its None command does nothing.
    for (const Affiliate &a : settings.affiliates())
        affiliates.append({MenuKey::Affiliate, a.name, MenuCommand::OpenLink, WindowId::Form1, a.url, {}});
    return {
        {MenuKey::LinkHome, site, MenuCommand::OpenLink, WindowId::Form1, settings.homeUrl(), {}},
        {MenuKey::LinkForum, site + QStringLiteral(" &Forums"), MenuCommand::OpenLink, WindowId::Form1,
         settings.forumUrl(), {}},
        separator(),
        {MenuKey::AffiliatesMenu, site + QStringLiteral(" &Affiliates"), MenuCommand::None, WindowId::Form1, {},
         affiliates},
    };
}

// The entry that names the window it sits in does nothing there.
void disableOwnEntry(QList<MenuItem> &items, WindowId window)
{
    for (MenuItem &item : items) {
        // The entry stays in the menu and loses only its command. In Form5, for example, the
        // Finder entry has target Form5 and becomes None, while Stash, with target RuneStash,
        // keeps GoTo.
        if (item.command == MenuCommand::GoTo && item.target == window)
            item.command = MenuCommand::None;
        disableOwnEntry(item.children, window);
    }
}

} // namespace

QList<MenuItem> sectionMenu(WindowId window, const AppSettings &settings)
{
    QList<MenuItem> menus = standardMenu();
    // This reference stays good while rows are applied because nothing is added to or removed from
    // the top-level list: insertions go into this child list, and the Remove rows name an entry
    // under "&Menu".
    QList<MenuItem> &file = find(menus, MenuKey::FileMenu)->children;
    // Counts the entries added so far, which keeps table order above "&Exit". For frmSetItem,
    // "&Set Items" goes in at 0 and "&Uniques" at 1, leaving "&Exit" at 2.
    qsizetype fileInsert = 0;
    for (const Difference &d : kDifferences) {
        if (d.window != window)
            continue;
        switch (d.change) {
        case Change::Rename:
            // The result of find is used unchecked, so a Rename row must name a key that is in the
            // standard menu and that no earlier row of the same window has removed.
            find(menus, d.key)->caption = QString::fromUtf8(d.caption);
            break;
        case Change::Remove:
            remove(menus, d.key);
            break;
        case Change::AddToFile: {
            // The target is the window itself, yet disableOwnEntry leaves the entry alone because
            // its command is Window and not GoTo.
            MenuItem added{d.key, QString::fromUtf8(d.caption), MenuCommand::Window, window, {}, {}};
            if (d.key == MenuKey::Links) {
                added.command = MenuCommand::None;
                added.children = linksMenu(settings);
            }
            file.insert(fileInsert++, added);
            break;
        }
        }
    }
    disableOwnEntry(menus, window);
    return menus;
}

namespace {

void addItems(QMenu *menu, const QList<MenuItem> &items, const std::function<void(const MenuItem &)> &onChosen)
{
    for (const MenuItem &item : items) {
        // Tested before the children, since a separator has none either and would otherwise become
        // an entry with an empty caption.
        if (item.key == MenuKey::Separator) {
            menu->addSeparator();
        } else if (!item.children.isEmpty()) {
            addItems(menu->addMenu(item.caption), item.children, onChosen);
        } else {
            QAction *action = menu->addAction(item.caption);
            // The item and the callback are captured by copy because the tree may be gone when the
            // entry is chosen: SectionWindow passes a temporary. With the menu as context, the
            // connection ends when the menu is destroyed.
            QObject::connect(action, &QAction::triggered, menu, [item, onChosen] { onChosen(item); });
        }
    }
}

} // namespace

// Adds to whatever the bar already holds, so a second call would double the menus. A top-level
// item serves only as a caption with children; its own command is not used.
void buildMenuBar(QMenuBar *bar, const QList<MenuItem> &menus, const std::function<void(const MenuItem &)> &onChosen)
{
    for (const MenuItem &menu : menus)
        addItems(bar->addMenu(menu.caption), menu.children, onChosen);
}
