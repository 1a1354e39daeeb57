/*
 * Keeps the chosen place in a one-line file and tells listeners when it changes. The file is read
 * once, in the constructor; from then on the value in memory counts, and the file only follows it.
 * Trouble with the file never stops a choice: it becomes a message that waits until takeMessage()
 * fetches it.
 */
#include "libs/runewords/place_choice.h"

#include "libs/common/text.h"
#include "libs/platform/data_files.h"
#include "libs/common/atomic_file.h"
#include "libs/platform/bounded_file.h"

#include <QDir>

namespace runewords {

namespace {

const QString kPlaceFileName = QStringLiteral("place.txt");

PlaceRead unreadable(const QString &why)
{
    PlaceRead r;
    r.outcome = PlaceRead::Outcome::Unreadable;
    r.problem = why;
    return r;
}

QString shown(const QString &path)
{
    return QStringLiteral("\"") + QDir::toNativeSeparators(path) + QStringLiteral("\"");
}

} // namespace

QString placeFilePath()
{
    const QString folder = datafiles::appDataFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kPlaceFileName);
}

PlaceRead parsePlaceFile(const QByteArray &bytes)
{
    // Checked here too, although readPlaceFile() already limits its read, because the parser can
    // be called with bytes from elsewhere.
    if (bytes.size() > kMaxPlaceFileBytes)
        return unreadable(QStringLiteral("it is far larger than such a file"));
    QByteArrayView text = bytes;
    if (text::hasUtf8Bom(bytes))
        text = text.sliced(3);
    // The two-byte ending is tried first; otherwise the '\r' would stay behind and count as a
    // second line. Only one ending is dropped, so a blank line after the text is refused.
    if (text.endsWith("\r\n"))
        text.chop(2);
    else if (text.endsWith('\n'))
        text.chop(1);
    if (text.contains('\n') || text.contains('\r'))
        return unreadable(QStringLiteral("it holds more than one line"));
    const std::optional<PlayPlace> place = placeFromText(QString::fromUtf8(text));
    if (!place)
        return unreadable(QStringLiteral("it names no place to play"));
    PlaceRead r;
    r.outcome = PlaceRead::Outcome::Read;
    r.place = *place;
    return r;
}

PlaceRead readPlaceFile(const QString &path)
{
    const files::BoundedRead read = files::readBoundedFile(path, kMaxPlaceFileBytes);
    if (read.ok())
        return parsePlaceFile(read.bytes);
    // The default result already says Absent and off ladder.
    if (read.outcome == files::BoundedRead::Outcome::Absent)
        return {};
    return unreadable(files::whyUnread(read, QStringLiteral("it is far larger than such a file")));
}

bool writePlaceFile(const QString &path, PlayPlace place, QString *error)
{
    return files::systemWriter().write(path, placeText(place).toUtf8() + "\r\n", error);
}

PlaceChoice::PlaceChoice(const QString &path, QObject *parent) : QObject(parent), m_path(path)
{
    // With no folder to write to, the choice lives in memory only, and no message is made.
    if (m_path.isEmpty()) {
        m_writable = false;
        return;
    }
    const PlaceRead read = readPlaceFile(m_path);
    if (read.outcome == PlaceRead::Outcome::Read) {
        m_place = read.place;
        return;
    }
    if (read.outcome == PlaceRead::Outcome::Absent)
        return;
    const QString aside = files::moveAside(m_path);
    // A successful move frees the name, so the next change can write a new file there. Otherwise
    // writing stays off for this object's lifetime, which protects the old contents.
    m_writable = !aside.isEmpty();
    m_message = QStringLiteral("Where you play could not be read from %1: %2. ").arg(shown(m_path), read.problem)
                + (m_writable ? QStringLiteral("The file was moved to %1, and \"%2\" is taken.")
                                    .arg(shown(aside), placeText(m_place))
                              : QStringLiteral("It could not be moved aside either, so it is left as it is and "
                                               "your choice is kept only while the program runs; \"%1\" is taken.")
                                    .arg(placeText(m_place)));
}

void PlaceChoice::setPlace(PlayPlace place)
{
    if (place == m_place)
        return;
    m_place = place;
    QString error;
    // The order of the tests matters: the write is tried at every change, even after a failure has
    // been reported, and only the message is limited to one.
    if (m_writable && !writePlaceFile(m_path, place, &error) && !m_writeFailureSaid) {
        m_writeFailureSaid = true;
        m_message = QStringLiteral("Where you play could not be kept in %1: %2. The choice holds while the program "
                                   "runs.")
                        .arg(shown(m_path), error);
    }
    // Sent whether or not the write worked, and after m_place is set, so that a listener calling
    // place() gets the new value.
    emit placeChanged(place);
}

QString PlaceChoice::takeMessage()
{
    QString m;
    m.swap(m_message);
    return m;
}

} // namespace runewords
