#include "layout/VerticalText.h"

#include "base/FullWidth.h"
#include "layout/SheetLines.h"

namespace quenby {
namespace {

// Pair 11 is the first dash pair.
constexpr std::size_t kDashPairIndex = 10;

const QString kCrLf = QStringLiteral("\r\n");

// The marker is compared in the form the texts have after the full-width conversion. A Japanese
// keyboard types the backslash as the yen sign (U+00A5, or U+FFE5 in full-width input), which a
// Shift_JIS system stores as the backslash itself, so both count as the marker's first half.
void ReplaceLineBreakMarkers(QString& caption, const QString& replacement)
{
    static const QString markers[] = {ToFullWidth(QStringLiteral("\\n")), ToFullWidth(QStringLiteral("\u00A5n")),
                                      ToFullWidth(QStringLiteral("\uFFE5n"))};
    for (const QString& marker : markers)
        caption.replace(marker, replacement);
}

}  // namespace

KanjiNumerals KanjiNumeralsOf(const AddressSheet& sheet)
{
    return sheet.kanjiNumeralsCancelled ? KanjiNumerals::Cancelled : KanjiNumerals::Automatic;
}

QString ApplyNumeralMap(const QString& text, NumeralMap map, KanjiNumerals kanji)
{
    QString out = text;
    const std::size_t start = kanji == KanjiNumerals::Cancelled ? kDashPairIndex : 0;
    for (std::size_t i = start; i < map.size(); ++i)
        out.replace(QChar(map[i].from), QChar(map[i].to));
    return out;
}

QString VerticalFace(const QString& face)
{
    return QLatin1Char('@') + face;
}

void PrepareAddresseeTexts(const AddressSheet& sheet, std::array<MeasuredText, 6>& lines)
{
    const QString face = VerticalFace(sheet.face);
    const KanjiNumerals kanji = KanjiNumeralsOf(sheet);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QString caption = ToFullWidth(sheet.addressee[i]);
        if (i >= AddresseeLine::kFirstAddress && i <= AddresseeLine::kLastAddress)
            caption = ApplyNumeralMap(caption, NumeralMap14, kanji);
        else
            caption.replace(QLatin1Char('?'), QLatin1Char('-'));

        if (i >= AddresseeLine::kFirstName) {
            const QString& name = sheet.addressee[i];
            const QString& honorific = sheet.honorifics[i - AddresseeLine::kFirstName];
            if (!name.isEmpty() && !honorific.isEmpty())
                caption = ToFullWidth(name + QLatin1Char(' ') + honorific);
        }

        // Each line of the second name carries the honorific, so both addressees are honoured.
        if (i == AddresseeLine::kLastAddress)
            ReplaceLineBreakMarkers(caption, kCrLf);
        else if (i == AddresseeLine::kSecondName)
            ReplaceLineBreakMarkers(caption, QChar(u'\u3000') + sheet.honorifics[i - AddresseeLine::kFirstName] + kCrLf);

        lines[i].setFontName(face);
        lines[i].setCaption(caption);
    }
}

void PrepareSenderTexts(const AddressSheet& sheet, std::array<MeasuredText, 6>& lines)
{
    const QString face = VerticalFace(sheet.face);
    const KanjiNumerals kanji = KanjiNumeralsOf(sheet);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QString caption = ToFullWidth(sheet.sender[i]);
        const bool nameLine = i == SenderLine::kFirstName || i == SenderLine::kSecondName;
        if (!nameLine)
            caption = ApplyNumeralMap(caption, NumeralMap13, kanji);
        lines[i].setFontName(face);
        lines[i].setCaption(caption);
    }
}

int SenderShiftMm(const AddressSheet& sheet)
{
    // The large size class is 1.4 on postcards and 1.25 on envelopes; the comparison is made in
    // single precision, as the scale is stored.
    if (!(sheet.FontScale > 1.2f))
        return 0;
    return sheet.paper.isUprightLongEnvelope() ? 1 : 4;
}

}  // namespace quenby
