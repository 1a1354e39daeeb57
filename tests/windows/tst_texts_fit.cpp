// Texts that the fixed windows show in boxes of a designed size show whole: every recipe
// of both recipe finders and every gem of the calculator, and the viewer's first mode
// caption ends clear of the second option's circle.

#include "support/fakes.h"

#include "ui/crafting/recipe_window.h"
#include "ui/gems/calculator_window.h"
#include "libs/gems/gem_bonus_table.h"
#include "ui/items/viewer_window.h"
#include "ui/shell/application.h"
#include "ui/shell/main_window.h"
#include "libs/platform/settings.h"
#include "ui/shell/text_fit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

Q_DECLARE_METATYPE(WindowId)

namespace {

bool choose(QComboBox *list, const QString &text)
{
    const int i = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0)
        return false;
    list->setCurrentIndex(i);
    emit list->activated(i);
    return true;
}

// The text of a read-out fits inside its border: wrapped as the box wraps it, no line runs
// past the bottom, no word past the side; and it is set no smaller than four fifths of the
// window's font.
QString whyNotWhole(const QLabel *box, const QFont &windowFont)
{
    const QRect room = textfit::labelTextRect(box);
    const int height = textfit::wrappedHeight(box->font(), room.width(), box->text());
    if (height > room.height())
        return QStringLiteral("%1 px high in %2 px: %3").arg(height).arg(room.height()).arg(box->text());
    for (const QString &word : box->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (textfit::lineWidth(box->font(), word) > room.width())
            return QStringLiteral("word wider than the box: ") + word;
    }
    if (box->font().pointSizeF() < windowFont.pointSizeF() * 0.8 - 0.01)
        return QStringLiteral("set at %1 pt").arg(box->font().pointSizeF());
    return {};
}

} // namespace

class TestTextsFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        application::setUp(*qApp); // the program's fonts and their stand-ins
    }
    void everyRecipeShowsWhole_data();
    void everyRecipeShowsWhole();
    void everyGemShowsWhole();
    void modeCaptionsKeepApart();
    void mainButtonCaptionsFit_data();
    void mainButtonCaptionsFit();
};

void TestTextsFit::everyRecipeShowsWhole_data()
{
    QTest::addColumn<WindowId>("id");
    QTest::newRow("Form6") << WindowId::Form6;
    QTest::newRow("Form9") << WindowId::Form9;
}

void TestTextsFit::everyRecipeShowsWhole()
{
    QFETCH(WindowId, id);
    TestHarness h;
    auto *w = h.show<RecipeWindow>(id);
    QVERIFY(w);
    const QFont windowFont = w->surface()->font();
    for (QLabel *box : {w->lbl1, w->lbl2, w->lbl3, w->lbl4})
        QVERIFY2(whyNotWhole(box, windowFont).isEmpty(), qPrintable(whyNotWhole(box, windowFont)));
    for (const crafting::CraftedRecipeRow &row : w->table()) {
        QVERIFY(choose(w->Combo1, row.recipe.toString()));
        QVERIFY(choose(w->Combo2, row.itemType.toString()));
        QVERIFY(choose(w->Combo3, row.rune.toString()));
        QCOMPARE(w->lbl2->text(), row.presetMods.toString());
        for (QLabel *box : {w->lbl1, w->lbl2, w->lbl3, w->lbl4}) {
            const QString why = whyNotWhole(box, windowFont);
            QVERIFY2(why.isEmpty(), qPrintable(box->objectName() + QStringLiteral(": ") + why));
        }
    }
    // A short text after a long one is set in the window's font again.
    QVERIFY(choose(w->Combo1, QStringLiteral("Blood Recipe")));
    QVERIFY(choose(w->Combo2, QStringLiteral("Weapons")));
    QVERIFY(choose(w->Combo3, QStringLiteral("Ort")));
    QCOMPARE(w->lbl1->font().pointSizeF(), windowFont.pointSizeF());
}

void TestTextsFit::everyGemShowsWhole()
{
    TestHarness h;
    auto *w = h.show<Form7>(WindowId::Form7);
    QVERIFY(w);
    const QFont windowFont = w->surface()->font();
    for (const QString &type : gembonus::typeKeys()) {
        for (const QString &quality : gembonus::qualityKeys()) {
            for (const QString &quantity : gembonus::quantityKeys()) {
                QVERIFY(choose(w->Combo1, type));
                QVERIFY(choose(w->Combo2, quality));
                QVERIFY(choose(w->Combo3, quantity));
                for (QLabel *box : {w->lbl1, w->lbl2, w->lbl3, w->lblReq}) {
                    const QString why = whyNotWhole(box, windowFont);
                    QVERIFY2(why.isEmpty(), qPrintable(type + u' ' + quality + u' ' + quantity + u' ' + why));
                }
            }
        }
    }
}

// "Set Item ( New ones )" ends at least a letter's width before the circle of "Uniques".
void TestTextsFit::modeCaptionsKeepApart()
{
    TestHarness h;
    auto *w = h.show<frmSetItem>(WindowId::frmSetItem);
    QVERIFY(w);
    QStyleOptionButton first;
    first.initFrom(w->Option1);
    first.text = w->Option1->text();
    const int textLeft = w->Option1->style()->subElementRect(QStyle::SE_RadioButtonContents, &first, w->Option1).left();
    const qreal textEnd = w->Option1->x() + textLeft + textfit::lineWidth(w->Option1->font(), w->Option1->text());
    QStyleOptionButton second;
    second.initFrom(w->Option2);
    const int circle =
        w->Option2->x() + w->Option2->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &second, w->Option2).left();
    const int letter = QFontMetrics(w->surface()->font()).horizontalAdvance(QLatin1Char('x'));
    QVERIFY2(textEnd + letter <= circle + 1, qPrintable(QStringLiteral("ends at %1, circle at %2").arg(textEnd).arg(circle)));
    QVERIFY(textEnd <= w->Option1->x() + w->Option1->width());
    QVERIFY(w->Option1->font().pointSizeF() >= w->surface()->font().pointSizeF() * 0.8 - 0.01);
    QCOMPARE(w->Option1->text(), QStringLiteral("Set Item ( New ones )"));
}

void TestTextsFit::mainButtonCaptionsFit_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("the program's site") << QString() << 2 << false;
    QTest::newRow("a short name") << QStringLiteral("Forum") << 1 << false;
    QTest::newRow("a name that must wrap") << QStringLiteral("Sanctuary Runeword Archive") << 2 << false;
    // Longer than two lines of the smallest letters can hold: the start of it, with an ellipsis.
    QTest::newRow("50 characters") << QStringLiteral("Horadric Rune Traders and Runeword Planners Guild!") << 2 << true;
    QTest::newRow("64 characters, the longest taken")
        << QStringLiteral("Horadric Rune Traders and Runeword Planners of Sanctuary Communi") << 2 << true;
    QTest::newRow("64 characters in one word") << QString(64, QLatin1Char('W')) << 2 << true;
}

// The main window's captions keep at least four fifths of the window's font; the site's
// long name wraps onto two lines inside the button rather than shrinking further.
void TestTextsFit::mainButtonCaptionsFit()
{
    QFETCH(QString, site);
    QFETCH(int, lines);
    QFETCH(bool, shortened);
    QVERIFY(site.size() <= AppSettings::kMaxNameChars);
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath(QStringLiteral("settings.ini"));
    if (!site.isEmpty()) {
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Site/Name"), site);
    }
    TestHarness h(settingsPath);
    auto *main = h.show<Form1>(WindowId::Form1);
    QVERIFY(main);
    const qreal floor = main->surface()->font().pointSizeF() * 0.8 - 0.01;
    for (auto *button : main->findChildren<CaptionButton *>()) {
        const QString what = button->objectName() + QStringLiteral(": ") + button->text();
        QVERIFY2(button->font().pointSizeF() >= floor, qPrintable(what));
        QStyleOptionButton option;
        option.initFrom(button);
        const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        const QStringList shown = button->captionLines();
        if (!button->captionShortened())
            QCOMPARE(shown.join(u' '), button->text());
        for (const QString &line : shown)
            QVERIFY2(textfit::lineWidth(button->font(), line) <= room, qPrintable(what));
        if (shown.size() > 1) {
            // The capitals of the first line to the baseline of the second inside the bevel.
            const QFontMetricsF metrics(button->font());
            QVERIFY2(metrics.capHeight() + button->captionPitch() <= button->height() - 2, qPrintable(what));
            QVERIFY2(button->captionPitch() >= metrics.capHeight() * 1.2 - 0.01, qPrintable(what));
        }
    }
    const QString whole = QStringLiteral("Visit ") + (site.isEmpty() ? QStringLiteral("Tamberlow Community") : site);
    auto *visit = static_cast<CaptionButton *>(main->Command8);
    // The button's text (what a screen reader reads) is the caption whole.
    QCOMPARE(visit->text(), whole);
    QCOMPARE(visit->captionShortened(), shortened);
    const QString drawn = visit->captionLines().join(u' ');
    if (shortened) {
        // The start of the name and an ellipsis; the tooltip has the caption whole.
        // The start of the name, not "Visit" alone: eight letters even of the widest (W), in the
        // fonts of either system.
        QVERIFY2(drawn.endsWith(QChar(0x2026)) && whole.startsWith(drawn.chopped(1))
                     && drawn.size() >= QStringLiteral("Visit ").size() + 8 + 1,
                 qPrintable(drawn));
        QCOMPARE(visit->toolTip(), whole);
    } else {
        QCOMPARE(drawn, whole);
    }
    QCOMPARE(static_cast<CaptionButton *>(main->Command8)->captionLines().size(), lines);
}

QTEST_MAIN(TestTextsFit)
#include "tst_texts_fit.moc"
