/*
 * Starts the document where no data folder can be had: once with a plain file where the folder
 * would be made, and once with no application-data folder. Start-up is expected to show one
 * critical message and leave DataFolder empty. Later closings in both directions must write no
 * settings or sender file in the root and leave the blocking file untouched.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "document/AddressDocument.h"
#include "document/DocumentStartUp.h"
#include "platform/text/FaceList.h"
#include "platform/text/PangoTextEngine.h"
#include "support/RootFiles.h"
#include "support/ScriptedPrompter.h"

using namespace quenby;

namespace {

class OneFace : public FaceList {
public:
    QStringList faces() const override { return {QStringLiteral("IPAMincho"), QStringLiteral("@IPAMincho")}; }
};

// A data folder that cannot be had is said once, at start-up, naming the folder when there is
// one; then closing, a direction switch and a second closing write nothing, in the root
// ("/quen.ini" is what an empty folder name would give) or anywhere else.
TEST(DocumentStartUp, WithoutADataFolderNothingIsWrittenAndThatIsSaidOnce)
{
    const QStringList inTheRoot = {QStringLiteral("/quen.ini"), QStringLiteral("/quenS0.ini"),
                                   QStringLiteral("/quenS1.ini")};

    QTemporaryDir appData;
    QTemporaryDir drive;
    ASSERT_TRUE(appData.isValid() && drive.isValid());
    // Named like the last part of programFolder, which is the name start-up gives the data folder,
    // so making the folder runs into this file.
    const QString blocked = appData.filePath(QStringLiteral("Tool"));
    {
        QFile inTheWay(blocked);
        ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* name;
        QString appDataFolder;
        // Empty in the second case, where contains of an empty string always holds, so that case
        // only checks that one critical message was shown.
        QString named;  // what the message names
    } cases[] = {
        {"a file in the folder's place", appData.path(), blocked},
        {"no application-data folder", QString(), QString()},
    };
    PangoTextEngine engine;
    const OneFace faces;
    for (const auto& c : cases) {
        Environment environment;
        environment.programFolder = QStringLiteral("/opt/Tool");
        environment.programName = QStringLiteral("quenby");
        environment.appDataFolder = c.appDataFolder;
        environment.driveRoot = drive.path() + QLatin1Char('/');

        // Taken before each case, so files already in the root are compared rather than required
        // to be absent.
        const QList<test::FileState> before = test::Snapshot(inTheRoot);
        ScriptedPrompter prompter;
        AddressDocument document(engine, prompter);
        DocumentStartUp::run(document, environment, faces);
        ASSERT_EQ(prompter.questions().size(), 1) << c.name;
        EXPECT_EQ(prompter.questions()[0].icon, Prompter::Icon::Critical) << c.name;
        EXPECT_TRUE(prompter.questions()[0].text.contains(c.named)) << prompter.questions()[0].text.toStdString();
        EXPECT_TRUE(document.DataFolder().isEmpty()) << c.name;

        document.enableDrawing(AddressDocument::Activation::Quiet);
        document.setText2(3, QStringLiteral("鈴木一郎"));
        // Two directions and two closings reach the settings file and both sender files, the three
        // names snapshotted above.
        document.selectDirection(0);
        document.saveAtClosing();
        document.selectDirection(1);
        document.saveAtClosing();
        EXPECT_EQ(prompter.questions().size(), 1) << c.name << ": said once";
        EXPECT_EQ(document.Text2(3), QStringLiteral("鈴木一郎")) << c.name << ": the inputs keep the sender";
        EXPECT_TRUE(test::Snapshot(inTheRoot) == before) << c.name << ": something was written in the root";
        // Removes any file a failing case left, so the next case starts from the same root.
        test::RemoveNewFiles(inTheRoot, before);
        EXPECT_TRUE(QFileInfo(blocked).isFile()) << c.name;
        EXPECT_EQ(QFileInfo(blocked).size(), 0) << c.name;
    }
}

}  // namespace
