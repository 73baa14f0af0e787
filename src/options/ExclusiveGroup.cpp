#include "ExclusiveGroup.h"

#include "ControlIds.h"

namespace veltrona {

GroupShape ShapeOf(ExclusiveGroup group) {
    switch (group) {
    case ExclusiveGroup::FlashPlayer:
        return {ids::FlashPlayerFirst, 4};
    case ExclusiveGroup::Optimize:
        return {ids::OptimizeFirst, 3};
    case ExclusiveGroup::HtmlQuality:
        return {ids::HtmlQualityFirst, 4};
    }
    return {0, 0};
}

int& GroupPosition(OptionSet& o, ExclusiveGroup group) {
    switch (group) {
    case ExclusiveGroup::FlashPlayer:
        return o.flashPlayer;
    case ExclusiveGroup::Optimize:
        return o.optimize;
    case ExclusiveGroup::HtmlQuality:
        break;
    }
    return o.htmlQuality;
}

int GroupPosition(const OptionSet& o, ExclusiveGroup group) {
    return GroupPosition(const_cast<OptionSet&>(o), group);
}

std::optional<GroupBox> GroupBoxOf(int controlId) {
    for (ExclusiveGroup group :
         {ExclusiveGroup::FlashPlayer, ExclusiveGroup::Optimize, ExclusiveGroup::HtmlQuality}) {
        const GroupShape shape = ShapeOf(group);
        if (controlId >= shape.firstId && controlId < shape.firstId + shape.count)
            return GroupBox{group, controlId - shape.firstId + 1};
    }
    return std::nullopt;
}

void SelectExclusive(OptionSet& o, ExclusiveGroup group, int n) {
    const GroupShape shape = ShapeOf(group);
    GroupPosition(o, group) = (n >= 1 && n <= shape.count) ? n : 0;
}

} // namespace veltrona
