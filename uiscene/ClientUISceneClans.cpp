#include <string>
#include <utility>

#include "clans/ui/ClanManagerView.h"
#include "clans/ui/ClanQuestPanel.h"
#include "clans/ui/ClanView.h"
#include "clans/ui/ClanWindowLayout.h"
#include "items/ui/ItemUI.h"
#include "items/ui/RewardPopUpUI.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/ui/DailyQuestPanel.h"
#include "quests/ui/DailyQuestUI.h"
#include "quests/ui/PlayerQuestPanel.h"
#include "ui/UIElementHost.h"
#include "uiscene/ClientUIScene.h"
#include "uiscene/ClientUISceneWindows.h"

namespace client_ui_scene_clans {

// A clan quest row's reward preview with its three item cells.
platform::Component* ClanQuestRewardPopUp(platform::GameObject& row) {
  platform::GameObject* go = platform::GameObject::Create("RewardPopUpUI", &row);
  auto* popUp = go->AddComponent<RewardPopUpUI>();
  popUp->uIElementHost = go->AddComponent<UIElementHost>();
  popUp->rewardCanvas = go->AddComponent<platform::CanvasGroup>();
  for (auto [cell, name] :
       {std::pair{&popUp->itemUICurrency, "ItemUICurrency"}, std::pair{&popUp->itemUISpecific, "ItemUISpecific"},
        std::pair{&popUp->itemUIRandom, "ItemUIRandom"}})
    *cell = platform::UIBuilder::CreateRect(name, go)->gameObject().AddComponent<ItemUI>();
  platform::GameObject& currency = popUp->itemUICurrency->gameObject();
  currency.AddComponent<CurrencyRewardUi>()->value = platform::UIBuilder::CreateText("Value", &currency, "");
  return popUp;
}

// A list of clan quests with `rows` rows, each awake once its parts are set.
DailyQuestPanel* ClanQuestList(platform::GameObject& parent, const std::string& name, int rows) {
  platform::GameObject& go = platform::UIBuilder::CreateRect(name, &parent)->gameObject();
  auto* list = go.AddComponent<DailyQuestPanel>();
  list->uiElementHost = go.AddComponent<UIElementHost>();
  for (int i = 0; i < rows; ++i) {
    platform::GameObject& row = platform::UIBuilder::CreateRect("DailyQuestUI" + std::to_string(i), &go)->gameObject();
    row.SetActive(false);
    auto* cell = row.AddComponent<DailyQuestUI>();
    cell->uiElementHost = row.AddComponent<UIElementHost>();
    cell->rewardPopUpUI = ClanQuestRewardPopUp(row);
    client_ui_scene_windows::BuildParts(*cell);
    row.SetActive(true);
    list->dailyQuestUIs.emplace_back(cell);
  }
  return list;
}

}  // namespace client_ui_scene_clans

void ClientUIScene::AddClanWindows() {
  namespace S = client_ui_scene_clans;
  auto* clan = Add<ClanView>("ClanView");
  ClanWindowLayout::Fill(*clan);
  // The quest tab's lists are the quest windows' own kind: the own quests, the clan's quest
  // points and one other member's quests.
  ClanQuestPanel& quests = *clan->clanQuestPanel.get();
  platform::GameObject& at = quests.gameObject();
  if (!quests.myClanQuestPanel.get())
    quests.myClanQuestPanel = S::ClanQuestList(at, "MyClanQuestPanel", kDailyQuestRows);
  if (!quests.ourClanQuestPanel.get())
    quests.ourClanQuestPanel = S::ClanQuestList(at, "OurClanQuestPanel", kDailyQuestRows);
  if (!quests.playerQuestPanel.get()) {
    platform::GameObject& go = platform::UIBuilder::CreateRect("PlayerQuestPanel", &at)->gameObject();
    auto* member = go.AddComponent<PlayerQuestPanel>();
    member->uIElementHost = go.AddComponent<UIElementHost>();
    member->dailyQuestPanel = S::ClanQuestList(go, "DailyQuestPanel", kDailyQuestRows);
    member->parentView = clan;
    quests.playerQuestPanel = member;
  }
  ClanWindowLayout::Fill(*Add<ClanManagerView>("ClanManagerView"));
}
