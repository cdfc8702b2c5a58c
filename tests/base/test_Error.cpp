#include <gtest/gtest.h>

#include "base/Error.h"

using namespace quenby;

namespace {

TEST(Error, TheMessageNamesWhatFailedAndWhy)
{
    using W = Error::What;
    const struct {
        Error error;
        const char* expected;
    } cases[] = {
        {{W::SaveSettings, QStringLiteral("/d/quen.ini"), QStringLiteral("No space left on device")},
         "設定ファイル「/d/quen.ini」を保存できませんでした。\r\n（No space left on device）"},
        {{W::WriteFile, QStringLiteral("a.png"), QStringLiteral("Permission denied")}, "\"a.png\" を書き込めません: Permission denied"},
        {{W::NoPrintSystem, QStringLiteral("PDF"), QString()}, "印刷システムに接続できないため、プリンタ「PDF」に印刷できませんでした。"},
        // Before any printer is known the message names none, rather than an empty 「」.
        {{W::NoPrintSystem, QString(), QStringLiteral("Host is down")}, "印刷システムに接続できないため、印刷できませんでした。\r\n（Host is down）"},
        {{W::NoPrinter, QString(), QString()}, "プリンタが接続されていないか、プリンタドライバがインストールされていません"},
        // The whole job went out, but no answer came back: whether it prints is not known.
        {{W::PrintUnconfirmed, QStringLiteral("PDF"), QStringLiteral("印刷システムが時間内に応答しませんでした")},
         "プリンタ「PDF」への印刷を印刷システムが受け付けたか確認できませんでした。\r\n（印刷システムが時間内に応答しませんでした）"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.error.message(), QString::fromUtf8(c.expected)) << c.expected;
}

}  // namespace
