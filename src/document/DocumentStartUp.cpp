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
    // A data folder that cannot be created is not reported here: the inputs work all the same,
    // and closing says which file it could not save.
    document.setDataFolder(DataFolder::determine(environment).path);
    // Saves killed halfway (a crash, a power cut) leave their temporary files behind.
    if (!document.DataFolder().isEmpty())
        RemoveStaleWholeFileTemporaries(document.DataFolder());
    document.selectDirection(1);
    if (QFile::exists(environment.programFolder + QStringLiteral("/CheckTalrPos.txt")))
        document.setCheckTalrPos(true);
    document.startUp(faceList.faces(), FaceSubstitution::substitute(FaceSubstitution::kInputFace));
    document.setVersionLabel(versionLabel());
    SettingsFile::restore(SettingsFile::path(document.DataFolder()), document);

    document.setSuiteRoot(DataFolder::determineSuiteRoot(environment));
    Result result;
    // The address book's hand-over is taken over here when it is asked for.
    result.handOffRequested = isHandOffCommandLine(environment.commandLine);
    return result;
}

}  // namespace quenby
