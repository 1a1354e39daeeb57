/*
 * Builds the base field, its completer and the socket box, and turns what is entered into a mask
 * over runeword rows. Text goes from the field through textChanged, which lets part of a name
 * wait, to take, which stores it in m_taken and emits changed(). The owner is then expected to ask
 * narrow() for the rows and note() for the wording, both worked out from m_taken and the socket
 * box, not from the text still being typed. Until setTables has run no name resolves to a row, so
 * a taken name hides all rows.
 */
#include "ui/stash/base_filter.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QTimer>

#include <algorithm>

using namespace bases;

namespace {

// The Base field with its offers, as an editable combo box is one: the offers open in a window
// of their own, which a screen reader does not find among the program's windows, so the box
// names them as its child while they are shown.
class BaseNameBox : public QWidget {
    Q_OBJECT
public:
    // Hands the field and completer back through the references, so that BaseFilter can wire them
    // directly. The box parents both, and they are deleted with it.
    BaseNameBox(QWidget *parent, QLineEdit *&field, QCompleter *&completer) : QWidget(parent)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        field = new QLineEdit(this);
        layout->addWidget(field);
        completer = new QCompleter(this);
        m_field = field;
        m_completer = completer;
    }
    QLineEdit *field() const { return m_field; }
    QAbstractItemView *offers() const { return m_completer->popup(); }

private:
    QLineEdit *m_field = nullptr;
    QCompleter *m_completer = nullptr;
};

// The number of children follows the popup's visibility at the moment of asking: child 0 is the
// field, and child 1, the offers, exists only while they are shown. childCount, child and
// indexOfChild must agree on this.
class BaseNameBoxAccessible : public QAccessibleWidget {
public:
    explicit BaseNameBoxAccessible(BaseNameBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    int childCount() const override { return offersShown() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->field());
        if (index == 1 && offersShown())
            return QAccessible::queryAccessibleInterface(box()->offers());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->field())
            return 0;
        return offersShown() && child->object() == box()->offers() ? 1 : -1;
    }
    // Name and value come from the field, so the box is announced as the field would be.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return box()->field()->accessibleName();
        if (t == QAccessible::Value)
            return box()->field()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = offersShown();
        s.collapsed = !offersShown();
        s.editable = true;
        return s;
    }

private:
    BaseNameBox *box() const { return static_cast<BaseNameBox *>(widget()); }
    bool offersShown() const { return box()->offers()->isVisible(); }
};

// Matches on the meta-object's class name, so BaseNameBox needs Q_OBJECT, and renaming it means
// changing this string too. Returning nullptr leaves other objects to the other factories.
QAccessibleInterface *baseNameBoxAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("BaseNameBox") && object && object->isWidgetType())
        return new BaseNameBoxAccessible(static_cast<BaseNameBox *>(object));
    return nullptr;
}

} // namespace

BaseFilter::BaseFilter(QWidget *parent) : QObject(parent)
{
    // A static local, so the factory is installed once however many filters are made.
    static const bool accessible = [] {
        QAccessible::installFactory(baseNameBoxAccessible);
        return true;
    }();
    (void)accessible;
    boxBase = new BaseNameBox(parent, txtBase, m_completer);
    boxBase->setObjectName(QStringLiteral("boxBase"));
    txtBase->setObjectName(QStringLiteral("txtBase"));
    txtBase->setAccessibleName(QStringLiteral("Base"));
    txtBase->setPlaceholderText(QStringLiteral("a base you hold, e.g. Monarch"));
    txtBase->setClearButtonEnabled(true);
    txtBase->setToolTip(QStringLiteral("Shows only the runewords this base can carry; type any part of its name"));
    lblBase = new QLabel(QStringLiteral("&Base:"), parent);
    lblBase->setBuddy(txtBase);

    cboBaseSockets = new QComboBox(parent);
    cboBaseSockets->setObjectName(QStringLiteral("cboBaseSockets"));
    cboBaseSockets->setAccessibleName(QStringLiteral("Sockets of the base"));
    cboBaseSockets->setToolTip(QStringLiteral("The sockets the base in hand has; \"Any\": every count it can have"));
    // The item data, not the label, is what sockets() reads; 0 stands for "Any".
    cboBaseSockets->addItem(QStringLiteral("Any"), 0);
    for (int s = 1; s <= kMaxSockets; ++s)
        cboBaseSockets->addItem(QString::number(s), s);
    lblBaseSockets = new QLabel(QStringLiteral("Its sock&ets:"), parent);
    lblBaseSockets->setBuddy(cboBaseSockets);

    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setMaxVisibleItems(12);
    // setTables and namesHolding cast the model back to QStringListModel, so it must stay one.
    m_completer->setModel(new QStringListModel(m_completer));
    txtBase->setCompleter(m_completer);
    txtBase->installEventFilter(this);
    // After the completer's own filter, so that this one sees a key first.
    QAbstractItemView *offers = m_completer->popup();
    offers->setObjectName(QStringLiteral("lstBaseOffers"));
    offers->setAccessibleName(QStringLiteral("Base names offered"));
    offers->installEventFilter(this);

    connect(txtBase, &QLineEdit::textChanged, this, &BaseFilter::textChanged);
    // Enter and the loss of focus both end here, so the same text can arrive twice; take() ignores
    // the repeat.
    connect(txtBase, &QLineEdit::editingFinished, this, [this] { take(txtBase->text()); });
    connect(m_completer, qOverload<const QString &>(&QCompleter::activated), this, [this] { take(txtBase->text()); });
    connect(cboBaseSockets, &QComboBox::currentIndexChanged, this, &BaseFilter::changed);
}

// A mnemonic over open offers passes here twice: as ShortcutOverride it hides the popup and sets
// m_mnemonicWaits, and if no shortcut then takes it, it comes back as KeyPress and is sent again
// to the field. Keys not handled here go on as usual.
bool BaseFilter::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_completer->popup() || watched == txtBase)
        && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        // Alt without Ctrl: Ctrl+Alt is AltGr on Windows, which types letters.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Alt+B counts as a mnemonic; Ctrl+Alt+E does not, nor does Alt pressed by itself.
        const bool mnemonic = (key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier)
                              && key->key() != Qt::Key_Alt && key->key() != Qt::Key_AltGr
                              && key->key() != Qt::Key_unknown;
        if (!mnemonic) {
            // Another key ends the wait, so that a later mnemonic is not sent again on account of
            // an earlier one.
            m_mnemonicWaits = false;
        } else {
            // The offers close first, before the key is tried as a shortcut: while they are
            // open they hold the keyboard, and the window's shortcuts are not tried.
            if (m_completer->popup()->isVisible()) {
                m_completer->popup()->hide();
                m_mnemonicWaits = true;
            }
            if (event->type() == QEvent::KeyPress && m_mnemonicWaits) {
                // No shortcut took it: sent again, as a key the window's shortcuts are tried
                // for first, now that the offers are gone, rather than typed into the field.
                m_mnemonicWaits = false;
                // Copied out because the event no longer exists when the timer fires.
                const int code = key->key();
                const Qt::KeyboardModifiers modifiers = key->modifiers();
                const QString text = key->text();
                // With txtBase as context the call is dropped if the field is deleted first. The
                // repeated key passes this filter again, but the popup is hidden and the flag
                // cleared, so it does not loop.
                QTimer::singleShot(0, txtBase, [this, code, modifiers, text] {
                    QKeyEvent again(QEvent::KeyPress, code, modifiers, text);
                    QCoreApplication::sendEvent(txtBase, &again);
                });
                return true;
            }
        }
    }
    if (watched == txtBase && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && !m_completer->popup()->isVisible()) {
        // The prefix is set by hand because the list is opened without typing; blanks alone count
        // as empty, which offers all names.
        m_completer->setCompletionPrefix(txtBase->text().trimmed());
        m_completer->complete();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Keeps pointers, not copies. The carried words are dropped because they were worked out from the
// previous tables. Sorting the names affects only the offers, since rows are looked up in the
// table itself. changed() is not emitted here.
void BaseFilter::setTables(const BaseTable &bases, const std::vector<WordNeeds> &needs)
{
    m_bases = &bases;
    m_needs = &needs;
    m_carriesKey = ~quint64(0);
    QStringList names;
    names.reserve(bases.count());
    for (const ItemBase &b : bases.all())
        names.append(b.name);
    names.sort(Qt::CaseInsensitive);
    static_cast<QStringListModel *>(m_completer->model())->setStringList(names);
}

void BaseFilter::textChanged(const QString &text)
{
    // Part of a name typed on in the field waits; a whole name, an emptied field or a text the
    // program set is taken at once.
    if (txtBase->hasFocus() && !text.trimmed().isEmpty() && !(m_bases && m_bases->indexOf(text) >= 0)) {
        // m_taken is left alone, so key() and the rows stay as they were while the name is
        // unfinished.
        m_typing = true;
        emit changed(); // the summary says it waits
        return;
    }
    take(text);
}

// The same text is ignored unless typing was under way; then changed() must still go out, so that
// the waiting note disappears. The state is set before the signal because listeners read it back.
void BaseFilter::take(const QString &text)
{
    if (!m_typing && text == m_taken)
        return;
    m_typing = false;
    m_taken = text;
    emit changed();
}

// Counts by the completer's own rule, any part in any letter case, so that the number in the note
// matches the offers.
int BaseFilter::namesHolding(const QString &text) const
{
    const QString part = text.trimmed();
    const QStringList names = static_cast<QStringListModel *>(m_completer->model())->stringList();
    return int(std::count_if(names.cbegin(), names.cend(),
                             [&](const QString &name) { return name.contains(part, Qt::CaseInsensitive); }));
}

bool BaseFilter::active() const
{
    return !m_taken.trimmed().isEmpty();
}

int BaseFilter::baseRow() const
{
    return m_bases && active() ? m_bases->indexOf(m_taken) : -1;
}

int BaseFilter::sockets() const
{
    return cboBaseSockets->currentData().toInt();
}

// The row sits above the low eight bits, which hold the socket count. Adding 2 keeps an unknown
// name (-1 becomes 1) apart from 0, which means off: row 0 with 3 sockets gives 2 * 256 + 3 = 515,
// an unknown name with "Any" 256.
quint64 BaseFilter::key() const
{
    if (!active())
        return 0;
    return (quint64(quint32(baseRow() + 2)) << 8) | quint64(sockets());
}

// Only ever clears flags, so rows hidden by other filters stay hidden.
void BaseFilter::narrow(const std::vector<stash::PlanWord> &words, std::vector<bool> &shown)
{
    if (!active())
        return;
    const int row = baseRow();
    const int most = row >= 0 ? m_bases->at(row).maxSockets() : 0;
    // An unknown name, a base without sockets or too high a count carries nothing. Leaving here
    // also keeps row -1 away from the lookup below.
    if (row < 0 || most == 0 || sockets() > most) {
        std::fill(shown.begin(), shown.end(), false);
        return;
    }
    // The result is kept until the base, the count or the tables change. The initial all-ones key
    // never equals key(), which uses at most 40 bits.
    if (key() != m_carriesKey) {
        // The words each count carries; "Any": every count the base can have.
        const ItemBase &base = m_bases->at(row);
        m_carries.assign(m_needs->size(), false);
        // A chosen count runs once, 3 to 3; "Any" on a base with at most 4 runs 1 to 4, and a word
        // carried at one of these counts is kept.
        for (int s = sockets() ? sockets() : 1; s <= (sockets() ? sockets() : most); ++s) {
            wordsFor(*m_needs, base, s, m_scratch);
            for (size_t i = 0; i < m_scratch.size(); ++i)
                if (m_scratch[i])
                    m_carries[i] = true;
        }
        m_carriesKey = key();
    }
    for (size_t i = 0; i < shown.size() && i < words.size(); ++i) {
        // m_carries goes by table record, not by position in words; a word whose record lies
        // outside it is hidden.
        const int record = words[i].tableIndex;
        shown[i] = shown[i] && record >= 0 && size_t(record) < m_carries.size() && m_carries[size_t(record)];
    }
}

// While a new name is typed over a taken one, both sentences appear, because the table still goes
// by the old name.
QString BaseFilter::note() const
{
    QString waiting;
    if (m_typing) {
        // Nothing is wrong yet: the name is being typed.
        const QString part = txtBase->text().trimmed();
        const int names = namesHolding(part);
        waiting = names == 0 ? QStringLiteral("Base: no base name holds \"%1\" yet; Enter takes it as it is.").arg(part)
                             : QStringLiteral("Base: \"%1\" is part of %2 %3; pick one, or type on.")
                                   .arg(part)
                                   .arg(names)
                                   .arg(names == 1 ? QStringLiteral("base name") : QStringLiteral("base names"));
        if (!active())
            return waiting;
        waiting.prepend(u' ');
    }
    return takenNote() + waiting;
}

// Tests the same cases as narrow(), so that the reason given matches the rows hidden; a change to
// one needs the other.
QString BaseFilter::takenNote() const
{
    if (!active())
        return {};
    const int row = baseRow();
    if (row < 0)
        return QStringLiteral("Base in hand: no base is named \"%1\", so no runeword is shown.")
            .arg(m_taken.trimmed());
    const ItemBase &base = m_bases->at(row);
    const int most = base.maxSockets();
    if (most == 0)
        return QStringLiteral("Base in hand: %1; it cannot have sockets, so no runeword is shown.").arg(base.name);
    if (sockets() > most)
        return QStringLiteral("Base in hand: %1; it can have at most %2 %3, so no runeword is shown.")
            .arg(base.name)
            .arg(most)
            .arg(most == 1 ? QStringLiteral("socket") : QStringLiteral("sockets"));
    if (sockets() == 0)
        return most == 1 ? QStringLiteral("Base in hand: %1 with the 1 socket it can have.").arg(base.name)
                         : QStringLiteral("Base in hand: %1 with any of the 1 to %2 sockets it can have.")
                               .arg(base.name)
                               .arg(most);
    return QStringLiteral("Base in hand: %1 with %2 %3.")
        .arg(base.name)
        .arg(sockets())
        .arg(sockets() == 1 ? QStringLiteral("socket") : QStringLiteral("sockets"));
}

#include "base_filter.moc"
