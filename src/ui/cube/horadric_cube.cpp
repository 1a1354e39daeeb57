/*
 * Builds a window that lists Cube recipes in a tree, filters them by a search text and marks them
 * by rune counts taken from a caller's function. The constructor lays out the widgets and joins
 * the tree to the model through the proxy; load() later fills the model. The search field and the
 * check box each change the proxy and then call showFound(), which restores the tree's look and
 * rewrites the count line. Rune counts take a separate path: showing or activating the window runs
 * refreshStash(), which hands them straight to the model.
 */
#include "ui/cube/horadric_cube.h"

#include "libs/cube/cube_table.h"
#include "ui/shell/navigator.h"
#include "libs/platform/data_files.h"
#include "libs/models/cube_recipe_model.h"
#include "libs/models/cube_recipe_proxy.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Plain text format matters because these labels show text from outside, such as the search words
// in the count line: a typed "<b>" appears as typed and is not read as markup.
QLabel *plainLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

QString HoradricCube::stashNote()
{
    return QStringLiteral("The marks follow the runes of your Rune Stash. The stash holds runes only: the gems and "
                          "other items a recipe takes are not counted, as if you had them.");
}

HoradricCube::HoradricCube(Navigator &navigator, RuneCountsSource stashRunes)
    : SectionWindow(navigator, WindowId::HoradricCube, QSize(18000, 9600), QStringLiteral("Horadric Cube"),
                    Frame::Resizable),
      m_stashRunes(std::move(stashRunes))
{
    auto *top = new QVBoxLayout(surface());

    auto *head = new QHBoxLayout;
    picCube = new QLabel(surface());
    picCube->setObjectName(QStringLiteral("picCube"));
    // Fixed before the picture is set, because showPicture() is given picCube->size().
    picCube->setFixedSize(48, 48);
    showPicture(picCube, QStringLiteral("cube"), picCube->size());
    picCube->setAccessibleName(QStringLiteral("Horadric Cube"));
    head->addWidget(picCube, 0, Qt::AlignTop);
    lblStashNote = plainLabel("lblStashNote", surface());
    lblStashNote->setText(stashNote());
    head->addWidget(lblStashNote, 1);
    top->addLayout(head);

    auto *searchRow = new QHBoxLayout;
    auto *searchCaption = new QLabel(QStringLiteral("&Search:"), surface());
    searchCaption->setObjectName(QStringLiteral("lblSearch"));
    txtSearch = new QLineEdit(surface());
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setAccessibleName(QStringLiteral("Search the recipes"));
    txtSearch->setPlaceholderText(QStringLiteral("An input or an output: Perfect Topaz, socket, Ber"));
    txtSearch->setClearButtonEnabled(true);
    // Makes the caption's mnemonic, the S after the ampersand, move the focus to the field.
    searchCaption->setBuddy(txtSearch);
    chkNotEnabled = new QCheckBox(QStringLiteral("Show apart the rows the table does not enable"), surface());
    chkNotEnabled->setObjectName(QStringLiteral("chkNotEnabled"));
    // Room for the wider letters of a scaled screen, as the stash's captions have.
    for (QWidget *captioned : {static_cast<QWidget *>(searchCaption), static_cast<QWidget *>(chkNotEnabled)})
        captioned->setMinimumWidth(captioned->sizeHint().width() * 6 / 5 + 2);
    searchRow->addWidget(searchCaption);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(chkNotEnabled);
    top->addLayout(searchRow);

    lblProblem = plainLabel("lblProblem", surface());
    // Takes no room in the layout until load() has a problem to show.
    lblProblem->hide();
    top->addWidget(lblProblem);
    lblCount = plainLabel("lblCount", surface());
    top->addWidget(lblCount);

    m_model = new CubeRecipeModel(this);
    m_proxy = new CubeRecipeProxy(this);
    m_proxy->setSourceModel(m_model);
    tvRecipes = new QTreeView(surface());
    tvRecipes->setObjectName(QStringLiteral("tvRecipes"));
    tvRecipes->setAccessibleName(QStringLiteral("Cube recipes"));
    // The tree sees the proxy's rows, so the row numbers and indexes used with tvRecipes are the
    // proxy's, not the model's.
    tvRecipes->setModel(m_proxy);
    // The tree then measures one row and takes its height for all, which spares it work when
    // everything is expanded. It holds only while no row needs more height than the others.
    tvRecipes->setUniformRowHeights(true);
    tvRecipes->setAlternatingRowColors(true);
    tvRecipes->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvRecipes->setTextElideMode(Qt::ElideRight); // the whole text is in the cell's tooltip
    tvRecipes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *header = tvRecipes->header();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    // Pixels, by column. They are applied after setModel(), since a header without a model has no
    // sections to resize.
    const int widths[] = {310, 190, 280, 280, 190, 230};
    for (int c = 0; c < int(std::size(widths)); ++c)
        header->resizeSection(c, widths[c]);
    top->addWidget(tvRecipes, 1);

    top->addLayout(backAndExitRow());

    connect(txtSearch, &QLineEdit::textChanged, this, &HoradricCube::searchChanged);
    connect(chkNotEnabled, &QCheckBox::toggled, this, [this](bool show) {
        m_proxy->setShowNotEnabled(show);
        showFound();
    });
    // Each call puts its second widget right after its first, so the pairs must stay in this order
    // to form one chain.
    setTabOrder(txtSearch, chkNotEnabled);
    setTabOrder(chkNotEnabled, tvRecipes);
    setTabOrder(tvRecipes, backButton());
    setTabOrder(backButton(), exitButton());
    setMinimumSize(640, 400);
}

// Whatever rows were read go to the model even when there is a problem. The problem text is kept
// in a member because showEvent() needs it again for the message box. showFound() comes last, as
// it works on the rows the proxy now holds.
void HoradricCube::load()
{
    const cube::CubeLoad read = cube::readCubeTable(datafiles::locate(cube::kCubeFileName));
    m_problem = read.problem;
    lblProblem->setText(m_problem);
    lblProblem->setVisible(!m_problem.isEmpty());
    m_model->setRecipes(cube::describeAll(read.rows));
    showFound();
}

// Must follow every change of the proxy's rows, since the tree keeps expansion and spanning per
// row and new rows have neither. Only top-level rows, the groups, are spanned; the rows under them
// keep their columns.
void HoradricCube::showFound()
{
    tvRecipes->expandAll();
    // A group's row carries its title across the row; the proxy makes the rows anew at each search.
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        tvRecipes->setFirstColumnSpanned(row, QModelIndex(), true);
    updateCount();
}

// Without a source the model's counts stay untouched; calling an empty std::function would throw.
void HoradricCube::refreshStash()
{
    if (m_stashRunes)
        m_model->setCounts(m_stashRunes());
}

void HoradricCube::showEvent(QShowEvent *event)
{
    SectionWindow::showEvent(event);
    refreshStash();
    if (!m_problem.isEmpty() && !m_problemSaid) {
        // Set when the message is queued, not when it appears, so that a second show event in
        // between cannot queue it again. The timer is bound to this window and is dropped if the
        // window is destroyed first.
        m_problemSaid = true;
        // Said once the window stands, so that the message box has it to sit over.
        QTimer::singleShot(0, this, [this] { navigation().services().messenger.showMessage(this, m_problem); });
    }
}

// ActivationChange arrives both when the window gains and when it loses activation;
// isActiveWindow() picks out the gain.
void HoradricCube::changeEvent(QEvent *event)
{
    SectionWindow::changeEvent(event);
    // Back from the stash window: its counts may have changed meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshStash();
}

void HoradricCube::searchChanged()
{
    m_proxy->setSearch(txtSearch->text());
    showFound();
}

// With 200 rows in the model, 150 of them enabled, and 12 enabled ones matching "ber", the line
// says that 12 of the 150 recipes match and, with the box unchecked, that the 50 others are left
// out. The totals come from the model, the shown numbers from the proxy.
void HoradricCube::updateCount()
{
    int enabled = 0;
    for (const cube::Recipe &r : m_model->recipes())
        enabled += r.enabled ? 1 : 0;
    const int apart = int(m_model->recipes().size()) - enabled;
    int shownEnabled = 0;
    int shownApart = 0;
    // A group's kind is known here only from its title, so the title of the rows apart must go on
    // beginning with notEnabledTitle().
    for (int g = 0; g < m_proxy->rowCount(); ++g) {
        const QModelIndex group = m_proxy->index(g, 0);
        const bool notEnabled = group.data().toString().startsWith(CubeRecipeModel::notEnabledTitle());
        (notEnabled ? shownApart : shownEnabled) += m_proxy->rowCount(group);
    }
    // The typed text is filled in last, so that a "%1" in it is not taken for a place to fill.
    QString text = txtSearch->text().trimmed().isEmpty()
                       ? QStringLiteral("%1 recipes.").arg(enabled)
                       : QStringLiteral("%1 of the %2 recipes match \"%3\".").arg(shownEnabled).arg(enabled).arg(txtSearch->text().trimmed());
    if (apart > 0)
        text += chkNotEnabled->isChecked()
                    ? QStringLiteral(" Shown apart: %1 of the %2 rows the table does not enable.").arg(shownApart).arg(apart)
                    : QStringLiteral(" The %1 rows the table does not enable are left out.").arg(apart);
    lblCount->setText(text);
}
