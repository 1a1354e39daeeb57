#include "ui/runewords/file_chooser.h"

#include "libs/common/twips.h"
#include "ui/shell/artwork.h"
#include "ui/shell/clickable.h"
#include "ui/shell/identity.h"
#include "ui/shell/fixed_list.h"
#include "ui/shell/image_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QStorageInfo>
#include <QStyle>
#include <QWindow>

namespace {

QLabel *label(const QString &text, QRect twips, QWidget *parent, const char *name)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(tw::rect(twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}

// Mounts that are no place to keep files: memory file systems, snap images, the kernel's own.
bool isUserVolume(const QStorageInfo &v)
{
    if (!v.isValid() || !v.isReady() || !QFileInfo(v.rootPath()).isDir())
        return false;
    const QByteArray type = v.fileSystemType();
    for (const char *skip : {"tmpfs", "devtmpfs", "ramfs", "squashfs", "overlay", "proc", "sysfs", "devpts",
                             "cgroup", "cgroup2", "autofs", "efivarfs", "fuse.portal"})
        if (type == skip)
            return false;
    const QString root = v.rootPath();
    for (const char *skip : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot/efi"})
        if (root == QLatin1String(skip) || root.startsWith(QLatin1String(skip) + QLatin1Char('/')))
            return root.startsWith(QLatin1String("/run/media/"));
    return true;
}

// Screen readers take a plain top-level widget for a pane; the chooser is a dialog.
QAccessibleInterface *chooserAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("frmOpen") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    return nullptr;
}

} // namespace

QStringList driveRoots(const QStorageInfo &root, const QList<QStorageInfo> &volumes)
{
    QStringList roots;
    // Where "/" is not a listed mount point, as in a chroot, the system knows no volume for
    // the root folder; it is listed all the same.
    const QString rootPath = root.isValid() && !root.rootPath().isEmpty() ? root.rootPath() : QDir::rootPath();
    roots << rootPath;
    for (const QStorageInfo &v : volumes)
        if (isUserVolume(v) && !roots.contains(v.rootPath()))
            roots << v.rootPath();
    return roots;
}

// --- DirectoryList -------------------------------------------------------------------------

DirectoryList::DirectoryList(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { setPath(item->data(kPathRole).toString()); });
}

void DirectoryList::setPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (clean == m_path)
        return;
    m_path = clean;
    fill();
    emit pathChanged(m_path);
}

void DirectoryList::fill()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The ancestors, from the root down, each indented one step further.
    QStringList chain;
    for (QDir d(m_path);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int depth = 0;
    QListWidgetItem *current = nullptr;
    for (const QString &folder : chain) {
        const QString name = QDir(folder).isRoot() ? QDir::toNativeSeparators(folder) : QFileInfo(folder).fileName();
        auto *item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(kPathRole, folder);
        item->setToolTip(QDir::toNativeSeparators(folder));
        current = item;
        ++depth;
    }
    const QStringList subfolders =
        QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &sub : subfolders) {
        auto *item = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + sub, this);
        item->setData(kPathRole, QDir(m_path).filePath(sub));
        item->setToolTip(QDir::toNativeSeparators(QDir(m_path).filePath(sub)));
    }
    if (current)
        setCurrentItem(current);
}

void DirectoryList::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    if (QListWidgetItem *item = currentItem())
        setPath(item->data(kPathRole).toString());
}

void DirectoryList::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        setPath(currentItem()->data(kPathRole).toString());
        return;
    }
    QListWidget::keyPressEvent(event);
}

// --- FileList ------------------------------------------------------------------------------

void FileList::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        emit enterPressed(currentItem());
        return;
    }
    QListWidgetItem *before = currentItem();
    QListWidget::keyPressEvent(event);
    if (currentItem() && currentItem() != before)
        emit movedByKeyboard(currentItem());
}

// --- frmOpen -------------------------------------------------------------------------------

frmOpen::frmOpen(QLineEdit *finderText2, QWidget *finder)
    : QWidget(finder, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint),
      m_finderText2(finderText2)
{
    setObjectName(QStringLiteral("frmOpen"));
    setAttribute(Qt::WA_DeleteOnClose);
    static const bool accessibleAsDialog = [] {
        QAccessible::installFactory(chooserAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsDialog);
    // The chooser belongs to the finder: when navigation hides the finder (the user left
    // it through the menu), the chooser closes. A minimised finder leaves it open.
    if (finder)
        finder->installEventFilter(this);
    setWindowTitle(identity::creditedTitle(24));
    setFixedSize(tw::size(4305, 3675));

    Label3 = label(QStringLiteral("File:"), {120, 120, 375, 255}, this, "Label3");
    File1 = new FileList(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(tw::rect(120, 360, 2055, 1455));
    Label3->setBuddy(File1);

    Label2 = label(QStringLiteral("Directory:"), {2400, 120, 735, 255}, this, "Label2");
    Dir1 = new DirectoryList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(tw::rect(2400, 360, 1815, 1440));
    Label2->setBuddy(Dir1);

    Label4 = label(QStringLiteral("Filename:"), {120, 1920, 2055, 255}, this, "Label4");
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(tw::rect(120, 2160, 2055, 315));
    Label4->setBuddy(Text1);

    Label1 = label(QStringLiteral("Drive:"), {2400, 1920, 1815, 255}, this, "Label1");
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(tw::rect(2400, 2160, 1815, 315));
    fixedlist::setUp(Drive1);
    Label1->setBuddy(Drive1);

    cmdCancel = new ImageButton(QStringLiteral("Cancel"), {120, 3240}, this, ImageButton::Plate::Inert);
    cmdOK = new ImageButton(QStringLiteral("Ok"), {2880, 3240}, this, ImageButton::Plate::Inert);

    connect(Dir1, &DirectoryList::pathChanged, this, &frmOpen::setFilePath);
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        Text1->setText(QDir::toNativeSeparators(QDir(m_filePath).filePath(item->text())));
    });
    connect(File1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { Text1->setText(item->text()); });
    connect(File1, &FileList::movedByKeyboard, this, [this](QListWidgetItem *item) {
        Text1->setText(QDir::toNativeSeparators(QDir(m_filePath).filePath(item->text())));
    });
    connect(File1, &FileList::enterPressed, this, [this](QListWidgetItem *item) { Text1->setText(item->text()); });
    // Enter in the file-name box is the natural "Ok" of the chooser: the name was typed or
    // chosen, and the chooser hands it over.
    connect(Text1, &QLineEdit::returnPressed, this, &frmOpen::ReturnChosenPath);
    connect(Drive1, &QComboBox::activated, this, &frmOpen::onDriveChosen);
    connect(cmdCancel, &ImageButton::clicked, this, &QWidget::close);
    connect(cmdOK, &ImageButton::clicked, this, &frmOpen::ReturnChosenPath);

    // The load step: the file list shows only "*.box" files.
    m_pattern = QStringLiteral("*.box");
    Label3->setText(QStringLiteral("File (*.box)"));
    // The caption is longer than its place; it grows to the right so that it is read whole.
    Label3->resize(std::max(Label3->width(), Label3->sizeHint().width()), Label3->height());

    fillDrives();
    Dir1->setPath(QDir::currentPath());
    selectDriveOf(Dir1->path());

    nameAndOrderControls();
}

// Screen readers name each control after the caption above it; the drop-down list reads its
// current drive as its name, so its description says what it is for.
void frmOpen::nameAndOrderControls()
{
    const auto named = [](QWidget *control, QLabel *caption) {
        QString name = caption->text();
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        control->setAccessibleName(name);
    };
    named(File1, Label3);
    named(Dir1, Label2);
    named(Text1, Label4);
    named(Drive1, Label1);
    Drive1->setAccessibleDescription(Drive1->accessibleName());

    // Reading order: the two lists side by side, the file-name box and the drive list below
    // them, then "Cancel" and "Ok".
    const QList<QWidget *> chain{File1, Dir1, Text1, Drive1, cmdCancel, cmdOK};
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// Escape closes the chooser as "Cancel" does, wherever the focus is (an open drop-down takes
// its Escape first and only closes itself).
void frmOpen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmOpen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous())
        close();
    return QWidget::eventFilter(watched, event);
}

void frmOpen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshPictures();
    if (!m_watchingScreen && windowHandle()) {
        m_watchingScreen = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { refreshPictures(); });
    }
}

void frmOpen::refreshPictures(qreal ratio)
{
    const qreal wanted = ratio > 0 ? ratio : devicePixelRatioF();
    for (ImageButton *button : {cmdCancel, cmdOK}) {
        Clickable *plate = button->plate();
        const QPixmap shown = plate->pixmap();
        if (shown.isNull() || qFuzzyCompare(shown.devicePixelRatio(), wanted))
            continue;
        plate->setPixmap(art::pixmap(QStringLiteral("plate"), shown.deviceIndependentSize().toSize(), wanted));
    }
}

void frmOpen::fillDrives()
{
    for (const QString &root : driveRoots(QStorageInfo::root(), QStorageInfo::mountedVolumes())) {
        const QStorageInfo info(root);
        const QString name = info.name();
        const QString text = QDir::toNativeSeparators(root) + (name.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(name));
        Drive1->addItem(text, root);
    }
}

// The drive entry whose root holds `path`: the longest such root.
void frmOpen::selectDriveOf(const QString &path)
{
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < Drive1->count(); ++i) {
        const QString root = Drive1->itemData(i).toString();
        const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
        const bool holds = path == root || path.startsWith(prefix);
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best >= 0)
        Drive1->setCurrentIndex(best);
}

void frmOpen::onDriveChosen(int index)
{
    const QString root = Drive1->itemData(index).toString();
    const QStorageInfo info(root);
    const QDir dir(root);
    // A folder with no volume known for it (the root folder in a chroot) counts as ready.
    const bool ready = info.isValid() ? info.isReady() : dir.isRoot();
    if (root.isEmpty() || !ready || !dir.exists() || !dir.isReadable()) {
        // A drive that cannot be read: back to the directory's drive, without a message.
        selectDriveOf(Dir1->path());
        return;
    }
    Dir1->setPath(root);
}

void frmOpen::setFilePath(const QString &path)
{
    m_filePath = path;
    File1->clear();
    File1->addItems(QDir(path).entryList({m_pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmOpen::ReturnChosenPath()
{
    if (m_finderText2)
        m_finderText2->setText(Text1->text());
    const QString folder = m_filePath;
    close();
    emit pathReturned(folder);
}
