/*
 * Turns game events and server replies into changes of windows, HUD and notification dots.
 * EventBridge receives the bus events and passes them to the UIManager, and the methods below do
 * the work. Currency and item changes meet in RefreshQuestAfterRelevantDataChanged, which merges a
 * burst of them into one refresh a frame later. Arena replies pass through several filters before
 * they reach the window of the matching arena type. Register and Unregister switch the bridge and
 * the world replies on and off together.
 */
#include "ui/manager/ReplyHandlers.h"

#include "core/ports/ISoundManager.h"
#include "core/utils/Numeric.h"
#include "data/ports/INoticeManager.h"
#include "data/records/ArenaReplies.h"
#include "data/records/PlayerActionRecords.h"
#include "events/ArenaEvents.h"
#include "events/CharacterEvents.h"
#include "events/ClientWindows.h"
#include "events/EventDispatcher.h"
#include "events/NotifyDotManager.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ViewParams.h"
#include "ui/manager/WorldReplies.h"
#include "ui/ports/IArenaWindow.h"
#include "ui/ports/IClanWindow.h"
#include "ui/ports/ICollectionWindow.h"
#include "ui/ports/IFactionWarHudWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IItemWindow.h"
#include "ui/ports/IMarketPlaceWindow.h"
#include "ui/ports/INewArenaManagerClient.h"
#include "ui/ports/INoClanWindow.h"
#include "ui/ports/INpcClanWindow.h"
#include "ui/ports/IShopWindow.h"
#include "ui/ports/ISurvivalBattleHudWindow.h"
#include "ui/ports/IWalletWindow.h"
#include "ui/ports/IWorldView.h"

using namespace KDR::DataModels::BaseModels;

namespace {
constexpr int32_t kAutoFarmWithShield = 2;
// The two arena constants here are arena ids, compared with ArenaID. They are not interchangeable
// with the kArenaType values below.
constexpr int32_t kFactionWarArena = 5;
constexpr int32_t kSurvivalArena = 6;
constexpr int32_t kMemberKicked = 1;
// Compared with IArenaLocal::arenaType(), which tells the kind of arena and not which one it is.
constexpr int32_t kArenaTypeColosseum = 1;
constexpr int32_t kArenaTypeClanWar = 3;
}  // namespace

// The bus handlers, registered once by Register() and removed with the manager.
class ReplyHandlers::EventBridge {
 public:
  explicit EventBridge(UIManager& m) : m_(m) {
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &EventBridge::OnDead));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &EventBridge::OnCurrency));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &EventBridge::OnReceiveCurrency));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &EventBridge::OnQuestRelevantItem));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &EventBridge::OnAutomationState));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &EventBridge::OnBattleState));
  }
  // Mirrors the constructor line by line. A handler added there must be removed here too, or the
  // bus would go on calling a destroyed bridge.
  ~EventBridge() {
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &EventBridge::OnDead));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &EventBridge::OnCurrency));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &EventBridge::OnReceiveCurrency));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &EventBridge::OnQuestRelevantItem));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &EventBridge::OnAutomationState));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &EventBridge::OnBattleState));
  }
  // The bus holds this object's address, so a copy would unregister handlers that it had not
  // registered itself.
  EventBridge(const EventBridge&) = delete;
  EventBridge& operator=(const EventBridge&) = delete;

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
  void OnAutomationState(AutomationState state) { m_.OnMyAutomationStateChange(static_cast<int32_t>(state)); }
  void OnBattleState(const NewArenaData_ChangeBattleState& e) {
    m_.UpdateMemberChangeBattleState(e.ArenaID, e.TargetUsername, static_cast<int32_t>(e.NewState));
  }
  UIManager& m_;
};

ReplyHandlers::ReplyHandlers(UIManager& m) : m_(m) {}
// Defined here and not in the class, because EventBridge is a complete type only from this point
// and the owning member has to destroy it.
ReplyHandlers::~ReplyHandlers() = default;

void ReplyHandlers::Register() {
  // A second call keeps the existing bridge, so that one event is not handled twice.
  if (!eventBridge) eventBridge = std::make_unique<EventBridge>(m_);
  m_.WorldReply().Register();
}

void ReplyHandlers::Unregister() {
  eventBridge.reset();
  m_.WorldReply().Unregister();
}

namespace {

IHudPlayerEvents* HudEvents(const UIManager& m) { return m.FindViewWith<IHudPlayerEvents>(); }

// The window that implements I (with that object name when one is given), closed.
template <class I>
void CloseWith(UIManager& m, std::string_view name = {}) {
  if (BaseView* v = m.FindBaseViewWith<I>(name)) v->Close();
}

}  // namespace

void ReplyHandlers::OnDead() {
  // Both context buttons go first, so the dead player cannot use an NPC or building. The HUD is
  // then told, and the windows listed below are closed if they are found.
  m_.DisableNpcButton();
  m_.DisableBuildingButton();
  if (IHudPlayerEvents* hud = HudEvents(m_)) hud->OnPlayerDead();
  CloseWith<IItemWindow>(m_);
  // Windows are found by interface. The shop below also needs its object name, so the other shop
  // views stay as they are.
  CloseWith<ICollectionWindow>(m_);
  CloseWith<IShopWindow>(m_, "PremiumShopView");
  CloseWith<IMarketPlaceWindow>(m_);
  CloseWith<IDailyQuestsWindow>(m_);
  CloseWith<IClanWindow>(m_);
  CloseWith<IWalletWindow>(m_);
}

void ReplyHandlers::OnCurrencyDataChanged(CurrencyID currencyID, int32_t newValue) {
  RefreshQuestAfterCurrencyChanged(currencyID, newValue);
}

// The event carries the old amount and the gain, while the quest refresh wants the new total: 100
// and 20 give the HUD both numbers and the quests 120. The sum is taken unsigned because signed
// overflow is undefined; 2147483647 plus 1 becomes -2147483648.
void ReplyHandlers::OnReceiveCurrency(int32_t current, int32_t increase, int32_t currencyID) {
  if (IHudPlayerEvents* hud = HudEvents(m_)) hud->IncreaseCurrency(current, increase, currencyID);
  // Wrapping like the server's 32-bit sums.
  const int32_t total = static_cast<int32_t>(static_cast<uint32_t>(current) + static_cast<uint32_t>(increase));
  RefreshQuestAfterCurrencyChanged(static_cast<CurrencyID>(currencyID), total);
}

void ReplyHandlers::OnMyAutomationStateChange(int32_t state) {
  ILocalPlayer* player = UIManager::LocalPlayer();
  // The toast appears for one state only, and not before the player's data is initialized, so
  // changes during loading stay silent.
  if (!player || !player->isDataInitialized() || state != kAutoFarmWithShield) return;
  if (INoticeManager* n = platform::Service<INoticeManager>::Get()) n->Toast(UIManager::GetDialog(924));
}

void ReplyHandlers::RefreshQuestAfterCurrencyChanged(CurrencyID currencyID, int32_t newValue) {
  // Craft score is also stored on the player, and before the refresh, so the quests see the new
  // number. Other currencies go straight to the refresh.
  if (currencyID == CurrencyID::CraftScore)
    if (ILocalPlayer* player = UIManager::LocalPlayer()) player->SetCraftNumber(newValue);
  RefreshQuestAfterRelevantDataChanged();
}

void ReplyHandlers::RefreshQuestAfterRelevantDataChanged() {
  // One refresh serves all changes of a frame: if three items arrive together, the first starts
  // the coroutine and the other two return here.
  if (pendingQuestRelevantDataRefresh) return;
  pendingQuestRelevantDataRefresh = true;
  // The lambda captures nothing and takes self as a parameter. Parameters are copied into the
  // coroutine's frame, whereas captures would stay in the temporary lambda, which is gone before
  // the coroutine resumes.
  m_.StartCoroutine([](ReplyHandlers* self) -> platform::Routine {
    co_yield nullptr;
    // Cleared after the wait but before the work, so a change raised by the refresh itself
    // schedules another one and is not lost.
    self->pendingQuestRelevantDataRefresh = false;
    // The tab is reloaded only if the window exists and its current tab is dirty. The dots below
    // are refreshed in either case, as they show without the window.
    if (auto* quests = self->m_.FindViewWith<IDailyQuestsWindow>(); quests && quests->GetDirtyCurrentTab()) {
      quests->MarkAllQuestDataDirty();
      quests->ReloadCurrentTab();
    }
    KDR::Manager::Client::NotifyDotManager::Instance()->RefreshQuestNotifications();
  }(this));
}

void ReplyHandlers::OnRevive() {
  m_.SetMinimizeMode(false);
  if (IHudWindow* hud = m_.FindViewWith<IHudWindow>()) hud->ApplyLayoutMode(0);
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get()) sound->PlayUISound("Click", 0);
}

void ReplyHandlers::HandleArenaResponse(const ArenaResponse& arenaResponse) {
  // Replies for the faction war are logged as errors and go no further, so neither the map nor an
  // arena window sees them.
  if (arenaResponse.ArenaID == kFactionWarArena) {
    platform::Debug::LogError("Response Error " + std::string(KDR::EnumName(arenaResponse.ResponseType)));
    return;
  }
  // The map gets the reply before the id check below, so it also hears of arenas the player is not
  // in.
  if (IWorldView* map = platform::Service<IWorldView>::Get()) map->HandleArenaResponse(arenaResponse);
  // This too comes before the id check, so the end of a match in any arena that gets this far
  // empties the list.
  if (arenaResponse.ResponseType == ArenaResponseType::ChangeState && arenaResponse.ArenaState == ArenaState::EndMatch)
    playerOutOfArena.clear();
  const int32_t arenaId = m_.GetArenaId();
  if (arenaResponse.ArenaID != arenaId) return;
  // Records the local player's own name, once per such reply; the name is not checked for
  // duplicates.
  if (arenaResponse.ResponseType == ArenaResponseType::OutOfArena)
    if (ILocalPlayer* player = UIManager::LocalPlayer()) playerOutOfArena.push_back(player->userName());
  IEventManager* events = platform::Service<IEventManager>::Get();
  IArenaLocal* arena = events ? events->GetArenaBehaviorLocal(arenaId) : nullptr;
  if (!arena) {
    platform::Debug::LogError("UIManager HandleArenaResponse: arena behavior local null");
    return;
  }
  // Stays null for arena types without a window here, and the reply then ends quietly. The two
  // windows share IArenaWindow, so the object name tells them apart.
  const char* viewName = nullptr;
  if (arena->arenaType() == kArenaTypeClanWar)
    viewName = "ClanWarView";
  else if (arena->arenaType() == kArenaTypeColosseum)
    viewName = "ColosseumView";
  if (!viewName) return;
  if (auto* window = m_.FindViewWith<IArenaWindow>(viewName)) window->HandleServerResponse(arenaResponse);
}

void ReplyHandlers::UpdateMemberChangeBattleState(int32_t battleArenaId, const std::string& targetUsername,
                                                  int32_t newState) {
  ILocalPlayer* player = UIManager::LocalPlayer();
  // Acts only when the local player is the one kicked. Other members' changes, and all other
  // states, leave the HUD windows open.
  if (newState != kMemberKicked || !platform::Service<ISession>::Get() || !player ||
      targetUsername != player->userName())
    return;
  if (battleArenaId == kSurvivalArena)
    CloseWith<ISurvivalBattleHudWindow>(m_);
  else if (battleArenaId == kFactionWarArena)
    CloseWith<IFactionWarHudWindow>(m_);
}

void ReplyHandlers::OnLoadFactionWarHUDInfo(const IArenaProxy& proxy, ITeamBattleUI& ui, int32_t maxScore,
                                            int32_t maxMember, int32_t maxBuilding) {
  enum Phase : int32_t { Closing = 0, Init = 1, Matchmaking = 2, Battle = 3 };
  // The header then follows the faction war's events only, not every arena's.
  ui.SetArenaId(kFactionWarArena);
  // The phase is read once and kept, so the log, ShowPhase and the switch below agree on it.
  const int32_t phase = proxy.phase();
  platform::Debug::Log(
      KDR::Numeric::FormatText("LoadDataUI: Phase - {0} | TimeMatch: {1}", phase, proxy.remainingPhaseTime()));
  ui.ShowPhase(phase, proxy.remainingPhaseTime());
  // Builds texts such as "12/50" from 12 members and a maximum of 50.
  auto ratio = [](int32_t a, int32_t b) { return std::to_string(a) + "/" + std::to_string(b); };
  std::string members[2];
  // Built ahead of the switch because both the waiting phases and the battle show the member
  // counts.
  for (int team = 0; team < 2; ++team) members[team] = ratio(proxy.memberCount(team), maxMember);
  switch (phase) {
    case Init:
    case Matchmaking:
      ui.SetScoreTextsVisible(false);
      ui.SetTimeText("--:--");
      for (int team = 0; team < 2; ++team) {
        ui.SetProgress(team, 0);
        ui.SetMemberText(team, members[team]);
        // Before the battle all buildings stand, so the maximum is shown against itself: 5 gives
        // "5/5".
        ui.SetBuildingText(team, ratio(maxBuilding, maxBuilding));
      }
      break;
    // With the war closed there are no numbers to show, so placeholders replace the member and
    // building counts too.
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
        // A maximum below 1 gives an empty bar and avoids a division by zero. Otherwise a score of
        // 30 out of 120 fills 0.25; the cast to float keeps the fraction that integer division
        // would drop.
        ui.SetProgress(team, maxScore < 1 ? 0.0f : static_cast<float>(score) / static_cast<float>(maxScore));
        ui.SetScoreText(team, std::to_string(score));
        ui.SetMemberText(team, members[team]);
        ui.SetBuildingText(team, ratio(proxy.GetAliveMobCount(team), maxBuilding));
      }
      break;
    // An unknown phase leaves the texts and bars as they were after ShowPhase.
    default: break;
  }
}

void ReplyHandlers::OnClickClan(int tabIndex) {
  auto param = std::make_shared<ClanViewParam>();
  param->IndexTabTarget = tabIndex;
  ILocalPlayer* player = UIManager::LocalPlayer();
  if (!player) {
    platform::Debug::Log("My charater is null");
    return;
  }
  const std::string clan = player->clanId();
  // The clan id selects the window: none, one of the two clans named below, or a player clan. All
  // three receive the same parameter, so the requested tab is passed on in each case.
  if (clan.empty()) {
    m_.OpenViewWith<INoClanWindow>({}, param);
  } else if (clan == "Assassin" || clan == "Royal Force") {
    m_.OpenViewWith<INpcClanWindow>({}, param);
  } else {
    // The manager and the view parameter are coroutine parameters for the same reason as in the
    // quest refresh: the frame owns its copies, and the shared pointer keeps the parameter alive.
    m_.StartCoroutine([](UIManager* m, BaseViewParamRef p) -> platform::Routine {
      m->OpenViewWith<IClanWindow>({}, std::move(p));
      co_yield nullptr;
    }(&m_, param));
  }
}

void ReplyHandlers::SetNotifyMenuPanel(NotifyMenuPanel notifyMenuPanel) {
  SetLegacyNotificationState(notifyMenuPanel, true);
  // Quests are left out here, as their dots are worked out by RefreshQuestNotifications and not
  // switched on directly.
  if (notifyMenuPanel != NotifyMenuPanel::NewQuest)
    if (IHudPlayerEvents* hud = HudEvents(m_)) hud->NotifyMenuPanel(static_cast<int32_t>(notifyMenuPanel), true);
}

void ReplyHandlers::SetLegacyNotificationState(NotifyMenuPanel notifyMenuPanel, bool active) {
  auto* dots = KDR::Manager::Client::NotifyDotManager::Instance();
  switch (notifyMenuPanel) {
    // The active argument has no effect for quests, since the refresh decides the state itself.
    case NotifyMenuPanel::NewQuest: dots->RefreshQuestNotifications(); break;
    case NotifyMenuPanel::NewRequestJoinClan: dots->SetState("Clan.Request", active); break;
    case NotifyMenuPanel::NewClanChat:
      // Clan chat has two dots, and both must change together or one would stay lit after the chat
      // is read.
      dots->SetState("Clan.Chat.System", active);
      dots->SetState("Clan.Chat.Member", active);
      break;
    default: break;
  }
}

void ReplyHandlers::DisableChatNotifyIcon() {
  // Clears both chat dots first. If a join request is still waiting, the HUD is then told to show
  // that notice, so that turning off chat does not hide it.
  SetLegacyNotificationState(NotifyMenuPanel::NewClanChat, false);
  if (KDR::Manager::Client::NotifyDotManager::Instance()->IsDotActive("Clan.Request"))
    if (IHudPlayerEvents* hud = HudEvents(m_))
      hud->NotifyMenuPanel(static_cast<int32_t>(NotifyMenuPanel::NewRequestJoinClan), true);
}
