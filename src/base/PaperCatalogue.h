#pragma once

#include <QString>
#include <array>

namespace quenby {

// One paper of the catalogue, read from its fixed-column row text.
struct PaperEntry {
    QString row;          // the 31-character row shown in the paper list
    QString name;         // the seven-character name column
    double widthMm = 0;
    double heightMm = 0;
    double flapMm = 0;
    double previewScale = 0;
    bool landscape() const;  // the row names a landscape paper ("横")
};

class PaperCatalogue {
public:
    static constexpr int kCount = 15;
    static constexpr int kOfficialPostcard = 0;
    static constexpr int kNewYearCard = 1;
    static constexpr int kSquareEnvelope2 = 12;

    static const std::array<QString, kCount>& rows();
    static PaperEntry entry(int index);  // index 0..14
    static bool isLandscapeRow(const QString& row);
};

}  // namespace quenby
