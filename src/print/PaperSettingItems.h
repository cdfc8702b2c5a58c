#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/printing/PrinterPaper.h"

namespace quenby {

// The paper settings a printer offers: the four fixed ones ("000 Auto-1" … "000 NoSetting"),
// then one item per driver paper ("009 A4"), and the number of the driver's postcard paper.
struct PaperSettingItems {
    static inline const QStringList kFixedItems = {QStringLiteral("000 Auto-1"), QStringLiteral("000 Auto-2"),
                                                   QStringLiteral("000 Auto-3"), QStringLiteral("000 NoSetting")};

    QStringList items;
    int postcardPaperNumber = 0;  // the driver's 100 x 148 mm paper; 0 when it has none

    static PaperSettingItems of(const QList<PrinterPaper>& driverPapers);
    static QString driverItem(const PrinterPaper& paper);
    static bool isPostcardSize(const PrinterPaper& paper);
};

}  // namespace quenby
