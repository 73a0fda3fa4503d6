/*
 * Keeps the on/off state of each dot key, derives parent keys from their children and pushes the
 * results to widgets and window bridges. Every change goes through SetStateInternal, which stores
 * the state, tells the widgets of that key and, when asked, runs RefreshHudAggregate for the
 * parents, the HUD and the chat view. The Refresh methods work out leaf states from the client
 * managers and the local character and feed them through the same path. The quest and clan windows
 * get their states only at the end of RefreshQuestNotifications, once the parents are up to date.
 */
#include "events/NotifyDotManager.h"

#include <algorithm>

#include "data/ports/IClientClanManager.h"
#include "data/ports/IQuestManager.h"
#include "data/records/DataHubQueries.h"
#include "data/records/SocialRewardKeys.h"
#include "events/ClientLeaderboardManager.h"
#include "events/ClientMailManager.h"
#include "events/ClientManagerPorts.h"
#include "events/ClientQuestManager.h"
#include "platform/engine/GameObject.h"

namespace KDR::Manager::Client {

namespace {

using KDR::DataModels::BaseModels::ErrorCode;
using KDR::DataModels::BaseModels::IQuestManager;

// Children before the parents that contain them.
constexpr const char* kAggregateOrder[] = {"Quest.Root", "Clan.Chat",      "Chat.Root",
                                           "Clan.Root",  "ClanQuest.Root", NotifyDotManager::kHudMenu};

}  // namespace

NotifyDotManager* NotifyDotManager::Instance() {
  if (NotifyDotManager* kept = SingleInstance::Instance()) return kept;
  // When AddComponent gives null, the caller gets whichever instance is registered by then, which
  // may also be null.
  auto* manager = platform::GameObject::Create("NotifyDotManager")->AddComponent<NotifyDotManager>();
  return manager ? manager : SingleInstance::Instance();
}

NotifyDotManager::NotifyDotManager() {
  // Each parent here must also stand in kAggregateOrder, or nothing recalculates it. Clan.Chat
  // sits under Chat.Root, which is not a child of kHudMenu, so an unread clan chat turns on the
  // chat keys but neither Clan.Root nor the menu key.
  parentChildren = {
      {"Quest.Root", {"Quest.Daily", "Quest.Achievement", "Quest.Main", "Quest.Login"}},
      {"Clan.Chat", {"Clan.Chat.System", "Clan.Chat.Member"}},
      {"Clan.Root", {"Clan.Request"}},
      {"Chat.Root", {"Chat.World", "Clan.Chat"}},
      {kHudMenu,
       {"Quest.Root", "Mail.Root", "Friend.Root", "Clan.Root", "ClanQuest.Root", "Social.Root", "Leaderboard.Root"}},
      {"ClanQuest.Root", {"ClanQuest.My", "ClanQuest.Our", "ClanQuest.Other"}},
  };
}

NotifyDotManager::~NotifyDotManager() = default;

void NotifyDotManager::Awake() {
  // A duplicate returns before it subscribes or binds, so its OnDestroy has no subscription or
  // binding to undo.
  if (NotifyDotManager* kept = SingleInstance::Instance(); kept && kept != this) {
    platform::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  platform::DontDestroyOnLoad(&gameObject());
  SubscribeUnlocks(true);
  if (!platform::Service<INotifyDotManager>::Get()) binding_.emplace(this);
}

void NotifyDotManager::OnDestroy() {
  ClearInstanceIf(this);
  SubscribeUnlocks(false);
  // The binding was built with this object's pointer, so it must not outlive the object.
  binding_.reset();
}

bool NotifyDotManager::IsActive(const std::string& key) const {
  if (key.empty()) return false;
  auto it = dotStates.find(key);
  return it != dotStates.end() && it->second;
}

void NotifyDotManager::Register(NotifyDotListener* component) {
  if (!component) return;
  bool known = std::any_of(notifyDotComponents.begin(), notifyDotComponents.end(),
                           [&](const auto& c) { return c.get() == component; });
  if (!known) notifyDotComponents.emplace_back(component);
  // A widget that registers late catches up with the stored state here; a key never set leaves the
  // widget untouched. Registering a known widget again adds no second entry but still reapplies
  // the state.
  if (auto it = dotStates.find(component->featureId()); it != dotStates.end()) component->SetDotActive(it->second);
}

void NotifyDotManager::Unregister(NotifyDotListener* component) {
  if (!component) return;
  std::erase_if(notifyDotComponents, [&](const auto& c) { return c.get() == component; });
}

void NotifyDotManager::SetStateInternal(const std::string& key, bool active, bool refreshParents) {
  if (key.empty()) return;
  auto it = dotStates.find(key);
  // A key seen for the first time counts as a change even when it is off, so its widgets are told
  // once. The state is stored before the widgets are called, so one that asks IsActive from its
  // update reads the new value.
  if (it == dotStates.end() || it->second != active) {
    dotStates[key] = active;
    UpdateComponents(key, active);
  }
  // Runs even when the state did not change. A parent set directly does not hold: with all its
  // children off, setting Quest.Root to true is stored, then turned back to false by this pass.
  if (refreshParents) RefreshHudAggregate();
}

void NotifyDotManager::UpdateComponents(const std::string& key, bool active) {
  // Walking backwards lets a dead entry be erased without shifting those still to visit.
  // SetDotActive may also shrink the list: if five entries drop to two during index 4, indexes 3
  // and 2 are skipped and the walk goes on at 1.
  for (std::size_t i = notifyDotComponents.size(); i-- > 0;) {
    if (i >= notifyDotComponents.size()) continue;  // a widget's own update removed entries
    NotifyDotListener* c = notifyDotComponents[i].get();
    if (!c) {
      notifyDotComponents.erase(notifyDotComponents.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (c->featureId() == key) c->SetDotActive(active);
  }
}

void NotifyDotManager::RecalculateParent(const std::string& parentKey) {
  auto it = parentChildren.find(parentKey);
  if (it == parentChildren.end()) return;
  bool active = std::any_of(it->second.begin(), it->second.end(), [&](const std::string& c) { return IsActive(c); });
  // Must pass false: with true, SetStateInternal would call RefreshHudAggregate, which calls this
  // method again without end.
  SetStateInternal(parentKey, active, false);
}

void NotifyDotManager::RefreshHudAggregate() {
  // One pass is enough only because the order is bottom-up: Clan.Chat is settled before Chat.Root
  // reads it, and the menu key comes last. The bridges follow because they read the parents just
  // computed.
  for (const char* parent : kAggregateOrder) RecalculateParent(parent);
  ApplyHudBridge();
  ApplyChatViewBridge();
}

void NotifyDotManager::ApplyHudBridge() {
  IHudDotBridge* hud = ClientManagerPorts::View<IHudDotBridge>();
  if (!hud) return;
  const bool quest = IsActive("Quest.Root"), mail = IsActive("Mail.Root"), friends = IsActive("Friend.Root"),
             chat = IsActive("Chat.Root"), clan = IsActive("Clan.Root") || IsActive("ClanQuest.Root"),
             social = IsActive("Social.Root"), leaderboard = IsActive("Leaderboard.Root");
  const bool menu = hud->HasMenuPanel();
  // A menu dot needs its state on, a menu panel and a visible entry; without a panel, visibility
  // is not asked. If Mail.Root is the only key on and the mail entry is hidden, the HUD menu
  // button stays dark although the stored Hud.Menu is on.
  auto shown = [&](bool state, int32_t element) { return state && menu && hud->IsMenuItemVisible(element); };
  const bool questOn = shown(quest, kQuestElement), mailOn = shown(mail, kMailElement),
             friendOn = shown(friends, kFriendElement), clanOn = shown(clan, kClanElement),
             socialOn = shown(social, kSocialElement), leaderboardOn = shown(leaderboard, kLeaderboardElement);
  hud->ActiveNewNotifyHUDMenu(questOn || mailOn || friendOn || clanOn || socialOn || leaderboardOn);
  hud->NotifyMenuPanelNewQuest(questOn);
  // Shortcuts take the plain states, so they can light up while the menu panel is absent or its
  // entry is hidden.
  hud->SetActiveShortcutNotify(kClanElement, clan);
  hud->SetActiveShortcutNotify(kChatShortcutElement, chat);
  hud->SetActiveShortcutNotify(kChatElement, chat);
  if (!menu) return;
  hud->ActiveQuestNotify(questOn);
  hud->ActiveNewNotify(kMailElement, mailOn);
  hud->ActiveNewNotify(kFriendElement, friendOn);
  hud->ActiveNewNotify(kClanElement, clanOn);
  hud->ActiveNewNotify(kSocialElement, socialOn);
  hud->ActiveNewNotify(kLeaderboardElement, leaderboardOn);
  // The input code entry has no key of its own and follows the social dot, including the
  // visibility of the social entry.
  hud->ActiveNewNotify(kInputCodeElement, socialOn);
}

void NotifyDotManager::ApplyChatViewBridge() {
  IChatDotBridge* chat = ClientManagerPorts::View<IChatDotBridge>();
  if (!chat) return;
  chat->ApplyNotificationState(IsActive("Chat.World"), IsActive("Clan.Chat"), IsActive("Clan.Chat.System"),
                               IsActive("Clan.Chat.Member"));
}

bool NotifyDotManager::IsClaimable(const std::shared_ptr<QuestData>& quest) const {
  // Only a quest still in progress whose check succeeds counts; any other state gives no dot.
  if (!quest || quest->questState != KDR::DataModels::BaseModels::QuestState::Inprogress) return false;
  // Guards the service pointer used on the next line, and is repeated for each quest that gets
  // this far.
  if (!CanComputeQuestDots()) return false;
  return platform::Service<IQuestManager>::Get()->CheckQuest(*quest).errorCode == ErrorCode::Success;
}

bool NotifyDotManager::CanComputeQuestDots() {
  const ILocalPlayer* player = ClientManagerPorts::LocalCharacter();
  return platform::Service<IQuestManager>::Get() && platform::Service<IClientClanManager>::Get() && player &&
         player->HasCharacterInventory() && player->HasCharacterEquipment() && player->HasCharacterIngredient();
}

bool NotifyDotManager::AnyClaimable(const std::shared_ptr<platform::List<std::shared_ptr<QuestData>>>& quests) const {
  if (!quests) return false;
  for (const auto& q : *quests)
    if (IsClaimable(q)) return true;
  return false;
}

void NotifyDotManager::RefreshQuestNotifications() {
  // Starting from false means that a missing manager or character turns these dots off instead of
  // leaving old values.
  bool daily = false, achievement = false, main = false, login = false, clanMy = false, clanOur = false;
  ClientQuestManager* quests = ClientQuestManager::SingleInstance::Instance();
  if (quests && CanComputeQuestDots()) {
    // One snapshot of the local player for every dot below.
    platform::Service<IQuestManager>::Get()->PrepareLocalPlayer();
    daily = AnyClaimable(quests->GetDailyQuestData()) || IsClaimable(quests->GetDailyQuestPoint());
    achievement = AnyClaimable(quests->GetAchievements()) || AnyClaimable(quests->GetTeamBattleAchievement()) ||
                  IsClaimable(quests->GetMyAchievementQuestPointQuestData());
    main = IsClaimable(quests->GetTutorial());
    login = AnyClaimable(quests->GetContinuousLoginQuestDatas()) ||
            IsClaimable(quests->GetContinuousLoginQuestDataQuestPoint());
    clanMy = AnyClaimable(quests->GetMyClanQuestData());
    clanOur = AnyClaimable(quests->GetClanQuestPointData());
  }
  // The leaves are stored without a parent refresh, so the single RefreshHudAggregate below covers
  // them all and no parent is worked out from a half-updated set.
  SetStateInternal("Quest.Daily", daily, false);
  SetStateInternal("Quest.Achievement", achievement, false);
  SetStateInternal("Quest.Main", main, false);
  SetStateInternal("Quest.Login", login, false);
  SetStateInternal("ClanQuest.My", clanMy, false);
  SetStateInternal("ClanQuest.Our", clanOur, false);
  // No quest list feeds this key here, so each quest refresh stores it as off.
  SetStateInternal("ClanQuest.Other", false, false);
  RefreshHudAggregate();
  // Read after the aggregate pass because ClanQuest.Root is derived there. Clan.Request is not
  // computed in this method and is passed on as last set.
  if (IQuestDotBridge* view = ClientManagerPorts::View<IQuestDotBridge>())
    view->ApplyNotificationState(IsActive("Quest.Main"), IsActive("Quest.Daily"), IsActive("Quest.Achievement"),
                                 IsActive("Quest.Login"));
  if (IClanDotBridge* clan = ClientManagerPorts::View<IClanDotBridge>()) {
    clan->ApplyNotificationState(IsActive("ClanQuest.Root"), IsActive("Clan.Request"));
    clan->ApplyClanQuestNotificationState(IsActive("ClanQuest.My"), IsActive("ClanQuest.Our"),
                                          IsActive("ClanQuest.Other"));
  }
}

void NotifyDotManager::RefreshMailNotifications() {
  ClientMailManager* mail = ClientMailManager::SingleInstance::Instance();
  // Without a mail manager the dot goes off.
  SetStateInternal("Mail.Root", mail && mail->HasNewMail(), true);
}

bool NotifyDotManager::HasUnclaimedSocialReward() const {
  const ILocalPlayer* player = ClientManagerPorts::LocalCharacter();
  if (!player) return false;
  const platform::List<platform::Str> claimedKeys = player->ClaimedSocialRewards();
  const platform::List<platform::Str>* claimed = &claimedKeys;
  for (std::string_view key : KDR::DataModels::BaseModels::SocialRewardKeys::DotRewardKeys) {
    // Null entries are skipped before their text is read. One reward key without a match is
    // enough: with keys A and B and only A claimed, B gives true.
    bool found = std::any_of(claimed->begin(), claimed->end(),
                             [&](const platform::Str& s) { return !s.IsNull() && s.str() == key; });
    if (!found) return true;
  }
  return false;
}

void NotifyDotManager::RefreshSocialNotifications() {
  SetStateInternal("Social.Root", HasUnclaimedSocialReward(), true);
}

void NotifyDotManager::RefreshAllNotifications() {
  RefreshQuestNotifications();
  RefreshMailNotifications();
  RefreshSocialNotifications();
  bool pending = false;
  ClientLeaderboardManager* boards = ClientLeaderboardManager::SingleInstance::Instance();
  std::optional<int32_t> season = KDR::DataModels::BaseModels::GetServerSeason();
  // Without a leaderboard manager or a known season the dot goes off. A pending reward of another
  // season does not count.
  if (boards && season) {
    if (auto rewards = boards->GetMyRewards())
      for (const auto& r : *rewards)
        if (r && r->status == KDR::DataModels::BaseModels::RewardStatus::Pending && r->seasonId == *season) {
          pending = true;
          break;
        }
  }
  SetStateInternal("Leaderboard.Root", pending, false);
  // Needed because the leaderboard leaf was stored without a parent refresh.
  RefreshHudAggregate();
}

}  // namespace KDR::Manager::Client
