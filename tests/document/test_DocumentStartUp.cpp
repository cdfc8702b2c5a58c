/*
 * Runs DocumentStartUp::run twice over one temporary environment and checks where the document is
 * pointed. The data folder sits under the application-data folder. The shared root is the drive
 * root until a zrpath.txt in that root names another folder. Each run builds a fresh document, so
 * the second differs from the first only by the file written between them.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/Cp932.h"
#include "document/AddressDocument.h"
#include "document/DocumentStartUp.h"
#include "platform/text/FaceList.h"
#include "platform/text/PangoTextEngine.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompter.h"

namespace quenby {
namespace {

// An empty font list, so start-up runs with no faces to choose from.
class NoFaces : public FaceList {
public:
    QStringList faces() const override { return {}; }
};

// The document keeps the companions' shared root that the start-up found, beside its data folder.
TEST(DocumentStartUp, TheDocumentHoldsTheSuiteRoot)
{
    QTemporaryDir dir;
    Environment environment;
    environment.programFolder = dir.filePath(QStringLiteral("Quenby"));
    environment.programName = QStringLiteral("quenby");
    environment.appDataFolder = dir.filePath(QStringLiteral("share"));
    environment.driveRoot = environment.appDataFolder + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(environment.appDataFolder));
    const QString shared = dir.filePath(QStringLiteral("住所録"));
    ASSERT_TRUE(QDir().mkpath(shared));

    PangoTextEngine engine;
    ScriptedPrompter prompter;
    NoFaces faces;
    {
        AddressDocument document(engine, prompter);
        DocumentStartUp::run(document, environment, faces);
        EXPECT_EQ(document.DataFolder(), environment.appDataFolder + QStringLiteral("/Quenby"));
        EXPECT_EQ(document.SuiteRoot(), environment.driveRoot);
    }
    // The file is CP932 text ending in CRLF and names the folder without a trailing slash; the
    // expected root below has the line end dropped and a slash added.
    test::WriteFileBytes(environment.driveRoot + QStringLiteral("zrpath.txt"), EncodeCp932(shared + QStringLiteral("\r\n"), Unmappable::Question));
    {
        AddressDocument document(engine, prompter);
        DocumentStartUp::run(document, environment, faces);
        EXPECT_EQ(document.SuiteRoot(), shared + QLatin1Char('/'));
    }
}

}  // namespace
}  // namespace quenby
