#include <gtest/gtest.h>

#include "VerticalTestSheet.h"

#include <QTransform>
#include <limits>
#include <vector>

#include "base/FullWidth.h"
#include "base/PaperCatalogue.h"
#include "layout/PreparedSheet.h"
#include "layout/PreviewComposer.h"
#include "layout/PreviewPage.h"
#include "layout/RecordingSurface.h"
#include "layout/VerticalText.h"
#include "layout/VerticalPrintLayout.h"
#include "platform/text/PangoTextEngine.h"

using namespace quenby;
using Record = RecordingSurface::Record;
using Mode = TextMode;

namespace {

constexpr double kTolerance = 0.01;
constexpr double kMmPerPt = 25.4 / 72.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const QString kVerticalFace = QStringLiteral("@IPAMincho");

// IPAMincho sets kana, kanji and full-width forms one em long in a column and one em broad.
double Em(double sizePt)
{
    return sizePt * kMmPerPt;
}

using test::S;

// The one record of the text in the list; a failure and a record of NaN when there is none or
// several.
Record Find(const RecordingSurface& surface, const QString& text)
{
    std::vector<Record> found;
    for (const Record& r : surface.records())
        if (r.text == text)
            found.push_back(r);
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " records of " << text.toStdString() << " in\n"
                      << surface.dump().toStdString();
        return Record{text, QString(), kNaN, kNaN, kNaN, Mode::Line};
    }
    return found.front();
}

std::vector<Record> InlineRecords(const RecordingSurface& surface)
{
    std::vector<Record> found;
    for (const Record& r : surface.records())
        if (r.mode == Mode::Inline)
            found.push_back(r);
    return found;
}

class VerticalPrintTest : public ::testing::Test {
protected:
    VerticalPrintTest() : sheet(test::VerticalTestSheet()) {}

    // The sheet prepared, with the offsets of the preview (the sender shift among them), and drawn
    // through the vertical composition.
    void preview(int paper, float senderOffsetMm = 0)
    {
        sheet.paper = PaperCatalogue::entry(paper);
        previewSurface.clear();
        prepared = PrepareSheet(sheet, senderOffsetMm, engine);
        offsets = prepared.previewOffsets;
        composer.ComposeVerticalPreview({sheet, prepared}, previewSurface);
    }

    // The print pass as the printer set-up leaves it: its own three offsets, the preview's
    // sender shift, and the paper size it chose (the paper's own size when none is given).
    void print(float top = 0, float left = 0, float senderOffset = 0, double widthMm = 0, double heightMm = 0)
    {
        offsets.OffsetTopMm = top;
        offsets.OffsetLeftMm = left;
        offsets.SenderOffsetMm = senderOffset;
        const LayoutContext context{sheet,
                                    widthMm > 0 ? widthMm : sheet.paper.layoutWidthMm,
                                    heightMm > 0 ? heightMm : sheet.paper.layoutHeightMm,
                                    offsets,
                                    prepared,
                                    LayoutPass::Print};
        printSurface.clear();
        LayoutVerticalPrint(context, printSurface);
    }

    Record printed(const char16_t* text) const { return Find(printSurface, S(text)); }
    double length(const Record& r) const { return engine.measure(r.face, r.sizePt, r.text).width; }

    PangoTextEngine engine;
    PreviewComposer composer{engine};
    PreparedSheet prepared{&engine};
    RecordingSurface previewSurface{engine};
    RecordingSurface printSurface{engine};
    AddressSheet sheet;
    PrintOffsets offsets;
};

// A column of the vertical face printed as a line along the landscape page's x axis.
void ExpectLine(const Record& r, double sizePt, double xMm, double yMm)
{
    EXPECT_EQ(r.mode, Mode::Line) << r.text.toStdString();
    test::ExpectPlaced(r, kVerticalFace, sizePt, xMm, yMm, r.text.toStdString());
}

// Code-box digits in the vertical face, box 1 first, all at one x of the landscape page.
void ExpectBoxes(const std::vector<Record>& boxes, double sizePt, double xMm, std::vector<double> yMm,
                 std::vector<const char16_t*> digits)
{
    ASSERT_EQ(boxes.size(), digits.size());
    for (size_t k = 0; k < boxes.size(); ++k) {
        EXPECT_EQ(boxes[k].text, S(digits[k])) << "box " << k + 1;
        test::ExpectPlaced(boxes[k], kVerticalFace, sizePt, xMm, yMm[k], "box " + std::to_string(k + 1));
    }
}

// Caption, face and size of every prepared line, the addressee's and then the sender's.
QStringList SlotStates(const PreparedSheet& prepared)
{
    QStringList states;
    auto add = [&states](const MeasuredText& slot) {
        states << slot.Caption() + QLatin1Char('|') + slot.FontName() + QLatin1Char('|')
                      + QString::number(slot.FontSize(), 'g', 17);
    };
    for (const MeasuredText& slot : prepared.addressee)
        add(slot);
    for (const MeasuredText& slot : prepared.sender)
        add(slot);
    return states;
}

const char16_t* const kSenderColumns[] = {u"東京都港区芝公園一ー二ー三", u"芝ビル五Ｆ", u"鈴木一郎", u"鈴木花子",
                                          u"二〇二四年元旦"};

}  // namespace

// The official postcard in the middle size class with no offsets.
TEST_F(VerticalPrintTest, OfficialPostcardOnTheLandscapePage)
{
    preview(PaperCatalogue::kOfficialPostcard);
    print();

    // The address column at 90 on the paper from 25 down, the names at 60, centred in 148.
    const double address = 20.16;
    ExpectLine(printed(u"東京都港区芝公園四ー二ー八"), address, 25, 10);
    ExpectLine(printed(u"東京タワー"), address, 25, 10 + 2 * Em(address));
    const Record name = printed(u"山田太郎　様");
    ExpectLine(name, 33.6, (148 - length(name)) / 2, 40);

    const std::vector<Record> boxes = InlineRecords(printSurface);
    ASSERT_EQ(boxes.size(), 14u) << printSurface.dump().toStdString();
    ExpectBoxes({boxes.begin(), boxes.begin() + 7}, 15, 12.5, {50, 43, 36, 28.34, 21.68, 15.02, 8.36},
                {u"１", u"２", u"３", u"４", u"５", u"６", u"７"});
    ExpectBoxes({boxes.begin() + 7, boxes.end()}, 11.76, 137, {90.2, 86.1, 82, 77.1, 73, 68.9, 64.8},
                {u"１", u"０", u"５", u"０", u"０", u"１", u"１"});

    // The sender's columns, right to left from X0 = 33, all ending 133 mm down the paper.
    const double b0 = Em(11.76);
    const double b3 = Em(15.12);
    const double rights[] = {33 - b0, 33 - 2 * b0, 33 - 3 * b0, 33 - 3 * b0 - b3, 33 - 3 * b0 - 2 * b3};
    const double sizes[] = {11.76, 11.76, 15.12, 15.12, 8.4};
    for (int i = 0; i < 5; ++i) {
        const Record r = printed(kSenderColumns[i]);
        ExpectLine(r, sizes[i], 133 - length(r), 100 - rights[i]);
    }
    EXPECT_EQ(printSurface.records().size(), 14 + 3 + 5) << printSurface.dump().toStdString();
}

struct TurnCase {
    const char* what;
    int paper;
    float fontScale;
    bool longFirstLine;  // line 2 then takes a column of its own
};

class PreviewTurnedTest : public VerticalPrintTest, public ::testing::WithParamInterface<TurnCase> {};

// Every column of the preview is printed, in the same face and size, at (T + y, L + W - x) of
// its top-right corner (x, y) on the paper; only a line 2 in a column of its own ends 0.1 mm
// lower on the printed page.
TEST_P(PreviewTurnedTest, EveryPreviewColumnIsPrintedTurned)
{
    const TurnCase& c = GetParam();
    sheet.FontScale = c.fontScale;
    // A long line 1 fills the address length, and a long line 2 keeps it apart also after the
    // split line 3 has shrunk the group.
    if (c.longFirstLine) {
        sheet.addressee[1] = S(u"東京都千代田区霞が関一丁目二番三号中央合同庁舎");
        sheet.addressee[2] = S(u"東京タワー事務所棟三階南側入口");
    }
    sheet.addressee[3] = S(u"総務部\\n管理課");
    sheet.addressee[5] = S(u"花子\\n一郎");
    preview(c.paper);
    print(0, 0, offsets.SenderOffsetMm);

    const double W = sheet.paper.layoutWidthMm;
    const QString line2 = ApplyNumeralMap(ToFullWidth(sheet.addressee[2]), NumeralMap14, KanjiNumerals::Automatic);
    int columns = 0;
    for (const Record& column : previewSurface.records()) {
        if (column.mode != Mode::Column)
            continue;
        ++columns;
        const double lower = column.text == line2 ? 0.1 : 0;
        ExpectLine(Find(printSurface, column.text), column.sizePt, column.yMm + lower, W - column.xMm);
    }
    int lines = 0;
    for (const Record& r : printSurface.records())
        lines += r.mode == Mode::Line;
    EXPECT_EQ(lines, columns) << printSurface.dump().toStdString();
    if (c.longFirstLine) {
        EXPECT_EQ(Find(previewSurface, line2).mode, Mode::Column) << "line 2 stands in a column of its own";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PreviewTurnedTest,
    ::testing::Values(TurnCase{"OfficialPostcard", 0, 1.2f, false},
                      TurnCase{"OfficialPostcardLineTwoApart", 0, 1.2f, true},
                      TurnCase{"NewYearCardLarge", 1, 1.4f, false},
                      TurnCase{"LongEnvelope4Large", 2, 1.25f, true},
                      TurnCase{"LongEnvelope3", 4, 1.0f, false},
                      TurnCase{"SquareEnvelope8", 6, 1.2f, true},
                      TurnCase{"SquareEnvelope2", PaperCatalogue::kSquareEnvelope2, 1.2f, false}),
    [](const auto& info) { return std::string(info.param.what); });

// The sender rule looks at the typed lines, not at the slots: slots still holding an earlier
// sender print nothing once every sender line is empty.
TEST_F(VerticalPrintTest, SenderWithNothingTypedPrintsNothing)
{
    sheet.ticked.addressee = false;
    preview(PaperCatalogue::kOfficialPostcard);
    sheet.sender = {};
    print();
    EXPECT_TRUE(printSurface.records().isEmpty()) << printSurface.dump().toStdString();

    // One typed line is enough for the block, which prints what the slots hold.
    sheet.sender[5] = S(u"x");
    print();
    EXPECT_NEAR(printed(u"鈴木一郎").xMm + length(printed(u"鈴木一郎")), 133, kTolerance);
    EXPECT_TRUE(InlineRecords(printSurface).empty()) << "the boxes take the typed code, which is empty";
}

// T moves every text down the paper (the landscape page's x), L towards the paper's left edge
// (its y); the sender offset moves the sender down and lengthens the addressee's height D.
TEST_F(VerticalPrintTest, OffsetsMoveThePrint)
{
    preview(PaperCatalogue::kOfficialPostcard);
    const double nameLength = 6 * Em(33.6);
    const double b0 = Em(11.76);
    const double nameLine1Length = 4 * Em(15.12);
    const struct {
        float T, L, So;
    } cases[] = {{0, 0, 0}, {3, 0, 0}, {0, 2.5f, 0}, {-1.5f, 4, 0}, {2, -3, 6}, {0, 0, -4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "T " << c.T << " L " << c.L << " So " << c.So);
        print(c.T, c.L, c.So);
        const double D = 148 + c.So;
        const std::vector<Record> boxes = InlineRecords(printSurface);
        ASSERT_EQ(boxes.size(), 14u);
        const struct {
            const char* what;
            Record r;
            double x;
            double y;
        } expected[] = {
            {"address line 1", printed(u"東京都港区芝公園四ー二ー八"), c.T + 25, c.L + 10},
            {"name", printed(u"山田太郎　様"), c.T + (D - nameLength) / 2, c.L + 40},
            {"sender name", printed(u"鈴木一郎"), c.T + c.So + 133 - nameLine1Length, c.L + 100 - (33 - 3 * b0)},
            {"addressee box 1", boxes[0], c.T + 12.5, c.L + 50},
            {"addressee box 7", boxes[6], c.T + 12.5, c.L + 8.36},
            {"sender box 3", boxes[9], c.T + c.So + 137, c.L + 82},
        };
        for (const auto& e : expected) {
            EXPECT_NEAR(e.r.xMm, e.x, kTolerance) << e.what;
            EXPECT_NEAR(e.r.yMm, e.y, kTolerance) << e.what;
        }
    }
}

// The print takes the texts and sizes the preview fitted, shrinks for split texts included,
// and nothing typed after the preview reaches it; it leaves the prepared sheet as it found it.
TEST_F(VerticalPrintTest, PrintsWhatThePreviewPrepared)
{
    sheet.addressee[3] = S(u"港区\\n芝公園");
    sheet.addressee[5] = S(u"太郎\\n花子");
    preview(PaperCatalogue::kOfficialPostcard);
    print();

    const double address = 20.16 * 3 / 4;
    ExpectLine(printed(u"東京都港区芝公園四ー二ー八"), address, 25, 10);
    ExpectLine(printed(u"港区"), address, 25, 10 + 2 * Em(address));
    ExpectLine(printed(u"芝公園"), address, 25, 10 + 3 * Em(address));
    const double names = 33.6 * 2 / 3;
    const Record name1 = printed(u"山田太郎　様");
    const double end = name1.xMm + length(name1);
    ExpectLine(name1, names, (148 - 6 * Em(names)) / 2, 40);
    ExpectLine(printed(u"太郎　様"), names, end - 4 * Em(names), 40 + Em(names));
    ExpectLine(printed(u"花子　様"), names, end - 4 * Em(names), 40 + 2 * Em(names));

    const QString printedFromPreview = printSurface.dump();
    const QStringList slotsBefore = SlotStates(prepared);
    sheet.addressee = {S(u"999-9999"), S(u"大阪府"), S(u"北区"), S(u"梅田"), S(u"佐藤"), S(u"次郎")};
    sheet.honorifics = {S(u"殿"), QString()};
    // The sender's code boxes take the typed code, as in the preview; the other lines change.
    sheet.sender = {sheet.sender[0], S(u"京都府"), QString(), S(u"高橋"), QString(), QString()};
    sheet.FontScale = 1.0f;
    print();
    EXPECT_EQ(printSurface.dump(), printedFromPreview);
    EXPECT_EQ(SlotStates(prepared), slotsBefore);
}

// The printer set-up may keep the square envelope no. 2 at 240 x 332 mm: the columns are
// placed on that paper while their sizes stay as the preview fitted them on 210 x 297.
TEST_F(VerticalPrintTest, SquareEnvelope2PrintedOnItsFullSize)
{
    preview(PaperCatalogue::kSquareEnvelope2);
    print(0, 0, 0, 240, 332);

    const double base = 210.0 / 100 * 28 * double(1.2f);
    ExpectLine(printed(u"〒一二三ー四五六七"), 0.6 * base, 25, 240 - 0.97 * 240);
    ExpectLine(printed(u"東京都港区芝公園四ー二ー八"), 0.6 * base, 25, 240 - 0.9 * 240);
    const Record name = printed(u"山田太郎　様");
    ExpectLine(name, base, (332 - length(name)) / 2, 240 - 0.6 * 240);
    // The sender: X0 = 0.33 W, the postal column at X0, every column ending 15 mm above 332.
    const double senderCode = 0.35 * base;
    const Record code = printed(u"〒一〇五ー〇〇一一");
    const Record line1 = printed(kSenderColumns[0]);
    ExpectLine(code, senderCode, 317 - length(line1), 240 - 0.33 * 240);
    ExpectLine(line1, senderCode, 317 - length(line1), 240 - 0.33 * 240 + Em(senderCode));
    EXPECT_NEAR(printed(kSenderColumns[4]).sizePt, 0.25 * base, kTolerance);
    EXPECT_TRUE(InlineRecords(printSurface).empty()) << "no code boxes on this envelope";
}

// The landscape page held upright shows the preview: the engine prints a line of the vertical
// face along x with its glyphs turned, so that on the paper it is the upright column. The pages
// are compared pixel by pixel at 10 px/mm, with the postal codes left out, since the code boxes
// stand differently on the two pages.
TEST_F(VerticalPrintTest, TheLandscapePageHeldUprightIsThePreview)
{
    sheet.addressee[0] = QString();
    sheet.sender[0] = QString();
    sheet.addressee[5] = S(u"花子\\n一郎");
    sheet.paper = PaperCatalogue::entry(PaperCatalogue::kOfficialPostcard);
    prepared = PrepareSheet(sheet, 0, engine);
    const QImage upright = composer.compose({sheet, prepared}, QSize(1000, 1480));

    PreviewPage landscape(engine);
    landscape.resize(148, 100, QSize(1480, 1000));
    const LayoutContext context{sheet, 100, 148, prepared.previewOffsets, prepared, LayoutPass::Print};
    LayoutVerticalPrint(context, landscape);
    // Paper x = W - page y, paper y = page x: a quarter turn clockwise.
    const QImage turned = landscape.image().transformed(QTransform().rotate(90));
    ASSERT_EQ(turned.size(), upright.size());

    long both = 0, either = 0;
    for (int y = 0; y < upright.height(); ++y) {
        for (int x = 0; x < upright.width(); ++x) {
            const bool a = qGray(upright.pixel(x, y)) < 128;
            const bool b = qGray(turned.pixel(x, y)) < 128;
            both += a && b;
            either += a != b;
        }
    }
    EXPECT_GT(both, 20000) << "the page holds the addressee and the sender";
    EXPECT_LT(double(either), 0.01 * double(both)) << both << " pixels inked on both pages, " << either << " on one";
}
