// Decimal IDs of the main window's controls and menu commands. A menu command and its button
// share one ID. Every layer that needs to name a control uses these.
#pragma once

namespace veltrona::ids {

// Commands (menu items and buttons).
constexpr int LoadMovie = 100;
constexpr int Publish = 101;
constexpr int About = 102;
constexpr int OptionsByDefault = 104;
constexpr int Exit = 108;
constexpr int ShortHelp = 133;
constexpr int PublishTest = 134;
constexpr int ToggleTooltips = 145;
constexpr int SaveOptions = 155;
constexpr int UsersGuide = 159;
constexpr int RedirectUtility = 186;
constexpr int IncludeEmulator = 187; // a check item of the Option menu
constexpr int IncludeHtml5 = 188;    // a check item of the Option menu

// Labels.
constexpr int TitleShadow = 106;
constexpr int Title = 105;
constexpr int BuildLabel = 154;
constexpr int PathCaption = 135;
constexpr int MoviePathLabel = 103;
constexpr int ReservedLabel = 167;
constexpr int WindowSizeCaption = 109;
constexpr int ZoomCaption = 117;
constexpr int YawCaption = 119;
constexpr int PitchCaption = 141;
constexpr int VerticalLimitCaption = 139;
constexpr int AudioVolumeCaption = 125;
constexpr int BufferingCaption = 136;
constexpr int SecondsLabel = 138;
constexpr int CustomSizeLabel = 180;
constexpr int HtmlBgColorCaption = 127;
constexpr int HtmlBgColorSwatch = 128;
constexpr int HtmlTitleCaption = 130;
constexpr int AudioPanningCaption = 156;
constexpr int AudioPanningNote = 158;
constexpr int ViewModeCaption = 146;
constexpr int PanningModeCaption = 183;
constexpr int BlackAreaColorCaption = 185;
constexpr int BlackAreaColorSwatch = 150;
constexpr int InstructionHeading = 132;
// The instruction label shares 133 with the "Short Help" command: the window's layout gives
// both that number. A label sends no command (only labels marked to report clicks do, and this
// one is not), so the two never meet; both keep it, as the layout and tests name them by it.
constexpr int InstructionText = 133;

// Frames.
constexpr int OptionsFrame = 107;
constexpr int CompileModeFrame = 161;
constexpr int FlashPlayerFrame = 151;
constexpr int AccelerationFrame = 170;
constexpr int HtmlQualityFrame = 174;

// Option holders.
constexpr int Player = 1001;
constexpr int WindowSizeList = 112;
constexpr int SmoothFilterBox = 110;
constexpr int ShowControlsBox = 111;
constexpr int ZoomList = 116;
constexpr int YawList = 118;
constexpr int PitchList = 142;
constexpr int VerticalLimitList = 140;
constexpr int ManualLimitField = 160;
constexpr int AudioVolumeList = 126;
constexpr int BlackBorderBox = 121;
constexpr int BufferingField = 137;
constexpr int CustomSizeBox = 179;
constexpr int CustomWidthField = 181;
constexpr int CustomHeightField = 182;
constexpr int HtmlBgColorButton = 129;
constexpr int HtmlTitleField = 131;
constexpr int AudioPanningList = 157;
constexpr int ViewModeList = 147;
constexpr int PanningModeList = 184;
constexpr int BlackAreaColorButton = 149;
// The exclusive groups, each box in its group's order.
constexpr int FlashPlayerBox = 162;
constexpr int AirStandardBox = 163;
constexpr int AirForAndroidBox = 164;
constexpr int FlashLiteBox = 165;
constexpr int NoAccelerationBox = 171;
constexpr int DirectAccelerationBox = 172;
constexpr int GpuAccelerationBox = 173;
constexpr int LowQualityBox = 175;
constexpr int MediumQualityBox = 176;
constexpr int HighQualityBox = 177;
constexpr int BestQualityBox = 178;

} // namespace veltrona::ids
