/*
 * Checks two things. KeyCommandText::parse splits a text at its first underscore into a key code
 * and a shift state. VirtualKey maps Qt function keys and modifiers to those same numbers.
 */
#include <gtest/gtest.h>
#include <limits>

#include "document/KeyCommandText.h"
#include "document/VirtualKey.h"

namespace quenby {
namespace {

TEST(KeyCommandText, KeyCodeAndShiftStateAreTheIntegersOfTheParts)
{
    struct Case {
        QString text;
        long long keyCode;
        long long shiftState;
    };
    // Each part is read as a rounded number held in 64 bits. "119.6" gives 120, and "4294967416"
    // stays whole instead of wrapping to 120. An overflowing "1e300" stops at the long long
    // maximum, and a part with no number, as in "x_y", gives 0.
    const Case cases[] = {
        {QStringLiteral("123_1"), 123, 1},
        {QString::fromUtf16(u"123_1\0", 6), 123, 1},        // the zero character a sender counts
        {QStringLiteral("120_3"), 120, 3},
        {QStringLiteral("120_1abc"), 120, 1},               // a tail that is no number
        {QStringLiteral(" 120 _ 1 "), 120, 1},              // blanks are ignored, as in every number
        {QStringLiteral("120_1_4"), 120, 1},                // the first "_" divides
        {QStringLiteral("_"), 0, 0},
        {QStringLiteral("x_y"), 0, 0},
        {QStringLiteral("119.6_1"), 120, 1},                // to the nearest whole number
        {QStringLiteral("4294967416_1"), 4294967416LL, 1},  // no wrap to 120 in 32 bits
        {QStringLiteral("1e300_1"), std::numeric_limits<long long>::max(), 1},
    };
    for (const Case& c : cases) {
        const auto command = KeyCommandText::parse(c.text);
        // The assert ends a failing case before the optional is dereferenced below.
        ASSERT_TRUE(command) << c.text.toStdString();
        EXPECT_EQ(command->keyCode, c.keyCode) << c.text.toStdString();
        EXPECT_EQ(command->shiftState, c.shiftState) << c.text.toStdString();
    }
}

TEST(KeyCommandText, ATextWithoutUnderscoreNamesNoKey)
{
    // An empty text, a word, or digits with no underscore give no command, and a trailing zero
    // character does not stand in for the missing underscore.
    for (const QString& text : {QString(), QStringLiteral("SEND"), QStringLiteral("1231"), QString::fromUtf16(u"123\0", 4)})
        EXPECT_FALSE(KeyCommandText::parse(text)) << text.toStdString();
}

TEST(VirtualKey, FunctionKeysAndShiftStatesAsWindowsNamesThem)
{
    EXPECT_EQ(VirtualKey::code(Qt::Key_F1), 112);
    EXPECT_EQ(VirtualKey::code(Qt::Key_F9), KeyCommandText::kF9);
    EXPECT_EQ(VirtualKey::code(Qt::Key_F12), KeyCommandText::kF12);
    EXPECT_EQ(VirtualKey::code(Qt::Key_F24), 135);
    EXPECT_EQ(VirtualKey::code(Qt::Key_A), 0);
    EXPECT_EQ(VirtualKey::code(Qt::Key_Return), 0);

    // Shift states are bits, Shift 1, Control 2 and Alt 4, added together for combinations; the
    // keypad modifier adds nothing.
    EXPECT_EQ(VirtualKey::shiftState(Qt::NoModifier), 0);
    EXPECT_EQ(VirtualKey::shiftState(Qt::ShiftModifier), 1);
    EXPECT_EQ(VirtualKey::shiftState(Qt::ControlModifier), 2);
    EXPECT_EQ(VirtualKey::shiftState(Qt::AltModifier), 4);
    EXPECT_EQ(VirtualKey::shiftState(Qt::ShiftModifier | Qt::ControlModifier), 3);
    EXPECT_EQ(VirtualKey::shiftState(Qt::ShiftModifier | Qt::KeypadModifier), 1);
}

}  // namespace
}  // namespace quenby
