/*
 * Checks that a render which cannot be written whole leaves the earlier file byte for byte as it
 * was and reports the system's reason. Each test first seeds the three target files with older
 * content. One test then fills a small temporary file system; the other caps how large a file the
 * process may write. The shared Postcard gives a document with a postcode, an address line and a
 * name to render into each format.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "app/HeadlessRender.h"
#include "document/AddressDocument.h"
#include "platform/text/PangoTextEngine.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedPrompter.h"
#include "support/TinyTmpfs.h"

using namespace quenby;
using quenby::test::FileBytes;
using quenby::test::WriteFileBytes;

namespace {

// A render that cannot be written whole leaves the file of the previous render as it was, in
// each of the three formats, and says why.
const char* const kFormats[] = {"page.png", "page.pdf", "page.jsonl"};
// Twenty bytes repeated fifteen times, 300 bytes in all. The tests write it before the disk is
// filled or the cap is set, so the seeding itself is never refused.
const QByteArray kOld = QByteArray("the previous render\n").repeated(15);

// An address on the official postcard, drawing started as the render starts it.
class Postcard {
public:
    Postcard() : document(engine, prompter)
    {
        document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho"));
        document.enableDrawing(AddressDocument::Activation::Quiet);
        document.setText1(0, QStringLiteral("1050011"));
        document.setText1(1, QStringLiteral("東京都港区芝公園"));
        document.setText1(4, QStringLiteral("山田太郎"));
    }
    std::optional<QString> render(const QString& file)
    {
        if (const auto error = HeadlessRender::render(document, engine, file))
            return error->message();
        return std::nullopt;
    }

    // Declared before document, so both exist when the constructor's initialiser hands them to
    // AddressDocument; members are built in declaration order.
    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document;
};

TEST(RenderOnFullDisk, AFullDiskKeepsThePreviousRender)
{
    QUENBY_FULL_TMPFS(fs);
    for (const char* name : kFormats)
        WriteFileBytes(fs.filePath(QString::fromUtf8(name)), kOld);
    ASSERT_TRUE(fs.fill());
    Postcard postcard;
    for (const char* name : kFormats) {
        const std::optional<QString> error = postcard.render(fs.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(error.has_value()) << name;
        EXPECT_TRUE(error->contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << error->toStdString();
        EXPECT_EQ(FileBytes(fs.filePath(QString::fromUtf8(name))), kOld) << name;
    }
    // The three seeded files plus one more entry, so any temporary file a failed render leaves
    // behind raises the count.
    EXPECT_EQ(fs.entries().size(), 4) << fs.entries().join(QLatin1Char(' ')).toStdString();
}

TEST(RenderOnFullDisk, AFileSizeLimitKeepsThePreviousRender)
{
    QTemporaryDir dir;
    Postcard postcard;
    for (const char* name : kFormats) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        WriteFileBytes(path, kOld);
        std::optional<QString> error;
        {
            // Lasts only to the end of this block, so the checks below and the second render run
            // without the cap.
            test::FileSizeLimit limit(100);
            ASSERT_TRUE(limit.active());
            error = postcard.render(path);
        }
        ASSERT_TRUE(error.has_value()) << name;
        EXPECT_TRUE(error->contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << error->toStdString();
        EXPECT_EQ(FileBytes(path), kOld) << name;
        // Without the limit the same render is written whole.
        ASSERT_EQ(postcard.render(path), std::nullopt) << name;
        EXPECT_GT(FileBytes(path).size(), 100) << name;
    }
}

}  // namespace
