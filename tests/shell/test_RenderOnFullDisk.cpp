/*
 * Checks that a render which cannot be written leaves the old output file unchanged and returns an
 * error that holds the system's reason. It covers PNG, PDF and JSON-lines output. One test fills a
 * tiny temporary file system so writes fail for lack of space. The other caps the process's file
 * size so writes fail as too large. It then renders again without the cap to show that the render
 * itself succeeds.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "base/PaperCatalogue.h"
#include "platform/PangoTextEngine.h"
#include "shell/FileSizeLimit.h"
#include "shell/HeadlessRender.h"
#include "support/FileBytes.h"
#include "support/TinyTmpfs.h"

using namespace quenby;
using quenby::test::FileBytes;
using quenby::test::WriteFileBytes;

namespace {

// A render that cannot be written whole leaves the file of the previous render as it was, in
// each of the three formats, and says why.
const char* const kFormats[] = {"page.png", "page.pdf", "page.jsonl"};
// 300 bytes of old content, which a failed render must leave byte for byte.
const QByteArray kOld = QByteArray("the previous render\n").repeated(15);

// A small postcard request with one addressee, its honorifics, a font, a paper row and the paper
// size. That is enough for each format to produce output.
RenderRequest Postcard()
{
    RenderRequest request;
    request.sheet.Text1 = {QStringLiteral("1050011"), QStringLiteral("東京都港区芝公園"), QString(), QString(),
                           QStringLiteral("山田太郎"), QString()};
    request.sheet.ComboKeisyou = {QStringLiteral("様"), QStringLiteral("様")};
    request.sheet.ComboFont = QStringLiteral("IPAMincho");
    request.sheet.paperRow = PaperCatalogue::rows()[PaperCatalogue::kOfficialPostcard];
    request.paperWidthMm = 100;
    request.paperHeightMm = 148;
    request.senderOffsetText = QStringLiteral("0");
    return request;
}

TEST(RenderOnFullDisk, AFullDiskKeepsThePreviousRender)
{
    QUENBY_FULL_TMPFS(fs);
    for (const char* name : kFormats)
        WriteFileBytes(fs.filePath(QString::fromUtf8(name)), kOld);
    // The old files are written before the fill, so they hold their bytes while no further data
    // fits.
    ASSERT_TRUE(fs.fill());
    PangoTextEngine engine;
    for (const char* name : kFormats) {
        const std::optional<QString> error = HeadlessRender::render(engine, Postcard(), fs.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(error.has_value()) << name;
        EXPECT_TRUE(error->contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << error->toStdString();
        EXPECT_EQ(FileBytes(fs.filePath(QString::fromUtf8(name))), kOld) << name;
    }
    // Four entries are the three outputs plus one more. This shows the failed renders left no
    // further file, such as a partial copy, beside them.
    EXPECT_EQ(fs.entries().size(), 4) << fs.entries().join(QLatin1Char(' ')).toStdString();
}

TEST(RenderOnFullDisk, AFileSizeLimitKeepsThePreviousRender)
{
    QTemporaryDir dir;
    PangoTextEngine engine;
    for (const char* name : kFormats) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        WriteFileBytes(path, kOld);
        std::optional<QString> error;
        {
            // The limit holds only inside this block. The render inside fails with EFBIG, and the
            // render after the block runs without the cap.
            test::FileSizeLimit limit(100);
            ASSERT_TRUE(limit.active());
            error = HeadlessRender::render(engine, Postcard(), path);
        }
        ASSERT_TRUE(error.has_value()) << name;
        EXPECT_TRUE(error->contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << error->toStdString();
        EXPECT_EQ(FileBytes(path), kOld) << name;
        // Without the limit the same render is written whole.
        ASSERT_EQ(HeadlessRender::render(engine, Postcard(), path), std::nullopt) << name;
        // Over 100 bytes shows the output really needs more than the cap allowed, so the earlier
        // failure came from the limit.
        EXPECT_GT(FileBytes(path).size(), 100) << name;
    }
}

}  // namespace
