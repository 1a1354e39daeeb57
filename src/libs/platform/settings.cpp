#include "libs/platform/settings.h"

#include "libs/platform/bounded_file.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <memory>
#include <optional>

namespace {

const QString kDefaultSite = QStringLiteral("Tamberlow Community");
const QString kDefaultHome = QStringLiteral("https://tamberlow.example/");
const QString kDefaultForum = QStringLiteral("https://tamberlow.example/forum/");
const QString kDefaultMail = QStringLiteral("bugs@tamberlow.example");

struct AffiliateDefault {
    const char *name;
    const char *path;
};
constexpr AffiliateDefault kDefaultAffiliates[AppSettings::kAffiliateCount] = {
    {"Horadric Archive", "affiliates/horadric-archive/"},
    {"Rogue Encampment", "affiliates/rogue-encampment/"},
    {"Cube Lore", "affiliates/cube-lore/"},
    {"Rune Traders", "affiliates/rune-traders/"},
    {"Worldstone Keep", "affiliates/worldstone-keep/"},
};

// A text value of the settings, or nothing when the key is absent or not a single text.
// A text longer than `maxChars`, or one that the INI format read as a list (a comma outside
// double quotes), is refused, with one line on standard error.
// The settings read, and the file they came from as the messages name it.
struct Values {
    const QSettings *settings = nullptr;
    QString file;
};

std::optional<QString> textValue(const Values &s, const QString &key, qsizetype maxChars)
{
    if (!s.settings)
        return std::nullopt;
    const QVariant v = s.settings->value(key);
    if (v.typeId() == QMetaType::QStringList) {
        qWarning().noquote() << QStringLiteral("tamberlow: the setting %1 in %2 holds a comma outside double "
                                               "quotes, which makes it a list; its default is used. Write the "
                                               "value in double quotes to keep the comma.")
                                    .arg(key, s.file);
        return std::nullopt;
    }
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    QString text = v.toString().trimmed();
    if (text.size() > maxChars) {
        qWarning().noquote() << QStringLiteral("tamberlow: the setting %1 in %2 is longer than %3 characters; "
                                               "its default is used.")
                                    .arg(key, s.file)
                                    .arg(maxChars);
        return std::nullopt;
    }
    return text;
}

// A web address from the settings, or the default when it is absent or not an absolute
// http(s) address.
QUrl webUrl(const Values &s, const QString &key, const QString &fallback)
{
    if (const std::optional<QString> text = textValue(s, key, AppSettings::kMaxAddressChars)) {
        QUrl url(*text, QUrl::StrictMode);
        if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
            && !url.host().isEmpty())
            return url;
    }
    return QUrl(fallback);
}

QString plainText(const Values &s, const QString &key, const QString &fallback, qsizetype maxChars)
{
    if (const std::optional<QString> text = textValue(s, key, maxChars)) {
        if (!text->isEmpty() && !text->contains(QLatin1Char('\n')) && !text->contains(QLatin1Char('\r')))
            return *text;
    }
    return fallback;
}

} // namespace

QString AppSettings::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("tamberlow.ini"));
}

AppSettings::AppSettings(const QString &path)
{
    // The file is read whole; one far larger than any real settings file is refused.
    const files::BoundedRead read = path.isEmpty() ? files::BoundedRead{} : files::readBoundedFile(path, kMaxFileBytes);
    if (read.outcome == files::BoundedRead::Outcome::TooLarge)
        qWarning().noquote() << QStringLiteral("tamberlow: the settings file %1 is larger than %2 KB; "
                                               "the default settings are used.")
                                    .arg(path)
                                    .arg(kMaxFileBytes / 1024);
    // Qt reads INI text only from a file it opens itself: it is given a private copy of the
    // bytes read, so that the name the user's file has is opened once, as an ordinary file.
    QTemporaryFile copy;
    std::unique_ptr<QSettings> file;
    if (read.ok() && copy.open() && copy.write(read.bytes) == read.bytes.size() && copy.flush()) {
        copy.close();
        file = std::make_unique<QSettings>(copy.fileName(), QSettings::IniFormat);
        if (file->status() != QSettings::NoError)
            file.reset();
    }
    const Values s{file.get(), QFileInfo(path).absoluteFilePath()};

    m_siteName = plainText(s, QStringLiteral("Site/Name"), kDefaultSite, kMaxNameChars);
    m_homeUrl = webUrl(s, QStringLiteral("Site/Home"), kDefaultHome);
    m_forumUrl = webUrl(s, QStringLiteral("Site/Forum"), kDefaultForum);
    for (int i = 0; i < kAffiliateCount; ++i) {
        const QString group = QStringLiteral("Affiliate%1/").arg(i + 1);
        const AffiliateDefault &d = kDefaultAffiliates[i];
        m_affiliates.append({plainText(s, group + QStringLiteral("Name"), QString::fromLatin1(d.name), kMaxNameChars),
                             webUrl(s, group + QStringLiteral("Address"),
                                    kDefaultHome + QString::fromLatin1(d.path))});
    }
    m_authorMail = plainText(s, QStringLiteral("Author/Mail"), kDefaultMail, kMaxMailChars);

#ifdef Q_OS_WIN
    // No program: the mailto: address goes to the mail program Windows has chosen.
    const QString defaultMailProgram;
    const QStringList defaultMailArguments;
#else
    const QString defaultMailProgram = QStringLiteral("xdg-email");
    const QStringList defaultMailArguments{QStringLiteral("mailto:") + m_authorMail};
#endif
    m_mailProgram = plainText(s, QStringLiteral("Mail/Program"), defaultMailProgram, kMaxProgramChars);
    m_mailArguments = m_mailProgram == defaultMailProgram ? defaultMailArguments : QStringList();
}
