/*
 * Checks that ToHalfWidth turns full-width ASCII and the ideographic space into their narrow
 * forms, while narrow text, empty text and kana pass through unchanged.
 */
#include <gtest/gtest.h>

#include "base/HalfWidth.h"

namespace quenby {
namespace {

TEST(HalfWidth, FullWidthAsciiAndTheIdeographicSpace)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"２", "2"}, {"１２３", "123"}, {"１．５", "1.5"}, {"－３", "-3"}, {"　２", " 2"},
        {"ＡＢｃ！～", "ABc!~"}, {"2", "2"}, {"", ""}, {"はがき", "はがき"}, {"２部", "2部"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToHalfWidth(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

}  // namespace
}  // namespace quenby
