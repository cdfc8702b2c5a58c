#include "platform/printing/PaperNumbers.h"

#include <QSet>
#include <cmath>
#include <cstdint>
#include <utility>

namespace quenby {

namespace {

struct Standard {
    const char* pwgClass;  // the PWG name without its size part
    int number;            // DMPAPER_ value of wingdi.h
    double widthMm;
    double heightMm;
    const char* name;  // as people call the sheet, the way Japanese printer drivers name it
};

// The standard sheets of wingdi.h that PWG 5101.1 names, upright. Sizes in inches are
// converted at 25.4 mm.
constexpr Standard kStandards[] = {
    {"na_letter", 1, 215.9, 279.4, "Letter"},
    {"na_ledger", 3, 279.4, 431.8, "Tabloid"},  // PWG's 11 x 17 in upright: DMPAPER_TABLOID
    {"na_legal", 5, 215.9, 355.6, "Legal"},
    {"na_invoice", 6, 139.7, 215.9, "Statement"},  // statement
    {"na_executive", 7, 184.15, 266.7, "Executive"},
    {"iso_a3", 8, 297, 420, "A3"},
    {"iso_a4", 9, 210, 297, "A4"},
    {"iso_a5", 11, 148, 210, "A5"},
    {"jis_b4", 12, 257, 364, "B4"},
    {"jis_b5", 13, 182, 257, "B5"},
    {"na_foolscap", 14, 215.9, 330.2, "Folio"},  // folio
    {"na_10x14", 16, 254, 355.6, "10x14"},
    {"na_number-9", 19, 98.425, 225.425, "封筒 #9"},
    {"na_number-10", 20, 104.775, 241.3, "封筒 #10"},
    {"na_number-11", 21, 114.3, 263.525, "封筒 #11"},
    {"na_number-12", 22, 120.65, 279.4, "封筒 #12"},
    {"na_number-14", 23, 127, 292.1, "封筒 #14"},
    {"na_c", 24, 431.8, 558.8, "C Sheet"},
    {"na_d", 25, 558.8, 863.6, "D Sheet"},
    {"na_e", 26, 863.6, 1117.6, "E Sheet"},
    {"iso_dl", 27, 110, 220, "封筒 DL"},
    {"iso_c5", 28, 162, 229, "封筒 C5"},
    {"iso_c3", 29, 324, 458, "封筒 C3"},
    {"iso_c4", 30, 229, 324, "封筒 C4"},
    {"iso_c6", 31, 114, 162, "封筒 C6"},
    {"iso_c6c5", 32, 114, 229, "封筒 C65"},
    {"iso_b5", 34, 176, 250, "B5 (ISO)"},
    {"om_italian", 36, 110, 230, "封筒 Italy"},
    {"na_monarch", 37, 98.425, 190.5, "封筒 Monarch"},
    {"na_personal", 38, 92.075, 165.1, "封筒 6 3/4"},
    {"na_fanfold-us", 39, 279.4, 377.825, "US Std Fanfold"},
    {"na_fanfold-eur", 40, 215.9, 304.8, "German Std Fanfold"},
    {"iso_b4", 42, 250, 353, "B4 (ISO)"},
    {"jpn_hagaki", 43, 100, 148, "はがき"},
    {"na_9x11", 44, 228.6, 279.4, "9x11"},
    {"na_10x11", 45, 254, 279.4, "10x11"},
    {"om_invite", 47, 220, 220, "封筒 Invite"},
    {"na_letter-extra", 50, 241.3, 304.8, "Letter Extra"},
    {"na_legal-extra", 51, 241.3, 381, "Legal Extra"},
    {"iso_a4-extra", 53, 235.5, 322.3, "A4 Extra"},
    {"na_super-a", 57, 227, 356, "Super A"},
    {"na_letter-plus", 59, 215.9, 322.326, "Letter Plus"},
    {"om_folio", 60, 210, 330, "A4 Plus"},
    {"iso_a3-extra", 63, 322, 445, "A3 Extra"},
    {"iso_a5-extra", 64, 174, 235, "A5 Extra"},
    {"iso_b5-extra", 65, 201, 276, "B5 (ISO) Extra"},
    {"iso_a2", 66, 420, 594, "A2"},
    {"jpn_oufuku", 69, 148, 200, "往復はがき"},  // the return postcard, fed 200 x 148 on Windows
    {"iso_a6", 70, 105, 148, "A6"},
    {"jpn_kaku2", 71, 240, 332, "角形２号"},
    {"jpn_kaku3", 72, 216, 277, "角形３号"},
    {"jpn_chou3", 73, 120, 235, "長形３号"},
    {"jpn_chou4", 74, 90, 205, "長形４号"},
    {"jis_b6", 88, 128, 182, "B6"},
    {"jpn_you4", 91, 105, 235, "洋形４号"},
    {"prc_16k", 93, 146, 215, "16K"},
    {"prc_32k", 94, 97, 151, "32K"},
};

// "iso_a4_210x297mm" -> "iso_a4": PWG names are class_name_size, and no class or name part
// holds a "_".
QString pwgClass(const QString& media)
{
    const qsizetype second = media.indexOf(QLatin1Char('_'), media.indexOf(QLatin1Char('_')) + 1);
    return second < 0 ? media : media.left(second);
}

// A medium that PWG names by its own standard is that standard and nothing else; only
// sizes the driver names itself ("custom_...", PPD names) are matched by their size.
bool namedByAStandard(const QString& media)
{
    static const char* const kRegions[] = {"iso_", "na_", "jis_", "jpn_", "om_", "oe_", "prc_", "roc_", "asme_"};
    for (const char* region : kRegions) {
        if (media.startsWith(QLatin1String(region)))
            return true;
    }
    return false;
}

bool sameSize(double a, double b)
{
    return std::abs(a - b) <= 1.0;
}


const Standard* standardOf(const PaperNumbers::Medium& medium)
{
    const QString cls = pwgClass(medium.media);
    for (const Standard& s : kStandards) {
        if (cls == QLatin1String(s.pwgClass))
            return &s;
    }
    if (namedByAStandard(medium.media))
        return nullptr;
    double w = medium.widthMm, h = medium.heightMm;
    if (w > h)
        std::swap(w, h);
    for (const Standard& s : kStandards) {
        if (sameSize(w, s.widthMm) && sameSize(h, s.heightMm))
            return &s;
    }
    return nullptr;
}

bool hasNoMargins(const PrinterPaper& paper)
{
    return paper.margins.left == 0 && paper.margins.top == 0 && paper.margins.right == 0 && paper.margins.bottom == 0;
}

}  // namespace

int PaperNumbers::standardNumber(const Medium& medium)
{
    const Standard* standard = standardOf(medium);
    return standard ? standard->number : 0;
}

QString PaperNumbers::standardName(const Medium& medium)
{
    if (const Standard* standard = standardOf(medium))
        return QString::fromUtf8(standard->name);
    if (!namedByAStandard(medium.media))
        return QString();
    // Other PWG standards by the name part of their PWG name: "iso_a0_..." is A0,
    // "na_arch-a_..." Arch A.
    const QString cls = pwgClass(medium.media);
    const QString name = cls.mid(cls.indexOf(QLatin1Char('_')) + 1);
    if (!cls.startsWith(QLatin1String("na_")) && !cls.startsWith(QLatin1String("asme_")))
        return name.toUpper();
    QStringList words = name.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    for (QString& word : words)
        word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

void PaperNumbers::nameBorderless(QList<PrinterPaper>& papers)
{
    // A sheet without margins is the borderless variant only where the same sheet also comes
    // with them; a printer that prints to the edges has no other kind.
    QSet<QString> withMargins;
    for (const PrinterPaper& paper : papers) {
        if (!hasNoMargins(paper))
            withMargins.insert(paper.name);
    }
    for (PrinterPaper& paper : papers) {
        if (hasNoMargins(paper) && withMargins.contains(paper.name))
            paper.name += kBorderless;
    }
}

int PaperNumbers::ownNumber(const QString& media)
{
    // FNV-1a over the name's UTF-8 bytes: fixed by the name, unlike qHash, which is seeded.
    std::uint32_t hash = 2166136261u;
    for (const char c : media.toUtf8()) {
        hash ^= std::uint8_t(c);
        hash *= 16777619u;
    }
    return kFirstOwnNumber + int(hash % std::uint32_t(kLastOwnNumber - kFirstOwnNumber + 1));
}

QList<int> PaperNumbers::assign(const QList<Medium>& media)
{
    QList<int> numbers;
    QSet<int> used;
    for (const Medium& medium : media) {
        int number = standardNumber(medium);
        if (number == 0 || used.contains(number)) {
            number = ownNumber(medium.media);
            while (used.contains(number))
                number = number == kLastOwnNumber ? kFirstOwnNumber : number + 1;
        }
        used.insert(number);
        numbers.append(number);
    }
    return numbers;
}

}  // namespace quenby
