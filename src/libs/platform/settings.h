#pragma once
// The settings a user may change: the community site's name and addresses and the mail
// program. They are read from an INI file; a missing, garbled or over-long key gives its
// default, and so does every key of a file too large to be a settings file. The program
// never writes the file.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

struct Affiliate {
    QString name;
    QUrl url;
};

class AppSettings {
public:
    // Reads the file at `path`; an empty path means the defaults alone.
    explicit AppSettings(const QString &path = QString());

    // The INI file in the user's configuration folder.
    static QString defaultPath();

    QString siteName() const { return m_siteName; }
    QUrl homeUrl() const { return m_homeUrl; }
    QUrl forumUrl() const { return m_forumUrl; }
    QList<Affiliate> affiliates() const { return m_affiliates; }
    QString authorMail() const { return m_authorMail; }

    // The mail program started by "Report Bugs", with its arguments. None by default on
    // Windows, where the author's mailto: address goes to the system's mail program.
    QString mailProgram() const { return m_mailProgram; }
    QStringList mailArguments() const { return m_mailArguments; }
    QUrl mailUrl() const { return QUrl(QStringLiteral("mailto:") + m_authorMail); }

    static constexpr int kAffiliateCount = 5;

    // Bounds on what is read. The names go into captions and menu entries, so they are held
    // to what a caption can show.
    static constexpr qint64 kMaxFileBytes = 64 * 1024;
    static constexpr qsizetype kMaxNameChars = 64;
    static constexpr qsizetype kMaxAddressChars = 2048;
    static constexpr qsizetype kMaxMailChars = 254;
    static constexpr qsizetype kMaxProgramChars = 4096;

private:
    QString m_siteName;
    QUrl m_homeUrl;
    QUrl m_forumUrl;
    QList<Affiliate> m_affiliates;
    QString m_authorMail;
    QString m_mailProgram;
    QStringList m_mailArguments;
};
