// Arbitrary bytes as the settings file, read through the program's own path (the size
// check, Qt's INI reading, each value's checks) from a file that lives in memory only.
// A first byte 0xFF makes the file larger than a settings file may be (a sparse tail), so
// that the refusal is reached too. Invariants: every value is within its bound
// and of its kind (names and the mail address one non-empty line, addresses absolute
// http(s) with a host, five affiliates); an oversized file gives the defaults exactly and
// says so in one line; each value refused is said at most once.

#include "fuzz_input.h"

#include "libs/platform/settings.h"

#include <QCoreApplication>
#include <QUrl>

#include <cstdint>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int g_warnings = 0;

void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtWarningMsg)
        ++g_warnings;
}

bool oneLine(const QString &text, qsizetype bound)
{
    return !text.isEmpty() && text.size() <= bound && !text.contains(QLatin1Char('\n'))
           && !text.contains(QLatin1Char('\r'));
}

bool webAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
           && !url.host().isEmpty();
}

bool sameAs(const AppSettings &a, const AppSettings &b)
{
    if (a.siteName() != b.siteName() || a.homeUrl() != b.homeUrl() || a.forumUrl() != b.forumUrl()
        || a.authorMail() != b.authorMail() || a.mailProgram() != b.mailProgram()
        || a.mailArguments() != b.mailArguments())
        return false;
    for (int i = 0; i < AppSettings::kAffiliateCount; ++i)
        if (a.affiliates().at(i).name != b.affiliates().at(i).name || a.affiliates().at(i).url != b.affiliates().at(i).url)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int fd = memfd_create("tamberlow.ini", MFD_CLOEXEC);
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    static const AppSettings defaults;
    static long stamp = 0;
    static const bool handlerInstalled = [] {
        qInstallMessageHandler(countWarnings);
        return true;
    }();
    (void)handlerInstalled;
    if (fd < 0)
        fuzzinput::fail("no memory file");

    const bool oversized = size > 0 && data[0] == 0xFF;
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size))
        return 0;
    if (oversized && ftruncate(fd, AppSettings::kMaxFileBytes + 1 + (size > 1 ? data[1] : 0)) != 0)
        return 0;
    // Qt keeps a file it has read and reads it again only when its size or time changed.
    const timespec times[2] = {{++stamp, 0}, {stamp, 0}};
    futimens(fd, times);

    g_warnings = 0;
    const AppSettings settings(path);
    if (oversized) {
        fuzzinput::check(sameAs(settings, defaults), "an oversized file changed a setting");
        fuzzinput::check(g_warnings == 1, "an oversized file not said exactly once");
        return 0;
    }
    fuzzinput::check(g_warnings <= 4 + 2 * AppSettings::kAffiliateCount, "a refusal said more than once");
    fuzzinput::check(oneLine(settings.siteName(), AppSettings::kMaxNameChars), "site name");
    fuzzinput::check(oneLine(settings.authorMail(), AppSettings::kMaxMailChars), "mail address");
    fuzzinput::check(oneLine(settings.mailProgram(), AppSettings::kMaxProgramChars), "mail program");
    fuzzinput::check(webAddress(settings.homeUrl()) && webAddress(settings.forumUrl()), "site address");
    fuzzinput::check(settings.affiliates().size() == AppSettings::kAffiliateCount, "affiliate count");
    for (const Affiliate &a : settings.affiliates())
        fuzzinput::check(oneLine(a.name, AppSettings::kMaxNameChars) && webAddress(a.url), "affiliate");
    return 0;
}
