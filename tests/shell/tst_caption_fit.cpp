// Fitting a caption tries only the sizes about the answer; its answer must be the one that
// trying every narrower stretch and smaller size in turn, from the largest, gives. The walk
// written out here is that plain search. The answers the program knows from its build are
// the ones the search gives here, for every caption every window fits.

#include "support/fakes.h"

#include "ui/shell/application.h"
#include "ui/shell/section_window.h"
#include "ui/shell/text_fit.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>

#include <algorithm>

namespace {

// Checks the caption search against a plain walk through the same candidates. For each mix of
// font, caption, room and size rule, textfit::searchCaption must give the size, stretch, lines and
// pitch that steppedFit reaches by narrowing first and shrinking afterwards. The second test opens
// the windows with an observer that records each fit in one shared list, then compares the
// recorded answers with a fresh search. The observer has to be gone before that list is walked,
// because an append would invalidate the iterators into it.
qreal capHeightOf(const QFont &font)
{
    const QFontMetricsF metrics(font);
    // A font that reports no cap height is given 70% of its ascent, so an ascent of 10 counts as
    // 7; zero would make the lower pitch bound zero.
    return metrics.capHeight() > 0 ? metrics.capHeight() : metrics.ascent() * 0.7;
}

QStringList splitInTwo(const QFont &font, const QString &text)
{
    QStringList best{text};
    qreal bestWidth = textfit::lineWidth(font, text);
    for (qsizetype i = text.indexOf(u' '); i > 0; i = text.indexOf(u' ', i + 1)) {
        const QString first = text.left(i).trimmed();
        const QString second = text.mid(i + 1).trimmed();
        if (first.isEmpty() || second.isEmpty())
            continue;
        const qreal width = std::max(textfit::lineWidth(font, first), textfit::lineWidth(font, second));
        // The first usable split replaces the whole text whatever its width. After that only a
        // narrower longest line wins, so of two equal splits the earlier blank stays.
        if (best.size() == 1 || width < bestWidth) {
            best = QStringList{first, second};
            bestWidth = width;
        }
    }
    return best;
}

// A font that fits at once comes back untouched, even its stretch. Otherwise the width gives way
// first, down to `narrowest`, and only then the size, in quarter points. The result may still not
// fit, so callers must test it.
template <class Fits>
QFont walkDown(QFont font, Fits fits, bool keepSize, int narrowest)
{
    if (fits(font))
        return font;
    const qreal smallest = font.pointSizeF() * textfit::kSmallestShare;
    // AnyStretch is 0 in Qt and would end the narrowing loop before its first step.
    if (font.stretch() == QFont::AnyStretch)
        font.setStretch(QFont::Unstretched);
    while (font.stretch() > narrowest && !fits(font))
        font.setStretch(std::max(narrowest, font.stretch() - (keepSize ? 1 : 5)));
    // A step is taken only if the new size is not below the smallest; the 1e-6 admits a size equal
    // to it in spite of rounding.
    while (!keepSize && font.pointSizeF() - 0.25 >= smallest - 1e-6 && !fits(font))
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

textfit::Caption steppedFit(const QFont &base, const QString &text, QSizeF room, bool keepSize)
{
    const int narrowest = keepSize ? int(textfit::kSmallestShare * 100) : textfit::kNarrowestStretch;
    const auto oneLine = [&](const QFont &f) { return textfit::lineWidth(f, text) <= room.width(); };
    textfit::Caption caption;
    caption.lines = QStringList{text};
    caption.font = walkDown(base, oneLine, keepSize, narrowest);
    caption.pitch = QFontMetricsF(caption.font).lineSpacing();
    // Two lines are tried only when one line fails even at the end of its walk. Without a blank to
    // break at, that last font is the answer though the text is too wide.
    if (oneLine(caption.font) || !text.contains(u' '))
        return caption;
    const auto pitchFor = [&room](const QFont &f) {
        const QFontMetricsF metrics(f);
        const qreal cap = capHeightOf(f);
        // The second line gets the height the first leaves, held between 1.2 cap heights and the
        // font's own line spacing. With cap 8 and descent 2, a room 17 high leaves 17 - 8 - 1 = 8,
        // raised to 9.6; `fits` then adds up 8 + 9.6 + 1 = 18.6 and refuses.
        return std::clamp(room.height() - cap - metrics.descent() / 2, cap * 1.2, metrics.lineSpacing());
    };
    const auto fits = [&](const QFont &f) {
        const QStringList lines = splitInTwo(f, text);
        for (const QString &line : lines) {
            if (textfit::lineWidth(f, line) > room.width())
                return false;
        }
        return capHeightOf(f) + pitchFor(f) + QFontMetricsF(f).descent() / 2 <= room.height();
    };
    QFont font = base;
    font.setStretch(QFont::AnyStretch);
    font = walkDown(font, fits, keepSize, narrowest);
    // With the size kept and two lines still too big, one line is narrowed further, down to 50;
    // `lines` and `pitch` stay as the one-line try set them. Without keepSize the two-line font is
    // given even if it does not fit.
    if (keepSize && !fits(font)) {
        caption.font = walkDown(base, oneLine, true, 50);
        return caption;
    }
    caption.font = font;
    caption.lines = splitInTwo(font, text);
    caption.pitch = pitchFor(font);
    return caption;
}

} // namespace

class TestCaptionFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { application::setUp(*qApp); }
    void sameAsTryingEverySize_data();
    void sameAsTryingEverySize();
    void knownAnswersAreTheSearchs();
};

void TestCaptionFit::sameAsTryingEverySize_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSizeF>("room");
    QTest::addColumn<bool>("keepSize");

    const QStringList texts{
        QStringLiteral("Exit"), QStringLiteral("Show Recipes"), QStringLiteral("Unique/Set Prop"),
        QStringLiteral("Visit Tamberlow Community"), QStringLiteral("Visit Runesmith's Tamberlow Community Forums"),
        QStringLiteral("Incomprehensibilities"),
    };
    const QList<QSizeF> rooms{{93, 15}, {71, 17}, {87, 25}, {60, 30}, {40, 12}};
    for (const auto &[family, points] : {std::pair{QStringLiteral("MS Sans Serif"), 8.25},
                                         std::pair{QStringLiteral("Niagara Engraved"), 14.25}}) {
        for (const QString &text : texts) {
            for (const QSizeF &room : rooms) {
                for (bool keepSize : {false, true}) {
                    QTest::addRow("%s %s %gx%g%s", qPrintable(family), qPrintable(text), room.width(),
                                  room.height(), keepSize ? " keeping its size" : "")
                        << family << points << text << room << keepSize;
                }
            }
        }
    }
}

void TestCaptionFit::sameAsTryingEverySize()
{
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(QString, text);
    QFETCH(QSizeF, room);
    QFETCH(bool, keepSize);

    QFont base(family);
    base.setPointSizeF(points);
    const textfit::Caption fitted = textfit::searchCaption(base, text, room, keepSize);
    const textfit::Caption stepped = steppedFit(base, text, room, keepSize);
    QCOMPARE(fitted.font.pointSizeF(), stepped.font.pointSizeF());
    QCOMPARE(fitted.font.stretch(), stepped.font.stretch());
    QCOMPARE(fitted.lines, stepped.lines);
    QCOMPARE(fitted.pitch, stepped.pitch);
}

namespace {

struct Fitted {
    textfit::FitAsked asked;
    textfit::Caption answer;
    bool known;
};

QList<Fitted> &fitted()
{
    static QList<Fitted> all;
    return all;
}

} // namespace

void TestCaptionFit::knownAnswersAreTheSearchs()
{
    textfit::setFitObserver([](const textfit::FitAsked &asked, const textfit::Caption &answer, bool known) {
        fitted().append({asked, answer, known});
    });
    {
        TestHarness h;
        for (WindowId id : kAllWindows)
            h.navigation->goTo(id, nullptr);
    }
    textfit::setFitObserver(nullptr);

    // An observer that is never called would let the loop below pass on nothing.
    QVERIFY(fitted().size() >= 40); // 46 when written: every image button and main-window button

    for (const Fitted &f : std::as_const(fitted())) {
        const QString what = f.asked.text + QLatin1String(" in ") + f.asked.base.family();
#ifdef Q_OS_WIN
        // The table was made with the build machine's fonts: here an answer is taken from it
        // only where it fits, and every other caption is searched for.
        if (f.known) {
            for (const QString &line : f.answer.lines)
                QVERIFY2(textfit::lineWidth(f.answer.font, line) <= f.asked.room.width(), qPrintable(what));
            // A table answer need not equal what this machine's fonts would give, so it is not
            // compared with a search.
            continue;
        }
#else
        // Every caption of the default settings was fitted at build time, with these fonts.
        QVERIFY2(f.known, qPrintable(what + QLatin1String(": searched for")));
#endif
        const textfit::Caption searched = textfit::searchCaption(f.asked.base, f.asked.text, f.asked.room, f.asked.keepSize);
        QCOMPARE(f.answer.font.key(), searched.font.key());
        QCOMPARE(f.answer.font, searched.font);
        QCOMPARE(f.answer.lines, searched.lines);
        QCOMPARE(f.answer.pitch, searched.pitch);
    }

    // A known answer that does not fit the room is searched for again: the same caption in a
    // room one pixel narrower than its line is not taken from the table.
    const auto visit = std::find_if(fitted().cbegin(), fitted().cend(), [](const Fitted &f) {
        return f.answer.lines.size() == 2;
    });
    QVERIFY(visit != fitted().cend());
    // Only the width shrinks, by 8, so a refusal of the known answer can come from the width
    // alone.
    const QSizeF smaller(visit->asked.room.width() - 8, visit->asked.room.height());
    const textfit::Caption inSmaller = textfit::fitCaption(visit->asked.base, visit->asked.text, smaller, visit->asked.keepSize);
    const textfit::Caption searchedSmaller = textfit::searchCaption(visit->asked.base, visit->asked.text, smaller, visit->asked.keepSize);
    QCOMPARE(inSmaller.font, searchedSmaller.font);
    QCOMPARE(inSmaller.lines, searchedSmaller.lines);
}

QTEST_MAIN(TestCaptionFit)
#include "tst_caption_fit.moc"
