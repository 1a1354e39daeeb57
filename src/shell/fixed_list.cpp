#include "shell/fixed_list.h"

#include "shell/text_fit.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

namespace fixedlist {
namespace {

// Wide enough for the style's arrow glyph, narrower than the style's own button.
constexpr int kArrowWidth = 13;
// A line edit keeps this gap inside its left and right edge (Qt's own constant).
constexpr int kLineEditMargin = 2;

// The application's style with a narrower arrow button in drop-down lists; the field
// gains what the button gives up.
class NarrowArrowStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        const QRect base = QProxyStyle::subControlRect(control, option, sub, widget);
        if (control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField))
            return base;
        const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
        const int gain = std::max(0, arrow.width() - kArrowWidth);
        if (gain == 0)
            return base;
        // Worked out left to right, then mirrored for right-to-left lists.
        const QRect ltrBase = visualRect(option->direction, option->rect, base);
        QRect r = ltrBase;
        if (sub == SC_ComboBoxArrow)
            r.setLeft(r.left() + gain);
        else
            r.setRight(r.right() + gain);
        return visualRect(option->direction, option->rect, r);
    }
};

QStyle *narrowArrowStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        QStyle *base = QStyleFactory::create(QApplication::style()->name());
        style = new NarrowArrowStyle(base); // owns its base
        style->setParent(qApp);
    }
    return style;
}

// Lets the wheel through to a list only while the list has the focus; otherwise the list
// passes it on to the window beneath, as a control that has no use for it does.
class WheelGate : public QObject {
public:
    explicit WheelGate(QComboBox *list) : QObject(list), m_list(list) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel && !m_list->hasFocus()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox *m_list;
};

QStyleOptionComboBox comboOption(const QComboBox *list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.rect = list->rect();
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    option.subControls = QStyle::SC_All;
    return option;
}

} // namespace

int textNeed(const QFont &font, const QString &text)
{
    return static_cast<int>(std::ceil(textfit::lineWidth(font, text))) + 1;
}

int textRoom(const QComboBox *list)
{
    const QStyleOptionComboBox option = comboOption(list);
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    int room = field.width() - 2 * kLineEditMargin;
    if (const QLineEdit *edit = list->lineEdit()) {
        const QMargins margins = edit->textMargins();
        room -= margins.left() + margins.right();
    }
    return room;
}

void setUp(QComboBox *list, const QStringList &moreTexts)
{
    list->setStyle(narrowArrowStyle());
    list->setFocusPolicy(Qt::StrongFocus);
    if (QLineEdit *edit = list->lineEdit())
        edit->setFocusPolicy(Qt::StrongFocus);
    auto *gate = new WheelGate(list);
    list->installEventFilter(gate);
    if (list->lineEdit())
        list->lineEdit()->installEventFilter(gate);

    QStringList texts = moreTexts;
    texts << list->currentText();
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);

    const int room = textRoom(list);
    QFont font = list->font();
    const auto widest = [&texts](const QFont &f) {
        int most = 0;
        for (const QString &t : texts)
            most = std::max(most, textNeed(f, t));
        return most;
    };
    if (widest(font) <= room)
        return;
    const qreal smallest = font.pointSizeF() * textfit::kSmallestShare;
    font.setStretch(QFont::Unstretched);
    while (font.stretch() > textfit::kNarrowestStretch && widest(font) > room)
        font.setStretch(font.stretch() - 5);
    while (font.pointSizeF() - 0.25 >= smallest && widest(font) > room)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    list->setFont(font);
}

} // namespace fixedlist
