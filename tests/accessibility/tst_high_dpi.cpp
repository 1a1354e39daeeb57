// The built windows at a screen scale factor (QT_SCALE_FACTOR, set per run by CTest: 1, 1.5
// and 2): each keeps its written size in logical pixels, so its proportions; every picture
// is rendered for the screen's pixel ratio, so it stays crisp, and again for another ratio
// when the window moves; every one-line caption fits its control, measured both with
// the hinted letter widths of a plain screen and the unhinted ones of a scaled screen; and
// every push button's caption is drawn whole and, on one line, clear of the button's frame;
// and the parts the style draws (check boxes, radio buttons, spin box arrows) grow with the text.

#include "support/fakes.h"

#include "ui/runewords/file_chooser.h"
#include "ui/runewords/finder_window.h"
#include "ui/shell/application.h"
#include "ui/shell/main_window.h"
#include "ui/shell/section_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

Q_DECLARE_METATYPE(WindowId)

namespace {

qreal scaleFactor()
{
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1.0;
}

// The designed inner sizes, in twips.
QSize writtenInnerTwips(const QString &window)
{
    static const QHash<QString, QSize> sizes{
        {"Form1", {5910, 6450}},      {"Form2", {5580, 5130}},  {"Form3", {7395, 7530}},
        {"Form4", {5580, 5130}},      {"Form5", {10185, 7650}}, {"Form6", {6915, 7500}},
        {"Form7", {6930, 4650}},      {"Form8", {7770, 6060}},  {"Form9", {6915, 7500}},
        {"Form10", {4395, 5280}},     {"frmAbout", {5190, 5115}}, {"frmSetItem", {10275, 7905}},
        {"frmOpen", {4305, 3675}},
    };
    return sizes.value(window);
}

// The window by name, shown; "frmOpen" is opened through the finder's File menu.
QWidget *showWindow(TestHarness &h, const QString &name)
{
    QWidget *w = nullptr;
    if (name == QLatin1String("frmOpen")) {
        h.navigation->goTo(WindowId::Form5, nullptr);
        auto *finder = qobject_cast<Form5 *>(h.navigation->window(WindowId::Form5));
        if (finder && triggerMenu(finder, {QStringLiteral("&File"), QStringLiteral("O&pen File")}))
            w = finder->openChooser();
    } else {
        for (WindowId id : kAllWindows) {
            if (windowName(id) == name) {
                h.navigation->goTo(id, nullptr);
                w = h.navigation->window(id);
            }
        }
    }
    return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

// The area whose size is written: a section window's inner area, the chooser itself.
QWidget *innerArea(QWidget *window)
{
    auto *section = qobject_cast<SectionWindow *>(window);
    return section ? section->surface() : window;
}

void refreshPictures(QWidget *window, qreal ratio = 0)
{
    if (auto *section = qobject_cast<SectionWindow *>(window))
        section->refreshPictures(ratio);
    else if (auto *chooser = qobject_cast<frmOpen *>(window))
        chooser->refreshPictures(ratio);
}

qreal lineWidth(QFont font, const QString &line)
{
    const qreal hinted = QFontMetricsF(font).horizontalAdvance(line);
    font.setHintingPreference(QFont::PreferNoHinting);
    return std::max(hinted, QFontMetricsF(font).horizontalAdvance(line));
}

// How a word-wrapped text is set at `width` in `font`, with hinted or with unhinted letters:
// the lines it takes and the height its letters need, which is the height of its line boxes
// less the room above the capitals of its first line (room for accents, which the texts of
// the windows do not use).
struct Wrapped {
    int lines = 0;
    qreal height = 0;
};

Wrapped wrapped(QFont font, const QString &text, qreal width, int flags, bool hinted)
{
    if (!hinted)
        font.setHintingPreference(QFont::PreferNoHinting);
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QFontMetricsF metrics(font);
    const qreal boxes = metrics.boundingRect(QRectF(0, 0, width, 100000), flags | Qt::TextWordWrap, plain).height();
    return {qRound(boxes / metrics.lineSpacing()), boxes - (metrics.ascent() - metrics.capHeight())};
}

qreal textWidth(const QFont &font, const QString &text)
{
    qreal widest = 0;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\n"))))
        widest = std::max(widest, lineWidth(font, line));
    return widest;
}

// The room a control gives its caption, or -1 when the control is not checked here.
qreal captionRoom(QWidget *w)
{
    if (auto *button = qobject_cast<QPushButton *>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    }
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // A box that shows a fixed text: read-only or disabled, with a text from the start.
        if ((edit->isEnabled() && !edit->isReadOnly()) || edit->text().isEmpty())
            return -1;
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        return contents.width() - margins.left() - margins.right() - 2 * 2; // the box's own margin of 2 px
    }
    if (w->inherits("WrappingCheckBox"))
        return -1; // its caption wraps: checked with the wrapped texts
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        // The caption starts after the indicator and may run up to the control's right edge.
        auto *button = static_cast<QAbstractButton *>(w);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton *>(w);
        const QRect contents = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
        return button->width() - contents.left();
    }
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->wordWrap() || label->text().isEmpty())
            return -1;
        return label->contentsRect().width() - 2 * std::max(0, label->indent()) - 2 * label->margin();
    }
    return -1;
}

// A label's text as it is shown: a rich text (a line with a link) without its tags.
QString shownText(const QLabel *label)
{
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText().replace(QChar::Nbsp, u' ') : label->text();
}

QString captionOf(QWidget *w)
{
    // A main-window button may set its caption on two lines.
    if (auto *button = qobject_cast<CaptionButton *>(w))
        return button->captionLines().join(QLatin1Char('\n'));
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text().remove(QLatin1Char('&'));
    if (auto *label = qobject_cast<QLabel *>(w))
        return shownText(label);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    return {};
}

// For a control whose caption wraps onto further lines: its text, the width and height the
// text may take, and how it is set; false for other controls.
bool wrappedCaption(QWidget *w, QString &text, QSizeF &room, int &flags)
{
    if (auto *label = qobject_cast<QLabel *>(w); label && label->wordWrap() && !label->text().isEmpty()) {
        const QRect contents = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                             -label->margin());
        text = shownText(label);
        room = contents.size();
        flags = int(label->alignment());
        return true;
    }
    if (auto *box = qobject_cast<QCheckBox *>(w); box && w->inherits("WrappingCheckBox")) {
        // The caption starts after the indicator and its spacing, as the box draws it.
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const int left = indicator.right() + 1 + box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
        text = box->text();
        room = QSizeF(box->width() - left, box->height());
        flags = Qt::AlignLeft | Qt::AlignVCenter;
        return true;
    }
    return false;
}

// The button as it is drawn, its caption in `colour`.
QImage grabInColour(QPushButton *button, const QColor &colour)
{
    const QPalette before = button->palette();
    QPalette palette = before;
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    button->setPalette(before);
    return image;
}

// The pixels, in device pixels, where two images of one size differ.
QRect differing(const QImage &image, const QImage &other)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != other.pixel(x, y))
                r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

// The height in device pixels of the letters of `lines` drawn freely in `font` at `ratio`,
// `pitch` apart: the least at any fraction of a pixel the baseline may fall on.
int freeInkHeight(const QFont &font, const QStringList &lines, qreal pitch, qreal ratio)
{
    const QFontMetricsF metrics(font);
    const QSizeF logical(metrics.horizontalAdvance(lines.join(QLatin1Char(' '))) + 20,
                         metrics.height() * 2 + pitch * qreal(lines.size()));
    int least = std::numeric_limits<int>::max();
    for (qreal fraction : {0.0, 0.25, 0.5, 0.75}) {
        QImage image((logical * ratio).toSize(), QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        const QImage blank = image;
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        qreal baseline = metrics.height() + fraction / ratio;
        for (const QString &line : lines) {
            painter.drawText(QPointF(10, baseline), line);
            baseline += pitch;
        }
        painter.end();
        least = std::min(least, differing(image, blank).height());
    }
    return least;
}

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The program's fonts and their stand-ins, as at start.
        application::setUp(*qApp);
    }
    void windowsKeepTheirSize_data();
    void windowsKeepTheirSize();
    void picturesMatchTheScreen_data();
    void picturesMatchTheScreen();
    void picturesFollowAnotherScreen_data() { picturesMatchTheScreen_data(); }
    void picturesFollowAnotherScreen();
    void captionsFit_data();
    void captionsFit();
    void buttonCaptionsDrawnWhole_data();
    void buttonCaptionsDrawnWhole();
    void stylePartsGrowWithTheText_data();
    void stylePartsGrowWithTheText();
};

void TestHighDpi::windowsKeepTheirSize_data()
{
    QTest::addColumn<QString>("window");
    for (WindowId id : kAllWindows) {
        // The resizable windows laid out by layouts have no written size.
        if (id != WindowId::RuneStash && id != WindowId::HoradricCube
            && id != WindowId::RuneDrops)
            QTest::newRow(qPrintable(windowName(id))) << windowName(id);
    }
    QTest::newRow("frmOpen") << QStringLiteral("frmOpen");
}

void TestHighDpi::windowsKeepTheirSize()
{
    QFETCH(QString, window);
    TestHarness h;
    QWidget *w = showWindow(h, window);
    QVERIFY(w);
    QCOMPARE(w->devicePixelRatioF(), scaleFactor());
    const QSize twips = writtenInnerTwips(window);
    QVERIFY(!twips.isEmpty());
    QCOMPARE(innerArea(w)->size(), QSize(qRound(twips.width() / 15.0), qRound(twips.height() / 15.0)));
}

// Every window but the credits shows pictures (the plates of image buttons among them).
void TestHighDpi::picturesMatchTheScreen_data()
{
    QTest::addColumn<QString>("window");
    for (WindowId id : kAllWindows) {
        if (id != WindowId::Form10)
            QTest::newRow(qPrintable(windowName(id))) << windowName(id);
    }
    QTest::newRow("frmOpen") << QStringLiteral("frmOpen");
}

void TestHighDpi::picturesMatchTheScreen()
{
    QFETCH(QString, window);
    TestHarness h;
    QWidget *w = showWindow(h, window);
    QVERIFY(w);
    if (auto *list = w->findChild<QComboBox *>(QStringLiteral("Combo1")); list && window == QLatin1String("frmSetItem")) {
        // The doll slots get their pictures when a set is chosen.
        list->setCurrentIndex(0);
        emit list->activated(0);
    }
    int pictures = 0;
    for (QLabel *label : w->findChildren<QLabel *>()) {
        const QPixmap picture = label->pixmap();
        if (picture.isNull())
            continue;
        const QString what = label->objectName();
        QVERIFY2(qFuzzyCompare(picture.devicePixelRatio(), label->devicePixelRatioF()), qPrintable(what));
        const QSizeF logical = picture.deviceIndependentSize();
        QCOMPARE(QSizeF(picture.size()), logical * scaleFactor());
        ++pictures;
    }
    QVERIFY(pictures >= 1);
}

void TestHighDpi::picturesFollowAnotherScreen()
{
    QFETCH(QString, window);
    TestHarness h;
    QWidget *w = showWindow(h, window);
    QVERIFY(w);
    QHash<QLabel *, QSize> logical;
    for (QLabel *label : w->findChildren<QLabel *>()) {
        if (!label->pixmap().isNull())
            logical.insert(label, label->pixmap().deviceIndependentSize().toSize());
    }
    QVERIFY(!logical.isEmpty());

    const qreal other = scaleFactor() == 3.0 ? 1.0 : 3.0;
    refreshPictures(w, other);
    for (auto it = logical.cbegin(); it != logical.cend(); ++it) {
        const QPixmap picture = it.key()->pixmap();
        QCOMPARE(picture.devicePixelRatio(), other);
        QCOMPARE(picture.deviceIndependentSize().toSize(), it.value());
    }
    refreshPictures(w); // back to the window's own screen
    for (auto it = logical.cbegin(); it != logical.cend(); ++it)
        QCOMPARE(it.key()->pixmap().devicePixelRatio(), w->devicePixelRatioF());
}

void TestHighDpi::captionsFit_data()
{
    // The fewest captions each window shows: the document windows have only their two image
    // buttons' captions.
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("captions");
    for (WindowId id : kAllWindows) {
        const bool document = id == WindowId::Form2 || id == WindowId::Form4 || id == WindowId::Form8;
        QTest::newRow(qPrintable(windowName(id))) << windowName(id) << (document ? 2 : 3);
    }
    QTest::newRow("frmOpen") << QStringLiteral("frmOpen") << 3;
}

void TestHighDpi::captionsFit()
{
    QFETCH(QString, window);
    QFETCH(int, captions);
    TestHarness h;
    QWidget *w = showWindow(h, window);
    QVERIFY(w);
    int checked = 0;
    for (QWidget *control : w->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(w))
            continue;
        QString text;
        QSizeF area;
        int flags = 0;
        if (wrappedCaption(control, text, area, flags)) {
            // Every word fits the width, and the lines the text wraps onto fit the height.
            for (const QString &word : QString(text).replace(QLatin1String("\r\n"), QLatin1String(" ")).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                QVERIFY2(lineWidth(control->font(), word) <= area.width(),
                         qPrintable(QStringLiteral("%1 \"%2\"").arg(control->objectName(), word)));
            // A scaled screen's wider letters wrap the text onto no further line.
            const Wrapped plain = wrapped(control->font(), text, area.width(), flags, true);
            const Wrapped scaled = wrapped(control->font(), text, area.width(), flags, false);
            QCOMPARE(scaled.lines, plain.lines);
            const qreal needed = std::max(plain.height, scaled.height);
            QVERIFY2(needed <= area.height() + 0.5, qPrintable(QStringLiteral("%1: %2 px high in %3 px")
                                                                   .arg(control->objectName())
                                                                   .arg(needed)
                                                                   .arg(area.height())));
            ++checked;
            continue;
        }
        const qreal room = captionRoom(control);
        if (room < 0)
            continue;
        const QString caption = captionOf(control);
        const qreal needed = textWidth(control->font(), caption);
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 \"%2\": %3 px in %4 px")
                                                .arg(control->objectName(), caption)
                                                .arg(needed)
                                                .arg(room)));
        ++checked;
    }
    for (QGroupBox *frame : w->findChildren<QGroupBox *>()) {
        QVERIFY2(textWidth(frame->font(), frame->title()) <= frame->width(), qPrintable(frame->objectName()));
        ++checked;
    }
    QVERIFY(checked >= captions);
}

void TestHighDpi::buttonCaptionsDrawnWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("style");
    for (const char *window : {"Form1", "frmAbout", "Form10"}) {
        QTest::addRow("%s", window) << QString::fromLatin1(window) << QString();
        // The style Qt's Windows styles build on: its label area is no higher than the dialog
        // font's line, and lower in a button that Enter presses. Windows' own style leaves
        // less still.
        QTest::addRow("%s, Windows style", window) << QString::fromLatin1(window) << QStringLiteral("Windows");
    }
}

// A caption taller than the style's label area was clipped to it: the descenders lost their
// lower part. The letters drawn in a button take the height they take when drawn freely, and
// a caption of one line stays clear of the frame (a caption on two lines uses the height
// inside the bevel, and its last line's descenders may reach into it).
void TestHighDpi::buttonCaptionsDrawnWhole()
{
    QFETCH(QString, window);
    QFETCH(QString, style);
    const QString before = application::styleName();
    const auto restore = qScopeGuard([&] {
        QApplication::setStyle(QStyleFactory::create(before));
        application::setUp(*qApp);
    });
    if (!style.isEmpty()) {
        QApplication::setStyle(QStyleFactory::create(style));
        application::setUp(*qApp);
    }
    TestHarness h;
    QWidget *w = showWindow(h, window);
    QVERIFY(w);
    int checked = 0;
    for (QPushButton *button : w->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(w) || button->text().isEmpty())
            continue;
        const qreal ratio = button->devicePixelRatioF();
        const QImage drawn = grabInColour(button, Qt::red);
        const QRect ink = differing(drawn, grabInColour(button, Qt::blue));
        QStringList lines{QString(button->text()).remove(QLatin1Char('&'))};
        qreal pitch = QFontMetricsF(button->font()).lineSpacing();
        if (auto *fitted = qobject_cast<CaptionButton *>(button)) {
            lines = fitted->captionLines();
            pitch = fitted->captionPitch();
        }
        const int whole = freeInkHeight(button->font(), lines, pitch, ratio);
        const QString what = QStringLiteral("%1 \"%2\": letters %3 px high of %4, rows %5 to %6")
                                 .arg(button->objectName(), lines.join(u' '))
                                 .arg(ink.height())
                                 .arg(whole)
                                 .arg(ink.top())
                                 .arg(ink.bottom());
        QVERIFY2(ink.height() >= whole, qPrintable(what));
        if (lines.size() == 1) {
            QStyleOptionButton option;
            option.initFrom(button);
            const int frame = int(std::ceil(
                button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button) * ratio - 1e-6));
            const QRect inside = drawn.rect().adjusted(frame, frame, -frame, -frame);
            QVERIFY2(inside.contains(ink),
                     qPrintable(what + QStringLiteral(", inside the frame rows %1 to %2").arg(inside.top()).arg(inside.bottom())));
        }
        ++checked;
    }
    QVERIFY(checked >= 1);
}

void TestHighDpi::stylePartsGrowWithTheText_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<qreal>("share"); // of its room's width that the part's ink takes at least
    // The indicator's room is its own size: the box or circle fills it.
    QTest::newRow("check box") << QStringLiteral("check box") << 0.75;
    QTest::newRow("radio button") << QStringLiteral("radio button") << 0.75;
    // The arrow takes part of its button.
    QTest::newRow("spin box arrow") << QStringLiteral("spin box arrow") << 0.3;
}

// The style's parts are drawn at the scale of the screen, whether it comes from the screen or
// from Qt's scale factor: the ink of a check box's box, a radio button's circle and a spin
// box's up arrow takes as much of its room (which grows with the text) at every scale, not
// the few pixels of its size at 100 %.
void TestHighDpi::stylePartsGrowWithTheText()
{
    QFETCH(QString, part);
    QFETCH(qreal, share);
    QWidget window;
    std::unique_ptr<QWidget> control;
    QRect room; // in the control, in logical pixels
    bool darkInk = false;
    if (part == QLatin1String("spin box arrow")) {
        auto *spin = new QSpinBox(&window);
        spin->resize(spin->sizeHint());
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.rect = spin->rect();
        option.frame = true;
        option.subControls = QStyle::SC_All;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        room = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
        // Inside the button's border: the arrow is the dark ink there.
        room.adjust(2, 1, -2, -1);
        darkInk = true;
        control.reset(spin);
    } else {
        QAbstractButton *button = part == QLatin1String("check box") ? static_cast<QAbstractButton *>(new QCheckBox(&window))
                                                                       : new QRadioButton(&window);
        button->setText(QStringLiteral("Rune"));
        button->setChecked(true);
        button->resize(button->sizeHint());
        QStyleOptionButton option;
        option.initFrom(button);
        room = button->style()->subElementRect(part == QLatin1String("check box") ? QStyle::SE_CheckBoxIndicator
                                                                                  : QStyle::SE_RadioButtonIndicator,
                                               &option, button);
        control.reset(button);
    }
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!room.isEmpty());

    const QImage shot = control->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // Qt's factor, times the screen's own scale where it has one.
    QVERIFY2(ratio >= scaleFactor() - 0.01, qPrintable(QString::number(ratio)));
    const QRect inShot = QRectF(QPointF(room.topLeft()) * ratio, QSizeF(room.size()) * ratio).toAlignedRect() & shot.rect();
    // What the part drew: pixels unlike the background between the indicator and its caption
    // (or, in a button, dark ones).
    const QRgb background = shot.pixel(std::min(shot.width() - 1, inShot.right() + 2), inShot.center().y());
    // In a button the arrow is what is much darker than the button's lightest.
    int lightest = 0;
    for (int y = inShot.top(); y <= inShot.bottom(); ++y)
        for (int x = inShot.left(); x <= inShot.right(); ++x)
            lightest = std::max(lightest, qGray(shot.pixel(x, y)));
    int left = std::numeric_limits<int>::max();
    int right = -1;
    for (int y = inShot.top(); y <= inShot.bottom(); ++y) {
        for (int x = inShot.left(); x <= inShot.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            const bool ink = darkInk ? qGray(pixel) < lightest - 64 : qAbs(qGray(pixel) - qGray(background)) > 24;
            if (ink) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    const int inked = right >= left ? right - left + 1 : 0;
    QVERIFY2(inked >= share * inShot.width(),
             qPrintable(QStringLiteral("the %1 takes %2 of %3 device pixels at a scale of %4")
                            .arg(part).arg(inked).arg(inShot.width()).arg(ratio)));
}

QTEST_MAIN(TestHighDpi)
#include "tst_high_dpi.moc"
