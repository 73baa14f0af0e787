#include "FocusOrder.h"

#include "look/ControlIds.h"

namespace veltrona {

const std::vector<int>& MainWindowFocusOrder() {
    static const std::vector<int> order = {
        // The command buttons under the movie path, left to right.
        ids::LoadMovie, ids::OptionsByDefault, ids::Publish, ids::PublishTest, ids::SaveOptions,
        ids::About, ids::Exit,
        // The options column, top to bottom; a field or button right of a control follows it.
        ids::WindowSizeList, ids::SmoothFilterBox, ids::ShowControlsBox, ids::ZoomList,
        ids::YawList, ids::PitchList, ids::VerticalLimitList, ids::ManualLimitField,
        ids::AudioVolumeList, ids::BlackBorderBox, ids::BufferingField, ids::CustomSizeBox,
        ids::CustomWidthField, ids::CustomHeightField, ids::HtmlBgColorButton, ids::HtmlTitleField,
        ids::AudioPanningList, ids::ViewModeList, ids::PanningModeList, ids::BlackAreaColorButton,
        // The preview beside the options column.
        ids::Player,
        // The compile mode column, top to bottom.
        ids::FlashPlayerBox, ids::AirStandardBox, ids::AirForAndroidBox, ids::FlashLiteBox,
        ids::NoAccelerationBox, ids::DirectAccelerationBox, ids::GpuAccelerationBox,
        ids::LowQualityBox, ids::MediumQualityBox, ids::HighQualityBox, ids::BestQualityBox};
    return order;
}

} // namespace veltrona
