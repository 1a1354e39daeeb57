#include "ui/stash/runeword_pane.h"

#include "libs/common/replace_value.h"
#include "libs/models/bases_proxy_model.h"
#include "libs/models/bases_table_model.h"
#include "ui/stash/list_table.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

using namespace stash;

RunewordPane::RunewordPane(const bases::BaseTable &bases, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paneWord"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    // The plan, the bases and the text each take the pane's whole height on a page of their
    // own: a pane under the runes and the filters of a 768-pixel screen has room for eight
    // bases, but not for eight bases and a plan and a text beside them.
    tabsWord = new QTabWidget(this);
    tabsWord->setObjectName(QStringLiteral("tabsWord"));
    tabsWord->setAccessibleName(QStringLiteral("The chosen runeword"));
    tabsWord->setDocumentMode(true);
    column->addWidget(tabsWord, 1);

    // The word's name before the pages' tabs, where it takes no line of its own.
    lblWordName = new QLabel(this);
    lblWordName->setObjectName(QStringLiteral("lblWordName"));
    lblWordName->setTextFormat(Qt::PlainText);
    QFont bold = lblWordName->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblWordName->setFont(bold);
    lblWordName->setContentsMargins(2, 0, 10, 0);
    tabsWord->setCornerWidget(lblWordName, Qt::TopLeftCorner);

    buildPlanPage();
    buildBasesPage(bases);

    txtDetail = new QPlainTextEdit(tabsWord);
    txtDetail->setObjectName(QStringLiteral("txtDetail"));
    txtDetail->setAccessibleName(QStringLiteral("Runeword text"));
    txtDetail->setReadOnly(true);
    txtDetail->setTabChangesFocus(true);
    tabsWord->addTab(txtDetail, QStringLiteral("Te&xt"));
    // The bases first: they are what a player compares, word after word.
    tabsWord->setCurrentIndex(BasesPage);

    connect(cboClass, &QComboBox::currentIndexChanged, this, [this] {
        m_proxy->setCharacterClass(cboClass->currentData().toString());
        chooseBaseInHand();
        updateBasesNote();
    });
    basesLoaded();
}

void RunewordPane::buildPlanPage()
{
    // The status and plan; reachable by Tab so that a screen reader reads it.
    lblPlan = new QLabel;
    lblPlan->setObjectName(QStringLiteral("lblPlan"));
    lblPlan->setTextFormat(Qt::PlainText);
    lblPlan->setWordWrap(true);
    lblPlan->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPlan->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblPlan->setFocusPolicy(Qt::StrongFocus); // a selectable label takes only clicks otherwise
    lblPlan->setContentsMargins(4, 4, 4, 4);
    // Under the plan, room for what a window adds to it (where the missing runes drop).
    auto *page = new QWidget;
    m_planColumn = new QVBoxLayout(page);
    m_planColumn->setContentsMargins(0, 0, 0, 0);
    m_planColumn->addWidget(lblPlan);
    m_planColumn->addStretch(1);
    auto *scroll = new QScrollArea(tabsWord);
    scroll->setObjectName(QStringLiteral("scrollPlan"));
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // the plan itself takes the focus
    tabsWord->addTab(scroll, QStringLiteral("&Plan"));
}

void RunewordPane::addBelowPlan(QWidget *part)
{
    m_planColumn->insertWidget(m_planColumn->indexOf(lblPlan) + 1, part);
}

void RunewordPane::buildBasesPage(const bases::BaseTable &bases)
{
    auto *page = new QWidget(tabsWord);
    page->setObjectName(QStringLiteral("pageBases"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 4, 0, 0);

    m_model = new BasesTableModel(bases, this);
    m_proxy = new BasesProxyModel(this);
    m_proxy->setSourceModel(m_model);

    tblBases = new QTableView(page);
    tblBases->setObjectName(QStringLiteral("tblBases"));
    tblBases->setAccessibleName(QStringLiteral("Bases that can carry the runeword"));
    tblBases->setModel(m_proxy);
    setUpListTable(tblBases);
    tblBases->setTextElideMode(Qt::ElideMiddle); // the whole text is in the cell's tooltip
    QHeaderView *header = tblBases->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    const QFontMetrics metrics = tblBases->fontMetrics();
    // Room for the usual texts of each column, and for every heading whole beside the sort
    // indicator; the tooltip holds any longer text whole.
    const std::pair<int, const char *> widths[] = {
        {BasesTableModel::NameColumn, "Executioner Sword___"},       {BasesTableModel::TypeColumn, "Paladin Shields_"},
        {BasesTableModel::TierColumn, "Exceptional__"},           {BasesTableModel::SocketsColumn, "from item level 26__"},
        {BasesTableModel::LarzukColumn, "item level 41 and up__"}, {BasesTableModel::LevelColumn, "54__"},
        {BasesTableModel::StrengthColumn, "174__"},               {BasesTableModel::DexterityColumn, "174__"},
        {BasesTableModel::StatsColumn, "Damage 24-54 one-hand, 33-80 two-hand____"},
        {BasesTableModel::EtherealColumn, "yes_"},                {BasesTableModel::ClassColumn, "Barbarian__"},
    };
    for (const auto &[section, sample] : widths)
        header->resizeSection(section, metrics.horizontalAdvance(QLatin1String(sample)));
    makeRoomForHeadings(header);
    tblBases->setSortingEnabled(true);
    tblBases->sortByColumn(BasesTableModel::TierColumn, Qt::AscendingOrder);

    // The caption with the count, then the class, as the filters stand above the runewords.
    auto *bar = new QHBoxLayout;
    lblBases = new QLabel(QStringLiteral("Bases &that can carry it:"), page);
    lblBases->setObjectName(QStringLiteral("lblBases"));
    lblBases->setBuddy(tblBases);
    cboClass = new QComboBox(page);
    cboClass->setObjectName(QStringLiteral("cboClass"));
    cboClass->setAccessibleName(QStringLiteral("Your class"));
    cboClass->setToolTip(QStringLiteral("Hides the bases that only other classes can use"));
    lblClass = new QLabel(QStringLiteral("&Your class:"), page);
    lblClass->setBuddy(cboClass);
    bar->addWidget(lblBases);
    bar->addStretch(1);
    bar->addWidget(lblClass);
    bar->addWidget(cboClass);
    column->addLayout(bar);
    // Room for the wider letters of a scaled screen.
    lblClass->setMinimumWidth(lblClass->sizeHint().width() * 6 / 5 + 2);

    lblBasesNote = new QLabel(page);
    lblBasesNote->setObjectName(QStringLiteral("lblBasesNote"));
    lblBasesNote->setTextFormat(Qt::PlainText);
    lblBasesNote->setWordWrap(true);
    column->addWidget(lblBasesNote);
    column->addWidget(tblBases, 1);
    tabsWord->addTab(page, QStringLiteral("B&ases"));
}

void RunewordPane::basesLoaded(const QString &problem)
{
    m_problem = problem;
    const QString chosen = cboClass->currentData().toString();
    std::set<QString> classes;
    for (const bases::ItemBase &b : m_model->table().all())
        if (!b.classOnly.isEmpty())
            classes.insert(b.classOnly);
    const QSignalBlocker quiet(cboClass);
    cboClass->clear();
    cboClass->addItem(QStringLiteral("Any class"), QString());
    for (const QString &c : classes)
        cboClass->addItem(c, c);
    cboClass->setCurrentIndex(std::max(0, cboClass->findData(chosen)));
    m_proxy->setCharacterClass(cboClass->currentData().toString());
    updateBasesNote();
}

void RunewordPane::showWord(int word, const QString &name, const bases::WordNeeds &needs, const QString &plan,
                            const std::function<QString()> &text)
{
    if (lblPlan->text() != plan)
        lblPlan->setText(plan);
    if (word == m_word)
        return;
    m_word = word;
    m_name = name;
    m_sockets = needs.sockets;
    lblWordName->setText(name);
    m_model->showWord(needs);
    chooseBaseInHand();
    const QString own = text();
    if (txtDetail->toPlainText() != own)
        txtDetail->setPlainText(own);
    updateBasesNote();
}

void RunewordPane::setBaseInHand(int base)
{
    if (replaceValue(m_baseInHand, base))
        chooseBaseInHand();
}

void RunewordPane::chooseBaseInHand()
{
    if (m_baseInHand < 0)
        return;
    const std::vector<bases::BaseMatch> &matches = m_model->matches();
    for (size_t row = 0; row < matches.size(); ++row) {
        if (matches[row].base == m_baseInHand) {
            const QModelIndex at = m_proxy->mapFromSource(m_model->index(int(row), 0));
            if (at.isValid()) {
                tblBases->setCurrentIndex(at);
                tblBases->scrollTo(at);
            }
            return;
        }
    }
}

void RunewordPane::showNone(const QString &why)
{
    m_word = -1;
    m_name.clear();
    lblWordName->clear();
    lblPlan->setText(why);
    m_model->clear();
    txtDetail->clear();
    updateBasesNote();
}

void RunewordPane::updateBasesNote()
{
    const int all = m_model->rowCount();
    const int shown = m_proxy->rowCount();
    // The count in the caption, so that the usual case takes one line.
    QString caption = QStringLiteral("Bases &that can carry it:");
    if (m_word >= 0 && all > 0)
        caption += shown == all ? QStringLiteral(" %1").arg(all) : QStringLiteral(" %1 of %2").arg(shown).arg(all);
    if (lblBases->text() != caption) {
        lblBases->setText(caption);
        // Measured without the last minimum: a label's size hint is never below its minimum,
        // so the room would grow with every count shown and squeeze the runeword table.
        lblBases->setMinimumWidth(0);
        lblBases->setMinimumWidth(lblBases->sizeHint().width() * 6 / 5 + 2);
    }

    QString note;
    if (!m_problem.isEmpty())
        note = m_problem;
    else if (m_word < 0)
        note = lblPlan->text(); // why no word is shown, on the page shown first too
    else if (all == 0)
        note = m_sockets > 0 ? QStringLiteral("No base can have exactly %1 %2 and carry %3.")
                                   .arg(m_sockets)
                                   .arg(m_sockets == 1 ? QStringLiteral("socket") : QStringLiteral("sockets"), m_name)
                             : QStringLiteral("Its number of sockets is not known, so no base can be named.");
    else if (shown == 0)
        note = QStringLiteral("The %1 %2 that can carry %3 %4 for other classes only.")
                   .arg(all)
                   .arg(all == 1 ? QStringLiteral("base") : QStringLiteral("bases"))
                   .arg(m_name, all == 1 ? QStringLiteral("is") : QStringLiteral("are"));
    else if (shown < all)
        note = QStringLiteral("%1 more for other classes %2 hidden.").arg(all - shown).arg(all - shown == 1 ? "is" : "are");
    if (lblBasesNote->text() != note)
        lblBasesNote->setText(note);
    lblBasesNote->setVisible(!note.isEmpty());
}

QString RunewordPane::planText(const PlanWord &word, const WordPlan &plan)
{
    QStringList lines;
    switch (plan.status) {
    case WordPlan::Status::CanMake:
        lines << QStringLiteral("You can make it now, %1 %2.").arg(plan.copies).arg(plan.copies == 1 ? "time" : "times");
        break;
    case WordPlan::Status::AfterUpgrades:
        lines << QStringLiteral("You can make it after these upgrades in the Horadric Cube, in this order:");
        for (const QString &step : stepLines(plan))
            lines << QStringLiteral("  ") + step;
        break;
    case WordPlan::Status::Missing:
        lines << statusText(plan)
              << QStringLiteral("%1 of its %2 runes are at hand%3.")
                     .arg(plan.runesAtHand)
                     .arg(word.sockets())
                     .arg(plan.steps.empty() ? QString() : QStringLiteral(" with these upgrades"));
        for (const QString &step : stepLines(plan))
            lines << QStringLiteral("  ") + step;
        break;
    case WordPlan::Status::NoRunes: lines << statusText(plan); break;
    }
    // What to bring to the Cube besides the runes: each gem once with its count.
    QStringList gems;
    for (const GemNeed &g : plan.gems())
        gems << QStringLiteral("%1 %2").arg(g.count).arg(gemName(g.gem));
    if (!gems.isEmpty())
        lines << QStringLiteral("Gems: ") + gems.join(QStringLiteral(", "));
    return lines.join(u'\n');
}
