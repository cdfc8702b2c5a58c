/*
 * Writes the stamp tool's first settings file, only when none exists, and gives the stamp size for
 * a paper; settingsLines spells out the 22 lines literally.
 */
#include "suite/StampToolFiles.h"

#include <QFileInfo>
#include <cmath>

#include "base/Numbers.h"
#include "base/PaperCatalogue.h"
#include "base/TextFile.h"

namespace quenby {

QStringList StampToolFiles::settingsLines()
{
    QStringList lines{QString(), QString(), QString(), QString(), QStringLiteral("quen"),
                      QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("20")};
    for (int i = 0; i < 7; ++i)
        lines.append(QStringLiteral(" 0 "));
    lines.append(QStringLiteral(" 1 "));
    lines.append(QStringLiteral(" 255 "));
    for (int i = 0; i < 3; ++i)
        lines.append(QStringLiteral(" 16777215 "));
    lines.append(QStringLiteral(" 255 "));
    lines.append(QStringLiteral("&%$# 請求書在中 &%$#"));
    lines.append(QStringLiteral("[TextEnd]"));
    return lines;
}

std::optional<Error> StampToolFiles::writeSettingsIfMissing(const QString& dataFolder)
{
    const QString path = dataFolder + QLatin1Char('/') + kSettingsName;
    // The tool keeps the user's stamp settings in it: an existing file is never replaced.
    if (QFileInfo::exists(path))
        return std::nullopt;
    if (const auto reason = WriteTextFile(path, settingsLines(), Unmappable::Question))
        return Error{Error::What::WriteFile, path, *reason};
    return std::nullopt;
}

QString StampToolFiles::sizeNumber(const PaperEntry& paper)
{
    // Example: a landscape paper 110 mm high gives trunc(22), written as "-22"; a portrait one 100
    // mm wide gives "20".
    if (paper.landscape())
        return QStringLiteral("-") + NumberText(std::trunc(paper.heightMm * 0.2));
    return NumberText(std::trunc(paper.widthMm * 0.2));
}

}  // namespace quenby
