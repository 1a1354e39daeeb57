#pragma once
// Where the player plays, kept between runs and shared by the windows that follow it (the
// runeword finder and the rune stash): "place.txt" in the program's data folder, one line
// with the place's text ("Offline or non-ladder", "Ladder, season 14").

#include "libs/runewords/ladder_status.h"

#include <QObject>
#include <QString>

namespace runewords {

// Where the file lives; empty when the data folder cannot be reached.
QString placeFilePath();

inline constexpr qint64 kMaxPlaceFileBytes = 1024;

struct PlaceRead {
    enum class Outcome {
        Absent,     // no file: off ladder
        Read,       // `place` holds what the file says
        Unreadable, // not such a text, or not readable: `problem` says why
    };
    Outcome outcome = Outcome::Absent;
    PlayPlace place;
    QString problem;
};

// One line (a line end after it, and a UTF-8 byte-order mark in front, allowed) that is a
// place's text; anything else is unreadable. Something that is not an ordinary file is
// never opened for reading.
PlaceRead parsePlaceFile(const QByteArray &bytes);
PlaceRead readPlaceFile(const QString &path);
bool writePlaceFile(const QString &path, PlayPlace place, QString *error = nullptr);

// The choice, read once when made. A file that cannot be read is moved aside and the
// choice starts off ladder; a file that could not even be moved aside is never written
// over. Each change is written at once (a choice is one click, not a stream of them).
class PlaceChoice : public QObject {
    Q_OBJECT
public:
    explicit PlaceChoice(const QString &path = placeFilePath(), QObject *parent = nullptr);

    PlayPlace place() const { return m_place; }
    // Keeps the place and says so (placeChanged) when it differs.
    void setPlace(PlayPlace place);

    // What went wrong with the file, to be said once: empty when nothing did, or when it has
    // been taken already.
    QString takeMessage();

signals:
    void placeChanged(runewords::PlayPlace place);

private:
    QString m_path;
    PlayPlace m_place;
    QString m_message;
    bool m_writable = true;
    bool m_writeFailureSaid = false;
};

} // namespace runewords
