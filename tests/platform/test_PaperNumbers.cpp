#include <gtest/gtest.h>

#include <QSet>

#include "platform/printing/PaperNumbers.h"

namespace quenby {
namespace {

TEST(PaperNumbers, StandardSheetsGetTheirWindowsNumbers)
{
    const struct {
        const char* media;
        double w, h;
        int number;
    } cases[] = {
        {"iso_a4_210x297mm", 210, 297, 9},
        {"iso_a5_148x210mm", 148, 210, 11},
        {"jis_b5_182x257mm", 182, 257, 13},
        {"jpn_hagaki_100x148mm", 100, 148, 43},
        {"jpn_oufuku_148x200mm", 148, 200, 69},
        {"jpn_kaku2_240x332mm", 240, 332, 71},
        {"jpn_chou3_120x235mm", 120, 235, 73},
        {"jpn_chou4_90x205mm", 90, 205, 74},
        {"na_letter_8.5x11in", 215.9, 279.4, 1},
        {"iso_dl_110x220mm", 110, 220, 27},
        // Sizes a driver names itself are known by their size, within 1 mm, either way up.
        {"custom_148.52x209.9mm_148.52x209.9mm", 148.52, 209.9, 11},
        {"custom_182.74x256.47mm_182.74x256.47mm", 182.74, 256.47, 13},
        {"custom_148x100mm_148x100mm", 148, 100, 43},
        {"Postcard", 100, 148, 43},
        // A PWG standard is only itself, even when its size is near another's.
        {"iso_ra4_215x305mm", 215, 305, 0},
        {"iso_b5_176x250mm", 176, 250, 34},
        {"custom_16x20in_16x20in", 406.4, 508, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaperNumbers::standardNumber({QString::fromUtf8(c.media), c.w, c.h}), c.number) << c.media;
}

TEST(PaperNumbers, OtherMediaGetStableNumbersOfTheirOwn)
{
    const QString media = QStringLiteral("custom_16x20in_16x20in");
    const int own = PaperNumbers::ownNumber(media);
    EXPECT_GE(own, PaperNumbers::kFirstOwnNumber);
    EXPECT_LE(own, PaperNumbers::kLastOwnNumber);
    EXPECT_EQ(PaperNumbers::ownNumber(QString(media)), own);
    EXPECT_NE(PaperNumbers::ownNumber(QStringLiteral("custom_16x24in_16x24in")), own);
    // Fixed by the name alone, from run to run and machine to machine (qHash is seeded).
    EXPECT_EQ(PaperNumbers::ownNumber(QStringLiteral("na_govt-letter_8x10in")), 31391);
}

TEST(PaperNumbers, ADriversListHasNoNumberTwiceAndNever9Or256ForOthers)
{
    const QList<PaperNumbers::Medium> media = {
        {QStringLiteral("iso_a4_210x297mm"), 210, 297},
        {QStringLiteral("custom_210x297mm_210x297mm"), 210, 297},  // A4 again
        {QStringLiteral("na_govt-letter_8x10in"), 203.2, 254},
        {QStringLiteral("na_govt-letter_8x10in"), 203.2, 254},  // the same name twice
        {QStringLiteral("jpn_hagaki_100x148mm"), 100, 148},
    };
    const QList<int> numbers = PaperNumbers::assign(media);
    ASSERT_EQ(numbers.size(), media.size());
    EXPECT_EQ(numbers[0], 9);
    EXPECT_EQ(numbers[4], 43);
    EXPECT_EQ(numbers[2], PaperNumbers::ownNumber(media[2].media));
    for (qsizetype i : {1, 2, 3}) {
        EXPECT_GE(numbers[i], PaperNumbers::kFirstOwnNumber) << i;
        EXPECT_NE(numbers[i], PaperNumbers::kUserDefined) << i;
    }
    EXPECT_EQ(QSet<int>(numbers.begin(), numbers.end()).size(), numbers.size());
    EXPECT_EQ(PaperNumbers::assign(media), numbers);
}

TEST(PaperNumbers, KnownSheetsGetTheNamesPeopleKnow)
{
    const struct {
        const char* media;
        double w, h;
        const char* name;
    } cases[] = {
        {"iso_a4_210x297mm", 210, 297, "A4"},
        {"jis_b5_182x257mm", 182, 257, "B5"},
        {"iso_b5_176x250mm", 176, 250, "B5 (ISO)"},
        {"jpn_hagaki_100x148mm", 100, 148, "はがき"},
        {"jpn_oufuku_148x200mm", 148, 200, "往復はがき"},
        {"jpn_chou3_120x235mm", 120, 235, "長形３号"},
        {"jpn_chou4_90x205mm", 90, 205, "長形４号"},
        {"jpn_kaku2_240x332mm", 240, 332, "角形２号"},
        {"na_letter_8.5x11in", 215.9, 279.4, "Letter"},
        // A size the driver names itself, by its size.
        {"custom_148.52x209.9mm_148.52x209.9mm", 148.52, 209.9, "A5"},
        {"custom_a4.borderless_210x297mm", 210, 297, "A4"},
        // Other PWG standards by their PWG names.
        {"iso_ra4_215x305mm", 215, 305, "RA4"},
        {"iso_2a0_1189x1682mm", 1189, 1682, "2A0"},
        {"na_arch-a_9x12in", 228.6, 304.8, "Arch A"},
        {"na_govt-letter_8x10in", 203.2, 254, "Govt Letter"},
        // A size of the driver's own that is none of them keeps the print system's name.
        {"custom_16x20in_16x20in", 406.4, 508, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaperNumbers::standardName({QString::fromUtf8(c.media), c.w, c.h}), QString::fromUtf8(c.name)) << c.media;
}

TEST(PaperNumbers, ABorderlessVariantIsKeptApartFromTheSheetWithMargins)
{
    const PaperMarginsMm margins{3, 3, 3, 3};
    QList<PrinterPaper> papers = {
        {9, QStringLiteral("A4"), QStringLiteral("iso_a4_210x297mm"), 210, 297, margins},
        {22790, QStringLiteral("A4"), QStringLiteral("custom_a4.fb_210x297mm"), 210, 297, {}},
        {43, QStringLiteral("はがき"), QStringLiteral("jpn_hagaki_100x148mm"), 100, 148, {}},
        {300, QStringLiteral("Photo"), QStringLiteral("custom_photo_89x127mm"), 89, 127, {0, 0, 0, 0}},
    };
    PaperNumbers::nameBorderless(papers);
    EXPECT_EQ(papers[0].name, QStringLiteral("A4"));
    EXPECT_EQ(papers[1].name, QStringLiteral("A4（フチなし）"));
    // Only the one kind of the sheet: a printer that prints to the edges has nothing to tell apart.
    EXPECT_EQ(papers[2].name, QStringLiteral("はがき"));
    EXPECT_EQ(papers[3].name, QStringLiteral("Photo"));
    // The numbers stay as they were.
    EXPECT_EQ(papers[1].number, 22790);
}

}  // namespace
}  // namespace quenby
