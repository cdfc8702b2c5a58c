#include "document/DocumentStartUp.h"

#include <QFile>

#include "base/WholeFile.h"
#include "document/AddressDocument.h"
#include "suite/DataFolder.h"
#include "document/SettingsFile.h"
#include "platform/text/FaceList.h"
#include "platform/text/FaceSubstitution.h"

namespace quenby {

DocumentStartUp::Result DocumentStartUp::run(AddressDocument& document, const Environment& environment,
                                             const FaceList& faceList)
{
    // One edit: the views see the start-up whole, once. Nothing is laid out before drawing starts.
    const AddressDocument::Edit edit(document);
    // Without a data folder the inputs work all the same; the user hears once that nothing will
    // be saved, and nothing is written anywhere else in its place.
    const DataFolder::Result folder = DataFolder::determine(environment);
    if (folder.ok())
        document.setDataFolder(folder.path);
    else
        document.goWithoutDataFolder(*folder.error);
    // Saves killed halfway (a crash, a power cut) leave their temporary files behind.
    if (!document.DataFolder().isEmpty())
        RemoveStaleWholeFileTemporaries(document.DataFolder());
    document.selectDirection(1);
    if (QFile::exists(environment.programFolder + QStringLiteral("/CheckTalrPos.txt")))
        document.setCheckTalrPos(true);
    document.startUp(faceList.faces(), FaceSubstitution::substitute(FaceSubstitution::kInputFace));
    document.setVersionLabel(versionLabel());
    if (!document.DataFolder().isEmpty())
        document.restoreSettings(SettingsFile::path(document.DataFolder()));

    document.setSuiteRoot(DataFolder::determineSuiteRoot(environment));
    Result result;
    // The address book's hand-over is taken over here when it is asked for.
    result.handOffRequested = isHandOffCommandLine(environment.commandLine);
    return result;
}

}  // namespace quenby
