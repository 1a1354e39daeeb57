// The runes column's painter: the runes of the chosen row are written in the colours of the
// selection the style draws under them, also when the table does not have the focus (Windows
// then draws the selection in the window colour, with the ordinary text colour on it).

#include "ui/stash/runes_delegate.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

const QColor kActiveText(220, 0, 0);
const QColor kInactiveText(0, 0, 220);
const QColor kSelection(255, 255, 255);

// Pixels clearly of one of the two text colours.
int countLike(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (colour.red() > 100 ? (c.red() > 150 && c.blue() < 90) : (c.blue() > 150 && c.red() < 90))
                ++count;
        }
    return count;
}

// The options the table itself gives its delegates.
class Table : public QTableView {
public:
    QStyleOptionViewItem itemOption()
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return option;
    }
};

} // namespace

class TestRunesDelegate : public QObject {
    Q_OBJECT

private slots:
    void chosenRowTakesTheSelectionsColours_data();
    void chosenRowTakesTheSelectionsColours();
};

void TestRunesDelegate::chosenRowTakesTheSelectionsColours_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("text");
    QTest::newRow("focused table") << true << QStringLiteral("Tir El");
    QTest::newRow("table without the focus") << false << QStringLiteral("Tir El");
    QTest::newRow("missing rune, table without the focus") << false << QStringLiteral("[Tir] El");
}

void TestRunesDelegate::chosenRowTakesTheSelectionsColours()
{
    QFETCH(bool, active);
    QFETCH(QString, text);

    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), text);
    Table view;
    view.setModel(&model);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Active, QPalette::Highlight, kSelection);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, kSelection);
    palette.setColor(QPalette::Active, QPalette::HighlightedText, kActiveText);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, kInactiveText);
    view.setPalette(palette);
    RunesDelegate delegate;

    QImage image(160, 24, QImage::Format_ARGB32);
    image.fill(kSelection);
    QStyleOptionViewItem option = view.itemOption();
    option.rect = image.rect();
    option.palette = palette;
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    if (active)
        option.state |= QStyle::State_Active;
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
    }

    const QColor wanted = active ? kActiveText : kInactiveText;
    const QColor other = active ? kInactiveText : kActiveText;
    QVERIFY2(countLike(image, wanted) > 10, "the runes are not written in the selection's text colour");
    QCOMPARE(countLike(image, other), 0);
}

QTEST_MAIN(TestRunesDelegate)
#include "tst_runes_delegate.moc"
