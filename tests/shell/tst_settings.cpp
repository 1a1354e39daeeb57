// The settings file: values within their bounds are taken, an over-long value gives its
// default, and a file too large to be a settings file is not read at all; each refusal is
// said once on standard error.

#include "support/fakes.h"

#include "shell/about_window.h"
#include "shell/application.h"
#include "shell/credits_window.h"
#include "shell/main_window.h"
#include "shell/platform/settings.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList g_warnings;

void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        application::setUp(*qApp); // the program's fonts, which the fitting depends on
    }
    void init();
    void cleanup() { qInstallMessageHandler(nullptr); }
    void valuesWithinTheirBounds_data();
    void valuesWithinTheirBounds();
    void oversizedFileKeepsTheDefaults_data();
    void oversizedFileKeepsTheDefaults();
    void overlongNameStaysOutOfCaptions();
    void longNameFitsItsPlaces_data();
    void longNameFitsItsPlaces();

private:
    QString write(const QByteArray &bytes);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    g_warnings.clear();
    qInstallMessageHandler(recordWarnings);
}

QString TestSettings::write(const QByteArray &bytes)
{
    const QString path = m_dir->filePath(QStringLiteral("tamberlow.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestSettings::valuesWithinTheirBounds_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<int>("addressLength");
    QTest::addColumn<bool>("nameTaken");
    QTest::addColumn<bool>("addressTaken");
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
    const QByteArray address = prefix + QByteArray(addressLength - prefix.size(), 'a');
    const QString path = write("[Site]\nName=" + name + "\nForum=" + address + "\n[Author]\nMail=me@site.example\n");
    QVERIFY(!path.isEmpty());

    const AppSettings defaults;
    const AppSettings settings(path);
    QCOMPARE(settings.siteName(), nameTaken ? QString::fromLatin1(name) : defaults.siteName());
    QCOMPARE(settings.forumUrl(), addressTaken ? QUrl(QString::fromLatin1(address)) : defaults.forumUrl());
    QCOMPARE(settings.authorMail(), QStringLiteral("me@site.example")); // the rest is read
    QCOMPARE(g_warnings.size(), int(!nameTaken) + int(!addressTaken));
    for (const QString &warning : std::as_const(g_warnings)) {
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
    QTest::newRow("200 MB") << qint64(200) * 1024 * 1024 << false;
}

void TestSettings::oversizedFileKeepsTheDefaults()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    const QByteArray head("[Site]\nName=My Rune Site\n;");
    QString path = write(head);
    QVERIFY(!path.isEmpty());
    {
        // The rest is one comment line: a sparse file of that size.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(size));
        QVERIFY(file.seek(size - 1));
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
    QVERIFY(outline.contains(QStringLiteral("    Tamberlow Community")));
    auto *about = h.show<frmAbout>(WindowId::frmAbout);
    auto *credits = h.show<Form10>(WindowId::Form10);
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
    QCOMPARE(h.settings.siteName(), name);
    auto *about = h.show<frmAbout>(WindowId::frmAbout);
    auto *credits = h.show<Form10>(WindowId::Form10);
    // The name, whole or as its start and an ellipsis, between the note's fixed words.
    const auto holdsName = [&](const QString &text, const QString &before, const QString &after) {
        if (!text.startsWith(before) || !text.endsWith(after))
            return false;
        const QString shown = text.mid(before.size(), text.size() - before.size() - after.size());
        if (mustShorten == (shown == name))
            return false;
        return shown == name || (shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1)) && shown.size() > 4);
    };
    QVERIFY(about->Label5->heightForWidth(about->Label5->width()) <= about->Label5->height());
    QVERIFY2(holdsName(about->Label5->text(), QStringLiteral("Planning a new character? The "),
                       QStringLiteral(" site also offers a small skill and stat planner to go with this program. "
                                      "You will find it on the site's download page.")),
             qPrintable(about->Label5->text()));
    for (QLabel *label : {credits->Label3, credits->Label4}) {
        QVERIFY(label->sizeHint().width() <= label->width());
        const QString role = label == credits->Label3 ? QStringLiteral("Additional Helpers: the ")
                                                      : QStringLiteral("Graphics: the ");
        QVERIFY2(holdsName(label->text(), role, QString()), qPrintable(label->text()));
    }
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
