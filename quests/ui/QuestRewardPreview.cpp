#include "quests/ui/QuestRewardPreview.h"

#include "ui/ports/IRewardPopUpWindow.h"

namespace QuestRewardPreview {

void Init(platform::Component* popUp) {
  if (auto* preview = dynamic_cast<IRewardPopUp*>(popUp)) preview->Init();
}

void Clear(platform::Component* popUp) {
  if (auto* preview = dynamic_cast<IRewardPopUp*>(popUp)) preview->Clear();
}

void ShowBoxes(platform::Component* popUp, const std::vector<int32_t>& boxIds, bool showIconOptionBoxOnly) {
  if (auto* preview = dynamic_cast<IRewardPopUp*>(popUp))
    preview->DisplayBoxReward(boxIds, false, showIconOptionBoxOnly);
}

}  // namespace QuestRewardPreview
