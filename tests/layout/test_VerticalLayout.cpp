#include <gtest/gtest.h>

#include "VerticalTestSheet.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/Numbers.h"
#include "base/PaperCatalogue.h"
#include "layout/PreparedSheet.h"
#include "layout/PreviewComposer.h"
#include "layout/RecordingSurface.h"
#include "layout/VerticalLayout.h"
#include "platform/text/PangoTextEngine.h"
#include "support/InkBounds.h"

using namespace quenby;
using Record = RecordingSurface::Record;
using Mode = TextMode;

namespace {

constexpr double kTolerance = 0.01;
constexpr double kMmPerPt = 25.4 / 72.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// IPAMincho sets kana, kanji and full-width forms one em long in a column and one em broad.
double Em(double sizePt)
{
    return sizePt * kMmPerPt;
}

using test::S;

class VerticalLayoutTest : public ::testing::Test {
protected:
    VerticalLayoutTest() : sheet(test::VerticalTestSheet()) {}

    // Prepares the sheet, with the offsets for the paper (the New Year card's sender offset and
    // shift) and paper 12 laid out as A4, and draws it through the vertical preview composition.
    void layOut(int paper, float senderOffsetMm = 0)
    {
        sheet.paper = PaperCatalogue::entry(paper);
        surface.clear();
        prepared = PrepareSheet(sheet, senderOffsetMm, engine);
        composer.ComposeVerticalPreview({sheet, prepared}, surface);
    }

    // The one record of the text; a failure and a record of NaN when there is none or several.
    Record at(const QString& text) const
    {
        std::vector<Record> found;
        for (const Record& r : surface.records())
            if (r.text == text)
                found.push_back(r);
        if (found.size() != 1) {
            ADD_FAILURE() << found.size() << " records of " << text.toStdString() << " in\n"
                          << surface.dump().toStdString();
            return Record{text, QString(), kNaN, kNaN, kNaN, Mode::Column};
        }
        return found.front();
    }

    // The texts printed inline (the code boxes) with their top between the two heights.
    std::vector<Record> inlineRecords(double fromMm, double toMm) const
    {
        std::vector<Record> found;
        for (const Record& r : surface.records())
            if (r.mode == Mode::Inline && r.yMm >= fromMm && r.yMm < toMm)
                found.push_back(r);
        return found;
    }

    bool drawn(const QString& text) const
    {
        for (const Record& r : surface.records())
            if (r.text == text)
                return true;
        return false;
    }

    // A column's length and its lower end, measured by the engine at the recorded size.
    double length(const Record& r) const { return engine.measure(r.face, r.sizePt, r.text).width; }
    double bottom(const Record& r) const { return r.yMm + length(r); }

    PangoTextEngine engine;
    PreviewComposer composer{engine};
    PreparedSheet prepared{&engine};
    RecordingSurface surface{engine};
    AddressSheet sheet;
};

void ExpectColumn(const Record& r, double sizePt, double rightMm, double topMm)
{
    EXPECT_EQ(r.mode, Mode::Column) << r.text.toStdString();
    test::ExpectPlaced(r, QStringLiteral("@IPAMincho"), sizePt, rightMm, topMm, r.text.toStdString());
}

// Code box digits in the upright face, left to right.
void ExpectBoxes(const std::vector<Record>& boxes, double sizePt, double topMm, std::vector<double> xMm,
                 std::vector<const char16_t*> digits)
{
    ASSERT_EQ(boxes.size(), digits.size());
    for (size_t k = 0; k < boxes.size(); ++k) {
        EXPECT_EQ(boxes[k].text, S(digits[k])) << "box " << k + 1;
        test::ExpectPlaced(boxes[k], QStringLiteral("IPAMincho"), sizePt, xMm[k], topMm, "box " + std::to_string(k + 1));
    }
}

}  // namespace

TEST_F(VerticalLayoutTest, OfficialPostcardInTheMiddleClass)
{
    layOut(PaperCatalogue::kOfficialPostcard);

    // The addressee's code boxes, upright at 15 pt.
    ExpectBoxes(inlineRecords(0, 100), 15, 12.5, {46, 53, 60, 67.66, 74.32, 80.98, 87.64},
                {u"１", u"２", u"３", u"４", u"５", u"６", u"７"});

    // Lines 1 and 2 (56.9 + 35.6 mm) fit the 98 mm together and share the column at 90.
    const double address = 20.16;
    ExpectColumn(at(S(u"東京都港区芝公園四ー二ー八")), address, 90, 25);
    ExpectColumn(at(S(u"東京タワー")), address, 90 - 2 * Em(address), 25);

    const double names = 33.6;
    const Record name1 = at(S(u"山田太郎　様"));
    ExpectColumn(name1, names, 60, (148 - 6 * Em(names)) / 2);

    // The sender: codes in the boxes at the lower left, every column ending at 133.
    ExpectBoxes(inlineRecords(100, 148), 11.76, 137, {7.6, 11.7, 15.8, 20.7, 24.8, 28.9, 33},
                {u"１", u"０", u"５", u"０", u"０", u"１", u"１"});

    const double x0 = 33;
    const double b0 = Em(11.76);
    const double b3 = Em(15.12);
    const struct {
        const char16_t* text;
        double sizePt;
        double right;
    } sender[] = {
        {u"東京都港区芝公園一ー二ー三", 11.76, x0 - b0},
        {u"芝ビル五Ｆ", 11.76, x0 - 2 * b0},
        {u"鈴木一郎", 15.12, x0 - 3 * b0},
        {u"鈴木花子", 15.12, x0 - 3 * b0 - b3},
        {u"二〇二四年元旦", 8.4, x0 - 3 * b0 - 2 * b3},
    };
    for (const auto& column : sender) {
        const Record r = at(S(column.text));
        ExpectColumn(r, column.sizePt, column.right, 133 - length(r));
        EXPECT_NEAR(bottom(r), 133, kTolerance);
    }
    EXPECT_EQ(surface.records().size(), 7 + 3 + 7 + 5) << surface.dump().toStdString();

    // The slots keep the sizes for the printer pass.
    EXPECT_NEAR(prepared.addressee[0].FontSize(), 20.16, kTolerance);
    EXPECT_NEAR(prepared.addressee[1].FontSize(), 20.16, kTolerance);
    EXPECT_NEAR(prepared.addressee[4].FontSize(), 33.6, kTolerance);
    EXPECT_NEAR(prepared.sender[0].FontSize(), 11.76, kTolerance);
    EXPECT_NEAR(prepared.sender[4].FontSize(), 15.12, kTolerance);
    EXPECT_NEAR(prepared.sender[5].FontSize(), 8.4, kTolerance);
}

struct HeightCase {
    const char* what;
    int paper;
    float senderOffsetMm;
    double D;          // height within which the addressee is set
    double senderEnd;  // lower end of every sender column
    double senderBoxY;
};

class AddresseeHeightTest : public VerticalLayoutTest, public ::testing::WithParamInterface<HeightCase> {};

// Long texts, so both addressee groups shrink to their lengths: D - 50 and D - 45.
TEST_P(AddresseeHeightTest, FitsTheAddresseeAndEndsTheSender)
{
    const HeightCase& c = GetParam();
    sheet.addressee[1] = S(u"東京都千代田区霞が関一丁目二番三号中央合同庁舎");  // 23 em
    sheet.addressee[2] = S(u"第四号館");
    sheet.addressee[3] = S(u"総務課");
    sheet.addressee[4] = S(u"株式会社東京タワー営業本部");
    sheet.honorifics[0] = S(u"御中");
    layOut(c.paper, c.senderOffsetMm);

    const double factor = (c.D - 50) / (23 * Em(20.16));
    const double address = 20.16 * factor;
    const Record line1 = at(S(u"東京都千代田区霞が関一丁目二番三号中央合同庁舎"));
    ExpectColumn(line1, address, 90, 25);
    EXPECT_NEAR(length(line1), c.D - 50, kTolerance);
    // Line 1 alone fills the length, so line 2 takes the next column, ending 23.8 above D.
    const Record line2 = at(S(u"第四号館"));
    ExpectColumn(line2, address, 90 - Em(address), c.D - 23.8 - 4 * Em(address));
    ExpectColumn(at(S(u"総務課")), address, 90 - 2 * Em(address), 25);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(prepared.addressee[i].FontSize(), address, kTolerance) << i;

    const Record name = at(S(u"株式会社東京タワー営業本部　御中"));
    EXPECT_NEAR(length(name), c.D - 45, kTolerance);
    EXPECT_NEAR(name.xMm, 60, kTolerance);
    EXPECT_NEAR(name.yMm, 22.5, kTolerance);  // centred: (D - (D - 45)) / 2
    EXPECT_NEAR(prepared.addressee[4].FontSize(), name.sizePt, kTolerance);

    for (const char16_t* text : {u"東京都港区芝公園一ー二ー三", u"芝ビル五Ｆ", u"鈴木一郎", u"鈴木花子", u"二〇二四年元旦"})
        EXPECT_NEAR(bottom(at(S(text))), c.senderEnd, kTolerance) << QString::fromUtf16(text).toStdString();
    const std::vector<Record> senderBoxes = inlineRecords(100, 200);
    ASSERT_EQ(senderBoxes.size(), 7u);
    for (const Record& r : senderBoxes)
        EXPECT_NEAR(r.yMm, c.senderBoxY, kTolerance) << r.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Papers, AddresseeHeightTest,
                         ::testing::Values(HeightCase{"OfficialPostcard", 0, 0, 148, 133, 137},
                                           HeightCase{"NewYearCard", 1, 0, 146, 119, 123},
                                           HeightCase{"SenderOffset10", 0, 10, 158, 143, 147}),
                         [](const auto& info) { return std::string(info.param.what); });

// Lines 1 and 2 share a column only when they are strictly shorter together than D - 50. The
// paper height is chosen so that the length available equals their measured sum exactly.
TEST_F(VerticalLayoutTest, JoinsAddressLinesOnlyWhenStrictlyShorter)
{
    const QStringList line2Candidates = {S(u"一丁目二番三号"), S(u"芝公園ビル"), S(u"四ー二ー八"), S(u"二丁目"),
                                         S(u"三番地の一"), S(u"五ー六"), S(u"赤羽橋")};
    layOut(PaperCatalogue::kOfficialPostcard);
    const double len1 = prepared.addressee[1].Width();
    for (const QString& line2 : line2Candidates) {
        sheet.addressee[2] = line2;
        layOut(PaperCatalogue::kOfficialPostcard);
        const double unfitted = prepared.addressee[1].FontSize();
        const double sum = len1 + prepared.addressee[2].Width();
        // The layout takes H - 50; only a sum that survives that sum exactly sits on the threshold.
        if ((sum + 50) - 50 != sum)
            continue;

        for (const double extra : {0.0, 0.1}) {
            sheet.paper = PaperCatalogue::entry(0);
            surface.clear();
            const double height = sum + 50 + extra;
            prepared = PreparedSheet(&engine);
            PrepareVertical(sheet, 100, height, prepared);
            LayoutContext context{sheet, 100, height, prepared.previewOffsets, prepared};
            LayoutVerticalPreview(context, surface);
            ASSERT_EQ(prepared.addressee[1].FontSize(), unfitted) << "no fitting on the threshold";

            const bool joined = extra > 0;
            EXPECT_EQ(drawn(S(u"東京都港区芝公園") + line2), joined) << "extra " << extra;
            EXPECT_EQ(drawn(S(u"東京都港区芝公園")), !joined) << "extra " << extra;
            if (!joined) {
                const Record r = at(line2);
                ExpectColumn(r, 20.16, 90 - Em(20.16), height - 23.8 - length(r));
            }
        }
        return;
    }
    FAIL() << "no second line sits exactly on the threshold";
}

struct NamesCase {
    const char* what;
    const char16_t* name1;
    const char16_t* name2;
    double sizePt;
    const char16_t* reference;  // the column centred in D
    std::vector<const char16_t*> columns;  // right to left from x 60; nullptr leaves a place empty
};

class NamesTest : public VerticalLayoutTest, public ::testing::WithParamInterface<NamesCase> {};

// Every name column ends level with the reference name, which is centred in D = 148.
TEST_P(NamesTest, CentresTheReferenceAndEndsLevel)
{
    const NamesCase& c = GetParam();
    sheet.addressee[4] = S(c.name1);
    sheet.addressee[5] = S(c.name2);
    layOut(PaperCatalogue::kOfficialPostcard);

    const Record reference = at(S(c.reference));
    const double referenceLength = length(reference);
    EXPECT_NEAR(reference.yMm, (148 - referenceLength) / 2, kTolerance);
    const double end = (148 + referenceLength) / 2;
    for (size_t j = 0; j < c.columns.size(); ++j) {
        if (!c.columns[j])
            continue;
        const Record r = at(S(c.columns[j]));
        ExpectColumn(r, c.sizePt, 60 - double(j) * Em(c.sizePt), end - length(r));
    }
    EXPECT_NEAR(prepared.addressee[4].FontSize(), c.sizePt, kTolerance);
    EXPECT_NEAR(prepared.addressee[5].FontSize(), c.sizePt, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NamesTest,
    ::testing::Values(
        NamesCase{"EqualLengths", u"山田太郎", u"山田花子", 33.6, u"山田花子　様", {u"山田太郎　様", u"山田花子　様"}},
        NamesCase{"FirstLonger", u"山田太郎", u"花子", 33.6, u"山田太郎　様", {u"山田太郎　様", u"花子　様"}},
        NamesCase{"SecondLonger", u"一郎", u"山田花子", 33.6, u"山田花子　様", {u"一郎　様", u"山田花子　様"}},
        NamesCase{"FirstAlone", u"山田太郎", u"", 33.6, u"山田太郎　様", {u"山田太郎　様"}},
        NamesCase{"SecondAlone", u"", u"山田花子", 33.6, u"山田花子　様", {nullptr, u"山田花子　様"}},
        // One marker: both names shrink to 2/3 and name 2's lines stand left of name 1.
        NamesCase{"SecondSplit", u"山田一郎", u"太郎\\n花子", 33.6 * 2 / 3, u"山田一郎　様",
                  {u"山田一郎　様", u"太郎　様", u"花子　様"}},
        NamesCase{"SecondSplitTwice", u"", u"一郎\\n二郎\\n三郎", 33.6 / 2, u"一郎　様",
                  {nullptr, u"一郎　様", u"二郎　様", u"三郎　様"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(VerticalLayoutTest, SplitAddressLine3ShrinksTheAddressGroup)
{
    const struct {
        const char16_t* typed;
        double factor;
        std::vector<const char16_t*> columns;
    } cases[] = {
        {u"港区\\n芝公園", 3.0 / 4, {u"港区", u"芝公園"}},
        {u"1\\n2\\n3", 3.0 / 5, {u"一", u"二", u"三"}},
    };
    for (const auto& c : cases) {
        sheet.addressee[3] = S(c.typed);
        layOut(PaperCatalogue::kOfficialPostcard);
        const double size = 20.16 * c.factor;
        for (int i = 1; i <= 3; ++i)
            EXPECT_NEAR(prepared.addressee[i].FontSize(), size, kTolerance);
        ExpectColumn(at(S(u"東京都港区芝公園四ー二ー八")), size, 90, 25);
        for (size_t j = 0; j < c.columns.size(); ++j)
            ExpectColumn(at(S(c.columns[j])), size, 90 - double(2 + j) * Em(size), 25);
    }
}

TEST_F(VerticalLayoutTest, CodeBoxesTakeTheFirstThreeCharactersAsTyped)
{
    const struct {
        const char16_t* typed;
        std::array<const char16_t*, 7> boxes;  // nullptr: nothing printed
    } cases[] = {
        {u"1234567", {u"１", u"２", u"３", u"４", u"５", u"６", u"７"}},
        {u"123ー4567", {u"１", u"２", u"３", u"４", u"５", u"６", u"７"}},
        // A hyphen after the second digit takes the third box, and the digit it displaced is
        // not printed: the last four boxes take digits 4 to 7 of the code.
        {u"12-34567", {u"１", u"２", u"－", u"４", u"５", u"６", u"７"}},
        {u"1234", {u"１", u"２", u"３", u"４", nullptr, nullptr, nullptr}},
        {u"", {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
    };
    const double boxX[] = {46, 53, 60, 67.66, 74.32, 80.98, 87.64};
    sheet.ticked.sender = false;
    for (const auto& c : cases) {
        sheet.addressee[0] = S(c.typed);
        layOut(PaperCatalogue::kOfficialPostcard);
        const std::vector<Record> boxes = inlineRecords(0, 100);
        size_t next = 0;
        for (int k = 0; k < 7; ++k) {
            if (!c.boxes[k])
                continue;
            ASSERT_LT(next, boxes.size()) << QString::fromUtf16(c.typed).toStdString();
            EXPECT_EQ(boxes[next].text, S(c.boxes[k]));
            EXPECT_NEAR(boxes[next].xMm, boxX[k], kTolerance);
            ++next;
        }
        EXPECT_EQ(next, boxes.size()) << QString::fromUtf16(c.typed).toStdString();
    }
}

TEST_F(VerticalLayoutTest, SenderMovesRightInTheLargeClass)
{
    const struct {
        int paper;
        float fontScale;
        double x0;
    } cases[] = {
        {0, 1.4f, 4 + 33}, {1, 1.4f, 4 + 33},   {0, 1.2f, 33}, {0, 1.0f, 33},
        {2, 1.25f, 1 + 29.7}, {4, 1.25f, 1 + 39.6}, {2, 1.2f, 29.7},
        {3, 1.25f, 4 + 67.65}, {6, 1.25f, 4 + 39.27},
    };
    for (const auto& c : cases) {
        sheet.FontScale = c.fontScale;
        layOut(c.paper);
        // Address line 1 stands one code breadth left of X0.
        const Record line1 = at(S(u"東京都港区芝公園一ー二ー三"));
        const double codeBreadth = Em(prepared.sender[0].FontSize());
        EXPECT_NEAR(line1.xMm + codeBreadth, c.x0, kTolerance) << "paper " << c.paper << " scale " << c.fontScale;
        if (c.paper > 1) {
            EXPECT_NEAR(at(S(u"〒一〇五ー〇〇一一")).xMm, c.x0, kTolerance) << "paper " << c.paper;
        }
    }
}

TEST_F(VerticalLayoutTest, EnvelopesGetTheCodeAsAColumn)
{
    const struct {
        const char16_t* typed;
        bool kanjiCancelled;
        const char16_t* column;  // nullptr: no column
    } cases[] = {
        {u"123-4567", false, u"〒一二三ー四五六七"},
        {u"123-4567", true, u"〒１２３ー４５６７"},
        {u"", false, nullptr},
    };
    // Square envelope no. 8, 119 x 197 mm.
    const double codeSize = 0.6 * 119.0 / 100 * 28 * double(1.2f);
    for (const auto& c : cases) {
        sheet.addressee[0] = S(c.typed);
        sheet.kanjiNumeralsCancelled = c.kanjiCancelled;
        layOut(6);
        for (const Record& r : surface.records())
            EXPECT_NE(r.mode, Mode::Inline) << "no code boxes on this envelope";
        if (c.column) {
            ExpectColumn(at(S(c.column)), codeSize, 115.43, 25);
            EXPECT_EQ(prepared.addressee[0].Caption(), S(c.column).mid(1)) << "the slot keeps the mapped code";
        } else {
            for (const Record& r : surface.records())
                EXPECT_FALSE(r.xMm > 100 && r.text.startsWith(QChar(u'〒'))) << r.text.toStdString();
        }
    }

    // The sender's code column stands at X0, level with the top of the sender's address line 1.
    const Record senderLine1 = at(S(u"東京都港区芝公園一ー二ー三"));
    const Record senderCode = at(S(u"〒一〇五ー〇〇一一"));
    EXPECT_NEAR(senderCode.xMm, 0.33 * 119, kTolerance);
    EXPECT_NEAR(senderCode.yMm, senderLine1.yMm, kTolerance);
    EXPECT_NEAR(bottom(senderLine1), 197 - 15, kTolerance);
}

TEST_F(VerticalLayoutTest, SquareEnvelope2IsLaidOutAsA4)
{
    layOut(PaperCatalogue::kSquareEnvelope2);
    const double base = 210.0 / 100 * 28 * double(1.2f);
    ExpectColumn(at(S(u"〒一二三ー四五六七")), 0.6 * base, 0.97 * 210, 25);
    ExpectColumn(at(S(u"東京都港区芝公園四ー二ー八")), 0.6 * base, 189, 25);
    const Record name = at(S(u"山田太郎　様"));
    ExpectColumn(name, base, 126, (297 - length(name)) / 2);
    EXPECT_NEAR(bottom(at(S(u"鈴木一郎"))), 297 - 15, kTolerance);
}

TEST_F(VerticalLayoutTest, DrawsOnlyTheTickedBlocks)
{
    layOut(PaperCatalogue::kOfficialPostcard);
    ASSERT_EQ(prepared.addressee[4].Caption(), S(u"山田太郎　様"));

    sheet.ticked.addressee = false;
    sheet.addressee[4] = S(u"佐藤");
    layOut(PaperCatalogue::kOfficialPostcard);
    for (const Record& r : surface.records())
        EXPECT_LT(r.xMm, 40) << "only the sender, at the left: " << r.text.toStdString();
    EXPECT_TRUE(drawn(S(u"鈴木一郎")));
    EXPECT_TRUE(prepared.addressee[4].Caption().isEmpty()) << "an unticked block is not prepared";

    sheet.ticked.sender = false;
    layOut(PaperCatalogue::kOfficialPostcard);
    EXPECT_TRUE(surface.records().isEmpty()) << surface.dump().toStdString();
}

// A sender offset far up the paper leaves the addressee no length: nothing is shrunk to a size
// of zero or below, and the columns keep their sizes.
TEST_F(VerticalLayoutTest, NoLengthLeftKeepsTheSizes)
{
    layOut(PaperCatalogue::kOfficialPostcard, -120);  // D = 28: 22 mm short of any address length
    for (const Record& r : surface.records()) {
        EXPECT_TRUE(std::isfinite(r.sizePt) && r.sizePt > 0) << r.text.toStdString() << " " << r.sizePt;
        EXPECT_TRUE(std::isfinite(r.xMm) && std::isfinite(r.yMm)) << r.text.toStdString();
    }
    EXPECT_NEAR(at(S(u"東京都港区芝公園")).sizePt, 20.16, kTolerance);
    EXPECT_NEAR(at(S(u"山田太郎　様")).sizePt, 33.6, kTolerance);
}

// On the real preview page a column inks the band left of its right edge, from its top down.
TEST_F(VerticalLayoutTest, TheAddressColumnInksItsBandOnThePreviewPage)
{
    sheet.addressee = {QString(), S(u"東京都港区芝公園"), QString(), QString(), QString(), QString()};
    sheet.ticked.sender = false;
    const double pxPerMm = 10;
    const QImage image = composer.compose({sheet, PrepareSheet(sheet, 0, engine)}, QSize(1000, 1480));
    const QRectF ink = quenby::test::InkBoundsMm(image, pxPerMm, pxPerMm);
    const double breadth = Em(20.16);
    const double columnLength = 8 * Em(20.16);
    EXPECT_GE(ink.left(), 90 - breadth - 0.1);
    EXPECT_LE(ink.right(), 90 + 0.1);
    EXPECT_GT(ink.width(), breadth / 2);
    EXPECT_GE(ink.top(), 25 - 0.1);
    EXPECT_LE(ink.bottom(), 25 + columnLength + 0.1);
    EXPECT_GT(ink.height(), columnLength - breadth);
}
