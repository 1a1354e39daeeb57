/*
 * A shared base lays out the text box and buttons from constructor arguments, and three subclasses
 * supply those. Its constructor is protected, so only a subclass can be created.
 */
#pragma once
// The three windows that show a document supplied beside the program.

#include "shell/section_window.h"

class QPlainTextEdit;

class DocumentWindow : public SectionWindow {
    Q_OBJECT
public:
    // Created in the constructor and owned by the window's surface, its Qt parent.
    QPlainTextEdit *Text1 = nullptr;

protected:
    DocumentWindow(Navigation &navigation, WindowId id, const QString &fileName, QSize innerTwips, int titleBlanks,
                   int textWidthTwips, QPoint backTwips, QPoint exitTwips);
    void load() override;

private:
    QString m_fileName;
};

class Form2 : public DocumentWindow {
    Q_OBJECT
public:
    explicit Form2(Navigation &navigation);
};

class Form4 : public DocumentWindow {
    Q_OBJECT
public:
    explicit Form4(Navigation &navigation);
};

class Form8 : public DocumentWindow {
    Q_OBJECT
public:
    explicit Form8(Navigation &navigation);
};
