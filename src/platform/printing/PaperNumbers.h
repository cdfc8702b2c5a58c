#pragma once

#include <QList>
#include <QString>

#include "platform/printing/PrinterPaper.h"

namespace quenby {

// Windows paper numbers (the DMPAPER_ values of wingdi.h) for the print system's media, so that
// the paper numbers the program names and saves mean the same sheet on every machine.
class PaperNumbers {
public:
    static constexpr int kA4 = 9;
    static constexpr int kUserDefined = 256;
    // Numbers of media that have none of their own lie from here up to 32767.
    static constexpr int kFirstOwnNumber = 257;
    static constexpr int kLastOwnNumber = 32767;

    struct Medium {
        QString media;  // the PWG name: "iso_a4_210x297mm", "custom_148.52x209.9mm_148.52x209.9mm"
        double widthMm = 0;
        double heightMm = 0;
    };

    // The Windows number of a standard sheet by its PWG name; a size the driver names itself
    // ("custom_...") by its size within 1 mm, either way up. 0 when it is none of them.
    static int standardNumber(const Medium& medium);
    // The name people know a standard sheet by ("A4", "はがき", "長形３号"), found as its
    // number is found; another PWG standard by its PWG name ("A0", "Arch A"); empty for a
    // size the driver names itself that is none of them.
    static QString standardName(const Medium& medium);
    static inline const QString kBorderless = QStringLiteral("（フチなし）");
    // Marks the borderless variants (no margins) of a sheet that the printer also offers with
    // margins under the same name: "A4" and "A4（フチなし）".
    static void nameBorderless(QList<PrinterPaper>& papers);
    // A number derived from the name alone, so it stays the same from run to run.
    static int ownNumber(const QString& media);
    // Numbers for a driver's media in its order: the standard number where there is one, an
    // own number otherwise; no number twice (a second medium of a standard size gets its own).
    static QList<int> assign(const QList<Medium>& media);
};

}  // namespace quenby
