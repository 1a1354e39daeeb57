// bench_finder_floor: the least a Qt Widgets program does to put up what the runeword finder
// shows, written with Qt's stock widgets as one would write it first: the minimal program's
// window with a label, shown and painted; then a main window of the finder's size with a menu
// bar of three menus, four group boxes, 33 rune names with a check box and a 28 x 28 picture
// each, the answer box, a list of 17 item kinds with check boxes, 13 captions in the plates'
// font on 85 x 21 plates and one more check box, shown and painted. No fitting, no pictures
// drawn from SVG: plain filled pixmaps. It prints the same clock readings as bench_minimal_qt,
// so bench_windows can set the program's way to the finder beside it.

#include "floor_program.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

constexpr const char *kRunes[] = {"El",  "Eld", "Tir", "Nef",  "Eth", "Ith", "Tal", "Ral", "Ort", "Thul", "Amn",
                                  "Sol", "Shael", "Dol", "Hel", "Io", "Lum", "Ko", "Fal", "Lem", "Pul", "Um",
                                  "Mal", "Ist", "Gul", "Vex", "Ohm", "Lo", "Sur", "Ber", "Jah", "Cham", "Zod"};
constexpr const char *kKinds[] = {"Armors", "Helms", "Swords", "Maces", "Staves", "Orbs", "Axes", "Hammers",
                                  "Polearms", "Scepters", "Wands", "Clubs", "Daggers", "Claws", "Shields",
                                  "Bows", "Crossbows"};
constexpr const char *kCaptions[] = {"ALL", "MELEE W.", "ARMOR", "MISSILE W.", "WEAPON", "COMMON", "SEMI RARE",
                                     "VERY RARE", "ALL RUNES", "SHOW RECIPES", "CLEAR FIELDS", "BACK TO MAIN",
                                     "EXIT PROGRAM"};

} // namespace

int main(int argc, char *argv[])
{
    const floorprogram::Started started(argc, argv);
    floorprogram::MinimalWindow first;

    QMainWindow finder;
    for (const char *title : {"&File", "&Menu", "&Help"}) {
        QMenu *menu = finder.menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QStringLiteral("Open File"));
        menu->addAction(QStringLiteral("Exit"));
    }
    auto *surface = new QWidget;
    finder.setCentralWidget(surface);
    finder.resize(680, 530);

    auto *runes = new QGroupBox(QStringLiteral("Runes"), surface);
    runes->setGeometry(8, 8, 392, 380);
    QPixmap stone(28, 28);
    stone.fill(Qt::darkGray);
    for (int i = 0; i < 33; ++i) {
        const int left = 8 + (i / 11) * 128, top = 24 + (i % 11) * 32;
        (new QLabel(QString::fromLatin1(kRunes[i]) + QStringLiteral(" Rune"), runes))->setGeometry(left, top, 60, 20);
        (new QCheckBox(runes))->setGeometry(left + 62, top + 2, 16, 16);
        auto *picture = new QLabel(runes);
        picture->setPixmap(stone);
        picture->setGeometry(left + 84, top - 4, 28, 28);
    }
    (new QPlainTextEdit(surface))->setGeometry(416, 16, 256, 344);
    auto *kinds = new QListWidget(surface);
    kinds->setGeometry(8, 392, 176, 94);
    for (const char *kind : kKinds)
        (new QListWidgetItem(QString::fromLatin1(kind), kinds))->setCheckState(Qt::Unchecked);

    QFont plateFont(QStringLiteral("Bebas Neue"));
    plateFont.setPointSizeF(14.25);
    QPixmap plate(85, 21);
    plate.fill(Qt::lightGray);
    const char *const frames[] = {"Type Selection", "Runes Selection", "Options"};
    int caption = 0;
    for (int f = 0; f < 3; ++f) {
        auto *frame = new QGroupBox(QString::fromLatin1(frames[f]), surface);
        frame->setGeometry(192 + f * 160, 392, 152, 122);
        for (int row = 0; row < (f == 0 ? 5 : 4); ++row, ++caption) {
            auto *back = new QLabel(frame);
            back->setPixmap(plate);
            back->setGeometry(8 + (f == 0 ? (row % 2) * 72 : 0), 18 + (f == 0 ? row / 2 : row) * 24, 85, 21);
            auto *text = new QLabel(QString::fromLatin1(kCaptions[caption]), back);
            text->setFont(plateFont);
            text->setAlignment(Qt::AlignCenter);
            text->setGeometry(0, 0, 85, 21);
        }
    }
    (new QCheckBox(QStringLiteral("Only Active Words"), surface))->setGeometry(300, 490, 120, 30);

    finder.show();
    first.window.hide();
    floorprogram::paint(finder);
    floorprogram::printClock(started);
    return 0;
}
