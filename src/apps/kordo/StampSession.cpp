/*
 * Joins the settings saved in the data folder with the command line into the look that the window
 * edits and render draws. finish carries out OK in a fixed order: the picture first, then the
 * settings, then the key command to Quenby.
 */
#include "apps/kordo/StampSession.h"

#include <chrono>

#include "base/Error.h"
#include "base/TextFile.h"
#include "platform/core/KeyCommandSender.h"
#include "platform/text/FaceSubstitution.h"
#include "suite/StampToolFiles.h"
#include "suite/SuiteNames.h"

namespace quenby {

namespace {

// Quenby answers once the stamp is on its preview; one that hangs is given up after this long.
constexpr std::chrono::milliseconds kQuenbyWait{30000};
const QString kPlaceStamp = QStringLiteral("123_1");

}  // namespace

StampSession::StampSession(QString dataFolder, const KordoCommandLine& command) : m_dataFolder(std::move(dataFolder))
{
    const StampSettingsRead read = StampSettings::read(settingsPath());
    if (!read.exists)
        m_note = QStringLiteral("quenstmp がないため、初期の設定で始めます");
    else if (!read.complete)
        m_note = QStringLiteral("quenstmp の読めない値は初期の設定にしました");
    look.settings = read.settings;
    // Text from the command line replaces the saved lines, split here at newlines only.
    if (command.text)
        look.settings.text = command.text->split(QLatin1Char('\n'));
    // "quen -20" gives 20 with turned set, and without N the saved length stands. The settings
    // take the same length, so finish saves what was drawn.
    look.lengthMm = command.lengthMm.value_or(look.settings.lengthMm);
    look.settings.lengthMm = look.lengthMm;
    look.turned = command.turned;
    look.drawnFace = FaceSubstitution::substitute(look.settings.face);
}

QString StampSession::picturePath() const
{
    return m_dataFolder + QLatin1Char('/') + StampToolFiles::kPictureName;
}

QString StampSession::settingsPath() const
{
    return m_dataFolder + QLatin1Char('/') + StampToolFiles::kSettingsName;
}

StampSession::Finished StampSession::finish(const QImage& picture) const
{
    Finished finished;
    // A picture that cannot be written returns at once, with pictureWritten false: no settings are
    // saved and nothing is sent.
    if (const auto reason = StampPicture::writePng(picturePath(), picture)) {
        finished.messages.append(Error{Error::What::WriteFile, picturePath(), *reason}.message());
        return finished;
    }
    finished.pictureWritten = true;
    StampSettings saved = look.settings;
    saved.lengthMm = look.lengthMm;
    // A settings file that cannot be written only adds a message; the picture is still handed
    // over.
    if (const auto reason = WriteTextFile(settingsPath(), saved.lines(), Unmappable::Question))
        finished.messages.append(Error{Error::What::WriteFile, settingsPath(), *reason}.message());

    const auto sent = KeyCommandSender::sendKeyCommand(SuiteNames::kQuenbyCaption, kPlaceStamp, 0, kQuenbyWait);
    finished.quenbyTold = sent.outcome == KeyCommandSender::Outcome::Handled;
    // No window gets its own message, and any other outcome that is not Handled gets the second
    // one.
    if (sent.outcome == KeyCommandSender::Outcome::NoWindow) {
        finished.messages.append(QStringLiteral("%1 が起動していないため、スタンプ画像を渡せませんでした。\r\n"
                                                "画像は %2 に保存してあります")
                                     .arg(SuiteNames::kQuenbyCaption, picturePath()));
    } else if (!finished.quenbyTold) {
        finished.messages.append(QStringLiteral("%1 がスタンプ画像を受け取りませんでした。\r\n画像は %2 に保存してあります")
                                     .arg(SuiteNames::kQuenbyCaption, picturePath()));
    }
    return finished;
}

}  // namespace quenby
