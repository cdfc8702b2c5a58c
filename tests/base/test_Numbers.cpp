/*
 * Tests the number helpers. NumericValue reads the leading number of a text, NumberText writes a
 * double in short form, IntegerOfText rounds text to an integer with halves going to even, and
 * DisplayForm pads a value with a sign place and a trailing space. The last test switches the C
 * and Qt locales to a comma-decimal one and checks that each helper still reads and writes a
 * point.
 */
#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "base/Numbers.h"

using namespace quenby;

TEST(NumericValue, ReadsTheLeadingNumberAsTheFilesDo)
{
    // The cases show the reading rules. Whitespace inside the number is skipped ("- 2 5" gives
    // -25) and a comma ends it ("1,5" gives 1). D works as an exponent letter like E, and an
    // exponent without digits is dropped ("7E+" gives 7). Full-width digits are not read ("１２"
    // gives 0).
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {
        {u" 90", 90},      {u"1.5mm", 1.5},   {u"1,5", 1},       {u"", 0},
        {u"abc", 0},       {u"-2", -2},       {u"+3", 3},        {u"- 2 5", -25},
        {u"1\t2\n3", 123}, {u"1.2.3", 1.2},   {u".5", 0.5},      {u"-.5", -0.5},
        {u"1E3", 1000},    {u"1D3", 1000},    {u"2e-2", 0.02},   {u"1.5E+2x", 150},
        {u"7E", 7},        {u"7E+", 7},       {u"-", 0},         {u".", 0},
        {u"１２", 0},      {u" 255 ", 255},   {u"3ｍ", 3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NumericValue(QString::fromUtf16(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(NumberText, GivesTheShortestTextBack)
{
    // At most fifteen significant digits are kept, so 0.1 + 0.2 prints as 0.3 and 1/3 as fifteen
    // threes after the point; -0.0 loses its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"}, {20, "20"}, {1.5, "1.5"}, {-2, "-2"}, {-0.0, "0"}, {0.1 + 0.2, "0.3"},
        {123456789012345.0, "123456789012345"}, {1.0 / 3.0, "0.333333333333333"}, {-14.25, "-14.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(IntegerOfText, RoundsHalvesToEven)
{
    // Values out of range clamp to the long long limits, and unreadable text gives 0.
    const struct {
        const char* text;
        long long value;
    } cases[] = {
        {"0.5", 0}, {"1.5", 2}, {"2.5", 2}, {"-0.5", 0}, {"-1.5", -2}, {"2.51", 3}, {"14", 14}, {"x", 0},
        {"1e300", std::numeric_limits<long long>::max()}, {"-1e300", std::numeric_limits<long long>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntegerOfText(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(DisplayForm, PadsWithSpacesAndSign)
{
    // A non-negative value takes a leading space in the sign's place, and every form ends in one
    // space.
    EXPECT_EQ(DisplayForm(0), QStringLiteral(" 0 "));
    EXPECT_EQ(DisplayForm(255), QStringLiteral(" 255 "));
    EXPECT_EQ(DisplayForm(-2), QStringLiteral("-2 "));
    EXPECT_EQ(DisplayForm(1.5), QStringLiteral(" 1.5 "));
    EXPECT_DOUBLE_EQ(NumericValue(DisplayForm(-0.25)), -0.25);
}

// Sets the C library's locale, and Qt's default, to a comma-decimal one while it lives.
class CommaDecimalLocale {
public:
    // The old locale name is copied into a std::string at once, because the pointer setlocale
    // returns may be overwritten by the next call.
    CommaDecimalLocale() : m_previous(setlocale(LC_ALL, nullptr))
    {
        m_active = setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CommaDecimalLocale()
    {
        setlocale(LC_ALL, m_previous.c_str());
        QLocale::setDefault(QLocale::c());
    }
    bool active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

TEST(Numbers, ReadAndWriteAPointWhateverTheLocale)
{
    CommaDecimalLocale german;
    ASSERT_TRUE(german.active()) << "the locale de_DE.UTF-8 is not generated; tools/setup.sh test generates it";
    ASSERT_EQ(std::string(localeconv()->decimal_point), ",");
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0.7", 0.7}, {"-2.5", -2.5}, {" 1.5 ", 1.5}, {"1,5", 1}, {"2.5E-1", 0.25}, {"-.25", -0.25},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NumericValue(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(IntegerOfText(QStringLiteral("2.51")), 3);
    EXPECT_EQ(NumberText(-14.25), QStringLiteral("-14.25"));
    EXPECT_EQ(NumberText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(DisplayForm(1.5), QStringLiteral(" 1.5 "));
    EXPECT_EQ(DisplayForm(-0.25), QStringLiteral("-0.25 "));
}
