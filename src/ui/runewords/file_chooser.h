#pragma once
// The file chooser of the runeword finder: drive, directory and "*.box" file lists. "Ok"
// hands the chosen path to the finder's hidden file-name box and closes; "Cancel" and the
// close box only close. Each opening makes it afresh; closing destroys it.

#include <QListWidget>
#include <QWidget>

class ImageButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QStorageInfo;

// The roots the drive list offers: the root folder first (also where the system lists no
// volume for it), then the mounted volumes that hold user files.
QStringList driveRoots(const QStorageInfo &root, const QList<QStorageInfo> &volumes);

// The directory tree from the root down to the current directory, then its
// subdirectories. A double-click (or Enter) makes an entry the current directory; so
// does leaving the list with an entry merely highlighted.
class DirectoryList : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryList(QWidget *parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString &path);

    // The folder an entry stands for.
    static constexpr int kPathRole = Qt::UserRole + 1;

signals:
    void pathChanged(const QString &path);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill();
    QString m_path;
};

// The file list. A move through it by keyboard (arrow keys, Page Up or Down, Home, End or the
// first letters of a name) counts as a click on the entry it lands on, as a file list
// reports such moves; Enter counts as a double-click on the highlighted entry.
class FileList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

signals:
    void movedByKeyboard(QListWidgetItem *item);
    void enterPressed(QListWidgetItem *item);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class frmOpen : public QWidget {
    Q_OBJECT
public:
    // `finderText2` is the finder's hidden file-name box, which "Ok" fills.
    frmOpen(QLineEdit *finderText2, QWidget *finder);

    QLabel *Label3 = nullptr;
    FileList *File1 = nullptr;
    QLabel *Label2 = nullptr;
    DirectoryList *Dir1 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *Drive1 = nullptr;
    ImageButton *cmdCancel = nullptr;
    ImageButton *cmdOK = nullptr;

    // The folder File1 lists.
    QString filePath() const { return m_filePath; }

    void ReturnChosenPath();

    // Renders the image buttons' plates anew for `ratio` (0: the ratio of the chooser's
    // screen) where they were rendered for another, so that they stay crisp.
    void refreshPictures(qreal ratio = 0);

signals:
    // "Ok" has written the path into the finder's box; `folder` is the one the lists showed.
    void pathReturned(const QString &folder);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nameAndOrderControls();
    void fillDrives();
    void setFilePath(const QString &path);
    void onDriveChosen(int index);
    void selectDriveOf(const QString &path);

    QLineEdit *m_finderText2;
    QString m_filePath;
    QString m_pattern = QStringLiteral("*");
    bool m_watchingScreen = false;
};
