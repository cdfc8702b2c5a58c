#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "layout/AddressSheet.h"
#include "layout/RecordingSurface.h"
#include "platform/printing/PrinterPage.h"

namespace quenby {

namespace postal {
class PostalIndex;
}

// One thing found on a page before it prints. For a group's entry, its place in the group
// (counted from 1, as the range boxes count) and the addressee's name; 0 and empty for a
// single print.
struct PrintProblem {
    int position = 0;
    QString name;
    QString message;

    // "3 上田三郎: message" for an entry of a group, the message alone otherwise.
    QString line() const;
    bool operator==(const PrintProblem&) const = default;
};

// Told what the pages of a print hold that would spoil a card, once, after every page is drawn
// and before anything is sent; answers true to print all the same.
using ProblemAnswer = std::function<bool(const QList<PrintProblem>&)>;

// What a print checks its pages with: no answer, no check.
struct PageCheck {
    const postal::PostalIndex* postalIndex = nullptr;
    ProblemAnswer answer;

    bool isOn() const { return bool(answer); }
};

// What the layout put on a printer page, read before the page prints: texts cut at the sheet's
// edge or outside the printable area, texts too small to read, a picture (the stamp) over a
// text, an addressee without name and address, without address or without postal code, and
// postal codes that are no code, that the code boxes would not show as seven digits, or, with
// the postal index, that are not Japan Post's or not of the address.
// It only reads; it measures each text once with the engine that placed it.
class PrintCheck {
public:
    static constexpr double kSmallestPt = 6;
    // A cell may stand this far past an edge before it counts as cut: a rounding, not ink.
    static constexpr double kEdgeToleranceMm = 0.05;

    // The messages for one page: `placed` in the page's millimetres (origin at the printable
    // area's top-left corner, a landscape page turned as the printer page turns it), `sheet` the
    // inputs the page was laid out from. The addressee's values are checked only when its block
    // is ticked; postal is optional.
    static QStringList check(const TextEngine& engine, const QList<RecordingSurface::Record>& placed,
                             const PrinterPage& page, const AddressSheet& sheet,
                             const postal::PostalIndex* postal = nullptr);
    // The same with the pictures painted on the page, in the page's millimetres: one that lies
    // over a text is reported.
    static QStringList check(const TextEngine& engine, const QList<RecordingSurface::Record>& placed,
                             const QList<QRectF>& pictures, const PrinterPage& page, const AddressSheet& sheet,
                             const postal::PostalIndex* postal = nullptr);

    // The postal code's seven digits, half width, when the text is a code of seven digits
    // (hyphens and spaces, half or full width, left out); empty otherwise.
    static QString sevenDigits(const QString& code);

    // The index the postal checks read: $QUENBY_POSTAL_INDEX when set, "talr.idx" beside the
    // program otherwise. Nothing when there is none: the postal checks are then left out.
    static std::unique_ptr<postal::PostalIndex> openPostalIndex();
};

}  // namespace quenby
