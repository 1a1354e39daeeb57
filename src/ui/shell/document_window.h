#pragma once
// The three windows that show a document supplied beside the program.

#include "ui/shell/section_window.h"

#include <optional>

class QPlainTextEdit;
class QTimer;

class DocumentWindow : public SectionWindow {
    Q_OBJECT
public:
    QPlainTextEdit *Text1 = nullptr;

    QString fileName() const { return m_fileName; }

    // What the load step put into the box: the file's text with its own line ends, or the
    // one line that says why the file could not be read.
    QString documentText() const { return m_text; }
    bool documentRead() const { return m_read; }

    // The last line of the box when the document has more lines than the box is given.
    static QString cutNotice(const QString &fileName);

protected:
    DocumentWindow(Navigator &navigation, WindowId id, const QString &fileName, QSize innerTwips, int titleBlanks,
                   int textWidthTwips, QPoint backTwips, QPoint exitTwips);
    void load() override;

    // The window stays where it was first shown: on Windows it loses the Move entry of its
    // system menu, so it cannot be dragged; elsewhere a move away from its place is undone,
    // as long as the window system lets it stay there. Its place is where it was shown
    // (AtShownPlace), or where the window system put it: the place it holds once it has not
    // moved for a moment after it was shown (WhereSystemPutIt).
    enum class Hold { AtShownPlace, WhereSystemPutIt };
    void keepInPlace(Hold hold)
    {
        m_keepInPlace = true;
        m_hold = hold;
    }

public:
    // True once the window knows the place it keeps.
    bool holdsItsPlace() const { return m_place.has_value(); }

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    QString m_fileName;
    QString m_text;
    bool m_read = false;
    bool m_keepInPlace = false;
    Hold m_hold = Hold::AtShownPlace;
    bool m_shownOnce = false;
    QTimer *m_settle = nullptr;
    std::optional<QPoint> m_place;
    int m_moveBacks = 0;
};

// RunicInfo.box, centred on the screen.
class Form2 : public DocumentWindow {
    Q_OBJECT
public:
    explicit Form2(Navigator &navigation);
};

// AllRunicItems.box, at a fixed place that it keeps.
class Form4 : public DocumentWindow {
    Q_OBJECT
public:
    explicit Form4(Navigator &navigation);
};

// Help.txt, placed by the window system.
class Form8 : public DocumentWindow {
    Q_OBJECT
public:
    explicit Form8(Navigator &navigation);
};
