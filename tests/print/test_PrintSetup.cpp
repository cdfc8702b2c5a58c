/*
 * Checks SetUpPrinter, which turns a paper, a writing direction, a paper setting and three
 * adjustments into printer calls and drawing offsets. Each table row gets a fresh RecordingPrinter
 * with A4, papers 73 and 69 and, when asked for, a postcard paper, whose log is cleared first. The
 * row's input is then set up, and two things are compared with the row: the logged calls, in
 * order, and the top, left and sender offsets returned. The remaining tests each pin one rule: the
 * vertical Auto-2 correction, when paper 12 counts as A4, rejected settings, centring under
 * Auto-2, the turned stamp picture, and how a paper number is read from the setting text.
 */
#include <gtest/gtest.h>

#include "print/FormPrt.h"
#include "print/PrintSetup.h"
#include "support/RecordingPrinter.h"

namespace quenby {
namespace {

// A4 with 3 mm at the sides and 4 mm at top and bottom: 204 x 289 mm printable upright.
constexpr PaperMarginsMm kA4Margins{3, 4, 3, 4};

// Papers 73 and 69 are given as number, name, media name, and width and height in mm, with no
// margins. The postcard is added only for a nonzero number, so rows with postcard 0 have none.
// clearLog() drops the calls made while the printer was built, so a row's log starts with
// SetUpPrinter's first call.
RecordingPrinter printerWith(int postcardNumber = 0)
{
    RecordingPrinter printer;
    QList<PrinterPaper> papers{RecordingPrinter::a4(kA4Margins),
                               {73, QStringLiteral("長形3号"), QStringLiteral("jpn_chou3_120x235mm"), 120, 235, {}},
                               {69, QStringLiteral("往復はがき"), QStringLiteral("jpn_oufuku_148x200mm"), 148, 200, {}}};
    if (postcardNumber != 0)
        papers.append(RecordingPrinter::postcard(postcardNumber));
    printer.addPrinter(QStringLiteral("Recorder"), papers);
    printer.clearLog();
    return printer;
}

// One row: paper is the index passed to PrintSetupInput::forPaper, and setting and settingText are
// the paper setting chosen. at, al and as are the top, left and sender adjustments in mm, and log
// lists the printer calls expected in order. top, left and sender are the offsets expected back.
struct Case {
    const char* name;
    int direction;
    int paper;
    int setting;
    const char* settingText;
    int postcard;  // Q
    double at, al, as;
    QStringList log;
    float top, left, sender;
};

PrintSetupInput inputOf(const Case& c)
{
    // forPaper fills in the paper's own fields, its height and flap among them, so a row only sets
    // what it varies.
    PrintSetupInput in = PrintSetupInput::forPaper(c.paper);
    // In a row, direction 0 means vertical writing and any other value means horizontal.
    in.direction = c.direction == 0 ? WritingDirection::Vertical : WritingDirection::Horizontal;
    in.paperSettingIndex = c.setting;
    in.paperSettingText = QString::fromUtf8(c.settingText);
    in.postcardPaperNumber = c.postcard;
    in.adjustTopMm = c.at;
    in.adjustLeftMm = c.al;
    in.adjustSenderMm = c.as;
    // The fixed 7 lets expectCase check that the sender shift passes through unchanged.
    in.senderShift = 7;
    return in;
}

void expectCase(const Case& c)
{
    SCOPED_TRACE(c.name);
    RecordingPrinter printer = printerWith(c.postcard);
    const PrintSetupResult result = SetUpPrinter(inputOf(c), printer);
    EXPECT_EQ(printer.log(), c.log);
    // The offsets are floats, so they are compared to within 1e-4 mm rather than exactly.
    EXPECT_NEAR(result.offsets.OffsetTopMm, c.top, 1e-4);
    EXPECT_NEAR(result.offsets.OffsetLeftMm, c.left, 1e-4);
    EXPECT_NEAR(result.offsets.SenderOffsetMm, c.sender, 1e-4);
    EXPECT_EQ(result.offsets.SenderShift, 7);  // the preview's value, untouched
}

// The strings the recorder logs: the A4 paper is paper 9, portrait is orientation 1 and landscape
// is orientation 2.
const QString kA4 = QStringLiteral("paper 9");
const QString kPortrait = QStringLiteral("orientation 1");
const QString kLandscape = QStringLiteral("orientation 2");

// Paper 4 is 120 x 235 mm with a 25 mm flap, paper 5 the same lying; adjustments 1, 2, 3.
TEST(HorizontalPrintSetup, EveryRowOfTheTable)
{
    // Worked row, Auto-2 upright: the left offset 45 is the 43 of the centring test below (1 +
    // (204 - 120) / 2) plus the left adjustment 2. Under NoSetting the same paper has no paper
    // call and a left offset of -2.
    const Case cases[] = {
        {"Auto-1 upright", 1, 4, 0, "000 Auto-1", 0, 1, 2, 3, {kA4, "user size 7370 x 15307", kPortrait}, 21, 0, 3},
        {"Auto-1 landscape", 1, 5, 0, "000 Auto-1", 0, 1, 2, 3, {kA4, "user size 7370 x 15307", kLandscape}, 6, 20, 3},
        {"Auto-2 upright", 1, 4, 1, "000 Auto-2", 0, 1, 2, 3, {kA4, kPortrait}, 21, 45, 3},
        {"Auto-3 upright", 1, 4, 2, "000 Auto-3", 0, 1, 2, 3, {kA4, kPortrait}, 21, 45, 3},
        {"Auto-2 landscape", 1, 5, 1, "000 Auto-2", 0, 1, 2, 3, {kA4, kLandscape}, 41, 25, 3},
        {"Auto-3 landscape", 1, 5, 2, "000 Auto-3", 0, 1, 2, 3, {kA4, kLandscape}, 41, 25, 3},
        {"NoSetting upright", 1, 4, 3, "000 NoSetting", 0, 1, 2, 3, {kPortrait}, 21, -2, 3},
        {"NoSetting landscape", 1, 5, 3, "000 NoSetting", 0, 1, 2, 3, {kLandscape}, 86, 23, 3},
        {"driver paper upright", 1, 4, 5, "073 長形3号", 0, 1, 2, 3, {"paper 73", kPortrait}, -1, 1, 3},
        {"driver paper landscape", 1, 5, 5, "073 長形3号", 0, 1, 2, 3, {"paper 73", kLandscape}, -5, -5, 3},
        // The two postcards: the sender correction, and the driver's postcard paper when it has one.
        {"official postcard", 1, 0, 3, "000 NoSetting", 0, 1, 2, 3, {kPortrait}, -4, -2, -2},
        {"New Year card", 1, 1, 3, "000 NoSetting", 0, 1, 2, 3, {kPortrait}, -4, -2, -11},
        {"postcard paper, Auto-1", 1, 0, 0, "000 Auto-1", 43, 1, 2, 3,
         {kA4, "user size 6236 x 8957", kPortrait, "paper 43"}, -1, -3.5, -2},
        {"postcard paper, Auto-2", 1, 1, 1, "000 Auto-2", 43, 1, 2, 3, {kA4, kPortrait, "paper 43"}, -1, -5.5, -11},
        {"postcard paper, NoSetting", 1, 0, 3, "000 NoSetting", 43, 1, 2, 3, {kPortrait, "paper 43"}, -1, -3.5, -2},
        {"postcard, a driver paper chosen", 1, 0, 4, "009 A4", 43, 1, 2, 3, {kA4, kPortrait}, -1, 1, -2},
    };
    // Each row builds its own printer, so no row's calls or chosen paper carry into the next.
    for (const Case& c : cases)
        expectCase(c);
}

// Paper 4 is 120 x 235 mm with a 25 mm flap; adjustments 1, 2, 3. The A4 sheet turned is
// 289 x 204 mm printable.
TEST(VerticalPrintSetup, EveryRowOfTheSteps)
{
    // In every vertical row, landscape is set before any paper is. With the driver's postcard
    // paper, Auto-2 also sets landscape a second time after A4.
    const Case cases[] = {
        {"Auto-1", 0, 4, 0, "000 Auto-1", 0, 1, 2, 3, {kLandscape, kA4, "user size 7370 x 14740"}, 26, 7, 3},
        {"Auto-1, New Year card", 0, 1, 0, "000 Auto-1", 0, 1, 2, 3, {kLandscape, kA4, "user size 6236 x 8391"}, 1, 8,
         -11},
        {"Auto-1, official postcard", 0, 0, 0, "000 Auto-1", 0, 1, 2, 3, {kLandscape, kA4, "user size 6236 x 8391"},
         1, 8, 3},
        {"Auto-2", 0, 4, 1, "000 Auto-2", 0, 1, 2, 3, {kLandscape, kA4}, 61.5, 38, 3},
        {"Auto-3", 0, 4, 2, "000 Auto-3", 0, 1, 2, 3, {kLandscape, kA4}, 24, 38, 3},
        {"NoSetting", 0, 4, 3, "000 NoSetting", 0, 1, 2, 3, {kLandscape}, 24, -4, 3},
        {"driver paper, long envelope no. 3", 0, 4, 5, "073 長形3号", 0, 1, 2, 3, {kLandscape, "paper 73"}, 1, -3, 3},
        {"driver paper, square envelope no. 8", 0, 6, 5, "073 長形3号", 0, 1, 2, 3, {kLandscape, "paper 73"}, -1, -4,
         3},
        {"postcard paper, Auto-2", 0, 0, 1, "000 Auto-2", 43, 1, 2, 3, {kLandscape, kA4, kLandscape, "paper 43"}, -1,
         -7, 3},
        {"postcard paper, New Year card, NoSetting", 0, 1, 3, "000 NoSetting", 43, 1, 2, 3,
         {kLandscape, kLandscape, "paper 43"}, -1, -5, -11},
        {"return postcard", 0, 0, 5, "069 往復はがき", 0, 1, 2, 3, {kLandscape, "paper 69", kLandscape}, -1, 96, 3},
        {"return postcard paper for an envelope", 0, 2, 5, "069 往復はがき", 0, 1, 2, 3, {kLandscape, "paper 69"}, -1,
         -4, 3},
    };
    for (const Case& c : cases)
        expectCase(c);
}

TEST(HorizontalPrintSetup, OfficialPostcardOnAUserDefinedPaper)
{
    // With no driver postcard paper and all adjustments 0, Auto-1 sets A4, then a user size, then
    // portrait, and gives -5, -2 and -5.
    expectCase({"no postcard paper", 1, 0, 0, "000 Auto-1", 0, 0, 0, 0,
                {kA4, "user size 6236 x 8957", kPortrait}, -5, -2, -5});
}

TEST(HorizontalPrintSetup, OfficialPostcardOnTheDriversPostcardPaper)
{
    // Compared with the row above, the driver's postcard paper adds a paper 43 call after the
    // orientation and moves the offsets to -2 and -1.5.
    expectCase({"postcard paper", 1, 0, 0, "000 Auto-1", 43, 0, 0, 0,
                {kA4, "user size 6236 x 8957", kPortrait, "paper 43"}, -2, -1.5, -5});
    // The horizontal adjustment is subtracted by this override.
    expectCase({"postcard paper, adjusted", 1, 0, 0, "000 Auto-1", 43, 0, 2, 0,
                {kA4, "user size 6236 x 8957", kPortrait, "paper 43"}, -2, -3.5, -5});
}

TEST(HorizontalPrintSetup, LyingLongEnvelopeOnADriverPaperIgnoresTheAdjustments)
{
    for (const double adjust : {0.0, 7.0, -3.5}) {
        // The same value goes into both the top and left adjustments, yet the offsets stay -5 and
        // -5 for 0, 7 and -3.5.
        expectCase({"長形４号封筒横", 1, 3, 4, "009 A4", 0, adjust, adjust, 0, {kA4, kLandscape}, -5, -5, 0});
    }
}

TEST(VerticalPrintSetup, LongEnvelopeNo4OnAuto1)
{
    // Auto-1 gives paper 2 a user size; with no adjustments the offsets are 15 and 7.5.
    expectCase({"長形４号封筒", 0, 2, 0, "000 Auto-1", 0, 0, 0, 0, {kLandscape, kA4, "user size 5669 x 12756"}, 15, 7.5,
                0});
}

TEST(VerticalPrintSetup, ReturnPostcardMovesTheAddressHalfBy100)
{
    // Both rows use the same postcard paper and adjustments. The 069 setting adds a landscape call
    // after paper 69 and moves the left offset from -3.5 to 96.5, which is 100 mm.
    const Case plain{"postcard paper", 0, 0, 5, "043 はがき", 43, 0, 1.5, 0, {kLandscape, "paper 43"}, -2, -3.5, 0};
    const Case oufuku{"return postcard", 0, 0, 5, "069 往復はがき", 43, 0, 1.5, 0,
                      {kLandscape, "paper 69", kLandscape}, -2, 96.5, 0};
    expectCase(plain);
    expectCase(oufuku);
}

TEST(VerticalPrintSetup, Auto2CorrectionOfTheUprightPapers)
{
    const struct {
        int paper;
        double correction;
    } rows[] = {{0, -6.4}, {1, -6.4}, {2, 8.5}, {4, 16.5}, {7, 15.5}, {8, 23.3}};
    // The correction depends only on the paper's height and flap, both taken from forPaper; papers
    // 0 and 1 share -6.4.
    for (const auto& row : rows) {
        const PrintSetupInput in = PrintSetupInput::forPaper(row.paper);
        EXPECT_NEAR(VerticalAuto2Correction(in.paperHeightMm, in.flapMm), row.correction, 1e-9) << row.paper;
    }
    // The square envelope no. 2 is measured as A4.
    EXPECT_NEAR(VerticalAuto2Correction(297, 0), -43.0 / 30, 1e-9);
}

TEST(PrintSetup, SquareEnvelopeNo2IsLaidOutAsA4OnlyWhenPrintedOnA4)
{
    for (const WritingDirection direction : {WritingDirection::Vertical, WritingDirection::Horizontal}) {
        // Settings 0 to 3 take their text from FormPrt::kFixedItems, and 4 and 5 name the driver's
        // A4. Only settings 0, 1 and 2 lay paper 12 out as 210 x 297; the others keep its own 240
        // x 332.
        for (int setting = 0; setting <= 5; ++setting) {
            RecordingPrinter printer = printerWith();
            PrintSetupInput in = PrintSetupInput::forPaper(12);
            in.direction = direction;
            in.paperSettingIndex = setting;
            in.paperSettingText = setting <= 3 ? FormPrt::kFixedItems.value(setting) : QStringLiteral("009 A4");
            const PrintSetupResult result = SetUpPrinter(in, printer);
            const bool onA4 = setting <= 2;
            EXPECT_EQ(result.paperWidthMm, onA4 ? 210 : 240) << int(direction) << " " << setting;
            EXPECT_EQ(result.paperHeightMm, onA4 ? 297 : 332) << int(direction) << " " << setting;
        }
    }
}

// Postcard on Auto-1 with the driver's paper 43: the rejecting printer refuses A4, paper 43 and
// user sizes. It must still log the same calls and give the same offsets, so the offsets come from
// the input, not from what the printer took.
TEST(PrintSetup, RejectedSettingsAreSkippedAndTheOffsetsStayTheSame)
{
    for (const WritingDirection direction : {WritingDirection::Vertical, WritingDirection::Horizontal}) {
        PrintSetupInput in = PrintSetupInput::forPaper(0);
        in.direction = direction;
        in.paperSettingIndex = 0;
        in.postcardPaperNumber = 43;
        RecordingPrinter accepting = printerWith(43);
        RecordingPrinter rejecting = printerWith(43);
        rejecting.rejectPaper(9);
        rejecting.rejectPaper(43);
        rejecting.rejectUserSizes();
        const PrintSetupResult a = SetUpPrinter(in, accepting);
        const PrintSetupResult b = SetUpPrinter(in, rejecting);
        // Every step was still tried.
        EXPECT_EQ(rejecting.log(), accepting.log());
        EXPECT_EQ(a.offsets.OffsetTopMm, b.offsets.OffsetTopMm);
        EXPECT_EQ(a.offsets.OffsetLeftMm, b.offsets.OffsetLeftMm);
        EXPECT_EQ(a.offsets.SenderOffsetMm, b.offsets.SenderOffsetMm);
        // The printer keeps the paper it had.
        EXPECT_EQ(rejecting.page().paperNumber, 9);
    }
}

TEST(PrintSetup, Auto2CentresOnTheUprightSheetWhateverTheTurnBefore)
{
    RecordingPrinter printer = printerWith();
    // The printer is left landscape beforehand. Auto-2 must still centre the 120 mm paper 4 in the
    // 204 mm printable width of upright A4: 1 + (204 - 120) / 2 = 43.
    printer.setOrientation(PageOrientation::Landscape);
    PrintSetupInput in = PrintSetupInput::forPaper(4);
    in.paperSettingIndex = 1;
    EXPECT_NEAR(SetUpHorizontalPrint(in, printer).offsets.OffsetLeftMm, 1 + (204 - 120) / 2.0, 1e-4);
}

TEST(PrintSetup, TheStampIsTurnedAnticlockwiseForVerticalWriting)
{
    // Each pixel's colour carries its own x and y, so any pixel that lands in the wrong place
    // after turning shows up.
    QImage stamp(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            stamp.setPixel(x, y, qRgb(x * 80, y * 80, 7));
    PrintSetupInput in = PrintSetupInput::forPaper(0);
    in.stamp = stamp;
    RecordingPrinter printer = printerWith();

    in.direction = WritingDirection::Horizontal;
    EXPECT_EQ(SetUpPrinter(in, printer).stampPicture, stamp);

    in.direction = WritingDirection::Vertical;
    const QImage turned = SetUpPrinter(in, printer).stampPicture;
    ASSERT_EQ(turned.size(), QSize(2, 3));
    const int w = stamp.width();
    // Stamp pixel (x, y) must land at (y, w - 1 - x) of the 2 x 3 result; for example, the stamp's
    // top-right pixel (2, 0) lands at (0, 0).
    for (int i = 0; i < w; ++i)
        for (int n = 0; n < stamp.height(); ++n)
            EXPECT_EQ(turned.pixel(n, i), stamp.pixel(w - 1 - i, n)) << i << "," << n;

    // An empty stamp gives back an empty picture, not a turned one.
    in.stamp = QImage();
    EXPECT_TRUE(SetUpPrinter(in, printer).stampPicture.isNull());
}

TEST(PrintSetup, DriverPaperNumberIsTheDigitsBeforeTheFirstSpace)
{
    // Leading zeros are dropped, more than three digits are read, and 000 gives 0, the number the
    // fixed settings carry.
    EXPECT_EQ(DriverPaperNumber(QStringLiteral("009 A4")), 9);
    EXPECT_EQ(DriverPaperNumber(QStringLiteral("256 ユーザー定義 100 x 148")), 256);
    EXPECT_EQ(DriverPaperNumber(QStringLiteral("12345 Own size")), 12345);
    EXPECT_EQ(DriverPaperNumber(QStringLiteral("000 Auto-1")), 0);
}

}  // namespace
}  // namespace quenby
