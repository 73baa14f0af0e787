/*
 * Checks each colour's RGB text, its held text (the same three bytes in reverse order) and the
 * reading of held text back to the same value, then how reading treats letter case, spaces and
 * text that is not hex.
 */
#include "options/Colour.h"

#include <gtest/gtest.h>

using namespace veltrona;

TEST(Colour, TextForms) {
    const struct {
        Colour held;
        const char* rgb;
        // For example, 123456 as RGB is held as 563412.
        const char* heldText;
    } cases[] = {
        {MakeColour(255, 0, 0), "FF0000", "0000FF"}, // pure red
        {MakeColour(0, 0, 255), "0000FF", "FF0000"}, // pure blue
        {MakeColour(0x12, 0x34, 0x56), "123456", "563412"},
        {0, "000000", "000000"},
        {0xFFFFFF, "FFFFFF", "FFFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColourToRgbText(c.held), c.rgb);
        EXPECT_EQ(ColourToHeldText(c.held), c.heldText);
        EXPECT_EQ(ReadHeldColourText(c.heldText), c.held);
    }
}

TEST(Colour, ReadsHexAsNonNegative) {
    EXPECT_EQ(ReadHeldColourText("FFFFFF"), 16777215u);
    EXPECT_EQ(ReadHeldColourText("ffffff"), 16777215u);
    EXPECT_EQ(ReadHeldColourText(" 0000FF "), 255u);
    // Empty text and text that is not hex both read as 0, the same value as black.
    EXPECT_EQ(ReadHeldColourText(""), 0u);
    EXPECT_EQ(ReadHeldColourText("xyz"), 0u);
    EXPECT_EQ(ReadHeldColourText("FFFFFFFFFFFF"), 0xFFFFFFu); // longer texts keep 24 bits
}
