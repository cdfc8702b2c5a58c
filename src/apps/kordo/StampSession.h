#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "apps/kordo/KordoCommandLine.h"
#include "apps/kordo/StampPicture.h"

namespace quenby {

// One run of the tool, without its window: the settings read from "quenstmp" and the command
// line, and what OK does with the stamp.
class StampSession {
public:
    StampSession(QString dataFolder, const KordoCommandLine& command);

    const QString& dataFolder() const { return m_dataFolder; }
    // Why the settings are not all the file's, for the window to show; empty when they are.
    const QString& note() const { return m_note; }

    StampLook look;

    // Draws the picture as OK would write it.
    QImage render(const TextEngine& engine) const { return StampPicture::render(engine, look); }

    struct Finished {
        bool pictureWritten = false;
        bool quenbyTold = false;
        QStringList messages;  // in the program's words, for the user
    };
    // OK: writes "mquen.sys", saves the settings back into "quenstmp" and sends 123_1 to Quenby.
    // A picture that cannot be written ends it there; with no Quenby listening the picture stays.
    Finished finish(const QImage& picture) const;

    QString picturePath() const;
    QString settingsPath() const;

private:
    QString m_dataFolder;
    QString m_note;
};

}  // namespace quenby
