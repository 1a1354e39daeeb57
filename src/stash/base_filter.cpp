/*
 * Turns a typed base name and a chosen socket count into a mask over the runeword table. Both
 * controls report edits through changed(); the owner then calls narrow() to hide words and note()
 * for the matching explanation. setTables() has to come first, since until then every typed name
 * counts as unknown. The words the base can carry are cached under key(), so repeated narrowing
 * with the same base and sockets skips the matching.
 */
#include "stash/base_filter.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>

#include <algorithm>

using namespace bases;

// The controls belong to `parent`, while the completer belongs to this object and its model to the
// completer. setTables() casts that model back to QStringListModel, so the type chosen here must
// stay in step with it.
BaseFilter::BaseFilter(QWidget *parent) : QObject(parent)
{
    txtBase = new QLineEdit(parent);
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
    // The count travels as item data, with 0 for "Any", so sockets() doesn't depend on the item's
    // position or label.
    cboBaseSockets->addItem(QStringLiteral("Any"), 0);
    for (int s = 1; s <= kMaxSockets; ++s)
        cboBaseSockets->addItem(QString::number(s), s);
    lblBaseSockets = new QLabel(QStringLiteral("Its sock&ets:"), parent);
    lblBaseSockets->setBuddy(cboBaseSockets);

    m_completer = new QCompleter(this);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setMaxVisibleItems(12);
    m_completer->setModel(new QStringListModel(m_completer));
    txtBase->setCompleter(m_completer);
    txtBase->installEventFilter(this);

    // Connected after the combo is filled, so selecting its first item during construction isn't
    // passed on as a change.
    connect(txtBase, &QLineEdit::textChanged, this, &BaseFilter::changed);
    connect(cboBaseSockets, &QComboBox::currentIndexChanged, this, &BaseFilter::changed);
}

bool BaseFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Down is taken over only while the list is closed; once it is open the key goes on to
    // ordinary handling. An empty prefix matches every name, which is how an empty field lists
    // them all.
    if (watched == txtBase && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && !m_completer->popup()->isVisible()) {
        m_completer->setCompletionPrefix(txtBase->text().trimmed());
        m_completer->complete();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Keeps pointers to both arguments, not copies. Resetting the cached key makes the next narrow()
// match again even if the same base row and count are still chosen. The names are sorted for the
// list only, so a position in it is not a table row; baseRow() looks the name up instead.
// changed() is not emitted here.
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

bool BaseFilter::active() const
{
    return !txtBase->text().trimmed().isEmpty();
}

int BaseFilter::baseRow() const
{
    return m_bases && active() ? m_bases->indexOf(txtBase->text()) : -1;
}

int BaseFilter::sockets() const
{
    return cboBaseSockets->currentData().toInt();
}

// 0 means off. Otherwise the row plus 2 sits above the low eight bits, which hold the sockets: row
// 3 with 4 sockets gives 5 * 256 + 4 = 1284, and an unknown name (row -1) with "Any" gives 256.
// The result never reaches all ones, the value that marks the cache as empty.
quint64 BaseFilter::key() const
{
    if (!active())
        return 0;
    return (quint64(quint32(baseRow() + 2)) << 8) | quint64(sockets());
}

void BaseFilter::narrow(const std::vector<stash::PlanWord> &words, std::vector<bool> &shown)
{
    if (!active())
        return;
    // A row below zero also covers missing tables, so m_bases is dereferenced only once a lookup
    // has succeeded. "Any" is 0 and therefore never exceeds the base's limit.
    const int row = baseRow();
    const int most = row >= 0 ? m_bases->at(row).maxSockets() : 0;
    if (row < 0 || most == 0 || sockets() > most) {
        std::fill(shown.begin(), shown.end(), false);
        return;
    }
    if (key() != m_carriesKey) {
        // The words each count carries; "Any": every count the base can have.
        const ItemBase &base = m_bases->at(row);
        // With "Any" and a limit of 4 the loop runs 1 to 4 and a word stays if one of those counts
        // carries it; with 3 chosen it runs for 3 alone. Each pass refills m_scratch, so the
        // results are gathered in m_carries.
        m_carries.assign(m_needs->size(), false);
        for (int s = sockets() ? sockets() : 1; s <= (sockets() ? sockets() : most); ++s) {
            wordsFor(*m_needs, base, s, m_scratch);
            for (size_t i = 0; i < m_scratch.size(); ++i)
                if (m_scratch[i])
                    m_carries[i] = true;
        }
        m_carriesKey = key();
    }
    // The mask is by table record while `shown` follows the planner's order, hence the step
    // through tableIndex. Words already hidden stay hidden, and a record outside the mask is
    // hidden too.
    for (size_t i = 0; i < shown.size() && i < words.size(); ++i) {
        const int record = words[i].tableIndex;
        shown[i] = shown[i] && record >= 0 && size_t(record) < m_carries.size() && m_carries[size_t(record)];
    }
}

QString BaseFilter::note() const
{
    // The cases are tested in the same order as in narrow(), so the text agrees with what the
    // table shows; a new reason to hide words belongs in both.
    if (!active())
        return {};
    const int row = baseRow();
    if (row < 0)
        return QStringLiteral("Base in hand: no base is named \"%1\", so no runeword is shown.")
            .arg(txtBase->text().trimmed());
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
