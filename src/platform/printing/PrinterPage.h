#pragma once

#include <QString>

namespace quenby {

struct PrinterPaper;

enum class PageOrientation { Portrait = 1, Landscape = 2 };

struct PaperMarginsMm {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The sheet the next document is printed on, as the printer is set now. Pages are always
// handed over with the sheet upright; a landscape page is turned by the program itself.
struct PrinterPage {
    static constexpr int kUserDefinedPaper = 256;

    QString printer;           // device name; empty when no printer is installed
    int paperNumber = 0;       // 256 for a user-defined size
    QString media;             // the print system's name; empty for a user-defined size
    double paperWidthMm = 210;
    double paperHeightMm = 297;
    PaperMarginsMm margins;    // of the upright sheet
    PageOrientation orientation = PageOrientation::Portrait;

    // The sheet becomes one of the driver's papers, or a user-defined size; the orientation
    // stays as it is.
    void usePaper(const PrinterPaper& paper);
    void useUserSize(double widthMm, double heightMm, const PaperMarginsMm& userMargins);

    // The printable area of the page as it is drawn: width and height change places when the
    // page is turned.
    double printableWidthMm() const;
    double printableHeightMm() const;
    double printableWidthMm(PageOrientation asOriented) const;
    double printableHeightMm(PageOrientation asOriented) const;
};

}  // namespace quenby
