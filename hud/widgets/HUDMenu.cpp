/*
 * Connects the menu's buttons to the windows they open and switches entries on and off by land.
 * Awake makes the buttons found under the menu report the time of a click to UIManager, and Start
 * adds the handlers that ask UIManager for a window by its interface. Both go through Entry(),
 * which looks the scene object up through `ui` at each call and gives null without a host, so
 * callers test the result. OnLocalPlayerLandTypeChange writes the active flags that
 * IsMenuItemVisible later reads, while the notification dots come from `notifyDots` and need no
 * host.
 */
#include "hud/widgets/HUDMenu.h"

#include <utility>

#include "events/ClientWindows.h"
#include "ui/UIManager.h"
#include "ui/ports/IGiftcodeWindow.h"
#include "ui/ports/IMarketPlaceWindow.h"
#include "ui/ports/ISocialWindow.h"

using KDR::DataModels::BaseModels::LandType;

void HUDMenu::Awake() {
  buttons.clear();
  for (platform::Button* button : gameObject().GetComponentsInChildren<platform::Button>(true)) {
    buttons.emplace_back(button);
    button->onClick.AddListener([] {
      if (UIManager* manager = UIManager::instance()) manager->SetLastTimeClick();
    });
  }
}

void HUDMenu::Start() {
  platform::GameObject* entry = Entry(UIElementType::Market);
  platform::Button* button = entry ? entry->GetComponentInChildren<platform::Button>(true) : nullptr;
  if (button) {
    // The stored listener is dropped before a new one is added, so running Start again would not
    // make one tap open the marketplace twice.
    button->onClick.RemoveListener(marketListener_);
    marketListener_ = button->onClick.AddListener([this] { OnClickMarket(); });
  }
  const std::pair<UIElementType, std::pair<platform::UIListenerId*, void (HUDMenu::*)()>> entries[] = {
      {UIElementType::DailyQuest, {&dailyQuestListener_, &HUDMenu::OnClickDailyQuest}},
      {UIElementType::Mail, {&mailListener_, &HUDMenu::OnClickMailBox}},
      {UIElementType::Friend, {&friendListener_, &HUDMenu::OnClickFriend}},
      {UIElementType::Social, {&socialListener_, &HUDMenu::OnClickSocial}},
      {UIElementType::InputCode, {&giftcodeListener_, &HUDMenu::OnClickGiftcode}}};
  // Each row pairs an entry with the member that keeps its listener id and the handler to call. An
  // entry without an object or a button is passed over and the rest are still bound.
  for (const auto& [type, binding] : entries) {
    platform::GameObject* entry = Entry(type);
    platform::Button* entryButton = entry ? entry->GetComponentInChildren<platform::Button>(true) : nullptr;
    if (!entryButton) continue;
    // The lambda copies `click` and keeps no reference to the table, which is gone by the time the
    // button is pressed.
    const auto [listener, click] = binding;
    entryButton->onClick.RemoveListener(*listener);
    *listener = entryButton->onClick.AddListener([this, click = click] { (this->*click)(); });
  }
}

void HUDMenu::OnClickMailBox() {
  if (UIManager* manager = UIManager::instance()) manager->OpenViewWith<IMailBoxWindow>();
}

void HUDMenu::OnClickFriend() {
  if (UIManager* manager = UIManager::instance()) manager->OpenViewWith<IFriendWindow>();
}

void HUDMenu::OnClickSocial() {
  if (UIManager* manager = UIManager::instance()) manager->OpenViewWith<ISocialWindow>();
}

void HUDMenu::OnClickGiftcode() {
  if (UIManager* manager = UIManager::instance()) manager->OpenViewWith<IGiftcodeWindow>();
}

void HUDMenu::OnClickDailyQuest() {
  UIManager* manager = UIManager::instance();
  if (IDailyQuestsWindow* quests = manager ? manager->FindViewWith<IDailyQuestsWindow>() : nullptr)
    quests->OpenFromMenu();
}

void HUDMenu::OnClickMarket() {
  UIManager* manager = UIManager::instance();
  // The e-mail check runs before the window is opened, and a false result ends the click here.
  if (!manager || !manager->EnsureMarketplaceEmailOrPrompt(manager->FindBaseViewWith<IMarketPlaceWindow>())) return;
  manager->OpenViewWith<IMarketPlaceWindow>();
}

platform::GameObject* HUDMenu::Entry(UIElementType type) const {
  UIElementHost* host = ui.get();
  return host ? host->FindSceneObject(type) : nullptr;
}

void HUDMenu::OnLocalPlayerLandTypeChange(LandType type) {
  const bool notBeginner = type != LandType::BeginnerLand;
  for (UIElementType t :
       {UIElementType::Shop, UIElementType::Wallet, UIElementType::Market, UIElementType::Clan, UIElementType::Event,
        UIElementType::DailyQuest, UIElementType::Collection, UIElementType::Leaderboard})
    if (platform::GameObject* entry = Entry(t)) entry->SetActive(notBeginner);
  // These two entries show in CenterLand only, a narrower rule than the one above. In BeginnerLand
  // both flags are false, so all ten entries go off; in CenterLand both are true.
  const bool center = type == LandType::CenterLand;
  for (UIElementType t : {UIElementType::InputCode, UIElementType::Social})
    if (platform::GameObject* entry = Entry(t)) entry->SetActive(center);
}

void HUDMenu::ActiveNewNotify(UIElementType type, bool active) {
  if (platform::GameObject* dot = GetNotifyDot(type)) dot->SetActive(active);
}

// The search stops at the first binding of the type even if its dot is gone, so a later duplicate
// is not tried.
platform::GameObject* HUDMenu::GetNotifyDot(UIElementType type) const {
  for (const NotifyDotBinding& binding : notifyDots)
    if (binding.elementType == type) return binding.dot.get();
  return nullptr;
}

bool HUDMenu::IsMenuItemVisible(UIElementType type) const {
  if (type == UIElementType::Mail) return true;
  if (const platform::GameObject* entry = Entry(type)) return entry->activeSelf();
  UIElementType stand = UIElementType::None;
  if (type == UIElementType::Social) stand = UIElementType::InputCode;
  if (type == UIElementType::Quest) stand = UIElementType::DailyQuest;
  const platform::GameObject* fallback = stand == UIElementType::None ? nullptr : Entry(stand);
  return fallback && fallback->activeSelf();
}
