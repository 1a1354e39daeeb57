#pragma once
// Fitting a text into the fixed place the design gives it, with the fonts that stand in for
// the Windows ones: narrow the letters a little, then shrink them, but never below about
// four fifths of their size; what still does not fit wraps or takes a tighter line.

#include <QFont>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

class QLabel;

namespace textfit {

// No text is shrunk below this share of its font's size.
inline constexpr double kSmallestShare = 0.8;
// Nor are its letters narrowed below this stretch.
inline constexpr int kNarrowestStretch = 85;

// The rect in which `label` draws its text: its contents less its margin and indent, as
// QLabel lays them out.
QRect labelTextRect(const QLabel *label);

// The height `text` needs when wrapped at word boundaries to `width` in `font`.
int wrappedHeight(const QFont &font, int width, const QString &text);

// Whether the label's text, wrapped as the label wraps it, fits its text rect in `font`.
bool fitsLabel(const QLabel *label, const QFont &font);

// Whether the label's text, wrapped as the label wraps it, fits its text rect with every line
// ending clear of `obstacle` (a rect in the label's parent, such as a button beside it) where
// the line and the obstacle share rows.
bool fitsLabelBeside(const QLabel *label, const QRect &obstacle);

// Gives `label` the largest font, from `base` down to the smallest share, in which its
// text fits its text rect; `base` itself when it fits, the smallest when nothing does.
void fitLabel(QLabel *label, const QFont &base);

// Shows `before + value + after` in `label`, where `value` is a setting: when the whole text
// does not satisfy `fits`, `value` is cut at its end, with an ellipsis, to the longest start
// that does, and the tooltip holds the whole text; a text shown whole has no tooltip.
void showSetting(QLabel *label, const QString &before, const QString &value, const QString &after,
                 const std::function<bool(const QLabel *)> &fits);

// A title of `lead`, at most `blanks` blanks and `tail`, as a title bar of `room` takes it,
// where `width` measures a title as the bar draws it: as many of the blanks as fit, so that
// `tail` stays towards the bar's right end; where not even one fits, `lead`, one blank and
// `tail` cut at their end with an ellipsis.
QString paddedTitle(const QString &lead, int blanks, const QString &tail,
                    const std::function<qreal(const QString &)> &width, qreal room);

// The widest the text of one line may be drawn in `font`: the larger of its hinted and
// unhinted width, so that a text that fits at one screen scale fits at every other.
qreal lineWidth(const QFont &font, const QString &text);

// A one-line caption fitted into `room`: the letters narrowed, then shrunk down to the
// smallest share; below that it wraps onto two lines, set closer than the font's own line
// spacing where the room is low, so that both lines stay inside it.
struct Caption {
    QFont font;
    QStringList lines; // one or two
    qreal pitch = 0;   // from one line's baseline to the next's
};
//
// With `keepSize` the letters keep their point size and are only narrowed, down to the
// smallest share of their width, before the caption wraps; where two lines do not fit the
// room's height either, the one line is narrowed further, to half its width at most.
Caption fitCaption(const QFont &base, const QString &text, QSizeF room, bool keepSize = false);

// Whether the caption's lines fit `room` in its font at every screen scale (fitCaption's
// answer does not when even two lines of the smallest size are too wide).
bool captionFits(const Caption &caption, QSizeF room);

// The same, always found by trying fonts, never taken from the answers known beforehand.
Caption searchCaption(const QFont &base, const QString &text, QSizeF room, bool keepSize = false);

// Answers found at build time by the search above, for the captions the windows fit with
// their default settings, with the fonts the program is built with: the font's stretch and
// size and the lines. fitCaption takes a known answer when it fits the room in the fonts
// found here, which needs only the font the caption is drawn in; the search loads a font for
// every stretch and size it tries, several milliseconds over a window's captions. An answer
// that does not fit (other fonts here) is searched for as before. `key` is fitKey's.
struct KnownFit {
    const char *key;   // UTF-8, as fitKey gives it
    int stretch;       // QFont::stretch of the answer
    double points;     // its point size
    const char *lines; // UTF-8, the lines joined by a line feed
};
void addKnownFits(const KnownFit *fits, qsizetype count);

// What a fitted caption depends on: the font, the screen's logical dots per inch, the room,
// keepSize and the text.
QString fitKey(const QFont &base, const QString &text, QSizeF room, bool keepSize);

// Called with what every fitCaption was asked and answered, and whether the answer was known
// beforehand (for the build-time tool that records them, and for tests); none by default.
struct FitAsked {
    QFont base;
    QString text;
    QSizeF room;
    bool keepSize = false;
};
using FitObserver = void (*)(const FitAsked &asked, const Caption &answer, bool known);
void setFitObserver(FitObserver observer);

// Draws a fitted caption centred in `rect`, centred on its capital letters.
void drawCaption(QPainter &painter, const QRectF &rect, const Caption &caption);

} // namespace textfit
