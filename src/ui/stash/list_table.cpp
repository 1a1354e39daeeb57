#include "ui/stash/list_table.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>

namespace stash {

namespace {

// Some styles (Windows' own among them) paint the chosen row of a window that is not the
// active one, or of a table without the focus, in the grey of the alternate rows: the table
// keeps the active colours for its inactive state, also after the style or palette changes.
class SelectionMarker : public QObject {
public:
    using QObject::QObject;

    static void apply(QWidget *table)
    {
        QPalette palette = table->palette();
        bool changed = false;
        for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
            const QColor active = palette.color(QPalette::Active, role);
            if (palette.color(QPalette::Inactive, role) != active) {
                palette.setColor(QPalette::Inactive, role, active);
                changed = true;
            }
        }
        if (changed)
            table->setPalette(palette);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            apply(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void setUpListTable(QTableView *table)
{
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->setAlternatingRowColors(true);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    SelectionMarker::apply(table);
    table->installEventFilter(new SelectionMarker(table));
}

int headingWidth(const QHeaderView *header, int section)
{
    const QString text = header->model() ? header->model()->headerData(section, header->orientation()).toString()
                                         : QString();
    QFont bold = header->font();
    bold.setBold(true);
    const int textWidth = std::max(QFontMetrics(header->font()).horizontalAdvance(text),
                                   QFontMetrics(bold).horizontalAdvance(text));
    QStyleOptionHeader option;
    option.initFrom(header);
    option.state |= QStyle::State_Horizontal | QStyle::State_Raised;
    option.orientation = Qt::Horizontal;
    option.section = section;
    option.text = text;
    option.textAlignment = header->defaultAlignment();
    option.sortIndicator = QStyleOptionHeader::SortDown;
    const int height = std::max(header->height(), header->sizeHint().height());
    QStyle *style = header->style();
    // Widened until the style's label area holds the text and its line lies clear of the
    // indicator. The text is centred in the label's height: an indicator above it (the Windows
    // Vista style, Windows' default, puts it there) takes no width from it.
    int width = textWidth + 2 * style->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
    for (int step = 0; step < 200; ++step, width += 2) {
        option.rect = QRect(0, 0, width, height);
        const QRect label = style->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        const QRect arrow = style->subElementRect(QStyle::SE_HeaderArrow, &option, header);
        const QRect line(label.left(), label.center().y(), label.width(), 1);
        if (label.width() >= textWidth + 2 && !line.intersects(arrow))
            break;
    }
    return width;
}

void makeRoomForHeadings(QHeaderView *header)
{
    for (int section = 0; section < header->count(); ++section)
        if (const int least = headingWidth(header, section); header->sectionSize(section) < least)
            header->resizeSection(section, least);
}

QLabel *noteLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace stash
