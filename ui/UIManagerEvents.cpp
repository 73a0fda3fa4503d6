// The UI manager's event subscriptions and the reply handlers that concern more than one window.
#include "core/ports/ISoundManager.h"
#include "core/utils/Numeric.h"
#include "data/ports/INoticeManager.h"
#include "data/records/ArenaReplies.h"
#include "data/records/PlayerActionRecords.h"
#include "events/ArenaEvents.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "events/NotifyDotManager.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ViewParams.h"
#include "ui/ports/IArenaWindow.h"
#include "ui/ports/IClanWindow.h"
#include "ui/ports/ICollectionWindow.h"
#include "ui/ports/IFactionWarHudWindow.h"
#include "ui/ports/IItemWindow.h"
#include "ui/ports/IMarketPlaceWindow.h"
#include "ui/ports/INewArenaManagerClient.h"
#include "ui/ports/INoClanWindow.h"
#include "ui/ports/INpcClanWindow.h"
#include "ui/ports/IQuestTabsWindow.h"
#include "ui/ports/IShopWindow.h"
#include "ui/ports/ISurvivalBattleHudWindow.h"
#include "ui/ports/IWalletWindow.h"
#include "ui/ports/IWorldView.h"

using namespace KDR::DataModels::BaseModels;

namespace {
constexpr int32_t kAutoFarmWithShield = 2;
// This and kSurvivalArena are compared with arena ids, whereas the kArenaType values below are
// compared with arenaType(). The two sets of numbers must not be mixed.
constexpr int32_t kFactionWarArena = 5;
constexpr int32_t kSurvivalArena = 6;
constexpr int32_t kMemberKicked = 1;
constexpr int32_t kArenaTypeColosseum = 1;
constexpr int32_t kArenaTypeClanWar = 3;
}  // namespace

// The bus handlers of the UI manager, registered once by Register() and removed with the manager.
class UIManagerEventBridge {
 public:
  // Each handler registered here needs its counterpart in the destructor. One left out there would
  // stay with the dispatcher, bound to a bridge that no longer exists.
  explicit UIManagerEventBridge(UIManager& m) : m_(m) {
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &UIManagerEventBridge::OnDead));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &UIManagerEventBridge::OnCurrency));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &UIManagerEventBridge::OnReceiveCurrency));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &UIManagerEventBridge::OnQuestRelevantItem));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &UIManagerEventBridge::OnAutomationState));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &UIManagerEventBridge::OnBattleState));
  }
  ~UIManagerEventBridge() {
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &UIManagerEventBridge::OnDead));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &UIManagerEventBridge::OnCurrency));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &UIManagerEventBridge::OnReceiveCurrency));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &UIManagerEventBridge::OnQuestRelevantItem));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &UIManagerEventBridge::OnAutomationState));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &UIManagerEventBridge::OnBattleState));
  }
  // Handlers are registered under the address of this one object. A copy would have none of its
  // own, yet its destructor would try to unregister them.
  UIManagerEventBridge(const UIManagerEventBridge&) = delete;
  UIManagerEventBridge& operator=(const UIManagerEventBridge&) = delete;

 private:
  void OnDead(const CharacterHealthEvents::OnDead&) { m_.OnDead(); }
  void OnCurrency(const CharacterInventoryEvents::CurrencyEventData& e) {
    m_.OnCurrencyDataChanged(e.CurrencyID, e.NewValue);
  }
  void OnReceiveCurrency(const CharacterInventoryEvents::OnReceiveCurrencyEvent& e) {
    m_.OnReceiveCurrency(e.current, e.increase, e.currencyID);
  }
  void OnQuestRelevantItem(const CharacterItemsEvents::QuestRelevantItemChangedEvent&) {
    m_.RefreshQuestAfterRelevantDataChanged();
  }
  // Passed on as a plain number, which OnMyAutomationStateChange compares with
  // kAutoFarmWithShield.
  void OnAutomationState(AutomationState state) { m_.OnMyAutomationStateChange(static_cast<int32_t>(state)); }
  void OnBattleState(const NewArenaData_ChangeBattleState& e) {
    m_.UpdateMemberChangeBattleState(e.ArenaID, e.TargetUsername, static_cast<int32_t>(e.NewState));
  }
  // A plain reference, so the manager has to outlive the bridge.
  UIManager& m_;
};

// The test keeps one bridge however often this is called, so no event is handled twice.
// RegisterWorldEvents runs on each call. After UnregisterEvents a new call builds a fresh bridge.
void UIManager::Register() {
  if (!eventBridge) eventBridge = std::make_shared<UIManagerEventBridge>(*this);
  RegisterWorldEvents();
}

// Dropping the reference runs the bridge's destructor, which takes its handlers off the
// dispatcher.
void UIManager::UnregisterEvents() { eventBridge.reset(); }

namespace {

IHudPlayerEvents* HudEvents(const UIManager& m) { return m.FindViewWith<IHudPlayerEvents>(); }

// The window that implements I (with that object name when one is given), closed.
template <class I>
void CloseWith(UIManager& m, std::string_view name = {}) {
  if (BaseView* v = m.FindBaseViewWith<I>(name)) v->Close();
}

}  // namespace

void UIManager::OnDead() {
  DisableNpcButton();
  DisableBuildingButton();
  if (IHudPlayerEvents* hud = HudEvents(*this)) hud->OnPlayerDead();
  CloseWith<IItemWindow>(*this);
  CloseWith<ICollectionWindow>(*this);
  // Narrowed by object name, so a shop window under another name is not closed by the player's
  // death.
  CloseWith<IShopWindow>(*this, "PremiumShopView");
  CloseWith<IMarketPlaceWindow>(*this);
  CloseWith<IQuestTabsWindow>(*this);
  CloseWith<IClanWindow>(*this);
  CloseWith<IWalletWindow>(*this);
}

void UIManager::OnCurrencyDataChanged(CurrencyID currencyID, int32_t newValue) {
  RefreshQuestAfterCurrencyChanged(currencyID, newValue);
}

// current is the amount before the gain. With 100 and an increase of 50 the HUD receives both
// numbers, while the quest side receives the total of 150.
void UIManager::OnReceiveCurrency(int32_t current, int32_t increase, int32_t currencyID) {
  if (IHudPlayerEvents* hud = HudEvents(*this)) hud->IncreaseCurrency(current, increase, currencyID);
  // Wrapping like the server's 32-bit sums.
  const int32_t total = static_cast<int32_t>(static_cast<uint32_t>(current) + static_cast<uint32_t>(increase));
  RefreshQuestAfterCurrencyChanged(static_cast<CurrencyID>(currencyID), total);
}

void UIManager::OnMyAutomationStateChange(int32_t state) {
  ILocalPlayer* player = LocalPlayer();
  // Only state 2 brings the toast, and only once the player's data is initialized.
  if (!player || !player->isDataInitialized() || state != kAutoFarmWithShield) return;
  if (INoticeManager* n = platform::Service<INoticeManager>::Get()) n->Toast(GetDialog(924));
}

// Only CraftScore is written to the player, and at once. The quest refresh follows for every
// currency but is deferred, so it finds the new craft number in place.
void UIManager::RefreshQuestAfterCurrencyChanged(CurrencyID currencyID, int32_t newValue) {
  if (currencyID == CurrencyID::CraftScore)
    if (ILocalPlayer* player = LocalPlayer()) player->SetCraftNumber(newValue);
  RefreshQuestAfterRelevantDataChanged();
}

// Gathers bursts of changes into one refresh. The first request sets the flag and starts the
// routine, and later ones return while it is set: five item changes before the routine resumes
// cause a single reload.
void UIManager::RefreshQuestAfterRelevantDataChanged() {
  if (pendingQuestRelevantDataRefresh) return;
  pendingQuestRelevantDataRefresh = true;
  // The manager comes in as a parameter and not as a capture. A coroutine keeps its parameters in
  // its own frame, but captures live in the lambda object, which is gone at the end of this
  // statement while the routine is still suspended.
  StartCoroutine([](UIManager* m) -> platform::Routine {
    co_yield nullptr;
    // Cleared before the work, so a change reported during the reload starts another refresh and
    // is not lost.
    m->pendingQuestRelevantDataRefresh = false;
    // Tabs are marked and reloaded only when the quest window exists and reports its current tab
    // dirty. The notification dots further down are refreshed in either case.
    if (auto* quests = m->FindViewWith<IQuestTabsWindow>(); quests && quests->GetDirtyCurrentTab()) {
      quests->MarkAllQuestTabsDirty();
      quests->ReloadCurrentTab();
    }
    KDR::Manager::Client::NotifyDotManager::Instance()->RefreshQuestNotifications();
  }(this));
}

void UIManager::OnRevive() {
  SetMinimizeMode(false);
  if (IHudWindow* hud = HudWindow()) hud->ApplyLayoutMode(0);
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get()) sound->PlayUISound("Click", 0);
}

// Passes a reply on in stages: the world view first, then the arena window, which is reached only
// for the player's current arena. WatchCO also calls this with a reply it made itself. Replies for
// arena 5 are logged as errors and go no further.
void UIManager::HandleArenaResponse(const ArenaResponse& arenaResponse) {
  if (arenaResponse.ArenaID == kFactionWarArena) {
    platform::Debug::LogError("Response Error " + std::string(KDR::EnumName(arenaResponse.ResponseType)));
    return;
  }
  // Comes before the test of the arena id, so the world view also hears about arenas other than
  // the player's current one.
  if (IWorldView* map = platform::Service<IWorldView>::Get()) map->HandleArenaResponse(arenaResponse);
  if (arenaResponse.ResponseType == ArenaResponseType::ChangeState && arenaResponse.ArenaState == ArenaState::EndMatch)
    playerOutOfArena.clear();
  // Everything below concerns the current arena only. If arenaId changed while WatchCO was
  // waiting, its reply for the earlier arena ends here.
  if (arenaResponse.ArenaID != arenaId) return;
  if (arenaResponse.ResponseType == ArenaResponseType::OutOfArena)
    if (ILocalPlayer* player = LocalPlayer()) playerOutOfArena.push_back(player->userName());
  IEventManager* events = platform::Service<IEventManager>::Get();
  IArenaLocal* arena = events ? events->GetArenaBehaviorLocal(arenaId) : nullptr;
  if (!arena) {
    platform::Debug::LogError("UIManager HandleArenaResponse: arena behavior local null");
    return;
  }
  // The window is chosen by arena type: 3 gives ClanWarView and 1 gives ColosseumView. For any
  // other type the name stays null and the reply stops here.
  const char* viewName = nullptr;
  if (arena->arenaType() == kArenaTypeClanWar)
    viewName = "ClanWarView";
  else if (arena->arenaType() == kArenaTypeColosseum)
    viewName = "ColosseumView";
  if (!viewName) return;
  if (auto* window = FindViewWith<IArenaWindow>(viewName)) window->HandleServerResponse(arenaResponse);
}

// Acts only when the local player is the one kicked: newState must be 1 and the name must match. A
// kick of another member changes nothing here. The arena id then selects the battle HUD to close,
// 6 for survival and 5 for faction war, and other ids close none.
void UIManager::UpdateMemberChangeBattleState(int32_t battleArenaId, const std::string& targetUsername,
                                              int32_t newState) {
  ILocalPlayer* player = LocalPlayer();
  if (newState != kMemberKicked || !platform::Service<ISession>::Get() || !player ||
      targetUsername != player->userName())
    return;
  if (battleArenaId == kSurvivalArena)
    CloseWith<ISurvivalBattleHudWindow>(*this);
  else if (battleArenaId == kFactionWarArena)
    CloseWith<IFactionWarHudWindow>(*this);
}

// Fills the battle HUD from the proxy's live values and the limits given by the caller. A phase
// outside the four named ones still reaches the log and ShowPhase, but no text or bar is changed
// after that.
void UIManager::OnLoadFactionWarHUDInfo(const IArenaProxy& proxy, ITeamBattleUI& ui, int32_t maxScore,
                                        int32_t maxMember, int32_t maxBuilding) {
  enum Phase : int32_t { Closing = 0, Init = 1, Matchmaking = 2, Battle = 3 };
  const int32_t phase = proxy.phase();
  platform::Debug::Log(
      KDR::Numeric::FormatText("LoadDataUI: Phase - {0} | TimeMatch: {1}", phase, proxy.remainingPhaseTime()));
  ui.ShowPhase(phase, proxy.remainingPhaseTime());
  auto ratio = [](int32_t a, int32_t b) { return std::to_string(a) + "/" + std::to_string(b); };
  std::string members[2];
  // Worked out before the switch because three of the four phases show it; Closing puts dashes in
  // its place.
  for (int team = 0; team < 2; ++team) members[team] = ratio(proxy.memberCount(team), maxMember);
  switch (phase) {
    case Init:
    case Matchmaking:
      ui.SetScoreTextsVisible(false);
      ui.SetTimeText("--:--");
      for (int team = 0; team < 2; ++team) {
        ui.SetProgress(team, 0);
        ui.SetMemberText(team, members[team]);
        // No battle is running yet, so the buildings are shown as complete: a limit of 4 reads
        // 4/4. The proxy's live count is used only in Battle.
        ui.SetBuildingText(team, ratio(maxBuilding, maxBuilding));
      }
      break;
    case Closing:
      ui.SetTimeText("--:--");
      ui.SetScoreTextsVisible(false);
      for (int team = 0; team < 2; ++team) {
        ui.SetMemberText(team, "--/--");
        ui.SetBuildingText(team, "--/--");
      }
      break;
    case Battle:
      for (int team = 0; team < 2; ++team) {
        const int32_t score = proxy.score(team);
        // The bar takes a fraction: 250 of 1000 gives 0.25. A limit below 1 gives 0, which avoids
        // a division by zero. The result is not capped here, so a score above the limit gives more
        // than 1.
        ui.SetProgress(team, maxScore < 1 ? 0.0f : static_cast<float>(score) / static_cast<float>(maxScore));
        ui.SetScoreText(team, std::to_string(score));
        ui.SetMemberText(team, members[team]);
        ui.SetBuildingText(team, ratio(proxy.GetAliveMobCount(team), maxBuilding));
      }
      break;
    default: break;
  }
}

// The clan id decides which window opens: empty gives the no-clan window, the two ids compared
// below the NPC clan window, and any other the clan window. The requested tab travels in the same
// parameter object to whichever is chosen.
void UIManager::OnClickClan(int tabIndex) {
  auto param = std::make_shared<ClanViewParam>();
  param->IndexTabTarget = tabIndex;
  ILocalPlayer* player = LocalPlayer();
  if (!player) {
    platform::Debug::Log("My charater is null");
    return;
  }
  const std::string clan = player->clanId();
  if (clan.empty()) {
    OpenViewWith<INoClanWindow>({}, param);
  } else if (clan == "Assassin" || clan == "Royal Force") {
    OpenViewWith<INpcClanWindow>({}, param);
  } else {
    // Manager and parameter object are passed as arguments, so the routine's frame holds its own
    // reference to the parameters after this method has returned.
    StartCoroutine([](UIManager* m, BaseViewParamRef p) -> platform::Routine {
      m->OpenViewWith<IClanWindow>({}, std::move(p));
      co_yield nullptr;
    }(this, param));
  }
}

// Sets the dot first and then marks the HUD. NewQuest skips the HUD call, as its state comes from
// RefreshQuestNotifications. Kinds that have no dot still reach the HUD.
void UIManager::SetNotifyMenuPanel(NotifyMenuPanel notifyMenuPanel) {
  SetLegacyNotificationState(notifyMenuPanel, true);
  if (notifyMenuPanel != NotifyMenuPanel::NewQuest)
    if (IHudPlayerEvents* hud = HudEvents(*this)) hud->NotifyMenuPanel(static_cast<int32_t>(notifyMenuPanel), true);
}

void UIManager::SetLegacyNotificationState(NotifyMenuPanel notifyMenuPanel, bool active) {
  auto* dots = KDR::Manager::Client::NotifyDotManager::Instance();
  switch (notifyMenuPanel) {
    // Ignores active: quest dots are refreshed by the dot manager, so passing false here does not
    // switch them off.
    case NotifyMenuPanel::NewQuest: dots->RefreshQuestNotifications(); break;
    case NotifyMenuPanel::NewRequestJoinClan: dots->SetState("Clan.Request", active); break;
    case NotifyMenuPanel::NewClanChat:
      // Chat has two dots, one for system and one for member messages, and both always change
      // together here.
      dots->SetState("Clan.Chat.System", active);
      dots->SetState("Clan.Chat.Member", active);
      break;
    default: break;
  }
}

void UIManager::DisableChatNotifyIcon() {
  SetLegacyNotificationState(NotifyMenuPanel::NewClanChat, false);
  // Clearing the chat leaves the join request dot alone. If that dot is still active, its mark is
  // sent to the HUD again so that a waiting request stays visible.
  if (KDR::Manager::Client::NotifyDotManager::Instance()->IsDotActive("Clan.Request"))
    if (IHudPlayerEvents* hud = HudEvents(*this))
      hud->NotifyMenuPanel(static_cast<int32_t>(NotifyMenuPanel::NewRequestJoinClan), true);
}
