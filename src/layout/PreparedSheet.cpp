#include "layout/PreparedSheet.h"

#include "layout/HorizontalLayout.h"
#include "layout/VerticalLayout.h"

namespace quenby {

namespace {

PrintOffsets PreviewOffsets(const AddressSheet& sheet, double senderOffsetMm)
{
    // The preview never shows the whole-layout offsets, only the sender's.
    PrintOffsets offsets;
    offsets.SenderOffsetMm = float(senderOffsetMm);
    if (sheet.paper.isNewYearCard) {
        // The New Year card's printed lottery box sits where the sender would go.
        offsets.SenderOffsetMm -= 14;
        offsets.SenderShift = -12;
    } else if (sheet.paper.isPostcard() && sheet.direction == WritingDirection::Horizontal) {
        offsets.SenderOffsetMm -= 5;
    }
    return offsets;
}

}  // namespace

PreparedSheet::PreparedSheet(const TextEngine* engine)
{
    for (auto& line : addressee)
        line.setEngine(engine);
    for (auto& line : sender)
        line.setEngine(engine);
}

PreparedSheet PrepareSheet(const AddressSheet& sheet, double senderOffsetMm, const TextEngine& engine)
{
    PreparedSheet prepared(&engine);
    prepared.previewOffsets = PreviewOffsets(sheet, senderOffsetMm);
    const double width = sheet.paper.layoutWidthMm;
    const double height = sheet.paper.layoutHeightMm;
    if (sheet.direction == WritingDirection::Vertical)
        PrepareVertical(sheet, width, height, prepared);
    else if (sheet.direction == WritingDirection::Horizontal)
        PrepareHorizontal(sheet, width, height, prepared);
    return prepared;
}

CodeBoxReading ReadCodeBoxes(const AddressSheet& sheet)
{
    CodeBoxReading reading;
    if (sheet.direction == WritingDirection::Vertical) {
        reading.addressee = VerticalAddresseeCodeBoxes(sheet);
        reading.sender = VerticalSenderCodeBoxes(sheet);
    } else {
        // Horizontal writing prints the sender's code as typed, in its block.
        reading.addressee = HorizontalAddresseeCodeBoxes(sheet);
    }
    return reading;
}

}  // namespace quenby
