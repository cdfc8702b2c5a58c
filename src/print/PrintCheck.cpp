#include "print/PrintCheck.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "layout/PreparedSheet.h"
#include "layout/SheetLines.h"
#include "postal/PostalIndex.h"

namespace quenby {

namespace {

constexpr int kQuotedChars = 12;

QString quoted(const QString& text)
{
    QString shown = text.simplified();
    if (shown.size() > kQuotedChars)
        shown = shown.left(kQuotedChars) + QStringLiteral("…");
    return QStringLiteral("「%1」").arg(shown);
}

bool hasInk(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return true;
    }
    return false;
}

// The sheet in the page's millimetres: the printable area's top-left corner is the origin, and
// a landscape page's x runs down the sheet, its y from the sheet's right edge leftwards.
QRectF SheetOnPage(const PrinterPage& page)
{
    const PaperMarginsMm& m = page.margins;
    if (page.orientation == PageOrientation::Landscape)
        return QRectF(-m.top, -m.right, page.paperHeightMm, page.paperWidthMm);
    return QRectF(-m.left, -m.top, page.paperWidthMm, page.paperHeightMm);
}

bool Inside(const QRectF& box, const QRectF& area)
{
    const double t = PrintCheck::kEdgeToleranceMm;
    return box.left() >= area.left() - t && box.top() >= area.top() - t && box.right() <= area.right() + t
           && box.bottom() <= area.bottom() + t;
}

void AddOnce(QStringList& texts, const QString& text)
{
    const QString q = quoted(text);
    if (!texts.contains(q))
        texts << q;
}

// A size to one decimal; a size that would read 0.0 to its first digit, so it reads as small
// as it is and never as nothing.
QString SizeText(double sizePt)
{
    if (sizePt >= 0.05)
        return QString::number(sizePt, 'f', 1);
    return QString::number(sizePt, 'g', 1);
}

// Whether two boxes share more than a rounding's width both ways: a picture that only touches a
// text's cell covers no ink.
bool Overlap(const QRectF& a, const QRectF& b)
{
    const QRectF common = a.intersected(b);
    return common.width() > PrintCheck::kEdgeToleranceMm && common.height() > PrintCheck::kEdgeToleranceMm;
}

// The digit of a box, half width: a box holds one digit, half or full width, or it is no digit.
QChar BoxDigit(const QString& box)
{
    if (box.size() != 1)
        return {};
    const char16_t u = box[0].unicode();
    if (u >= u'0' && u <= u'9')
        return box[0];
    if (u >= u'０' && u <= u'９')
        return QChar(u'0' + (u - u'０'));
    return {};
}

// What the boxes show, as a text to quote: an empty box as a full-width space.
QString Shown(const std::array<QString, 7>& boxes)
{
    qsizetype filled = 0;
    for (qsizetype k = 0; k < qsizetype(boxes.size()); ++k) {
        if (!boxes[size_t(k)].isEmpty())
            filled = k + 1;
    }
    QString shown;
    for (qsizetype k = 0; k < filled; ++k)
        shown += boxes[size_t(k)].isEmpty() ? QStringLiteral("　") : boxes[size_t(k)];
    return shown;
}

// Whether the seven boxes show the code's seven digits, one to a box and in order.
bool ShowsDigits(const std::array<QString, 7>& boxes, const QString& digits)
{
    for (int k = 0; k < 7; ++k) {
        if (BoxDigit(boxes[size_t(k)]) != digits[k])
            return false;
    }
    return true;
}

// The form of a code, and how its boxes show it where it is set in boxes. `whose` leads the
// message ("" for the addressee, "差出人の" for the sender).
void CheckCodeForm(const QString& code, const std::optional<std::array<QString, 7>>& boxes, const QString& whose,
                   QStringList& problems)
{
    const QString digits = PrintCheck::sevenDigits(code);
    if (digits.isEmpty())
        problems << QStringLiteral("%1郵便番号%2が7桁の数字ではありません").arg(whose, quoted(code));
    else if (boxes && !ShowsDigits(*boxes, digits))
        problems << QStringLiteral("%1郵便番号%2は枠に「%3」と入り、7桁の数字になりません")
                        .arg(whose, quoted(code), Shown(*boxes));
}

}  // namespace

QString PrintProblem::line() const
{
    if (position <= 0)
        return message;
    return QStringLiteral("%1 %2: %3").arg(position).arg(name.simplified(), message);
}

QString PrintCheck::sevenDigits(const QString& code)
{
    QString digits;
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            digits += c;
        else if (u >= u'０' && u <= u'９')
            digits += QChar(u'0' + (u - u'０'));
        else if (u == u'-' || u == u'－' || u == u'ー' || u == u'‐' || c.isSpace())
            continue;
        else
            return QString();
    }
    return digits.size() == 7 ? digits : QString();
}

QStringList PrintCheck::check(const TextEngine& engine, const QList<RecordingSurface::Record>& placed,
                              const PrinterPage& page, const AddressSheet& sheet, const postal::PostalIndex* postal)
{
    return check(engine, placed, {}, page, sheet, postal);
}

QStringList PrintCheck::check(const TextEngine& engine, const QList<RecordingSurface::Record>& placed,
                              const QList<QRectF>& pictures, const PrinterPage& page, const AddressSheet& sheet,
                              const postal::PostalIndex* postal)
{
    const QRectF paper = SheetOnPage(page);
    const QRectF printable(0, 0, page.printableWidthMm(page.orientation), page.printableHeightMm(page.orientation));
    QStringList offPaper;
    QStringList offPrintable;
    QStringList small;
    QStringList covered;
    double smallestPt = kSmallestPt;
    for (const RecordingSurface::Record& r : placed) {
        if (!hasInk(r.text))
            continue;
        if (r.sizePt < kSmallestPt) {
            AddOnce(small, r.text);
            smallestPt = std::min(smallestPt, r.sizePt);
        }
        const QRectF box = RecordingSurface::box(engine, r);
        if (!Inside(box, paper))
            AddOnce(offPaper, r.text);
        else if (!Inside(box, printable))
            AddOnce(offPrintable, r.text);
        for (const QRectF& picture : pictures) {
            if (Overlap(box, picture)) {
                AddOnce(covered, r.text);
                break;
            }
        }
    }
    QStringList problems;
    if (!offPaper.isEmpty())
        problems << QStringLiteral("用紙の外にはみ出して切れる文字があります: %1").arg(offPaper.join(QString()));
    if (!offPrintable.isEmpty())
        problems << QStringLiteral("印刷できる範囲の外にはみ出して欠ける文字があります: %1")
                        .arg(offPrintable.join(QString()));
    if (!small.isEmpty())
        problems << QStringLiteral("%1 pt まで小さくなり読めない文字があります（6 pt 未満）: %2")
                        .arg(SizeText(smallestPt), small.join(QString()));
    if (!covered.isEmpty())
        problems << QStringLiteral("スタンプ文字画像が文字に重なっています: %1").arg(covered.join(QString()));

    const CodeBoxReading boxes = ReadCodeBoxes(sheet);
    // The sender's code is checked where it goes into boxes; elsewhere it prints as typed.
    QString senderCode = sheet.sender[SenderLine::kCode];
    senderCode.remove(QChar(u'〒'));
    if (sheet.ticked.sender && boxes.sender && hasInk(senderCode))
        CheckCodeForm(senderCode, boxes.sender, QStringLiteral("差出人の"), problems);
    if (!sheet.ticked.addressee)
        return problems;
    const QString& code = sheet.addressee[AddresseeLine::kCode];
    QString address;
    for (std::size_t i = AddresseeLine::kFirstAddress; i <= AddresseeLine::kLastAddress; ++i)
        address += sheet.addressee[i];
    const bool named = hasInk(sheet.addressee[AddresseeLine::kFirstName])
                       || hasInk(sheet.addressee[AddresseeLine::kSecondName]);
    if (!hasInk(address) && !named)
        problems << QStringLiteral("宛名がありません（名前も住所も空です）");
    else if (!hasInk(address))
        problems << QStringLiteral("住所がありません");
    if (!hasInk(code)) {
        // A card without name and address is reported as empty already.
        if (hasInk(address) || named)
            problems << QStringLiteral("郵便番号がありません");
        return problems;
    }
    CheckCodeForm(code, boxes.addressee, QString(), problems);
    const QString digits = sevenDigits(code);
    if (digits.isEmpty())
        return problems;
    if (postal) {
        if (postal->lookup(digits).isEmpty())
            problems << QStringLiteral("郵便番号%1は日本郵便の郵便番号にありません").arg(quoted(code));
        else if (!postal->belongsTo(digits, address))
            problems << QStringLiteral("郵便番号%1が住所%2と合いません").arg(quoted(code), quoted(address));
    }
    return problems;
}

std::unique_ptr<postal::PostalIndex> PrintCheck::openPostalIndex()
{
    QString path = qEnvironmentVariable("QUENBY_POSTAL_INDEX");
    if (path.isEmpty())
        path = QCoreApplication::applicationDirPath() + QStringLiteral("/talr.idx");
    if (!QFileInfo(path).isFile())
        return nullptr;
    return postal::PostalIndex::open(path, nullptr);
}

}  // namespace quenby
