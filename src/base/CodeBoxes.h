#pragma once

namespace quenby {

// The seven postal-code boxes Japan Post has printed on postcards and long envelopes, and where
// the layouts set the digits in them. Every drawing of the boxes or of their digits reads this.
struct CodeBoxes {
    static constexpr int kCount = 7;

    // Every digit is placed by its face's ideographic em box, one em square, which a face whose
    // line is taller than an em sets lower than its cell's top; here "cell" means that square.
    // The digits: 15 pt, their cells' top 12.5 mm below the paper's top edge; measured from the
    // paper's right edge so they follow the width of the card or envelope: three boxes at a
    // 7 mm pitch, then after the hyphen gap four at 6.66 mm.
    static constexpr double kDigitSizePt = 15;
    static constexpr double kDigitTopMm = 12.5;
    // The preview sets the digits 5 mm left of the formula's place; the printer page 8.5 mm, to
    // make up for where printers take the sheet.
    static constexpr double kPreviewShiftMm = 5;
    static constexpr double kPrinterShiftMm = 8.5;

    // Left edge of the digit cell of box k (1..7) on a paper W mm wide moved right by the
    // whole-layout offset L.
    static constexpr double digitLeftMm(int box, double offsetLeftMm, double paperWidthMm, double shiftMm)
    {
        if (box <= 3)
            return offsetLeftMm - shiftMm + paperWidthMm - 56 + 7 * box;
        return offsetLeftMm - shiftMm + paperWidthMm - 34 + (box - 3) * 6.66;
    }

    // A digit's cell: one em of the 15 pt face, as wide as high.
    static constexpr double kDigitCellMm = kDigitSizePt * 25.4 / 72;

    // The printed boxes are 5.7 mm wide and 8 mm high (Japan Post's layout). The New Year card's
    // picture in the preview draws each box centred on the cell of its digit, so the preview
    // shows the code sitting in its boxes as it will once printed.
    static constexpr double kPrintedWidthMm = 5.7;
    static constexpr double kPrintedHeightMm = 8;
    static constexpr double previewBoxLeftMm(int box, double paperWidthMm)
    {
        return digitLeftMm(box, 0, paperWidthMm, kPreviewShiftMm) + (kDigitCellMm - kPrintedWidthMm) / 2;
    }
    static constexpr double kPreviewBoxTopMm = kDigitTopMm + (kDigitCellMm - kPrintedHeightMm) / 2;

    // The sender's seven boxes at a postcard's lower left: 137 mm below the top edge, on a
    // 4.1 mm pitch with a 0.8 mm wider gap after the third box.
    // The preview sets them 3 mm left of the formula's place.
    static constexpr double kSenderTopMm = 137;
    static constexpr double kSenderPreviewShiftMm = 3;
    static constexpr double senderDigitLeftMm(int box, double offsetLeftMm, double paperWidthMm, double shiftMm)
    {
        return offsetLeftMm - shiftMm + paperWidthMm - 93.5 + 4.1 * box + (box >= 4 ? 0.8 : 0);
    }

    // Vertical writing prints on a landscape page whose y axis runs from the paper's right edge
    // towards its left, so there the digits are placed by how far the right side of their cell
    // stands in from the paper's right edge; the whole-layout offset L adds to it. The
    // addressee's first box ends 50 mm in, where Japan Post's first box ends on a postcard.
    static constexpr double verticalPrintDigitInsetMm(int box)
    {
        if (box <= 3)
            return 57 - 7 * box;
        return 35 - 6.66 * (box - 3);
    }
    // The sender's boxes likewise, with the same 0.8 mm gap after the third box.
    static constexpr double verticalPrintSenderDigitInsetMm(int box)
    {
        return 94.3 - 4.1 * box - (box >= 4 ? 0.8 : 0);
    }
};

}  // namespace quenby
