#include "ui/shell/document_window.h"

#include "libs/common/twips.h"
#include "ui/shell/identity.h"
#include "libs/platform/document_file.h"
#include "ui/shell/platform/window_place.h"

#include <QLocale>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTimer>

namespace {
// Moves undone in a row without the window staying put: the window system places it itself.
constexpr int kMaxMoveBacks = 3;
// How long a window placed by the window system must stay put before its place counts.
constexpr int kSettleMs = 400;
} // namespace

DocumentWindow::DocumentWindow(Navigator &navigation, WindowId id, const QString &fileName, QSize innerTwips,
                               int titleBlanks, int textWidthTwips, QPoint backTwips, QPoint exitTwips)
    : SectionWindow(navigation, id, innerTwips, identity::creditedTitle(titleBlanks)), m_fileName(fileName)
{
    Text1 = new QPlainTextEdit(surface());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(tw::rect(120, 120, textWidthTwips, 4935));
    Text1->setReadOnly(true);
    // Read-only, but the reader can still move through the text by keyboard and copy from it.
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setAccessibleName(fileName);
    addBackAndExitButtons(backTwips, exitTwips);
    setTabOrder(Text1, backButton());
    setTabOrder(backButton(), exitButton());
}

void DocumentWindow::load()
{
    const platform::DocumentText document = platform::readDocument(m_fileName);
    m_read = document.ok;
    m_text = document.ok ? document.text : document.notice;
    platform::DisplayText shown = platform::displayLines(m_text);
    if (shown.cut)
        shown.text += QStringLiteral("\n\n") + cutNotice(m_fileName);
    Text1->setPlainText(shown.text);
}

QString DocumentWindow::cutNotice(const QString &fileName)
{
    return QStringLiteral("[%1 has more lines than this box can show; only the first %2 are shown.]")
        .arg(fileName, QLocale(QLocale::English).toString(platform::kMaxDisplayLines));
}

void DocumentWindow::showEvent(QShowEvent *event)
{
    SectionWindow::showEvent(event);
    if (m_shownOnce || !m_keepInPlace)
        return;
    m_shownOnce = true;
    if (platform::keepWindowInPlace(this))
        return;
    if (m_hold == Hold::AtShownPlace) {
        m_place = pos();
        return;
    }
    // The window system places the window after it is shown, and may move it more than once
    // (its frame comes later): the place counts once the window has stayed put for a moment.
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    connect(m_settle, &QTimer::timeout, this, [this] {
        m_place = pos();
        m_settle->deleteLater();
        m_settle = nullptr;
    });
    m_settle->start();
}

void DocumentWindow::moveEvent(QMoveEvent *event)
{
    SectionWindow::moveEvent(event);
    if (m_settle) {
        m_settle->start(); // still being placed
        return;
    }
    if (!m_place || !isVisible())
        return;
    if (pos() == *m_place) {
        m_moveBacks = 0;
        return;
    }
    if (++m_moveBacks > kMaxMoveBacks) {
        // The window system will not let the window stay: stop fighting it.
        m_place.reset();
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (m_place && pos() != *m_place)
            move(*m_place);
    });
}

Form2::Form2(Navigator &navigation)
    : DocumentWindow(navigation, WindowId::Form2, QStringLiteral("RunicInfo.box"), QSize(5580, 5130), 36, 3855,
                     QPoint(4200, 4200), QPoint(4200, 4680))
{
    setPlacement({Placement::Kind::Centred, {}});
}

Form4::Form4(Navigator &navigation)
    : DocumentWindow(navigation, WindowId::Form4, QStringLiteral("AllRunicItems.box"), QSize(5580, 5130), 36, 3855,
                     QPoint(4200, 4200), QPoint(4200, 4680))
{
    setPlacement({Placement::Kind::At, QPoint(3105, 1935)});
    keepInPlace(Hold::AtShownPlace);
}

Form8::Form8(Navigator &navigation)
    : DocumentWindow(navigation, WindowId::Form8, QStringLiteral("Help.txt"), QSize(7770, 6060), 73, 7575,
                     QPoint(3360, 5160), QPoint(3360, 5640))
{
    // Its place is the window system's choice; it keeps the one it was given.
    keepInPlace(Hold::WhereSystemPutIt);
}
