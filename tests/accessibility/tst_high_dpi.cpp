// The built windows at a screen scale factor (QT_SCALE_FACTOR, set per run by CTest: 1, 1.5
// and 2): each keeps its written size in logical pixels, so its proportions; every picture
// is rendered for the screen's pixel ratio, so it stays crisp, and again for another ratio
// when the window moves; and every one-line caption fits its control, measured both with
// the hinted letter widths of a plain screen and the unhinted ones of a scaled screen.

#include "support/fakes.h"

#include "shell/application.h"
#include "shell/section_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(WindowId)

namespace {

qreal scaleFactor()
{
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1.0;
}

// The inner sizes as written, in twips.
QSize writtenInnerTwips(WindowId id)
{
    switch (id) {
    case WindowId::Form1: return {5910, 6450};
    case WindowId::Form3: return {7395, 7530};
    case WindowId::Form7: return {6930, 4650};
    case WindowId::Form6:
    case WindowId::Form9: return {6915, 7500};
    case WindowId::frmSetItem: return {10275, 7905};
    default: return {};
    }
}

qreal lineWidth(QFont font, const QString &line)
{
    const qreal hinted = QFontMetricsF(font).horizontalAdvance(line);
    font.setHintingPreference(QFont::PreferNoHinting);
    return std::max(hinted, QFontMetricsF(font).horizontalAdvance(line));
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

QString captionOf(QWidget *w)
{
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text().remove(QLatin1Char('&'));
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    return {};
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
    void picturesMatchTheScreen_data() { windowsKeepTheirSize_data(); }
    void picturesMatchTheScreen();
    void picturesFollowAnotherScreen_data() { windowsKeepTheirSize_data(); }
    void picturesFollowAnotherScreen();
    void captionsFit_data() { windowsKeepTheirSize_data(); }
    void captionsFit();
};

void TestHighDpi::windowsKeepTheirSize_data()
{
    QTest::addColumn<WindowId>("id");
    for (WindowId id : {WindowId::Form1, WindowId::Form3, WindowId::Form7, WindowId::Form6, WindowId::Form9,
                        WindowId::frmSetItem})
        QTest::newRow(qPrintable(windowName(id))) << id;
}

void TestHighDpi::windowsKeepTheirSize()
{
    QFETCH(WindowId, id);
    TestHarness h;
    h.navigation->goTo(id, nullptr);
    SectionWindow *w = h.navigation->window(id);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->devicePixelRatioF(), scaleFactor());
    const QSize twips = writtenInnerTwips(id);
    QCOMPARE(w->surface()->size(), QSize(qRound(twips.width() / 15.0), qRound(twips.height() / 15.0)));
}

void TestHighDpi::picturesMatchTheScreen()
{
    QFETCH(WindowId, id);
    TestHarness h;
    h.navigation->goTo(id, nullptr);
    SectionWindow *w = h.navigation->window(id);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    if (auto *list = w->findChild<QComboBox *>(QStringLiteral("Combo1")); list && id == WindowId::frmSetItem) {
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
    QFETCH(WindowId, id);
    TestHarness h;
    h.navigation->goTo(id, nullptr);
    SectionWindow *w = h.navigation->window(id);
    QHash<QLabel *, QSize> logical;
    for (QLabel *label : w->findChildren<QLabel *>()) {
        if (!label->pixmap().isNull())
            logical.insert(label, label->pixmap().deviceIndependentSize().toSize());
    }
    QVERIFY(!logical.isEmpty());

    const qreal other = scaleFactor() == 3.0 ? 1.0 : 3.0;
    w->refreshPictures(other);
    for (auto it = logical.cbegin(); it != logical.cend(); ++it) {
        const QPixmap picture = it.key()->pixmap();
        QCOMPARE(picture.devicePixelRatio(), other);
        QCOMPARE(picture.deviceIndependentSize().toSize(), it.value());
    }
    w->refreshPictures(); // back to the window's own screen
    for (auto it = logical.cbegin(); it != logical.cend(); ++it)
        QCOMPARE(it.key()->pixmap().devicePixelRatio(), w->devicePixelRatioF());
}

void TestHighDpi::captionsFit()
{
    QFETCH(WindowId, id);
    TestHarness h;
    h.navigation->goTo(id, nullptr);
    SectionWindow *w = h.navigation->window(id);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    int checked = 0;
    for (QWidget *control : w->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(w))
            continue;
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
    QVERIFY(checked >= 3);
}

QTEST_MAIN(TestHighDpi)
#include "tst_high_dpi.moc"
