#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "clans/ui/ClanManagerView.h"
#include "clans/ui/ClanMemberPanel.h"
#include "clans/ui/ClanQuestPanel.h"
#include "clans/ui/ClanRecruitmentPanel.h"
#include "clans/ui/ClanView.h"
#include "clans/ui/ClanWindowLayout.h"
#include "clans/ui/MemberUI.h"
#include "items/ui/ItemUI.h"
#include "items/ui/RewardPopUpUI.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/ui/DailyQuestPanel.h"
#include "quests/ui/DailyQuestUI.h"
#include "quests/ui/PlayerQuestPanel.h"
#include "ui/UIElementHost.h"
#include "uiscene/ClanManagerControls.h"
#include "uiscene/ClientUIScene.h"
#include "uiscene/ClientUISceneWindows.h"
#include "uiscene/WindowLook.h"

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
  client_ui_scene_windows::LayOutQuestRows(list->dailyQuestUIs);
  return list;
}

using window_look::Place;

// The clan window on the portrait screen: the clan's name and figures at the top, a bar of its five
// tabs under them, the chosen tab's panel below and the leave and close buttons at the bottom.
constexpr platform::Vector2 kClanFrame{1000, 1700};
constexpr float kClanPanelHeight = 1100;
constexpr float kMemberRowHeight = 96;
constexpr const char* kClanTabs[] = {"Members", "Buildings", "Quests", "Shop", "Recruit"};

platform::RectTransform& RectOf(platform::GameObject& go) {
  platform::RectTransform* rect = platform::RectTransform::Of(go);
  return rect ? *rect : *go.AddComponent<platform::RectTransform>();
}

// What the window holds as plain state, on its labels, and the panel of its current tab shown. The
// other panels are hidden by their groups rather than switched off, so that what they run while
// the data comes keeps running.
class ClanWindowMirror : public platform::Component {
 public:
  platform::Ref<ClanView> view;
  platform::Ref<platform::Text> name, figures;
  platform::Ref<platform::Button> leave;
  // By tab: the group of the panel that shows while the tab is current (none for a tab without one).
  std::vector<platform::Ref<platform::CanvasGroup>> panels;

  void ShowTab(int32_t tab) {
    for (std::size_t i = 0; i < panels.size(); ++i)
      if (platform::CanvasGroup* group = panels[i].get()) {
        const bool current = static_cast<int32_t>(i) == tab;
        group->SetAlpha(current ? 1.0f : 0.0f);
        group->SetInteractable(current);
        group->SetBlocksRaycasts(current);
      }
  }

  void Update() override {
    ClanView* v = view.get();
    if (!v) return;
    if (platform::Text* t = name.get(); t && t->text() != v->clanName) t->SetText(v->clanName);
    const std::string line = v->clanLevel + "    Members " + v->memberCount + "    Score " + v->score + "\nTrophies " +
                             v->trophy + "    Diamonds " + v->diamond;
    if (platform::Text* t = figures.get(); t && t->text() != line) t->SetText(line);
    if (platform::Button* b = leave.get(); b && b->gameObject().activeSelf() != v->leaveEnabled)
      b->gameObject().SetActive(v->leaveEnabled);
    ShowTab(v->CurrentTab());
  }
};

// A member's row: its online dot, its name, its role and its score across the row, on a plate that
// marks the player's own row.
void LayOutMemberRow(MemberUI& row) {
  row.myBackgroundColor = {0.25f, 0.36f, 0.55f, 1};
  row.otherBackgroundColor = {0.22f, 0.26f, 0.34f, 1};
  row.myFadeColor = row.otherFadeColor = platform::Color::clear();
  for (platform::Image* plate : {row.fadeBackground.get(), row.background.get()})
    if (plate) {
      window_look::Fill(*plate->rectTransform(), 4);
      plate->transform().SetSiblingIndex(0);  // under the labels
      plate->SetColor(row.otherBackgroundColor);
      plate->SetRaycastTarget(false);
    }
  if (platform::Image* dot = row.onlineDot.get()) Place(*dot->rectTransform(), {0, 0.5f}, {20, 0}, {24, 24});
  const struct {
    platform::Text* text;
    platform::GameObject* holder;
    platform::Vector2 anchor, position, size;
    platform::TextAnchor alignment;
  } labels[] = {
      {row.username.get(), nullptr, {0, 0.5f}, {60, 0}, {430, 70}, platform::TextAnchor::MiddleLeft},
      {row.role.get(), row.roleHolder.get(), {0.5f, 0.5f}, {110, 0}, {220, 70}, platform::TextAnchor::MiddleCenter},
      {row.score.get(), row.scoreHolder.get(), {1, 0.5f}, {-20, 0}, {200, 70}, platform::TextAnchor::MiddleRight}};
  for (const auto& label : labels) {
    if (!label.text) continue;
    if (label.holder) window_look::Fill(RectOf(*label.holder));
    Place(*label.text->rectTransform(), label.anchor, label.position, label.size);
    window_look::Label(*label.text, 32, label.alignment);
  }
  // Where the member stands, small under the name.
  if (platform::Text* where = row.position.get()) {
    Place(*where->rectTransform(), {0, 0}, {60, 10}, {430, 34});
    window_look::Label(*where, 22, platform::TextAnchor::LowerLeft);
  }
}

void LayOutClanWindow(ClanView& clan) {
  platform::GameObject& go = clan.gameObject();
  window_look::Frame(go, kClanFrame);
  auto* mirror = go.AddComponent<ClanWindowMirror>();
  mirror->view = &clan;
  const float top = kClanFrame.y / 2;
  platform::Text* name = platform::UIBuilder::CreateText("ClanName", &go, "");
  Place(*name->rectTransform(), {0.5f, 0.5f}, {0, top - 80}, {900, 80});
  window_look::Label(*name, 48, platform::TextAnchor::MiddleCenter);
  mirror->name = name;
  platform::Text* figures = platform::UIBuilder::CreateText("ClanFigures", &go, "");
  Place(*figures->rectTransform(), {0.5f, 0.5f}, {0, top - 180}, {900, 100});
  window_look::Label(*figures, 30, platform::TextAnchor::MiddleCenter);
  mirror->figures = figures;

  // The tab bar: a tap asks the window, which keeps unsaved recruitment settings from being lost.
  const platform::Ref<ClanView> self(&clan);
  const float tabWidth = (kClanFrame.x - 60) / static_cast<float>(std::size(kClanTabs));
  for (std::size_t i = 0; i < std::size(kClanTabs); ++i) {
    const auto tab = static_cast<int32_t>(i);
    platform::Button* button =
        platform::UIBuilder::CreateButton(std::string("Tab") + kClanTabs[i], &go, {}, kClanTabs[i]);
    Place(*platform::RectTransform::Of(button->gameObject()), {0.5f, 0.5f},
          {-kClanFrame.x / 2 + 30 + tabWidth * (static_cast<float>(i) + 0.5f), top - 290}, {tabWidth - 10, 90});
    window_look::Plate(*button->GetComponent<platform::Image>());
    if (auto* label = button->GetComponentInChildren<platform::Text>(true)) label->SetFontSize(28);
    button->onClick.AddListener([self, shown = platform::Ref<ClanWindowMirror>(mirror), tab] {
      ClanView* view = self.get();
      if (!view || !view->CanChangeTab(tab)) return;
      if (ClanWindowMirror* m = shown.get()) m->ShowTab(tab);
      view->OnTabChange(tab);
    });
  }

  // The panels in the middle, the current tab's shown.
  mirror->panels.resize(std::size(kClanTabs));
  const auto panel = [&](platform::Component* owner, int32_t tab) {
    if (!owner) return;
    platform::GameObject& at = owner->gameObject();
    Place(RectOf(at), {0.5f, 0.5f}, {0, top - 360 - kClanPanelHeight / 2}, {kClanFrame.x - 60, kClanPanelHeight});
    platform::CanvasGroup* group = at.GetComponent<platform::CanvasGroup>();
    mirror->panels[static_cast<std::size_t>(tab)] = group ? group : at.AddComponent<platform::CanvasGroup>();
  };
  panel(clan.memberPanel.get(), ClanView::TAB_MEMBER);
  panel(clan.clanQuestPanel.get(), ClanView::TAB_QUEST);
  panel(clan.clanRecruitmentPanel.get(), ClanView::TAB_RECRUIT);
  if (ClanMemberPanel* members = clan.memberPanel.get())
    if (platform::RecyclingListView* list = members->scroller.get()) {
      platform::GameObject& at = list->gameObject();
      window_look::Fill(RectOf(at));
      at.AddComponent<platform::RectMask2D>();
      list->viewportSize = kClanPanelHeight;
      list->spacing = 8;
      list->placeCells = true;
      // Each row as the list makes it, laid out once.
      list->makeCell = [make = list->makeCell]() -> platform::Component* {
        platform::Component* cell = make ? make() : nullptr;
        if (auto* row = dynamic_cast<MemberUI*>(cell)) LayOutMemberRow(*row);
        return cell;
      };
    }

  const struct {
    const char* name;
    float x;
    void (ClanView::*action)();
    bool isLeave;
  } buttons[] = {{"Leave", -230, &ClanView::OnClickLeave, true},
                 {"Close", 230, &ClanView::SaveSettingBeforeClose, false}};
  for (const auto& b : buttons) {
    platform::Button* button = platform::UIBuilder::CreateButton(b.name, &go, {}, b.name);
    Place(*platform::RectTransform::Of(button->gameObject()), {0.5f, 0.5f}, {b.x, -top + 90}, {360, 100});
    window_look::Plate(*button->GetComponent<platform::Image>());
    button->onClick.AddListener([self, action = b.action] {
      if (ClanView* view = self.get()) (view->*action)();
    });
    if (b.isLeave) mirror->leave = button;
  }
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
  S::LayOutClanWindow(*clan);
  auto* manager = Add<ClanManagerView>("ClanManagerView");
  ClanWindowLayout::Fill(*manager);
  clan_manager_controls::Add(*manager);
}
