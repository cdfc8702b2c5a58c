/*
 * Tests the horizontal layout by running it onto a recording surface and checking the face, size
 * and millimetre place of every text it logs against figures worked out from IPAMincho's metrics.
 * The fixture holds a sheet, its paper size, the offsets and a prepared sheet. A preview pass
 * prepares the sheet and then draws it, while a print pass only draws what was prepared last. The
 * parameterised suites each vary one thing: postal code boxes, where the address block starts, the
 * fit rule, name alignment, landscape papers, the sender block, name text and ticked blocks. The
 * last test renders real images to check ink.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <array>
#include <cmath>
#include <optional>

#include "base/PaperCatalogue.h"
#include "layout/HorizontalLayout.h"
#include "layout/PreparedSheet.h"
#include "layout/PreviewComposer.h"
#include "layout/RecordingSurface.h"
#include "platform/text/PangoTextEngine.h"
#include "support/InkBounds.h"

using namespace quenby;

namespace {

// Millimetres of slack for positions that pass through text measurement.
constexpr double kTolerance = 0.01;
using Kind = LayoutPass;
using Record = RecordingSurface::Record;

// The expected figures below are worked out in IPAMincho, whose kana and kanji are one em wide,
// half-width characters half an em, and whose lines are one em high (1 pt = 25.4 / 72 mm).
// With the default size class (FontScale 1.2) a postcard sets names at 20.16 pt (7.112 mm a
// character) and address lines at 16.128 pt (5.6896 mm).
class HorizontalLayoutTest : public ::testing::Test {
protected:
    // The prepared sheet is given the engine before the constructor body runs. Only the first
    // ticked block, the addressee, is on by default.
    HorizontalLayoutTest() : prepared(&engine)
    {
        sheet.face = QStringLiteral("IPAMincho");
        sheet.ticked = {true, false, false};
        choosePaper(PaperCatalogue::kOfficialPostcard);
    }

    // Sets the width and height that every layout context takes, so it must be called before a
    // pass.
    void choosePaper(int index)
    {
        const PaperEntry paper = PaperCatalogue::entry(index);
        sheet.paper = paper;
        // The square envelope no. 2 is laid out as an A4 sheet in its top-left corner.
        width = index == PaperCatalogue::kSquareEnvelope2 ? 210 : paper.widthMm;
        height = index == PaperCatalogue::kSquareEnvelope2 ? 297 : paper.heightMm;
    }

    // One pass on a fresh surface of the kind; the surface stays readable until the next pass. A
    // preview pass prepares the sheet first, as a layout of the document does; a print pass draws
    // what was prepared last.
    const QList<Record>& draw(Kind pass)
    {
        // Only the preview pass prepares, so a print pass without an earlier preview draws stale
        // or empty lines.
        if (pass == Kind::Preview)
            prepare();
        // emplace destroys the previous surface, so any reference or pointer taken from an earlier
        // pass dangles after this line.
        surface.emplace(engine);
        const LayoutContext context{sheet, width, height, offsets, prepared, pass};
        LayoutHorizontal(context, *surface);
        return surface->records();
    }

    void prepare()
    {
        // A fresh prepared sheet, so nothing from an earlier preparation survives.
        prepared = PreparedSheet(&engine);
        PrepareHorizontal(sheet, width, height, prepared);
    }

    // The printer pass always follows a preview pass, which prepares the lines it prints.
    const QList<Record>& drawPreviewThenPrinterPage()
    {
        draw(Kind::Preview);
        return draw(Kind::Print);
    }

    // Returns the first record with exactly this text, or null. The pointer lives only until the
    // next pass.
    const Record* find(const QString& text) const
    {
        for (const Record& r : surface->records()) {
            if (r.text == text)
                return &r;
        }
        return nullptr;
    }

    // Inline records are the code box digits in this layout; the other texts are lines.
    QStringList inlineTexts() const
    {
        QStringList texts;
        for (const Record& r : surface->records()) {
            if (r.mode == TextMode::Inline)
                texts << r.text;
        }
        return texts;
    }

    PangoTextEngine engine;
    PreparedSheet prepared;
    AddressSheet sheet;
    PrintOffsets offsets;
    double width = 0;
    double height = 0;
    // Held in an optional so that each pass can rebuild the surface on the same engine.
    std::optional<RecordingSurface> surface;
};

// ---- The postal code boxes ----

struct BoxPositionCase {
    const char* name;
    Kind kind;
    float offsetLeft;
    float offsetTop;
    std::array<double, 7> x;
    double y;
};

class CodeBoxPositions : public HorizontalLayoutTest, public ::testing::WithParamInterface<BoxPositionCase> {};

TEST_P(CodeBoxPositions, EachDigitSitsInItsBoxAtFifteenPoints)
{
    const BoxPositionCase& c = GetParam();
    sheet.addressee[0] = QStringLiteral("123-4567");
    // A print pass draws what a preview prepared, so one runs first with zero offsets.
    if (c.kind == Kind::Print)
        draw(Kind::Preview);
    offsets.OffsetLeftMm = c.offsetLeft;
    offsets.OffsetTopMm = c.offsetTop;
    draw(c.kind);

    // The boxes hold full-width digits even though half-width ones were typed.
    const QString digits = QStringLiteral("１２３４５６７");
    QList<Record> boxes;
    for (const Record& r : surface->records()) {
        if (r.mode == TextMode::Inline)
            boxes << r;
    }
    ASSERT_EQ(boxes.size(), 7);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(boxes[k].text, digits.mid(k, 1));
        EXPECT_NEAR(boxes[k].xMm, c.x[k], kTolerance);
        EXPECT_NEAR(boxes[k].yMm, c.y, kTolerance);
        EXPECT_DOUBLE_EQ(boxes[k].sizePt, 15);
        EXPECT_EQ(boxes[k].face, QStringLiteral("IPAMincho"));
    }
}

// The print boxes sit 3.5 mm left of the preview ones, at the same height. The shifted case moves
// them a further 1.5 mm left and 2 mm down, to y 14.5. The spacing is 7 mm for the first three
// boxes, then 7.66 mm, then 6.66 mm.
INSTANTIATE_TEST_SUITE_P(
    HorizontalLayout, CodeBoxPositions,
    ::testing::Values(
        BoxPositionCase{"Preview", Kind::Preview, 0, 0, {46, 53, 60, 67.66, 74.32, 80.98, 87.64}, 12.5},
        BoxPositionCase{"PrinterPage", Kind::Print, 0, 0, {42.5, 49.5, 56.5, 64.16, 70.82, 77.48, 84.14}, 12.5},
        BoxPositionCase{"PrinterPageShifted", Kind::Print, -1.5f, 2,
                        {41, 48, 55, 62.66, 69.32, 75.98, 82.64}, 14.5}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoxFillCase {
    const char* name;
    const char16_t* code;
    QStringList boxes;
};

class CodeBoxFill : public HorizontalLayoutTest, public ::testing::WithParamInterface<BoxFillCase> {};

// The code is normalised before the boxes are filled: a hyphen, long vowel mark or "?" between the
// parts is dropped, digits are widened, anything past seven is cut, and a shorter code fills only
// the first boxes.
TEST_P(CodeBoxFill, TheNormalisedCodeFillsTheFirstBoxes)
{
    sheet.addressee[0] = QString::fromUtf16(GetParam().code);
    draw(Kind::Preview);
    EXPECT_EQ(inlineTexts(), GetParam().boxes);
}

// The full-width digits one to seven, which every seven-digit case expects.
const QStringList kSevenDigits{"１", "２", "３", "４", "５", "６", "７"};

INSTANTIATE_TEST_SUITE_P(
    HorizontalLayout, CodeBoxFill,
    ::testing::Values(
        BoxFillCase{"HyphenAfterThirdDigit", u"123-4567", kSevenDigits},
        BoxFillCase{"FourDigits", u"1234", {"１", "２", "３", "４"}},
        BoxFillCase{"Empty", u"", {}},
        BoxFillCase{"FullWidthWithLongVowelMark", u"１２３ー４５６７", kSevenDigits},
        BoxFillCase{"QuestionMarkTypedForHyphen", u"123?4567", kSevenDigits},
        BoxFillCase{"EighthCharacterDropped", u"12345678", kSevenDigits},
        // A character outside the BMP takes one box whole rather than two halves.
        BoxFillCase{"SurrogatePairStaysWhole", u"1\U00020BB72", {"１", "\U00020BB7", "２"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Where the address starts ----

struct CodeLineCase {
    const char* name;
    int paper;
    bool talrPos;
    const char* code;
    bool codeInLine;  // "〒" + code drawn as a line at the block's left edge
    double blockLeft;
    double line1Y;
};

class AddressStart : public HorizontalLayoutTest, public ::testing::WithParamInterface<CodeLineCase> {};

TEST_P(AddressStart, BoxesAlwaysLeaveOneLineAndAnInLineCodeOnlyWhenPresent)
{
    const CodeLineCase& c = GetParam();
    choosePaper(c.paper);
    sheet.codeInLine = c.talrPos;
    sheet.addressee[0] = QString::fromLatin1(c.code);
    sheet.addressee[1] = QStringLiteral("港区");
    draw(Kind::Preview);

    const Record* codeLine = find(QStringLiteral("〒") + sheet.addressee[0]);
    EXPECT_EQ(codeLine != nullptr, c.codeInLine);
    if (codeLine) {
        EXPECT_NEAR(codeLine->xMm, c.blockLeft, kTolerance);
        EXPECT_NEAR(codeLine->yMm, 0.3 * height, kTolerance);
    }
    // Boxes are drawn only for a non-empty code that is not set in line.
    if (c.codeInLine || sheet.addressee[0].isEmpty()) {
        EXPECT_TRUE(inlineTexts().isEmpty());
    }

    const Record* line1 = find(QStringLiteral("港区"));
    ASSERT_NE(line1, nullptr);
    EXPECT_NEAR(line1->xMm, c.blockLeft, kTolerance);
    EXPECT_NEAR(line1->yMm, c.line1Y, kTolerance);
}

// The block's width is the widest line with the code measured bare: 1234567 is 3.5 em of
// 5.6896 mm, 港区 2 em. On the postcard the block starts at 0.3 H = 44.4 mm.
INSTANTIATE_TEST_SUITE_P(
    HorizontalLayout, AddressStart,
    ::testing::Values(
        CodeLineCase{"EmptyCodeInBoxes", 0, false, "", false, 44.3104, 50.0896},
        CodeLineCase{"CodeInBoxes", 0, false, "1234567", false, 40.0432, 50.0896},
        CodeLineCase{"NewYearCardBoxes", 1, false, "", false, 44.3104, 50.0896},
        CodeLineCase{"EmptyCodeInLine", 0, true, "", false, 44.3104, 44.4},
        CodeLineCase{"CodeInLine", 0, true, "1234567", true, 40.0432, 50.0896},
        // Square envelope no. 8, 119 x 197: no boxes printed; lines at 15.9936 pt.
        CodeLineCase{"EnvelopeWithoutBoxes", 6, false, "", false, 53.8578, 59.1}),
    [](const auto& info) { return std::string(info.param.name); });

// 44.4 + 4 × 5.6896 + 7.112 ≈ 74.270. The pass is prepared by hand and the context leaves the pass
// at its default.
TEST_F(HorizontalLayoutTest, AnEmptyAddresseeDrawsNothingButStillTakesItsLines)
{
    // One line for the boxes, address lines 1 to 3 and name (1); an empty name (2) takes none.
    prepare();
    surface.emplace(engine);
    const LayoutContext context{sheet, width, height, offsets, prepared};
    LayoutHorizontal(context, *surface);
    EXPECT_TRUE(surface->records().isEmpty());
    EXPECT_NEAR(surface->CurrentY, 44.4 + 4 * 5.6896 + 7.112, kTolerance);
}

// ---- The fit rule ----

struct FitCase {
    const char* name;
    int paper;
    int nameChars;
    double nameSizePt;
    double addressSizePt;
    double blockLeft;
};

class FitRule : public HorizontalLayoutTest, public ::testing::WithParamInterface<FitCase> {};

// On the postcard, 7 names take 49.784 mm, which fits the 50 mm limit, so the block starts at 50 −
// 24.892 = 25.108. 8 names take 56.896 mm, so every size is scaled by 50 / 56.896 (20.16 becomes
// 17.7165 pt) and the block, now exactly 50 mm, starts at 25. The address lines stay at 0.8 of the
// name size.
TEST_P(FitRule, AWideBlockShrinksAsAWholeAndCentresOnTheLimit)
{
    const FitCase& c = GetParam();
    choosePaper(c.paper);
    sheet.addressee[1] = QStringLiteral("港区");
    sheet.addressee[4] = QString(c.nameChars, QChar(u'山'));
    draw(Kind::Preview);

    const Record* name = find(sheet.addressee[4]);
    const Record* address = find(QStringLiteral("港区"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(address, nullptr);
    EXPECT_NEAR(name->sizePt, c.nameSizePt, kTolerance);
    EXPECT_NEAR(address->sizePt, c.addressSizePt, kTolerance);
    EXPECT_NEAR(name->xMm, c.blockLeft, kTolerance);
    EXPECT_NEAR(address->xMm, c.blockLeft, kTolerance);
}

// Long envelope no. 4 (90 mm): names at 18.144 pt, 6.4008 mm a character, limit 63 mm.
// Postcard (100 mm): 7.112 mm a character, limit 50 mm.
INSTANTIATE_TEST_SUITE_P(
    HorizontalLayout, FitRule,
    ::testing::Values(FitCase{"LongEnvelopeUnder63mm", 2, 9, 18.144, 14.5152, 16.1964},
                      FitCase{"LongEnvelopeOver63mm", 2, 10, 17.8583, 14.2866, 13.5},
                      FitCase{"PostcardUnder50mm", 0, 7, 20.16, 16.128, 25.108},
                      FitCase{"PostcardOver50mm", 0, 8, 17.7165, 14.1732, 25}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameAlignCase {
    const char* name;
    const char16_t* addressLine;
    double nameSizePt;
    double name1X;
    double name2X;
};

class NameAlignment : public HorizontalLayoutTest, public ::testing::WithParamInterface<NameAlignCase> {};

// At full size, name 1 (6 em, 42.672 mm) is the widest line, so it starts at 50 − 21.336 = 28.664.
// Name 2 (4 em, 28.448 mm) then starts at 28.664 + 42.672 − 28.448 = 42.888. Name 2 is always one
// line lower, measured at the name size.
TEST_P(NameAlignment, NameTwoEndsWhereNameOneEnds)
{
    const NameAlignCase& c = GetParam();
    sheet.addressee[1] = QString::fromUtf16(c.addressLine);
    sheet.addressee[4] = QStringLiteral("山田太郎");
    sheet.addressee[5] = QStringLiteral("花子");
    sheet.honorifics = {QStringLiteral("様"), QStringLiteral("様")};
    draw(Kind::Preview);

    const Record* name1 = find(QStringLiteral("山田太郎　様"));
    const Record* name2 = find(QStringLiteral("花子　様"));
    ASSERT_NE(name1, nullptr);
    ASSERT_NE(name2, nullptr);
    EXPECT_NEAR(name1->sizePt, c.nameSizePt, kTolerance);
    EXPECT_NEAR(name2->sizePt, c.nameSizePt, kTolerance);
    EXPECT_NEAR(name1->xMm, c.name1X, kTolerance);
    EXPECT_NEAR(name2->xMm, c.name2X, kTolerance);
    EXPECT_NEAR(name2->yMm, name1->yMm + c.nameSizePt * 25.4 / 72, kTolerance);
}

// Six em and four em at 7.112 mm; with a 20-character address line (113.792 mm) everything
// shrinks by 50 / 113.792 and a name character becomes 3.125 mm.
INSTANTIATE_TEST_SUITE_P(
    HorizontalLayout, NameAlignment,
    ::testing::Values(NameAlignCase{"AtFullSize", u"港区", 20.16, 28.664, 42.888},
                      NameAlignCase{"InAShrunkBlock", u"東京都港区芝公園四丁目二番八号東京タワー", 8.8583, 25, 31.25}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Landscape papers ----

struct LandscapeCase {
    const char* name;
    int paper;
    double blockLeft;
    double blockTop;
    double line1Y;
    double senderTop;
};

class Landscape : public HorizontalLayoutTest, public ::testing::WithParamInterface<LandscapeCase> {};

TEST_P(Landscape, AddresseeSitsLeftOfCentreAndTheCodeIsInLine)
{
    const LandscapeCase& c = GetParam();
    choosePaper(c.paper);
    sheet.ticked = {true, true, false};
    sheet.addressee[0] = QStringLiteral("100-0001");
    sheet.addressee[1] = QStringLiteral("東京都千代田区千代田");
    sheet.sender[0] = QStringLiteral("1000001");
    offsets.SenderOffsetMm = 3;
    draw(Kind::Preview);

    EXPECT_TRUE(inlineTexts().isEmpty());
    const Record* code = find(QStringLiteral("〒100-0001"));
    const Record* line1 = find(sheet.addressee[1]);
    const Record* sender = find(QStringLiteral("1000001"));
    ASSERT_NE(code, nullptr);
    ASSERT_NE(line1, nullptr);
    ASSERT_NE(sender, nullptr);
    EXPECT_NEAR(code->xMm, c.blockLeft, kTolerance);
    EXPECT_NEAR(code->yMm, c.blockTop, kTolerance);
    EXPECT_NEAR(line1->xMm, c.blockLeft, kTolerance);
    EXPECT_NEAR(line1->yMm, c.line1Y, kTolerance);
    // The sender's top moves down by the 3 mm sender offset set above.
    EXPECT_NEAR(sender->yMm, c.senderTop + 3, kTolerance);
}

// Sizes are 0.6 of the upright ones: on 洋形２号封筒横 (162 x 114) address lines at 13.06368 pt,
// a ten-character line 46.0858 mm; on 長形４号封筒横 (205 x 90) at 16.5312 pt, 58.3184 mm.
INSTANTIATE_TEST_SUITE_P(
    HorizontalLayout, Landscape,
    ::testing::Values(LandscapeCase{"WesternEnvelope2", 13, 37.9571, 34.2, 38.8086, 74.1},
                      LandscapeCase{"LongEnvelope4", 3, 53.3408, 27, 32.8318, 58.5}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The sender block ----

struct SenderCase {
    const char* name;
    int paper;
    PrintOffsets offsets;
    double left;
    double top;
    double smallLineMm;  // one line at the sender's small size
    double nameLineMm;   // one line at the size of its name lines
};

class SenderBlock : public HorizontalLayoutTest, public ::testing::WithParamInterface<SenderCase> {};

// On the postcard preview the small lines are 10.08 pt (3.556 mm), so the 11-em line is 39.116 mm
// and starts at 90 − 39.116 = 50.884. The shifted case lands 1.5 mm left and 10 mm lower than
// that.
TEST_P(SenderBlock, TheWidestLineEndsTenMillimetresFromTheRightEdge)
{
    const SenderCase& c = GetParam();
    choosePaper(c.paper);
    offsets = c.offsets;
    sheet.ticked = {false, true, false};
    sheet.sender = {QStringLiteral("１００－０００１"), QStringLiteral("東京都千代田区千代田一"), QString(),
                   QStringLiteral("山田太郎"), QString(), QStringLiteral("電話")};
    draw(Kind::Preview);

    const QStringList drawn{sheet.sender[0], sheet.sender[1], sheet.sender[3], sheet.sender[5]};
    const std::array<double, 4> y{c.top, c.top + c.smallLineMm, c.top + 3 * c.smallLineMm,
                                  c.top + 3 * c.smallLineMm + 2 * c.nameLineMm};
    ASSERT_EQ(surface->records().size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(drawn[i].toStdString());
        const Record& r = surface->records()[i];
        EXPECT_EQ(r.text, drawn[i]);
        EXPECT_NEAR(r.xMm, c.left, kTolerance);
        EXPECT_NEAR(r.yMm, y[i], kTolerance);
    }
    const Record& widest = surface->records()[1];
    // The widest line's right end is 10 mm inside the right edge of the page, once shifted by the
    // left offset.
    EXPECT_NEAR(widest.xMm + 11 * widest.sizePt * 25.4 / 72, c.offsets.OffsetLeftMm + width - 10, kTolerance);
}

// The six lines at 0.5, 0.5, 0.5, 0.8, 0.8, 0.5 of the base size; the widest is 11 em at 0.5.
INSTANTIATE_TEST_SUITE_P(
    HorizontalLayout, SenderBlock,
    ::testing::Values(SenderCase{"PostcardPreview", 0, {0, 0, -5, 0}, 50.884, 113.4, 3.556, 5.6896},
                      SenderCase{"PostcardShifted", 0, {2, -1.5f, 3, 0}, 49.384, 123.4, 3.556, 5.6896},
                      SenderCase{"SquareEnvelope2AsA4", 12, {0, 0, 0, 0}, 131.547, 237.6, 6.223, 9.9568},
                      SenderCase{"LandscapeAt065", 14, {0, 0, 0, 0}, 109.0542, 63.7, 2.63144, 4.2103}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Honorifics and "?" ----

struct NameTextCase {
    const char* name;
    int which;  // name (1) or name (2)
    const char16_t* typed;
    const char16_t* honorific;
    const char16_t* drawn;  // empty: the line draws nothing
};

class NameText : public HorizontalLayoutTest, public ::testing::WithParamInterface<NameTextCase> {};

// Without an honorific, "?" becomes "-" and the width is kept. With one, every character is
// widened ("?" becomes "？", and half-width kana with a voicing mark become a single full-width
// kana) and a full-width space is put before the honorific. A name left empty draws nothing,
// honorific or not.
TEST_P(NameText, AnHonorificMakesTheNameFullWidth)
{
    const NameTextCase& c = GetParam();
    sheet.addressee[4 + c.which] = QString::fromUtf16(c.typed);
    sheet.honorifics[c.which] = QString::fromUtf16(c.honorific);
    draw(Kind::Preview);

    const QString drawn = QString::fromUtf16(c.drawn);
    EXPECT_EQ(prepared.addressee[4 + c.which].Caption(), drawn);
    if (drawn.isEmpty()) {
        EXPECT_TRUE(surface->records().isEmpty());
    } else {
        ASSERT_EQ(surface->records().size(), 1);
        EXPECT_EQ(surface->records()[0].text, drawn);
    }
}

INSTANTIATE_TEST_SUITE_P(
    HorizontalLayout, NameText,
    ::testing::Values(NameTextCase{"NoHonorificKeepsHalfWidth", 0, u"Yamada?Taro", u"", u"Yamada-Taro"},
                      NameTextCase{"HonorificWidensAll", 0, u"Yamada?Taro", u"様", u"Ｙａｍａｄａ？Ｔａｒｏ　様"},
                      NameTextCase{"HalfWidthKana", 0, u"ﾔﾏﾀﾞ ﾀﾛｳ", u"殿", u"ヤマダ　タロウ　殿"},
                      NameTextCase{"HonorificAloneDrawsNothing", 0, u"", u"様", u""},
                      NameTextCase{"SecondNameWithItsOwnHonorific", 1, u"Hanako", u"御中", u"Ｈａｎａｋｏ　御中"},
                      NameTextCase{"SecondNameWithoutHonorific", 1, u"Hana?ko", u"", u"Hana-ko"}),
    [](const auto& info) { return std::string(info.param.name); });

// In the code and the address lines "?" becomes "-", while a full-width "？" is left as it is. The
// in-line code gets its 〒 prefix.
TEST_F(HorizontalLayoutTest, AddressLinesAndTheCodeReplaceQuestionMarks)
{
    sheet.codeInLine = true;
    sheet.addressee = {QStringLiteral("100?0001"), QStringLiteral("1?2?3"), QStringLiteral("A?B"),
                   QStringLiteral("？"), QString(), QString()};
    draw(Kind::Preview);
    QStringList texts;
    for (const Record& r : surface->records())
        texts << r.text;
    EXPECT_EQ(texts, (QStringList{"〒100-0001", "1-2-3", "A-B", "？"}));
}

// ---- Blocks on and off, and the printer page ----

struct BlocksCase {
    const char* name;
    bool addressee;
    bool sender;
};

class Blocks : public HorizontalLayoutTest, public ::testing::WithParamInterface<BlocksCase> {};

// The surface starts on another face, and the layout always sets IPAMincho, even when no block is
// drawn.
TEST_P(Blocks, OnlyTheTickedBlocksAreDrawnAndTheFaceIsAlwaysSet)
{
    const BlocksCase& c = GetParam();
    sheet.ticked = {c.addressee, c.sender, false};
    sheet.addressee[4] = QStringLiteral("山田太郎");
    sheet.sender[3] = QStringLiteral("佐藤花子");
    prepare();
    surface.emplace(engine);
    surface->FontName = QStringLiteral("IPAGothic");
    const LayoutContext context{sheet, width, height, offsets, prepared};
    LayoutHorizontal(context, *surface);

    EXPECT_EQ(surface->FontName, QStringLiteral("IPAMincho"));
    EXPECT_EQ(find(QStringLiteral("山田太郎")) != nullptr, c.addressee);
    EXPECT_EQ(find(QStringLiteral("佐藤花子")) != nullptr, c.sender);
    EXPECT_EQ(surface->records().size(), int(c.addressee) + int(c.sender));
}

INSTANTIATE_TEST_SUITE_P(HorizontalLayout, Blocks,
                         ::testing::Values(BlocksCase{"Both", true, true}, BlocksCase{"AddresseeOnly", true, false},
                                           BlocksCase{"SenderOnly", false, true},
                                           BlocksCase{"Neither", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// After the preview the sheet's text and size class change. The print keeps the prepared text but
// takes its sizes from the new class: the name is 16.8 pt, and the address and sender lines are
// 0.8 of it, 13.44 pt.
TEST_F(HorizontalLayoutTest, ThePrinterPagePrintsWhatThePreviewPreparedAtSizesOfItsOwn)
{
    sheet.ticked = {true, true, false};
    sheet.addressee[1] = QStringLiteral("港区");
    sheet.addressee[4] = QStringLiteral("山田?");
    sheet.honorifics[0] = QStringLiteral("様");
    sheet.sender[3] = QStringLiteral("佐藤");
    draw(Kind::Preview);

    sheet.addressee[1] = QStringLiteral("渋谷区");
    sheet.sender[3] = QStringLiteral("鈴木");
    sheet.FontScale = 1.0f;
    draw(Kind::Print);

    const Record* address = find(QStringLiteral("港区"));
    const Record* name = find(QStringLiteral("山田？　様"));
    const Record* sender = find(QStringLiteral("佐藤"));
    ASSERT_NE(address, nullptr);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(find(QStringLiteral("渋谷区")), nullptr);
    // The size class changed between the passes: 14 pt x 1.0 x 1.2 on the postcard.
    EXPECT_NEAR(address->sizePt, 13.44, kTolerance);
    EXPECT_NEAR(name->sizePt, 16.8, kTolerance);
    EXPECT_NEAR(sender->sizePt, 13.44, kTolerance);
}

// 𠮷 is not in IPAMincho and comes from a Noto face, whose line is taller: the first name still
// inks its own line, as 吉田 does, and the second name's line holds the second name alone.
TEST_F(HorizontalLayoutTest, AFallbackCharacterKeepsTheNameInItsLine)
{
    // 2000 × 2960 px over a 100 × 148 mm postcard gives 20 px per mm both ways.
    constexpr double kPxPerMm = 20;
    const PreviewComposer composer(engine);
    sheet.addressee = {QString(), QString(), QString(), QString(), QString(), QStringLiteral("山田 花子")};
    QRectF firstInk[2];
    QRectF secondInk[2];
    const QString firstNames[2] = {QStringLiteral("吉田 太郎"), QStringLiteral("𠮷田 太郎")};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(firstNames[i].toStdString());
        sheet.addressee[4] = firstNames[i];
        // Each first name is prepared and logged on its own, so its line box and the second name's
        // can be measured from the text engine.
        const PreparedSheet preparedSheet = PrepareSheet(sheet, 0, engine);
        RecordingSurface cells(engine);
        composer.composeOn(cells, {sheet, preparedSheet});
        QRectF band[2];
        for (const Record& r : cells.records()) {
            if (r.text == firstNames[i])
                band[0] = RecordingSurface::box(engine, r);
            else if (r.text == sheet.addressee[5])
                band[1] = RecordingSurface::box(engine, r);
        }
        ASSERT_FALSE(band[0].isEmpty());
        ASSERT_FALSE(band[1].isEmpty());
        // The layout stacks the two name lines edge to edge: the first line's bottom is the
        // second's top.
        ASSERT_NEAR(band[0].bottom(), band[1].top(), kTolerance);
        // The same sheet rendered to pixels, so the ink really drawn inside each logged band can
        // be measured.
        const QImage image = composer.compose({sheet, preparedSheet}, QSize(2000, 2960));
        // The ink of each line's rows, from the page's top.
        const auto inkOfRows = [&](const QRectF& cell) {
            // Band edges are turned into whole pixel rows, and the rows' ink is shifted back to
            // page coordinates.
            const int top = int(std::lround(cell.top() * kPxPerMm));
            const int rows = int(std::lround(cell.height() * kPxPerMm));
            return test::InkBoundsMm(image.copy(0, top, image.width(), rows), kPxPerMm, kPxPerMm)
                .translated(0, top / kPxPerMm);
        };
        firstInk[i] = inkOfRows(band[0]);
        secondInk[i] = inkOfRows(band[1]);
        ASSERT_FALSE(firstInk[i].isEmpty());
        ASSERT_FALSE(secondInk[i].isEmpty());
    }
    // Nothing of the first name reaches the second name's line.
    EXPECT_NEAR(secondInk[1].top(), secondInk[0].top(), 0.1);
    // With the fallback character, the second name's ink stays within 0.1 mm of its placement
    // without it, and the first name's ink bottom within 0.3 mm.
    EXPECT_NEAR(secondInk[1].bottom(), secondInk[0].bottom(), 0.1);
    EXPECT_NEAR(firstInk[1].bottom(), firstInk[0].bottom(), 0.3);
}

}  // namespace
