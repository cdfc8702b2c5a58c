#pragma once

#include <QString>
#include <array>

namespace quenby::bench {

// The addressee of entry n of a group: every entry differs in its code, address and names, as the
// entries of an address book do.
inline std::array<QString, 6> GroupEntry(int n)
{
    return {QStringLiteral("105-%1").arg(n % 10000, 4, 10, QLatin1Char('0')),
            QStringLiteral("東京都港区芝公園%1-2-8").arg(n),
            QStringLiteral("東京タワー事務所棟%1階").arg(n % 40),
            QStringLiteral("総務部"),
            QStringLiteral("株式会社東京%1").arg(n),
            QStringLiteral("山田%1郎").arg(n)};
}

}  // namespace quenby::bench
