#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "document/AddressDocument.h"
#include "document/SenderFile.h"
#include "platform/text/PangoTextEngine.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompter.h"

using namespace quenby;

namespace {

SenderFile::SenderLines Sender(const QString& name)
{
    return {QStringLiteral("〒100-0001"), QStringLiteral("東京都千代田区"), QString(), name, QString(), QString()};
}

SenderFile::SenderLines InputsOf(const AddressDocument& document)
{
    SenderFile::SenderLines lines;
    for (int i = 0; i < 6; ++i)
        lines[size_t(i)] = document.Text2(i);
    return lines;
}

// A switch whose save of the sender it leaves fails keeps that sender in the inputs and under
// its own direction: closing saves it to its own file, never over the other direction's.
TEST(SenderExchange, ASenderThatCouldNotBeSavedNeverOverwritesTheOtherDirections)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString verticalFile = SenderFile::path(data.path(), 0);
    const QString horizontalFile = SenderFile::path(data.path(), 1);
    ASSERT_FALSE(SenderFile::write(verticalFile, Sender(QStringLiteral("縦の差出人"))));
    const QByteArray verticalBytes = test::FileBytes(verticalFile);

    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document(engine, prompter);
    document.setDataFolder(data.path());
    document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho"));
    document.enableDrawing(AddressDocument::Activation::Quiet);
    for (int i = 0; i < 6; ++i)
        document.setText2(i, Sender(QStringLiteral("横の差出人"))[size_t(i)]);

    // A folder in its place: the horizontal sender cannot be saved.
    ASSERT_TRUE(QDir().mkdir(horizontalFile));
    document.selectDirection(0);
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(InputsOf(document), Sender(QStringLiteral("横の差出人"))) << "what was typed stays";
    EXPECT_EQ(document.LastDirection(), 1);

    document.saveAtClosing();
    EXPECT_EQ(test::FileBytes(verticalFile), verticalBytes) << "the vertical sender is kept";
    EXPECT_EQ(prompter.questions().size(), 2) << "the horizontal sender still cannot be saved, and it is said";

    // Once its file can be written, closing puts it there.
    ASSERT_TRUE(QDir().rmdir(horizontalFile));
    document.saveAtClosing();
    EXPECT_EQ(test::FileBytes(verticalFile), verticalBytes);
    EXPECT_EQ(SenderFile::read(horizontalFile), Sender(QStringLiteral("横の差出人")));

    // Switching back keeps the typed sender; the next switch exchanges as usual.
    document.selectDirection(1);
    EXPECT_EQ(InputsOf(document), Sender(QStringLiteral("横の差出人")));
    document.selectDirection(0);
    EXPECT_EQ(InputsOf(document), Sender(QStringLiteral("縦の差出人")));
    EXPECT_EQ(document.LastDirection(), 0);
    EXPECT_EQ(prompter.questions().size(), 2);
}

}  // namespace
