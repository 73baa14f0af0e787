/*
 * Holds the fixed description of the main window's controls and the lookups built on it.
 * MainWindowControls gives one row per control in creation order, with each list's items supplied
 * through a small accessor and the shown option named by an OptionSet member. ControlCaptions
 * pairs each control that has no caption of its own with the label or check box that names it.
 * GroupBoxOf reads the same rows to turn a check-box ID into its exclusive group's option and its
 * position counted from 1, so the order of those rows fixes the value each box stands for. Both
 * tables are function-local statics built on first call and returned by reference.
 */
#include "ControlsTable.h"

#include "help/InstructionText.h"
#include "look/Captions.h"
#include "look/ControlIds.h"
#include "look/Palette.h"
#include "options/ProgramVersion.h"

namespace veltrona {

namespace {

using K = ControlKind;
using S = OptionSet;

// The zoom list is built once, on first call, from ZoomValueItems with StartZoomMax and kept in a
// function-local static, so the pointer handed out stays valid for the rest of the run.
const ItemList* ZoomItems() {
    static const ItemList items = ZoomValueItems(StartZoomMax);
    return &items;
}
// These accessors only pass on the address of the list that each item function returns by
// reference; a row's items field is a plain function pointer that takes no arguments, so each list
// needs a function of this shape.
const ItemList* WindowSize() {
    return &WindowSizeItems();
}
const ItemList* Yaw() {
    return &YawValueItems();
}
const ItemList* Pitch() {
    return &PitchValueItems();
}
const ItemList* Limit() {
    return &VerticalLimitItems();
}
const ItemList* Volume() {
    return &AudioVolumeItems();
}
const ItemList* Panning() {
    return &AudioPanningItems();
}
const ItemList* ViewMode() {
    return &ViewModeItems();
}
const ItemList* PanMode() {
    return &PanningModeItems();
}

// The heading's caption is "Instruction:" followed by 60 spaces, 72 characters in all. The table
// keeps only its c_str() pointer, so this string must outlive every use of the table and must not
// be changed, or that row would point at freed or moved text.
const std::string kInstructionHeading = "Instruction:" + std::string(60, ' ');

} // namespace

// One caption may name several controls: the manual limit field shares the vertical-limit caption
// with its list, told apart by "manual degrees", and the custom width and height fields both point
// at the custom-size check box as "width" and "height".
const std::vector<CaptionOfControl>& ControlCaptions() {
    // Built on first call and kept for the whole run, so the reference returned stays valid.
    static const std::vector<CaptionOfControl> captions = {
        {ids::WindowSizeList, ids::WindowSizeCaption, ""},
        {ids::ZoomList, ids::ZoomCaption, ""},
        {ids::YawList, ids::YawCaption, ""},
        {ids::PitchList, ids::PitchCaption, ""},
        {ids::VerticalLimitList, ids::VerticalLimitCaption, ""},
        {ids::ManualLimitField, ids::VerticalLimitCaption, "manual degrees"},
        {ids::AudioVolumeList, ids::AudioVolumeCaption, ""},
        {ids::BufferingField, ids::BufferingCaption, "seconds"},
        {ids::CustomWidthField, ids::CustomSizeBox, "width"},
        {ids::CustomHeightField, ids::CustomSizeBox, "height"},
        {ids::HtmlBgColorSwatch, ids::HtmlBgColorCaption, ""},
        {ids::HtmlTitleField, ids::HtmlTitleCaption, ""},
        {ids::AudioPanningList, ids::AudioPanningCaption, ""},
        {ids::ViewModeList, ids::ViewModeCaption, ""},
        {ids::PanningModeList, ids::PanningModeCaption, ""},
        {ids::BlackAreaColorSwatch, ids::BlackAreaColorCaption, ""},
    };
    return captions;
}

// Later-created sibling widgets lie over earlier ones in Qt, so the blue title shadow, one pixel
// right and down, comes before the white title it sits under. Rows that stop after the items field
// show no option. The check boxes of one group all name the same option, and their order here
// gives each its position: Flash Player 1 to Flash Lite 4, None 1 to GPU 3, Low 1 to Best 4;
// swapping two such rows swaps the values they stand for.
const std::vector<ControlRow>& MainWindowControls() {
    // clang-format off
    static const std::vector<ControlRow> controls = {
        {ids::TitleShadow, K::Label, "Veltrona FLV/F4V Flash Internet Publisher", {106, 11, 800, 65}, {}, palette::Blue, Centred | TitleFont, nullptr},
        {ids::Title, K::Label, "Veltrona FLV/F4V Flash Internet Publisher", {105, 10, 800, 65}, {}, palette::White, Centred | TitleFont, nullptr},
        {ids::BuildLabel, K::Label, ProgramBuildLabel, {910, 60, 70, 20}, {}, palette::Blue, 0, nullptr},
        {ids::Player, K::Player, "", {250, 150, 448, 240}, {}, {}, Bordered | StaticEdge, nullptr},
        {ids::PathCaption, K::Label, "FLV path", {5, 77, 99, 20}, palette::Black, palette::White, Centred | Sunken, nullptr},
        {ids::MoviePathLabel, K::Label, "", {105, 77, 879, 20}, palette::PathGrey, palette::Black, Sunken | MoviePath, nullptr, &S::moviePath},
        {ids::LoadMovie, K::Button, "Load FLV/F4V", {5, 100, 122, 24}, {}, {}, OwnerDrawn | StaticEdge, nullptr},
        {ids::OptionsByDefault, K::Button, "Options by default", {128, 100, 122, 24}, {}, {}, OwnerDrawn | StaticEdge, nullptr},
        {ids::Publish, K::Button, "Publish FLV/F4V", {251, 100, 122, 24}, {}, {}, OwnerDrawn | StaticEdge, nullptr},
        {ids::PublishTest, K::Button, "Publish/Test FLV/F4V", {374, 100, 122, 24}, {}, {}, OwnerDrawn | StaticEdge, nullptr},
        {ids::SaveOptions, K::Button, "Save Options", {497, 100, 122, 24}, {}, {}, OwnerDrawn | StaticEdge, nullptr},
        {ids::About, K::Button, "About", {743, 100, 122, 24}, {}, {}, OwnerDrawn | StaticEdge, nullptr},
        {ids::Exit, K::Button, "Exit", {866, 100, 118, 24}, {}, {}, OwnerDrawn | StaticEdge, nullptr},
        {ids::OptionsFrame, K::Frame, " Options ", {5, 130, 699, 417}, palette::Black, palette::White, 0, nullptr},
        {ids::CompileModeFrame, K::Frame, " Compile mode ", {706, 130, 278, 417}, palette::Black, palette::White, 0, nullptr},
        {ids::FlashPlayerFrame, K::Frame, " Flash Player ", {715, 150, 261, 150}, palette::FrameBlue, palette::White, 0, nullptr},
        {ids::FlashPlayerBox, K::CheckBox, " 1. Flash Player", {725, 170, 241, 19}, palette::LightGrey, palette::Black, 0, nullptr, &S::flashPlayer},
        {ids::AirStandardBox, K::CheckBox, " 2. Air Standard", {725, 190, 241, 19}, palette::LightGrey, palette::Black, 0, nullptr, &S::flashPlayer},
        {ids::AirForAndroidBox, K::CheckBox, " 3. Air for Android", {725, 210, 241, 19}, palette::LightGrey, palette::Black, 0, nullptr, &S::flashPlayer},
        {ids::FlashLiteBox, K::CheckBox, " 4. Flash Lite", {725, 230, 241, 19}, palette::LightGrey, palette::Black, 0, nullptr, &S::flashPlayer},
        {ids::ReservedLabel, K::Label, " Reserved", {725, 270, 241, 19}, palette::LightGrey, palette::MidGrey, Sunken, nullptr},
        {ids::AccelerationFrame, K::Frame, " Acceleration ", {715, 305, 261, 90}, palette::FrameBlue, palette::White, 0, nullptr},
        {ids::NoAccelerationBox, K::CheckBox, " 1. None (slower)", {725, 325, 241, 19}, palette::LightGrey, palette::Black, 0, nullptr, &S::optimize},
        {ids::DirectAccelerationBox, K::CheckBox, " 2. Direct (fast)", {725, 345, 241, 19}, palette::LightGrey, palette::Black, 0, nullptr, &S::optimize},
        {ids::GpuAccelerationBox, K::CheckBox, " 3. GPU (fastest)", {725, 365, 241, 19}, palette::LightGrey, palette::Black, 0, nullptr, &S::optimize},
        {ids::HtmlQualityFrame, K::Frame, " Html quality mode ", {715, 400, 261, 110}, palette::FrameBlue, palette::White, 0, nullptr},
        {ids::LowQualityBox, K::CheckBox, " 1. Low ", {725, 420, 241, 19}, palette::LightGrey, palette::Black, 0, nullptr, &S::htmlQuality},
        {ids::MediumQualityBox, K::CheckBox, " 2. Medium ", {725, 440, 241, 19}, palette::LightGrey, palette::Black, 0, nullptr, &S::htmlQuality},
        {ids::HighQualityBox, K::CheckBox, " 3. High ", {725, 460, 241, 19}, palette::LightGrey, palette::Black, 0, nullptr, &S::htmlQuality},
        {ids::BestQualityBox, K::CheckBox, " 4. Best ", {725, 480, 241, 19}, palette::LightGrey, palette::Black, 0, nullptr, &S::htmlQuality},
        {ids::WindowSizeCaption, K::Label, captions::WindowSize, {12, 150, 110, 19}, palette::CaptionGrey, palette::White, Sunken | Notify, nullptr},
        {ids::WindowSizeList, K::List, "", {124, 150, 120, 290}, palette::LightGrey, palette::Black, Sorted, WindowSize, &S::windowSize},
        {ids::SmoothFilterBox, K::CheckBox, " Smooth Filter", {12, 170, 110, 19}, palette::CaptionGrey, palette::White, 0, nullptr, &S::smoothFilter},
        {ids::ShowControlsBox, K::CheckBox, " Show control", {12, 190, 110, 19}, palette::CaptionGrey, palette::White, 0, nullptr, &S::showControls},
        {ids::ZoomCaption, K::Label, captions::Zoom, {12, 210, 110, 19}, palette::CaptionGrey, palette::White, Sunken | Notify, nullptr},
        {ids::ZoomList, K::List, "", {124, 209, 50, 90}, palette::LightGrey, palette::Black, VScroll, ZoomItems, &S::zoomValue},
        {ids::YawCaption, K::Label, captions::Yaw, {12, 231, 110, 19}, palette::CaptionGrey, palette::White, Sunken | Notify, nullptr},
        {ids::YawList, K::List, "", {124, 229, 80, 90}, palette::LightGrey, palette::Black, VScroll, Yaw, &S::yawValue},
        {ids::PitchCaption, K::Label, captions::Pitch, {12, 252, 110, 20}, palette::CaptionGrey, palette::White, Sunken | Notify, nullptr},
        {ids::PitchList, K::List, "", {124, 251, 80, 90}, palette::LightGrey, palette::Black, VScroll, Pitch, &S::pitchValue},
        {ids::VerticalLimitCaption, K::Label, captions::VerticalLimit, {12, 274, 110, 20}, palette::CaptionGrey, palette::White, Sunken | Notify, nullptr},
        {ids::VerticalLimitList, K::List, "", {124, 273, 80, 90}, palette::LightGrey, palette::Black, VScroll, Limit, &S::verticalLimit},
        {ids::ManualLimitField, K::Field, "", {206, 273, 20, 19}, palette::LightGrey, palette::Black, Bordered | DigitsOnly, nullptr, &S::manualLimit},
        {ids::AudioVolumeCaption, K::Label, captions::AudioVolume, {12, 295, 110, 19}, palette::CaptionGrey, palette::White, Sunken | Notify, nullptr},
        {ids::AudioVolumeList, K::List, "", {124, 295, 50, 90}, palette::LightGrey, palette::Black, VScroll, Volume, &S::audioVolume},
        {ids::BlackBorderBox, K::CheckBox, " Black border", {12, 315, 110, 19}, palette::CaptionGrey, palette::White, 0, nullptr, &S::blackBorder},
        {ids::BufferingCaption, K::Label, captions::Buffering, {12, 335, 110, 19}, palette::CaptionGrey, palette::White, Sunken | Notify, nullptr},
        {ids::BufferingField, K::Field, "30", {124, 335, 29, 19}, palette::LightGrey, palette::Black, Bordered | DigitsOnly | Centred, nullptr, &S::bufferingTime},
        {ids::SecondsLabel, K::Label, " sec.", {155, 339, 32, 19}, {}, palette::Black, 0, nullptr},
        {ids::CustomSizeBox, K::CheckBox, " Html custom size", {12, 355, 110, 19}, palette::CaptionGrey, palette::White, 0, nullptr, &S::htmlCustomSize},
        {ids::CustomWidthField, K::Field, "", {124, 355, 29, 19}, {}, {}, Bordered | DigitsOnly | Centred, nullptr, &S::customWidth},
        {ids::CustomSizeLabel, K::Label, "x           pixels.", {155, 359, 92, 19}, {}, palette::Black, 0, nullptr},
        {ids::CustomHeightField, K::Field, "", {162, 355, 29, 19}, {}, {}, Bordered | DigitsOnly | Centred, nullptr, &S::customHeight},
        {ids::HtmlBgColorCaption, K::Label, captions::HtmlBgColor, {12, 375, 110, 19}, palette::CaptionGrey, palette::White, Sunken | Notify, nullptr},
        {ids::HtmlBgColorSwatch, K::Label, "", {124, 376, 30, 18}, palette::Black, palette::Black, Bordered | Sunken | Swatch, nullptr, &S::htmlBgColor},
        {ids::HtmlBgColorButton, K::Button, "Choose Color", {156, 376, 90, 18}, {}, {}, Flat, nullptr},
        {ids::HtmlTitleCaption, K::Label, captions::HtmlTitle, {12, 395, 110, 19}, palette::CaptionGrey, palette::White, Sunken | Notify, nullptr},
        {ids::HtmlTitleField, K::Field, "", {124, 395, 300, 19}, palette::LightGrey, palette::Black, Bordered, nullptr, &S::htmlTitle},
        {ids::AudioPanningCaption, K::Label, "  Audio Panning", {12, 416, 110, 19}, palette::CaptionGrey, palette::White, Sunken | Notify, nullptr},
        {ids::AudioPanningList, K::List, "", {124, 414, 100, 90}, palette::LightGrey, palette::Black, Sorted | VScroll, Panning, &S::audioPanning},
        {ids::AudioPanningNote, K::Label, " Special immerse stereo audio effect", {228, 416, 195, 19}, {}, palette::Black, Bordered | Centred, nullptr},
        {ids::ViewModeCaption, K::Label, "  Viewing mode:", {12, 436, 110, 19}, palette::CaptionGrey, palette::White, Sunken | Notify, nullptr},
        {ids::ViewModeList, K::List, "", {124, 435, 100, 90}, palette::LightGrey, palette::Black, Sorted | VScroll, ViewMode, &S::viewMode},
        {ids::PanningModeCaption, K::Label, "  Panning control:", {12, 456, 110, 19}, palette::CaptionGrey, palette::White, Sunken | Notify, nullptr},
        {ids::PanningModeList, K::List, "", {124, 455, 100, 90}, palette::LightGrey, palette::Black, Sorted | VScroll, PanMode, &S::panningMode},
        {ids::BlackAreaColorCaption, K::Label, "  Black Area Color:", {12, 476, 110, 19}, palette::CaptionGrey, palette::White, Sunken | Notify, nullptr},
        {ids::BlackAreaColorSwatch, K::Label, "", {124, 477, 20, 18}, palette::Black, palette::Black, Bordered | Sunken | Notify | Swatch, nullptr, &S::blackAreaColor},
        {ids::BlackAreaColorButton, K::Button, "Choose Color", {146, 477, 78, 18}, {}, {}, Flat, nullptr},
        {ids::InstructionHeading, K::Label, kInstructionHeading.c_str(), {440, 390, 150, 32}, {}, palette::Black, InstructionFont, nullptr},
        {ids::InstructionText, K::Label, InstructionText, {440, 415, 255, 70}, {}, palette::Black, Bordered | WordWrap, nullptr},
    };
    // clang-format on
    return controls;
}

// Walks the whole table on every call and keeps the last group option seen together with the
// running count of its boxes.
std::optional<GroupBox> GroupBoxOf(int controlId) {
    int position = 0;
    const OptionMember* group = nullptr;
    for (const ControlRow& row : MainWindowControls()) {
        // Rows with no option, or whose option is not of group kind, are skipped without touching
        // the count, so other controls such as the Reserved label may sit between boxes of one
        // group.
        if (!row.option || OptionRowOf(*row.option)->kind != OptionKind::Group)
            continue;
        // The count restarts at 1 whenever a group row names a different option from the previous
        // group row, so each group is counted from its own first box.
        position = (group && *group == *row.option) ? position + 1 : 1;
        // Points into the static table, so the address stays valid from one row to the next.
        group = &*row.option;
        // Example: AirForAndroidBox follows the Flash Player box (1) and Air Standard (2), so it
        // gives the flashPlayer member with position 3. std::get throws std::bad_variant_access if
        // a group option holds anything but an int member.
        if (row.id == controlId)
            return GroupBox{std::get<int OptionSet::*>(*row.option), position};
    }
    // Any ID that is no group box, including an unknown one, gives no value.
    return std::nullopt;
}

} // namespace veltrona
