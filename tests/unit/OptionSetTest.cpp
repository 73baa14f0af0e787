/*
 * Checks the option model end to end: the fixed and computed item lists the pickers show, how
 * selected list positions turn into degrees, percentages and text, how exclusive checkbox groups
 * pick one member, the start values, the reset to defaults, and the option table rows. List
 * positions are 1-based and 0 means nothing is selected.
 */
#include "options/OptionSet.h"
#include "options/ExclusiveGroup.h"
#include "options/ItemLists.h"
#include "options/OptionTable.h"
#include "options/OptionValues.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace veltrona;

TEST(ItemLists, HoldExactlyTheGivenItems) {
    EXPECT_EQ(WindowSizeItems().size(), 13u);
    EXPECT_EQ(WindowSizeItems().front(), "01.266x200 Small");
    EXPECT_EQ(WindowSizeItems()[3], "04.480x360 Standard");
    EXPECT_EQ(WindowSizeItems().back(), "13.1200x720 Net");
    // Zoom items run in steps of 10 from 40 up to the given maximum.
    EXPECT_EQ(ZoomValueItems(130),
              (ItemList{"40", "50", "60", "70", "80", "90", "100", "110", "120", "130"}));
    // With a maximum of 1000 the cap of 15 items stops the list at 180 (40 plus 14 steps of 10).
    EXPECT_EQ(ZoomValueItems(1000).size(), 15u); // never more than 15
    EXPECT_EQ(ZoomValueItems(1000).back(), "180");
    EXPECT_TRUE(ZoomValueItems(30).empty());
    EXPECT_EQ(ZoomValueItems(45), ItemList{"40"}); // whole part of 1.5
    EXPECT_EQ(YawValueItems().size(), 13u);
    // Yaw items are " auto" followed by 0 to 330 degrees in steps of 30, twelve values in all.
    EXPECT_EQ(YawValueItems()[0], " auto");
    EXPECT_EQ(YawValueItems()[1], " 0 degree");
    EXPECT_EQ(YawValueItems()[12], " 330 degree");
    EXPECT_EQ(PitchValueItems(), (ItemList{" auto", " 30 degree", " 20 degree", " 10 degree", " 0",
                                           "-10 degree", "-20 degree", "-30 degree"}));
    EXPECT_EQ(VerticalLimitItems().size(), 13u);
    EXPECT_EQ(VerticalLimitItems()[1], " 40 degree");
    EXPECT_EQ(VerticalLimitItems()[12], " manual");
    EXPECT_EQ(AudioVolumeItems().front(), "0%");
    EXPECT_EQ(AudioVolumeItems()[5], "50%");
    EXPECT_EQ(AudioVolumeItems().back(), "100%");
    EXPECT_EQ(AudioVolumeItems().size(), 11u);
    EXPECT_EQ(AudioPanningItems(), (ItemList{"   0% Off", "  20% Pan", "  40% Pan", "  60% Pan",
                                             "  80% Pan", " 100% Max"}));
    EXPECT_EQ(ViewModeItems(), (ItemList{" 1.Classic", " 2.Black Areas"}));
    EXPECT_EQ(PanningModeItems(), (ItemList{" 1.Classic", " 2.Half Area"}));
}

// Zero-padded numbers and leading spaces put these lists in lexical order already, so sorting them
// leaves their display order unchanged.
TEST(ItemLists, SortedListsKeepTheirOrderWhenSorted) {
    for (const ItemList* list :
         {&WindowSizeItems(), &AudioPanningItems(), &ViewModeItems(), &PanningModeItems()})
        EXPECT_TRUE(std::is_sorted(list->begin(), list->end()));
}

TEST(OptionValues, ValueRules) {
    // The directory given to StartOptions becomes both loadDir and saveDir.
    OptionSet o = StartOptions("/tmp");
    const struct {
        int yaw, pitch, limit;
        const char* manual;
        double yawDeg, pitchDeg, limitDeg;
    } cases[] = {
        {1, 1, 1, "", 0, 0, 90},       // " auto" everywhere, empty field
        {2, 5, 13, "25", 0, 0, 90},    // " 0 degree", " 0", " manual" + 25
        {3, 6, 13, "75", 30, -10, 75}, // " manual" + 75
        {13, 2, 2, "75", 330, 30, 40}, // a listed limit ignores the field
        {4, 8, 1, "30", 60, -30, 30},  // " auto" also takes the field
        {1, 1, 13, "90", 0, 0, 90},    {1, 1, 13, "91", 0, 0, 90},
        {0, 0, 0, "50", 0, 0, 50}, // no selection reads 0
    };
    // Position 13 of the limit list is " manual" and reads manualLimit: here 30, 50, 75 and 90 are
    // used as given, while 25, 91 and an empty field all fall back to 90; pitch position 6 is "-10
    // degree" and yaw position 13 is 330.
    for (const auto& c : cases) {
        o.yawValue = c.yaw;
        o.pitchValue = c.pitch;
        o.verticalLimit = c.limit;
        o.manualLimit = c.manual;
        EXPECT_EQ(YawDegrees(o), c.yawDeg);
        EXPECT_EQ(PitchDegrees(o), c.pitchDeg);
        EXPECT_EQ(VerticalLimitDegrees(o), c.limitDeg) << c.limit << " " << c.manual;
    }
    // The loop never touched zoomValue or audioVolume, so the start positions 9 and 6 pick "120"
    // from the 40 to 130 zoom list and "50%" from the volume list.
    EXPECT_EQ(ZoomText(o), "120");
    EXPECT_EQ(AudioVolumeText(o), "50%");
    o.audioPanning = 4;
    // Position 4 is "  60% Pan", whose leading number gives 60.
    EXPECT_EQ(AudioPanningPercent(o), 60);
}

// SelectExclusive stores the chosen member's position in the group's field; choosing the member
// that is already on keeps it on rather than clearing it.
TEST(ExclusiveGroups, SelectExclusiveTurnsOnExactlyOneBox) {
    OptionSet o = StartOptions("/tmp");
    SelectExclusive(o, ExclusiveGroup::FlashPlayer, 3);
    EXPECT_EQ(o.flashPlayer, 3);
    SelectExclusive(o, ExclusiveGroup::FlashPlayer, 3); // clicking the box that is on
    EXPECT_EQ(o.flashPlayer, 3);

    OptionSet before = o;
    before.htmlCustomSize = true;
    o.htmlCustomSize = true;
    // HtmlQuality has four members, so position 5 is outside the group: the field is cleared to 0,
    // and comparing with a copy that only had htmlQuality cleared shows no other field changed.
    SelectExclusive(o, ExclusiveGroup::HtmlQuality, 5); // outside: all clear, nothing else
    EXPECT_EQ(o.htmlQuality, 0);
    before.htmlQuality = 0;
    EXPECT_EQ(o, before);

    // Position 0 also clears the group.
    SelectExclusive(o, ExclusiveGroup::Optimize, 0);
    EXPECT_EQ(o.optimize, 0);
    EXPECT_EQ(ShapeOf(ExclusiveGroup::HtmlQuality).count, 4);
}

TEST(OptionSetDefaults, StartValues) {
    const OptionSet o = StartOptions("/home/user");
    EXPECT_EQ(o.windowSize, 4);
    EXPECT_FALSE(o.smoothFilter);
    EXPECT_TRUE(o.showControls);
    EXPECT_EQ(o.zoomValue, 9);
    EXPECT_EQ(o.yawValue, 1);
    EXPECT_EQ(o.pitchValue, 1);
    EXPECT_EQ(o.verticalLimit, 1);
    EXPECT_EQ(o.audioVolume, 6);
    EXPECT_EQ(o.htmlBgColor, 0u);
    EXPECT_EQ(o.htmlTitle, "");
    EXPECT_EQ(o.bufferingTime, "30");
    EXPECT_TRUE(o.blackBorder);
    EXPECT_EQ(o.viewMode, 1);
    EXPECT_EQ(o.panningMode, 1);
    EXPECT_EQ(o.blackAreaColor, 0u);
    EXPECT_EQ(o.flashPlayer, 1);
    EXPECT_EQ(o.optimize, 2);
    EXPECT_EQ(o.htmlQuality, 3);
    EXPECT_EQ(o.tooltipHelp, TooltipState::On);
    EXPECT_EQ(o.audioPanning, 1);
    EXPECT_EQ(o.zoomMax, 130);
    EXPECT_EQ(o.loadDir, "/home/user");
    EXPECT_EQ(o.saveDir, "/home/user");
    EXPECT_FALSE(o.htmlCustomSize);
    EXPECT_EQ(o.customWidth, "");
    EXPECT_EQ(o.customHeight, "");
    EXPECT_EQ(o.manualLimit, "");
    EXPECT_EQ(o.moviePath, "");
}

// Every option in the first block is set away from its start value so a reset shows up; the second
// block must come through unchanged.
TEST(OptionSetDefaults, OptionsByDefaultResetsTheListedOptionsOnly) {
    OptionSet changed;
    changed.windowSize = 13;
    changed.smoothFilter = true;
    changed.showControls = false;
    changed.zoomValue = 2;
    changed.yawValue = 5;
    changed.pitchValue = 7;
    changed.verticalLimit = 13;
    changed.audioVolume = 0;
    changed.audioPanning = 6;
    changed.viewMode = 2;
    changed.panningMode = 2;
    changed.blackBorder = false;
    changed.flashPlayer = 3;
    changed.optimize = 1;
    changed.htmlQuality = 4;
    changed.htmlTitle = "Tour";
    changed.bufferingTime = "5";
    changed.moviePath = "/m/tour.flv";
    changed.htmlBgColor = 0xFF;
    changed.blackAreaColor = 0xFF00;
    // Left alone:
    changed.htmlCustomSize = true;
    changed.customWidth = "800";
    changed.customHeight = "450";
    changed.manualLimit = "75";
    changed.includeEmulator = true;
    changed.includeHtml5 = true;
    changed.tooltipHelp = TooltipState::Off;
    changed.zoomMax = 200;
    changed.loadDir = "/in";
    changed.saveDir = "/out";

    // Building the expectation from StartOptions("/in") gives the start values for the reset
    // fields and, through loadDir, the kept load directory; the other kept fields are then copied
    // in.
    OptionSet expected = StartOptions("/in");
    expected.saveDir = "/out";
    expected.htmlCustomSize = true;
    expected.customWidth = "800";
    expected.customHeight = "450";
    expected.manualLimit = "75";
    expected.includeEmulator = true;
    expected.includeHtml5 = true;
    expected.tooltipHelp = TooltipState::Off;
    expected.zoomMax = 200;
    EXPECT_EQ(OptionsByDefault(changed), expected);
}

// Every list and group row knows how many positions it has: reading or resetting the option
// asks it.
TEST(OptionTable, ListsAndGroupsKnowTheirPositions) {
    // positions is a callable that reports how many positions a list or group row has; a null one
    // would leave reading or resetting that option with no count, so every such row must have one
    // returning more than zero.
    for (const OptionRow& row : OptionRows())
        if (row.kind == OptionKind::ListPosition || row.kind == OptionKind::Group) {
            ASSERT_NE(row.positions, nullptr) << row.tag;
            EXPECT_GT(row.positions(), 0u) << row.tag;
        }
}
