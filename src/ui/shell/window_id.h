#pragma once
// The section windows that navigation owns. The file chooser is not among them: the
// runeword finder creates it each time it is opened.

#include <QString>
#include <array>

enum class WindowId {
    Form1,      // main window
    Form2,      // "Runic Info" document
    Form3,      // rune properties
    Form4,      // "All Runic Items" document
    Form5,      // runeword finder
    Form6,      // crafted recipe finder
    Form7,      // gem calculator
    Form8,      // help document
    Form9,      // old crafted recipe finder
    Form10,     // credits
    frmAbout,   // about box
    frmSetItem, // set and unique item viewer
    RuneStash,  // rune stash and planner
    HoradricCube, // every recipe of the game's Cube table
    RuneDrops,  // where runes drop, from the game's drop tables
};

inline constexpr int kWindowCount = 15;

inline constexpr std::array<WindowId, kWindowCount> kAllWindows = {
    WindowId::Form1, WindowId::Form2, WindowId::Form3, WindowId::Form4,
    WindowId::Form5, WindowId::Form6, WindowId::Form7, WindowId::Form8,
    WindowId::Form9, WindowId::Form10, WindowId::frmAbout, WindowId::frmSetItem, WindowId::RuneStash,
    WindowId::HoradricCube, WindowId::RuneDrops};

constexpr int indexOf(WindowId id) noexcept { return static_cast<int>(id); }

// The class name of the window, "Form5" or "frmAbout"; also its object name.
QString windowName(WindowId id);
