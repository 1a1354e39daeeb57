// The settings file: values within their bounds are taken, an over-long value gives its
// default, and a file too large to be a settings file is not read at all; each refusal is
// said once on standard error.

#include "support/fakes.h"

#include "ui/shell/about_window.h"
#include "ui/shell/application.h"
#include "ui/shell/credits_window.h"
#include "ui/shell/main_window.h"
#include "libs/platform/settings.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Shared by the message handler and the tests. It is a global because a Qt message handler is a
// plain function with no object to carry state; init() empties it, so its size counts the warnings
// of one data row.
QStringList g_warnings;

void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Messages of other types are dropped while this handler is installed, so debug output neither
    // reaches the console nor upsets the exact warning counts.
    if (type == QtWarningMsg)
        g_warnings << text;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Around each row it calls init() and cleanup(), so no row sees the files or warnings
// of another.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Standard locations now point to Qt's test directories, so the user's own configuration
        // neither affects the results nor is changed. It has to come before anything that looks up
        // such a path.
        QStandardPaths::setTestModeEnabled(true);
        application::setUp(*qApp); // the program's fonts, which the fitting depends on
    }
    void init();
    // Passing null puts Qt's default handler back. It runs after a failed row too, so output
    // between tests is not swallowed.
    void cleanup() { qInstallMessageHandler(nullptr); }
    void valuesWithinTheirBounds_data();
    void valuesWithinTheirBounds();
    void oversizedFileKeepsTheDefaults_data();
    void oversizedFileKeepsTheDefaults();
    void overlongNameStaysOutOfCaptions();
    void longNameFitsItsPlaces_data();
    void longNameFitsItsPlaces();
    void commaOutsideQuotes_data();
    void commaOutsideQuotes();
    void longMailKeepsClearOfReportBugs_data();
    void longMailKeepsClearOfReportBugs();

private:
    QString write(const QByteArray &bytes);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettings::init()
{
    // Assigning a new directory destroys the previous one and removes its files, so each row
    // starts without a settings file.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    g_warnings.clear();
    qInstallMessageHandler(recordWarnings);
}

// Writes the bytes as the settings file of this row and returns its path, or an empty string if
// opening or writing fails. It cannot use QVERIFY itself, since that macro returns without a
// value; callers check the path instead.
QString TestSettings::write(const QByteArray &bytes)
{
    const QString path = m_dir->filePath(QStringLiteral("tamberlow.ini"));
    QFile file(path);
    // Opened without the Text flag, so line ends reach the disk exactly as given on every
    // platform.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    // The local QFile closes on return, which flushes its buffer; the caller can read the complete
    // file at once.
    return path;
}

void TestSettings::valuesWithinTheirBounds_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<int>("addressLength");
    QTest::addColumn<bool>("nameTaken");
    QTest::addColumn<bool>("addressTaken");
    // Lengths are derived from the program's own constants, so the rows keep testing the exact
    // edge, the bound and one past it, when a bound changes.
    const int name = int(AppSettings::kMaxNameChars);
    const int address = int(AppSettings::kMaxAddressChars);
    QTest::newRow("both at their bounds") << name << address << true << true;
    QTest::newRow("a name of 60,000 characters") << 60000 << 40 << false << true;
    QTest::newRow("a name one past its bound") << name + 1 << 40 << false << true;
    QTest::newRow("an address one past its bound") << 20 << address + 1 << true << false;
}

void TestSettings::valuesWithinTheirBounds()
{
    QFETCH(int, nameLength);
    QFETCH(int, addressLength);
    QFETCH(bool, nameTaken);
    QFETCH(bool, addressTaken);
    const QByteArray name(nameLength, 'N');
    const QByteArray prefix("https://forum.example/");
    // The padding makes the whole address, prefix included, addressLength long: the prefix has 22
    // characters, so a length of 40 adds 18 letters. A row must not ask for fewer than 22.
    const QByteArray address = prefix + QByteArray(addressLength - prefix.size(), 'a');
    const QString path = write("[Site]\nName=" + name + "\nForum=" + address + "\n[Author]\nMail=me@site.example\n");
    QVERIFY(!path.isEmpty());

    // The expected fallbacks come from a default-constructed object instead of literals, so a
    // changed default needs no change here.
    const AppSettings defaults;
    const AppSettings settings(path);
    QCOMPARE(settings.siteName(), nameTaken ? QString::fromLatin1(name) : defaults.siteName());
    QCOMPARE(settings.forumUrl(), addressTaken ? QUrl(QString::fromLatin1(address)) : defaults.forumUrl());
    QCOMPARE(settings.authorMail(), QStringLiteral("me@site.example")); // the rest is read
    QCOMPARE(g_warnings.size(), int(!nameTaken) + int(!addressTaken));
    for (const QString &warning : std::as_const(g_warnings)) {
        // This choice of key relies on no row refusing both values: if the name was taken, a
        // warning can only concern the address. A row refusing both would need a different check.
        QVERIFY2(warning.contains(nameTaken ? QStringLiteral("Site/Forum") : QStringLiteral("Site/Name")),
                 qPrintable(warning));
        QVERIFY(warning.size() < 400); // the value itself is not repeated
    }
}

void TestSettings::oversizedFileKeepsTheDefaults_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("at the bound") << AppSettings::kMaxFileBytes << true;
    QTest::newRow("one byte past it") << AppSettings::kMaxFileBytes + 1 << false;
    // The cast gives the value the column's type, which Qt Test checks for each item; the plain
    // product 209,715,200 would be an int.
    QTest::newRow("200 MB") << qint64(200) * 1024 * 1024 << false;
}

void TestSettings::oversizedFileKeepsTheDefaults()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    // The closing semicolon has no newline after it, so whatever follows belongs to a comment and
    // cannot alter the name set above it.
    const QByteArray head("[Site]\nName=My Rune Site\n;");
    QString path = write(head);
    QVERIFY(!path.isEmpty());
    {
        // The rest is one comment line: a sparse file of that size.
        QFile file(path);
        // ReadWrite keeps the bytes already written; WriteOnly alone would truncate the file and
        // lose the head.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(size));
        // Writing the newline over the last byte ends the comment without growing the file, so its
        // size stays exactly at the bound under test.
        QVERIFY(file.seek(size - 1));
        // The end of this block closes the file, so the newline is on disk before the settings are
        // read.
        QVERIFY(file.write("\n", 1) == 1);
    }
    const AppSettings settings(path);
    if (read) {
        QCOMPARE(settings.siteName(), QStringLiteral("My Rune Site"));
        QCOMPARE(g_warnings, QStringList());
    } else {
        QCOMPARE(settings.siteName(), AppSettings().siteName());
        QCOMPARE(settings.homeUrl(), AppSettings().homeUrl());
        QCOMPARE(g_warnings.size(), 1);
        QVERIFY2(g_warnings.first().contains(path) && g_warnings.first().contains(QStringLiteral("default")),
                 qPrintable(g_warnings.first()));
    }
}

void TestSettings::overlongNameStaysOutOfCaptions()
{
    const QString name(60000, QLatin1Char('N'));
    const QString path = write("[Site]\nName=" + name.toLatin1() + "\n");
    TestHarness h(path);
    h.navigation->start();
    auto *main = qobject_cast<Form1 *>(h.navigation->window(WindowId::Form1));
    QCOMPARE(main->Command8->text(), QStringLiteral("Visit Tamberlow Community"));
    const QStringList outline = menuOutline(main);
    // The list is searched for a whole entry, so the four leading spaces are part of what is
    // expected.
    QVERIFY(outline.contains(QStringLiteral("    Tamberlow Community")));
    auto *about = h.show<frmAbout>(WindowId::frmAbout);
    auto *credits = h.show<Form10>(WindowId::Form10);
    // Four letters are enough to find the refused name even where a caption would show only a
    // shortened start of it.
    for (const QString &text : {about->Label5->text(), credits->Label3->text(), outline.join(QLatin1Char('\n'))})
        QVERIFY(!text.contains(QStringLiteral("NNNN")));
}

void TestSettings::longNameFitsItsPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("mustShorten"); // else: shown whole
    QTest::newRow("the default") << QStringLiteral("Tamberlow Community") << false;
    QTest::newRow("64 characters, the longest taken")
        << QStringLiteral("Horadric Rune Traders and Runeword Planners of Sanctuary Communi") << true;
}

// A name the settings take may still be longer than the note of the about box and the
// credit lines can show: there it is shortened, with an ellipsis, so that nothing is cut.
void TestSettings::longNameFitsItsPlaces()
{
    QFETCH(QString, name);
    QFETCH(bool, mustShorten);
    QVERIFY(name.size() <= AppSettings::kMaxNameChars);
    const QString path = write("[Site]\nName=" + name.toLatin1() + "\n");
    TestHarness h(path);
    // The settings hold the name in full, so any shortening found below was done by the windows.
    QCOMPARE(h.settings.siteName(), name);
    auto *about = h.show<frmAbout>(WindowId::frmAbout);
    auto *credits = h.show<Form10>(WindowId::Form10);
    // The name, whole or as its start and an ellipsis, between the note's fixed words.
    const auto holdsName = [&](const QString &text, const QString &before, const QString &after) {
        if (!text.startsWith(before) || !text.endsWith(after))
            return false;
        const QString shown = text.mid(before.size(), text.size() - before.size() - after.size());
        // Rejects both wrong outcomes: a whole name where it must be shortened (true == true) and
        // an altered one where it must be whole (false == false).
        if (mustShorten == (shown == name))
            return false;
        // The ellipsis is a single character, so chopped(1) leaves the kept part, which must be
        // the start of the name. A size above 4 demands at least four of its letters.
        return shown == name || (shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1)) && shown.size() > 4);
    };
    // A shortened line has the whole one as its tooltip; a whole one needs none.
    const auto tipHoldsName = [&](const QLabel *label, const QString &before, const QString &after) {
        return label->toolTip() == (mustShorten ? before + name + after : QString());
    };
    // The note wraps, so the test is the height its text needs at the present width; the credit
    // lines below are checked by width instead.
    QVERIFY(about->Label5->heightForWidth(about->Label5->width()) <= about->Label5->height());
    QVERIFY2(holdsName(about->Label5->text(), QStringLiteral("Planning a new character? The "),
                       QStringLiteral(" site also offers a small skill and stat planner to go with this program. "
                                      "You will find it on the site's download page.")),
             qPrintable(about->Label5->text()));
    QVERIFY2(tipHoldsName(about->Label5, QStringLiteral("Planning a new character? The "),
                          QStringLiteral(" site also offers a small skill and stat planner to go with this program. "
                                         "You will find it on the site's download page.")),
             qPrintable(about->Label5->toolTip()));
    for (QLabel *label : {credits->Label3, credits->Label4}) {
        QVERIFY(label->sizeHint().width() <= label->width());
        const QString role = label == credits->Label3 ? QStringLiteral("Additional Helpers: the ")
                                                      : QStringLiteral("Graphics: the ");
        QVERIFY2(holdsName(label->text(), role, QString()), qPrintable(label->text()));
        QVERIFY2(tipHoldsName(label, role, QString()), qPrintable(label->toolTip()));
    }
}

void TestSettings::commaOutsideQuotes_data()
{
    QTest::addColumn<QByteArray>("line");    // in [Site]
    QTest::addColumn<QString>("name");       // the name taken; empty: the default
    QTest::addColumn<bool>("said");
    QTest::newRow("a comma outside quotes") << QByteArray("Name=Runes, Words and More") << QString() << true;
    QTest::newRow("two commas") << QByteArray("Name=Runes,Words,More") << QString() << true;
    QTest::newRow("in double quotes") << QByteArray("Name=\"Runes, Words and More\"")
                                      << QStringLiteral("Runes, Words and More") << false;
    QTest::newRow("no comma") << QByteArray("Name=Runes and Words") << QStringLiteral("Runes and Words") << false;
}

// The INI format reads an unquoted comma as a list: the name keeps its default, and one line
// on standard error says why, as for the other values refused.
void TestSettings::commaOutsideQuotes()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, name);
    QFETCH(bool, said);
    const QString path = write("[Site]\n" + line + "\n");
    QVERIFY(!path.isEmpty());
    const AppSettings settings(path);
    // An empty name column stands for the default, so a row need not repeat it.
    QCOMPARE(settings.siteName(), name.isEmpty() ? AppSettings().siteName() : name);
    QCOMPARE(g_warnings.size(), said ? 1 : 0);
    if (said) {
        const QString &warning = g_warnings.first();
        QVERIFY2(warning.contains(QStringLiteral("Site/Name")) && warning.contains(path)
                     && warning.contains(QStringLiteral("comma")) && warning.contains(QStringLiteral("default"))
                     && !warning.contains(u'\n'),
                 qPrintable(warning));
    }
}

void TestSettings::longMailKeepsClearOfReportBugs_data()
{
    QTest::addColumn<QString>("mail");
    QTest::addColumn<bool>("mustShorten"); // else: shown whole
    QTest::newRow("the default") << QString() << false;
    QTest::newRow("33 characters") << QStringLiteral("runeword.bugs.reports@tamberlow.x") << false;
    QTest::newRow("40 characters") << QStringLiteral("runeword.bug.reports.and.ideas@example.o") << true;
    // Word wrapping may break a line after a hyphen, so such an address can split where a dotted
    // one moves as a unit. Both kinds are needed to cover the wrapping.
    QTest::newRow("a hyphen to break at")
        << QStringLiteral("runeword-bug-reports-and-ideas-and-wishes@mail.example") << true;
    QTest::newRow("71 characters, no blank or hyphen")
        << QStringLiteral("reports.about.the.program.from.players.of.the.game@tamberlow.example.or") << true;
    QTest::newRow("71 characters, dotted words")
        << QStringLiteral("bug.reports.and.questions.about.tamberlow@runesmith-community.example.o") << true;
    QTest::newRow("72 characters, hyphens to break at")
        << QStringLiteral("runesmith-tamberlow-bug-reports-and-feature-requests@communities.example") << true;
    // As many characters as the dotted rows above but far wider, so a cut chosen by character
    // count would not do.
    QTest::newRow("71 wide letters") << QString(58, QLatin1Char('W')) + QStringLiteral("@mail.example") << true;
    QTest::newRow("254 characters, the longest taken")
        << QString(64, QLatin1Char('m')) + QStringLiteral("@") + QString(180, QLatin1Char('d'))
               + QStringLiteral(".example")
        << true;
}

// The author's address is a setting of up to 254 characters; in the about box its note wraps
// onto a second line beside "Report Bugs". What the note draws stays inside its place and
// clear of the button: a long address is shortened in its middle, and the tooltip has it whole.
void TestSettings::longMailKeepsClearOfReportBugs()
{
    QFETCH(QString, mail);
    QFETCH(bool, mustShorten);
    QVERIFY(mail.size() <= AppSettings::kMaxMailChars);
    // The default row writes no file; its expected address is then taken from the harness's
    // settings.
    const QString path = mail.isEmpty() ? QString() : write("[Author]\nMail=" + mail.toLatin1() + "\n");
    TestHarness h(path);
    if (mail.isEmpty())
        mail = h.settings.authorMail();
    QCOMPARE(h.settings.authorMail(), mail);
    auto *about = h.show<frmAbout>(WindowId::frmAbout);
    QLabel *note = about->Label4;
    // The checks below depend on this overlap: the note covers y 120 to 144 and the button starts
    // at y 136, so they share a strip 81 wide and 9 high.
    QCOMPARE(note->geometry(), QRect(72, 120, 265, 25));
    QCOMPARE(about->Command2->geometry(), QRect(256, 136, 81, 17));

    const QString lead = QStringLiteral("E-Mail: Bugs and anything related to the program at ");
    const QString text = note->text();
    QVERIFY2(text.startsWith(lead), qPrintable(text));
    const QString shown = text.mid(lead.size());
    if (mustShorten) {
        // A missing ellipsis gives -1 and fails the next check too. With "runeword…@example.o",
        // dots is 8: the start is "runeword" and the end, from index 9, "@example.o".
        const qsizetype dots = shown.indexOf(QChar(0x2026));
        QVERIFY2(dots > 3 && shown.size() > 12, qPrintable(shown)); // its start and its end stay
        QVERIFY(mail.startsWith(shown.left(dots)));
        QVERIFY(mail.endsWith(shown.mid(dots + 1)));
        QCOMPARE(note->toolTip(), lead + mail);
    } else {
        QCOMPARE(shown, mail);
    }

    // No line past the note's two.
    const QFontMetrics metrics(note->font());
    const int wrapped = metrics.boundingRect(QRect(0, 0, note->contentsRect().width(), 1000), Qt::TextWordWrap, text).height();
    // One spare pixel per line is allowed: with a line spacing of 13 the limit is 28, while three
    // lines would need about 39.
    QVERIFY2(wrapped <= 2 * (metrics.lineSpacing() + 1), qPrintable(QString::number(wrapped)));
    // The note's letters as drawn: none under the button, none cut at the note's edges.
    QImage ink(note->size(), QImage::Format_RGB32);
    ink.fill(Qt::white);
    // DrawChildren without DrawWindowBackground leaves the white fill in place, so a pixel of
    // another colour is something the note drew.
    note->render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
    // Moves the button into the note's coordinates and clips it to the image: (256, 136) less (72,
    // 120) gives (184, 16), and the size becomes 81 by 9.
    const QRect under = about->Command2->geometry().translated(-note->pos()).intersected(ink.rect());
    // With an empty overlap, the check for letters under the button would prove nothing.
    QVERIFY(!under.isEmpty());
    // Tells whether the area has a pixel that is not pure white, so faint antialiased edges count.
    // QRect's right() and bottom() are inclusive, hence the <= in both loops.
    const auto inked = [&ink](const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (ink.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    // Widened by one column to the left, so letters must also leave a pixel free beside the
    // button.
    QVERIFY2(!inked(under.adjusted(-1, 0, 0, 0)), "the note runs under \"Report Bugs\"");
    // Ink in the last column is taken as a letter running past the edge.
    QVERIFY2(!inked(QRect(ink.width() - 1, 0, 1, ink.height())), "the note is cut at its right");
    // Without this, a blank image would pass both checks above.
    QVERIFY(inked(QRect(0, 0, ink.width(), ink.height() / 2))); // it draws at all
}

// Creates the QApplication before running the tests, which initTestCase() needs for qApp.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
