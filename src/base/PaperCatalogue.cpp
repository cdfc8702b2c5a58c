#include "base/PaperCatalogue.h"

#include <QtGlobal>

#include "base/Numbers.h"

namespace quenby {

namespace {

PaperKind KindOf(const QString& name)
{
    if (name.startsWith(QStringLiteral("長形")))
        return PaperKind::LongEnvelope;
    if (name.startsWith(QStringLiteral("角形")))
        return PaperKind::SquareEnvelope;
    if (name.startsWith(QStringLiteral("洋形")))
        return PaperKind::WesternEnvelope;
    return PaperKind::Postcard;
}

PaperEntry ReadEntry(int index, const QString& row)
{
    PaperEntry e;
    e.index = index;
    e.row = row;
    // Positions count from 1 in the row's description; mid() counts from 0.
    e.name = e.row.left(e.row.indexOf(QChar(u'x')) + 1 - 5);
    e.widthMm = NumericValue(e.row.mid(7, 3));
    e.heightMm = NumericValue(e.row.mid(13, 3));
    e.flapMm = NumericValue(e.row.mid(24, 2));
    e.previewScale = NumericValue(e.row.mid(28, 3));

    e.kind = KindOf(e.name);
    if (e.kind != PaperKind::Postcard)
        e.number = e.name.at(2).digitValue();  // full-width digits have their digit value too
    e.isLandscape = e.row.contains(QChar(u'横'));
    e.isNewYearCard = index == PaperCatalogue::kNewYearCard;
    e.hasCodeBoxes = (e.kind == PaperKind::Postcard || e.kind == PaperKind::LongEnvelope) && !e.isLandscape;
    e.layoutWidthMm = e.widthMm;
    e.layoutHeightMm = e.heightMm;
    if (index == PaperCatalogue::kSquareEnvelope2) {
        e.layoutWidthMm = 210;
        e.layoutHeightMm = 297;
    }
    // A long envelope held sideways has its upright form just before it in the list; every
    // other landscape paper falls back to the official postcard.
    e.uprightReplacement = index;
    if (e.isLandscape)
        e.uprightReplacement = e.kind == PaperKind::LongEnvelope ? index - 1 : PaperCatalogue::kOfficialPostcard;
    return e;
}

}  // namespace

const std::array<QString, PaperCatalogue::kCount>& PaperCatalogue::rows()
{
    // Name (7, padded with U+3000), width, " x ", height, flap in mm, preview factor.
    // Sizes are those of the Japanese postcard and the JIS envelope series (長形, 角形, 洋形).
    static const std::array<QString, kCount> kRows = {
        QStringLiteral("官製はがき　　100 x 148        00  0.7"),
        QStringLiteral("年賀状　　　　100 x 148        00  0.7"),
        QStringLiteral("長形４号封筒　 90 x 205        20  0.5"),
        QStringLiteral("長形４号封筒横205 x  90        20  0.4"),
        QStringLiteral("長形３号封筒　120 x 235        25  0.5"),
        QStringLiteral("長形３号封筒横235 x 120        25  0.4"),
        QStringLiteral("角形８号封筒　119 x 197        25  0.5"),
        QStringLiteral("角形７号封筒　142 x 205        25  0.5"),
        QStringLiteral("角形６号封筒　162 x 229        30  0.4"),
        QStringLiteral("角形５号封筒　190 x 240        30  0.4"),
        QStringLiteral("角形４号封筒　197 x 267        30  0.4"),
        QStringLiteral("角形３号封筒　216 x 277        30  0.4"),
        QStringLiteral("角形２号封筒　240 x 332        00  0.3"),
        QStringLiteral("洋形２号封筒横162 x 114        00  0.6"),
        QStringLiteral("洋形３号封筒横148 x  98        00  0.6"),
    };
    return kRows;
}

const PaperEntry& PaperCatalogue::entry(int index)
{
    Q_ASSERT_X(isValidIndex(index), "PaperCatalogue::entry", "the index names one of the catalogue's papers");
    static const std::array<PaperEntry, kCount> kEntries = [] {
        std::array<PaperEntry, kCount> entries;
        for (int i = 0; i < kCount; ++i)
            entries[size_t(i)] = ReadEntry(i, rows()[size_t(i)]);
        return entries;
    }();
    return kEntries[size_t(index)];
}

}  // namespace quenby
