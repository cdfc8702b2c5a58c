#pragma once

#include <QString>
#include <array>

namespace quenby {

// What a paper is, as far as the layouts, the preview and the printer care.
enum class PaperKind {
    Postcard,         // 官製はがき and 年賀状, 100 x 148 mm
    LongEnvelope,     // 長形
    SquareEnvelope,   // 角形
    WesternEnvelope,  // 洋形
};

// One paper of the catalogue: its fixed-column row text and the typed facts read from it.
struct PaperEntry {
    int index = 0;        // position in the catalogue, 0..14
    QString row;          // the 31-character row shown in the paper list
    QString name;         // the seven-character name column
    double widthMm = 0;
    double heightMm = 0;
    double flapMm = 0;
    double previewScale = 0;

    PaperKind kind = PaperKind::Postcard;
    int number = 0;             // the envelope's size number (長形４号: 4); 0 for the postcards
    bool isLandscape = false;   // held sideways ("横" in its row)
    bool isNewYearCard = false;
    // The seven postal-code boxes are printed on the paper (postcards and upright long envelopes);
    // other papers take the code as text.
    bool hasCodeBoxes = false;
    // The size the layouts set the paper at: the square envelope no. 2 (240 x 332 mm) is laid out
    // as an A4 sheet (210 x 297 mm) in the top-left corner of its page.
    double layoutWidthMm = 0;
    double layoutHeightMm = 0;
    // The upright paper vertical writing takes instead of this one when it is landscape.
    int uprightReplacement = 0;

    bool landscape() const { return isLandscape; }
    bool isPostcard() const { return kind == PaperKind::Postcard; }
    bool isEnvelope() const { return kind != PaperKind::Postcard; }
    bool isUprightLongEnvelope() const { return kind == PaperKind::LongEnvelope && !isLandscape; }
};

class PaperCatalogue {
public:
    static constexpr int kCount = 15;
    static constexpr int kOfficialPostcard = 0;
    static constexpr int kNewYearCard = 1;
    static constexpr int kSquareEnvelope2 = 12;

    static const std::array<QString, kCount>& rows();
    static const PaperEntry& entry(int index);  // index 0..14
    static bool isValidIndex(int index) { return index >= 0 && index < kCount; }
};

}  // namespace quenby
