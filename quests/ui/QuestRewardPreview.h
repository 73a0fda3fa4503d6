#pragma once
// The reward previews of the quest window's rows: each row keeps the boxes it shows and hands them
// to its reward pop-up widget (an IRewardPopUp), which draws them; a row without one draws nothing.
#include <cstdint>
#include <vector>

#include "data/model/BaseItem.h"
#include "platform/engine/Component.h"

namespace QuestRewardPreview {

void Init(platform::Component* popUp);
void Clear(platform::Component* popUp);
// The boxes' possible rewards, option boxes by their icon only or with their detail.
void ShowBoxes(platform::Component* popUp, const std::vector<int32_t>& boxIds, bool showIconOptionBoxOnly);

// The top reward of a box as the default achievements show it: the packs the box gives, opened on
// this side (the hub's pack rules), shown as items and currencies. Event horses, event pets and
// titles already worn are left out. One or two ingredients among them fill the random slot with a
// random ingredient of `rareType` (more or none hide it). Answers the item ids of the ingredients;
// nothing is shown without a hub or a pop-up.
std::vector<int32_t> ShowTopReward(platform::Component* popUp, const KDR::DataModels::BaseModels::Box& box,
                                   KDR::DataModels::BaseModels::RareType rareType);

}  // namespace QuestRewardPreview
