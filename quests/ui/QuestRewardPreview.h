#pragma once
// The reward previews of the quest window's rows: each row keeps the boxes it shows and hands them
// to its reward pop-up widget (an IRewardPopUp), which draws them; a row without one draws nothing.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace QuestRewardPreview {

void Init(platform::Component* popUp);
void Clear(platform::Component* popUp);
// The boxes' possible rewards, option boxes by their icon only or with their detail.
void ShowBoxes(platform::Component* popUp, const std::vector<int32_t>& boxIds, bool showIconOptionBoxOnly);

}  // namespace QuestRewardPreview
