/*
 * Drives HeadlessRender::run in-process on top of Form1Harness. typeAndClose first runs a session
 * with the window: it picks paper and direction, types a sender and an addressee, and closes, so
 * the settings are saved. render then writes one page from those saved files, in a format that the
 * test picks by file extension. The tests read the output back: JSON lines for text, face, size,
 * mode and position in mm; a PNG for its pixel size and inked area; a PDF through pdfinfo and
 * pdftotext. The last test expects one-line errors for paths that cannot be written.
 */
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>

#include "app/HeadlessRender.h"
#include "shell/Form1Harness.h"
#include "support/InkBounds.h"

using namespace quenby;

namespace {

class HeadlessRenderTest : public Form1Harness {
protected:
    // A first run in which the user types an address and closes the window, so the render
    // starts from saved settings and a saved sender.
    void typeAndClose(int paper, int direction)
    {
        Form1& form = start();
        activate(form);
        // Direction is set before paper; the queued Yes covers a question the paper change may
        // ask.
        form.Combo1()->setCurrentIndex(direction);
        prompter.queueAnswer(Prompter::Answer::Yes);  // in case the New Year card asks
        form.ComboP()->setCurrentIndex(paper);
        form.Text1(0)->setText(QStringLiteral("123-4567"));
        form.Text1(1)->setText(QStringLiteral("東京都港区芝公園"));
        form.Text1(4)->setText(QStringLiteral("山田太郎"));
        form.Text2(1)->setText(QStringLiteral("大阪市北区"));
        form.close();
        // The form is destroyed after closing, so the render depends only on what was saved.
        m_form.reset();
        // The prompter is emptied so the render's own questions can be checked on their own.
        prompter.clear();
    }

    std::optional<Error> render(const QString& name)
    {
        // environment(), faces and engine come from Form1Harness; the output goes into m_folder.
        return HeadlessRender::run(environment(), prompter, faces, engine, m_folder.filePath(name));
    }

    QList<QJsonObject> jsonLines(const QString& name) const
    {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QJsonObject> records;
        // A trailing newline leaves an empty last piece, which is skipped; every other line must
        // parse as a JSON object.
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            const QJsonDocument doc = QJsonDocument::fromJson(line);
            EXPECT_TRUE(doc.isObject()) << line.toStdString();
            records << doc.object();
        }
        return records;
    }
};

// findText returns the first record whose text matches exactly. If none does, it records a failure
// and returns an empty object, whose fields read as empty or 0, so later checks fail instead of
// crashing.
QJsonObject findText(const QList<QJsonObject>& records, const QString& text)
{
    for (const QJsonObject& r : records) {
        if (r[QStringLiteral("text")].toString() == text)
            return r;
    }
    ADD_FAILURE() << "no record of " << text.toStdString();
    return {};
}

}  // namespace

TEST_F(HeadlessRenderTest, JsonLinesGiveTheHorizontalPostcardAsLaidOut)
{
    // Paper 0 with direction 1 is the horizontal layout.
    typeAndClose(0, 1);
    ASSERT_FALSE(render(QStringLiteral("page.jsonl")));
    const QList<QJsonObject> records = jsonLines(QStringLiteral("page.jsonl"));

    // The code boxes of the official postcard's preview, 15 pt, 12.5 mm from the top.
    const double boxes[7] = {46, 53, 60, 67.66, 74.32, 80.98, 87.64};
    const QString digits = QStringLiteral("１２３４５６７");
    // The first seven records must be the postal-code digits, one per box, in order.
    ASSERT_GE(records.size(), 7);
    for (int k = 0; k < 7; ++k) {
        const QJsonObject& r = records[k];
        EXPECT_EQ(r[QStringLiteral("text")].toString(), digits.mid(k, 1));
        EXPECT_EQ(r[QStringLiteral("face")].toString(), QStringLiteral("IPAMincho"));
        EXPECT_DOUBLE_EQ(r[QStringLiteral("size_pt")].toDouble(), 15);
        // Box x positions step 7 mm twice, then 7.66, then 6.66 three times.
        EXPECT_NEAR(r[QStringLiteral("x_mm")].toDouble(), boxes[k], 0.001);
        EXPECT_NEAR(r[QStringLiteral("y_mm")].toDouble(), 12.5, 0.001);
        EXPECT_EQ(r[QStringLiteral("mode")].toString(), QStringLiteral("inline"));
    }
    const QJsonObject name = findText(records, QStringLiteral("山田太郎　様"));
    EXPECT_EQ(name[QStringLiteral("mode")].toString(), QStringLiteral("line"));
    // Postcard, "中": 100 / 100 x 14 x 1.2 x 1.2 for the names.
    EXPECT_NEAR(name[QStringLiteral("size_pt")].toDouble(), 20.16, 0.001);
    EXPECT_EQ(findText(records, QStringLiteral("大阪市北区"))[QStringLiteral("mode")].toString(), QStringLiteral("line"));
    // A render from saved files must ask nothing.
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(HeadlessRenderTest, VerticalWritingGivesColumnsOfTheVerticalFace)
{
    // Direction 0 lays the address out in a column, set in the "@" form of the face.
    typeAndClose(0, 0);
    ASSERT_FALSE(render(QStringLiteral("page.jsonl")));
    const QJsonObject address = findText(jsonLines(QStringLiteral("page.jsonl")), QStringLiteral("東京都港区芝公園"));
    EXPECT_EQ(address[QStringLiteral("mode")].toString(), QStringLiteral("column"));
    EXPECT_EQ(address[QStringLiteral("face")].toString(), QStringLiteral("@IPAMincho"));
    EXPECT_NEAR(address[QStringLiteral("x_mm")].toDouble(), 90, 0.001);
    EXPECT_NEAR(address[QStringLiteral("y_mm")].toDouble(), 25, 0.001);
}

TEST_F(HeadlessRenderTest, PngIsThePageAt300DotsPerInchWithInkWhereTheAddressIs)
{
    typeAndClose(0, 1);
    ASSERT_FALSE(render(QStringLiteral("page.png")));
    const QImage image(m_folder.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1181, 1748));  // 100 x 148 mm at 300 dpi
    // The code boxes' digits stand 12.5 mm from the top; nothing lies in the stamp's corner
    // or past the sender's right margin.
    const double dotsPerMm = 300 / 25.4;
    const QRectF ink = test::InkBoundsMm(image, dotsPerMm, dotsPerMm);
    ASSERT_FALSE(ink.isEmpty());
    // 12.5 mm, give or take 1.5 mm.
    EXPECT_NEAR(ink.top(), 12.5, 1.5);
    EXPECT_GT(ink.left(), 25);
    EXPECT_LT(ink.right(), 92);
    // A strip from 45 to 93 mm across and 12 to 19 mm down, which covers every box x from 46 to
    // 87.64 mm: about 531, 141, 566 and 82 dots.
    const QRect boxes(int(45 * dotsPerMm), int(12 * dotsPerMm), int(48 * dotsPerMm), int(7 * dotsPerMm));
    EXPECT_FALSE(test::InkBoundsMm(image.copy(boxes), dotsPerMm, dotsPerMm).isEmpty());
}

TEST_F(HeadlessRenderTest, PdfIsOnePageOfThePapersSizeWithItsText)
{
    // Paper 2 gives the 90 x 205 mm sheet checked below.
    typeAndClose(2, 1);
    ASSERT_FALSE(render(QStringLiteral("page.pdf")));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {m_folder.filePath(QStringLiteral("page.pdf"))});
    ASSERT_TRUE(info.waitForFinished());
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << out.toStdString();
    // 90 x 205 mm in points.
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Page size:\\s+255\\.1\\d* x 581\\.1")))) << out.toStdString();
    QProcess text;
    // -raw keeps the text in content-stream order, and "-" sends it to stdout.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), m_folder.filePath(QStringLiteral("page.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("東京都港区芝公園")));
}

TEST_F(HeadlessRenderTest, AFileThatCannotBeWrittenGivesOneLineOfError)
{
    const struct {
        const char* name;
    } cases[] = {{"missing/page.png"}, {"missing/page.pdf"}, {"missing/page.jsonl"}, {"page.txt"}};
    for (const auto& c : cases) {
        const auto error = render(QString::fromLatin1(c.name));
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_FALSE(error->message().contains(QLatin1Char('\n'))) << c.name;
        // The message must name the path as it was given.
        EXPECT_TRUE(error->message().contains(QString::fromLatin1(c.name))) << c.name;
    }
}
