#pragma once

#include "base/PaperCatalogue.h"
#include "layout/AddressSheet.h"

namespace quenby::bench {

// Every input filled in vertical writing, with line breaks in address line 3 and the second name.
inline AddressSheet FilledVerticalSheet(int paper)
{
    AddressSheet sheet;
    sheet.direction = WritingDirection::Vertical;
    sheet.paper = PaperCatalogue::entry(paper);
    sheet.face = QStringLiteral("IPAMincho");
    sheet.addressee = {QStringLiteral("105-0011"), QStringLiteral("東京都港区芝公園4-2-8"),
                   QStringLiteral("東京タワー事務所棟3階"), QStringLiteral("総務部\\n管理課"),
                   QStringLiteral("株式会社東京タワー"), QStringLiteral("山田太郎\\n山田花子")};
    sheet.honorifics = {QStringLiteral("御中"), QStringLiteral("様")};
    sheet.sender = {QStringLiteral("〒100-0001"), QStringLiteral("東京都千代田区千代田1-1"),
                   QStringLiteral("千代田ハイツ101号"), QStringLiteral("鈴木一郎"), QStringLiteral("鈴木花子"),
                   QStringLiteral("電話03-1234-5678")};
    return sheet;
}

}  // namespace quenby::bench
