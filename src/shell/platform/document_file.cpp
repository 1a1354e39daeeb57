/*
 * Gives back a supplied document either as text or as a one-line notice. readDocument checks that
 * the file exists, its kind and its size before it opens anything, so a named pipe is turned away
 * unopened, and each refusal leaves through failure(). displayLines is a separate step that
 * readDocument does not apply.
 */
#include "shell/platform/document_file.h"

#include "common/data_files.h"
#include "common/text.h"

#include <QFile>
#include <QFileInfo>

namespace platform {
namespace {

DocumentText failure(const QString &name, const QString &reason)
{
    // `ok` keeps its default of false. `reason` must bring its own full stop, which is why
    // errorString() gets one added.
    DocumentText result;
    result.notice = name + QStringLiteral(" could not be read: ") + reason;
    return result;
}

} // namespace

DocumentText readDocument(const QString &name)
{
    const QString path = datafiles::locate(name);
    const QFileInfo info(path);
    if (!info.exists())
        return failure(name, QStringLiteral("the file was not found."));
    if (!info.isFile())
        return failure(name, QStringLiteral("it is not a plain file."));
    if (info.size() > kMaxDocumentBytes)
        return failure(name, QStringLiteral("the file is larger than %1 MB.").arg(kMaxDocumentBytes / (1024 * 1024)));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(name, file.errorString() + QLatin1Char('.'));
    // Read at most one byte past the limit, in case the file grew since it was looked at.
    const QByteArray bytes = file.read(kMaxDocumentBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return failure(name, file.errorString() + QLatin1Char('.'));
    if (bytes.size() > kMaxDocumentBytes)
        return failure(name, QStringLiteral("the file is larger than %1 MB.").arg(kMaxDocumentBytes / (1024 * 1024)));

    DocumentText result;
    result.ok = true;
    result.text = text::decodeAnsi(bytes);
    return result;
}

QString displayLines(const QString &text)
{
    QString lines = text;
    // CR LF has to go first: were lone CRs replaced before it, "a\r\nb" would become "a\n\nb" and
    // show an empty line.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

} // namespace platform
