#include "ui/shell/fixed_list.h"

#include "ui/shell/application.h"
#include "ui/shell/text_fit.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QEvent>
#include <QHash>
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
        QStyle *base = QStyleFactory::create(application::styleName());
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

// The list's font narrowed, then shrunk to no less than the smallest share, until the
// widest of `texts` fits `room`.
QFont fittedFont(QFont font, int room, const QStringList &texts)
{
    const auto widest = [&texts](const QFont &f) {
        int most = 0;
        for (const QString &t : texts)
            most = std::max(most, textNeed(f, t));
        return most;
    };
    if (widest(font) <= room)
        return font;
    const qreal smallest = font.pointSizeF() * textfit::kSmallestShare;
    font.setStretch(QFont::Unstretched);
    while (font.stretch() > textfit::kNarrowestStretch && widest(font) > room)
        font.setStretch(font.stretch() - 5);
    while (font.pointSizeF() - 0.25 >= smallest && widest(font) > room)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    // A font engine that narrows letters only by whole pixels of their average width (GDI on
    // Windows, whose 11-pixel letters go from 6 to 5 pixels wide at once) can leave the text
    // too wide at the narrowest stretch; then the letters are set closer, by up to a pixel.
    for (qreal spacing = -0.25; widest(font) > room && spacing >= -1.0; spacing -= 0.25)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// Keeps the field's font fitted to the text it shows: a prompt or an entry wider than the
// field is set narrower and smaller, every other text (the prompts and entries that fit,
// anything typed) in the list's own font.
class FieldFitter : public QObject {
public:
    FieldFitter(QComboBox *list, const QStringList &texts) : QObject(list), m_list(list)
    {
        const int room = textRoom(list);
        for (const QString &text : texts) {
            if (textNeed(list->font(), text) > room)
                m_fonts.insert(text, fittedFont(list->font(), room, {text}));
        }
        connect(list, &QComboBox::currentTextChanged, this, [this](const QString &text) { fit(text); });
        fit(list->currentText());
    }

private:
    void fit(const QString &text)
    {
        QLineEdit *field = m_list->lineEdit();
        if (!field)
            return;
        const QFont font = m_fonts.value(text, m_list->font());
        if (field->font() != font)
            field->setFont(font);
    }

    QComboBox *m_list;
    QHash<QString, QFont> m_fonts;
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

    if (list->isEditable()) {
        new FieldFitter(list, texts);
    } else {
        // A list without a field draws every text in its own font: one font for all.
        const int room = textRoom(list);
        const QFont font = fittedFont(list->font(), room, texts);
        if (font != list->font())
            list->setFont(font);
    }

    // The entries of the open list keep the list's own font; where one is wider than the
    // list, the open list is as wide as its widest entry.
    const int entries = list->view()->sizeHintForColumn(0);
    int frame = 2 * list->view()->frameWidth();
    if (list->count() > list->maxVisibleItems())
        frame += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->view());
    if (entries + frame > list->width())
        list->view()->setMinimumWidth(entries + frame);
}

} // namespace fixedlist
