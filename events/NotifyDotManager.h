#pragma once
// The state of every red notification dot of the client. A dot is a text key ("Quest.Daily") that
// is on or off; a fixed tree turns a parent on while any child is on, up to "Hud.Menu". Dot
// widgets register and show their key's state; bridges push the states into the HUD menu, the chat,
// quest and clan windows, which draw their own dots. Quest, mail, social and leaderboard dots are
// computed from the client managers and the local character; other keys are set directly.
//
//   NotifyDotManager::Instance()->SetState("Quest.Daily", true);   // "Quest.Root", "Hud.Menu" on
//
// One per engine context, kept across scene loads; Instance() makes one when none exists and a later
// one removes its own scene object. The kept one serves the client managers' dot calls
// (INotifyDotManager) when no other store does. The windows are found through the UI manager
// (events/ports/IUIManager.h) by the bridge they implement: the batch client and tests have none,
// and the bridges then do nothing. The computed dots read the quest rules, the session's character
// and the data hub of the running context.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/QuestData.h"
#include "events/ports/INotifyDotManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "platform/records/Nullable.h"

struct FeatureUnlockedEvent;

namespace KDR::Manager::Client {

// A dot widget: shows the state of its key.
class NotifyDotListener : public platform::Component {
 public:
  virtual std::string featureId() const = 0;
  virtual void SetDotActive(bool active) = 0;
};

// The HUD window and its menu panel, as the dots reach them. Element numbers are UIElementType values.
class IHudDotBridge {
 public:
  virtual ~IHudDotBridge() = default;
  virtual bool HasMenuPanel() const = 0;
  // Whether the HUD menu shows the entry of that element type.
  virtual bool IsMenuItemVisible(int32_t elementType) const = 0;
  virtual void ActiveNewNotifyHUDMenu(bool active) = 0;
  // The legacy quest marker (NotifyMenuPanel NewQuest).
  virtual void NotifyMenuPanelNewQuest(bool active) = 0;
  virtual void SetActiveShortcutNotify(int32_t elementType, bool active) = 0;
  // The menu panel's dots.
  virtual void ActiveQuestNotify(bool active) = 0;
  virtual void ActiveNewNotify(int32_t elementType, bool active) = 0;
};

class IChatDotBridge {
 public:
  virtual ~IChatDotBridge() = default;
  virtual void ApplyNotificationState(bool world, bool clanChat, bool clanChatSystem, bool clanChatMember) = 0;
};

class IQuestDotBridge {
 public:
  virtual ~IQuestDotBridge() = default;
  virtual void ApplyNotificationState(bool main, bool daily, bool achievement, bool login) = 0;
};

class IClanDotBridge {
 public:
  virtual ~IClanDotBridge() = default;
  virtual void ApplyNotificationState(bool clanQuestRoot, bool clanRequest) = 0;
  virtual void ApplyClanQuestNotificationState(bool my, bool our, bool other) = 0;
};

class NotifyDotManager : public platform::Component,
                         public platform::SingleInstance<NotifyDotManager>,
                         public INotifyDotManager {
 public:
  using QuestData = KDR::DataModels::BaseModels::QuestData;

  static constexpr const char* kHudMenu = "Hud.Menu";
  // UIElementType values of the HUD's menu entries and shortcuts.
  static constexpr int32_t kQuestElement = 36, kMailElement = 656246031, kFriendElement = -1273337454,
                           kClanElement = 31, kSocialElement = 769605663, kLeaderboardElement = -1037592671,
                           kInputCodeElement = 32, kChatShortcutElement = -728890831, kChatElement = -728890833;

  // The context's manager; made on a new scene object "NotifyDotManager" when none exists.
  static NotifyDotManager* Instance();
  static NotifyDotManager* Existing() { return SingleInstance::Instance(); }
  NotifyDotManager();
  ~NotifyDotManager() override;

  void SetState(const std::string& key, bool active) override { SetStateInternal(key, active, true); }
  void ShowDot(const std::string& featureId) { SetStateInternal(featureId, true, true); }
  void HideDot(const std::string& featureId) { SetStateInternal(featureId, false, true); }
  bool IsDotActive(const std::string& featureId) const { return IsActive(featureId); }
  // The stored state; false for an empty key or one never set.
  bool IsActive(const std::string& key) const;

  void Register(NotifyDotListener* component);
  void Unregister(NotifyDotListener* component);

  void RefreshAllNotifications() override;
  void RefreshQuestNotifications() override;
  void RefreshMailNotifications() override;
  void RefreshSocialNotifications();
  bool HasUnclaimedSocialReward() const;

  void OnFeatureUnlocked(const FeatureUnlockedEvent& eventData);

  const std::map<std::string, std::vector<std::string>, std::less<>>& Tree() const { return parentChildren; }
  std::size_t ComponentCount() const { return notifyDotComponents.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetStateInternal(const std::string& key, bool active, bool refreshParents);
  void UpdateComponents(const std::string& key, bool active);
  void RefreshHudAggregate();
  void RecalculateParent(const std::string& parentKey);
  void ApplyHudBridge();
  void ApplyChatViewBridge();
  bool IsClaimable(const std::shared_ptr<QuestData>& quest) const;
  bool AnyClaimable(const std::shared_ptr<platform::List<std::shared_ptr<QuestData>>>& quests) const;
  // The quest rules, the session's character with its inventory, equipment and ingredient
  // components and the client clan manager are all there.
  static bool CanComputeQuestDots();
  // The FeatureUnlockedEvent subscription (kept apart from the event catalogue's headers).
  void SubscribeUnlocks(bool subscribe);

  std::vector<platform::Ref<NotifyDotListener>> notifyDotComponents;
  std::map<std::string, bool, std::less<>> dotStates;
  std::map<std::string, std::vector<std::string>, std::less<>> parentChildren;
  bool subscribed_ = false;
  std::optional<platform::ServiceBinding<INotifyDotManager>> binding_;  // the client managers' dot calls
};

}  // namespace KDR::Manager::Client
