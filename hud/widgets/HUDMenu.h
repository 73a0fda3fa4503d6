#pragma once
// The main HUD's drop-down menu: entries that open the player's windows, some of which depend on
// the land the player is in, and notification dots on the entries.
#include <vector>

#include "data/records/CharacterKinds.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Selectable.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"

class HUDMenu : public platform::Component {
 public:
  struct NotifyDotBinding {
    UIElementType elementType = UIElementType::None;
    platform::Ref<platform::GameObject> dot;
  };

  std::vector<platform::Ref<platform::Button>> buttons;  // collected when the menu is created
  platform::Ref<UIElementHost> ui;
  std::vector<NotifyDotBinding> notifyDots;

  // Opens over the HUD's other parts, those made after the menu too (its widgets and overlays),
  // which would otherwise draw over its entries and take their taps.
  void Open() {
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
  }
  void Close() { gameObject().SetActive(false); }
  bool IsOpen() const { return gameObject().activeSelf(); }

  void OnLocalPlayerLandTypeChange(KDR::DataModels::BaseModels::LandType type);
  // The dot of the first binding of that type; nothing without one.
  void ActiveNewNotify(UIElementType type, bool active);
  void ActiveQuestNotify(bool active) { ActiveNewNotify(UIElementType::Quest, active); }
  platform::GameObject* GetNotifyDot(UIElementType type) const;
  // Mail always; an entry by whether it is switched on; a missing Social entry answers for the gift
  // code entry, a missing Quest entry for the daily quests; anything else is not visible.
  bool IsMenuItemVisible(UIElementType type) const;
  // The market entry: the marketplace, for an account with a valid e-mail address (else the UI
  // manager's prompt to add one).
  void OnClickMarket();
  // The daily quest entry: the quest window.
  void OnClickDailyQuest();
  // The mail entry and the friends entry: the mailbox and the friends window.
  void OnClickMailBox();
  void OnClickFriend();
  // The community entry: the community links window.
  void OnClickSocial();
  // The gift-code entry: the gift-code window.
  void OnClickGiftcode();

 protected:
  void Awake() override;
  // Binds the market entry's button (the entries are in place by then).
  void Start() override;

 private:
  platform::GameObject* Entry(UIElementType type) const;
  platform::UIListenerId marketListener_;
  platform::UIListenerId dailyQuestListener_;
  platform::UIListenerId mailListener_;
  platform::UIListenerId friendListener_;
  platform::UIListenerId socialListener_;
  platform::UIListenerId giftcodeListener_;
};
