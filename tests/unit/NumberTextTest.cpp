/*
 * Pins down the number text helpers with case tables: ReadNumber parses leading numbers,
 * RoundHalfEven and ReadWholeNumber make clamped whole numbers, FormatNumber writes plain
 * decimals, and two helpers shape text. Each loop streams the failing input so a broken case names
 * itself.
 */
#include "options/NumberText.h"
#include "options/Blanks.h"
#include "options/TextLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace veltrona;

// Leading spaces and tabs are skipped and parsing stops where the number can't go on, so
// "04.480x360" reads 4.48, "1e" keeps 1, "0x10" stops after 0 and "1e400" overflows to HUGE_VAL.
TEST(NumberText, ReadsTheLongestLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2.5", 2.5},
        {"abc", 0},
        {" -10 degree", -10},
        {"30 sec", 30},
        {" 12 ", 12},
        {"1e3", 1000},
        {"1e", 1},
        {"-", 0},
        {".", 0},
        {".5", 0.5},
        {"5.", 5},
        {"+7", 7},
        {"1E-2x", 0.01},
        {"", 0},
        {"   0% Off", 0},
        {"  60% Pan", 60},
        {"04.480x360", 4.48},
        {"\t 3", 3},
        {"1e+2", 100},
        {"--5", 0},
        {"0x10", 0},
        {"-.25", -0.25},
        {" 100% Max", 100},
        {"1e400", HUGE_VAL},
        {"1e-400", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
}

// Ties go to the even neighbour (2.5 gives 2, 3.5 gives 4); values beyond long long clamp to its
// limits and NaN gives 0.
TEST(NumberText, RoundsHalvesToEven) {
    const struct {
        double value;
        long long whole;
    } cases[] = {{2.5, 2},
                 {3.5, 4},
                 {-2.5, -2},
                 {0.5, 0},
                 {1.5, 2},
                 {2.4999, 2},
                 {-0.6, -1},
                 {1e300, std::numeric_limits<long long>::max()},
                 {-1e300, std::numeric_limits<long long>::min()},
                 {std::nan(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.whole) << c.value;
    // ReadWholeNumber clamps to the int range, not long long.
    EXPECT_EQ(ReadWholeNumber("99999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(ReadWholeNumber(" 2.5"), 2);
}

// At most 15 significant digits are kept and no exponent is written, so 123456789012345678 comes
// out as 123456789012346000.
TEST(NumberText, WritesPlainDecimal) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"},
                 {130, "130"},
                 {-10, "-10"},
                 {2.5, "2.5"},
                 {0.1, "0.1"},
                 {30000, "30000"},
                 {1e20, "100000000000000000000"},
                 {0.0001, "0.0001"},
                 {1.0 / 3, "0.333333333333333"},
                 {-0.0, "0"},
                 {123456789012345678.0, "123456789012346000"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

TEST(TextHelpers, TrimRemovesSpacesOnly) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    // Only spaces are trimmed; tabs stay.
    EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
    EXPECT_EQ(TrimBlanks("   "), "");
    // Every line, the last included, ends in CRLF.
    EXPECT_EQ(JoinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}
