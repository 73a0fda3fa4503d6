/*
 * Runs the faction war HUD on the client's arena and proxy records. Loading the window reads the
 * limits and the player's score, each update polls the phase clock, and dispatcher events bring
 * later score and phase changes. The two handlers registered on load are unregistered on close, so
 * those lists have to match. Notices share one countdown coroutine, held in notifyRoutine_, and a
 * countdown that runs out closes the open views.
 */
#include "arenas/ui/FactionWarHUDView.h"

#include "arenas/newarena/NewArena.h"
#include "arenas/newarena/NewArenaManager_Client.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "core/utils/Numeric.h"
#include "events/ClientWindows.h"
#include "events/EventDispatcher.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ports/IFactionWarUnregisterWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/ITeamBattleUI.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ArenaPhase;

namespace {

// Gives an empty string when no UI manager is registered, so callers can append the result
// unchecked.
std::string HudDialog(int32_t id) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(id) : std::string();
}

// Null without a session, so each caller tests the result before asking for a user name.
ILocalPlayer* HudPlayer() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->myCharacter() : nullptr;
}

}  // namespace

// ---- the arena's figures

NewArena* FactionWarFigures::Arena() {
  NewArena* arena = nullptr;
  return NewArenaManager_Client::TryGetArena(FactionWarHUDView::kArena, arena) ? arena : nullptr;
}

NewArenaProxy* FactionWarFigures::Proxy() {
  NewArenaProxy* proxy = nullptr;
  return NewArenaManager_Client::TryGetProxy(FactionWarHUDView::kArena, proxy) ? proxy : nullptr;
}

// Returns false with the three outputs untouched when the arena or its config is missing, so the
// caller has to set them beforehand.
bool FactionWarFigures::Read(int32_t& maxScore, int32_t& maxMember, int32_t& maxBuilding) {
  const NewArena* arena = Arena();
  const BM::NewArenaConfig* config = arena ? arena->Config() : nullptr;
  if (!config) return false;
  maxScore = arena->WinScore();
  maxMember = config->teamConfig.maxMembers;
  // Only team 0's spawns count, which makes this one side's figure. Entries of team 0 with count
  // 2, team 1 with count 2 and team 0 with count 1 give 3.
  maxBuilding = 0;
  if (!config->spawnConfigs.IsNull())
    for (const auto& spawn : config->spawnConfigs)
      if (spawn.teamIndex == 0) maxBuilding += spawn.count;
  return true;
}

// Reads the first cost entry only. -1 means that no fee could be read, which keeps it apart from a
// fee of 0.
int32_t FactionWarFigures::EntryFee() {
  const NewArena* arena = Arena();
  const BM::NewArenaConfig* config = arena ? arena->Config() : nullptr;
  if (!config || config->entryCost.cost.empty() || !config->entryCost.cost.front()) return -1;
  return config->entryCost.cost.front()->value;
}

// ---- the HUD

ITeamBattleUI* FactionWarHUDView::Header() const { return dynamic_cast<ITeamBattleUI*>(teamBattleUI.get()); }

platform::Routine FactionWarHUDView::OnInitialize() {
  if (platform::GameObject* kda = kdaPanel.get()) kda->SetActive(false);
  UIExtension::DisableCanvas(notify.get());
  co_yield BaseView::OnInitialize();
}

// The main canvas stays disabled while the widgets are filled and is enabled again at the end on
// both paths, with or without a proxy.
void FactionWarHUDView::OnLoadDataUI(BaseViewParamRef param) {
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &FactionWarHUDView::UpdateKDAPlayer));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &FactionWarHUDView::UpdatePhaseChange));
  BaseView::OnLoadDataUI(std::move(param));
  UIExtension::DisableCanvas(mainCanvas.get());
  // Read writes nothing when it fails, so without this reset a reopened window would pass on the
  // previous opening's limits.
  maxScore = maxMember = maxBuilding = 0;
  FactionWarFigures::Read(maxScore, maxMember, maxBuilding);
  const NewArenaProxy* proxy = FactionWarFigures::Proxy();
  if (proxy) {
    if (platform::GameObject* kda = kdaPanel.get()) kda->SetActive(true);
    if (platform::GameObject* h = hud.get()) h->SetActive(true);
    UIManager* ui = UIManager::instance();
    if (ITeamBattleUI* header = Header(); header && ui)
      ui->OnLoadFactionWarHUDInfo(*proxy, *header, maxScore, maxMember, maxBuilding);
    if (ILocalPlayer* me = HudPlayer()) ShowOwnScore(proxy->GetMemberScoreOf(me->userName()));
    if (platform::Animator* a = animator.get()) a->Play("GuideMaze_Appear");
  } else {
    if (platform::GameObject* h = hud.get()) h->SetActive(false);
    if (platform::GameObject* kda = kdaPanel.get()) kda->SetActive(false);
    platform::Debug::Log("[TeamBattleHUDView] - OnLoadDataUI - Proxy not found");
  }
  UIExtension::EnableCanvas(mainCanvas.get());
}

// The remaining time is polled here, not sent by an event. While the proxy, header or UI manager
// is missing, the last text stays.
void FactionWarHUDView::OnUpdate() {
  const NewArenaProxy* proxy = FactionWarFigures::Proxy();
  ITeamBattleUI* header = Header();
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (proxy && header && ui) header->SetTimeText(ui->GetTimeText(proxy->remainingPhaseTime()));
}

void FactionWarHUDView::OnClosed() {
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &FactionWarHUDView::UpdateKDAPlayer));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &FactionWarHUDView::UpdatePhaseChange));
  // Left running, the countdown would reach its end and close the views although this window is
  // already gone.
  StopCoroutine(notifyRoutine_);
  notifyRoutine_ = {};
  UIExtension::DisableCanvas(notify.get());
  BaseView::OnClosed();
}

void FactionWarHUDView::ShowOwnScore(int32_t score) {
  if (platform::Text* t = playerScore.get()) t->SetText(std::to_string(score));
  StartCoroutine(ScoreIconCO());
}

// Waits one frame, then looks up the proxy and player afresh, since either may have gone in the
// meantime.
platform::Routine FactionWarHUDView::ScoreIconCO() {
  co_yield platform::NextFrame{};
  const NewArenaProxy* proxy = FactionWarFigures::Proxy();
  ILocalPlayer* me = HudPlayer();
  if (!proxy || !me) co_return;
  std::string team;
  proxy->TryGetMemberTeam(me->userName(), team);
  const auto index = static_cast<std::size_t>(ScoreIconIndex(team));
  // A negative index turns into a huge size_t and fails the size test, so the icon keeps its
  // sprite.
  if (platform::Image* icon = memberScoreIcon.get(); icon && index < memberScoreIcons.size())
    icon->SetSprite(memberScoreIcons[index]);
}

// Changes from other arenas or for other players are dropped; only the local player's score is
// shown here.
void FactionWarHUDView::UpdateKDAPlayer(const NewArenaData_MemberKDAChange& data) {
  ILocalPlayer* me = HudPlayer();
  if (data.ArenaID != kArena || !me || data.Player.username.str() != me->userName()) return;
  ShowOwnScore(data.Player.score);
}

// End closes this HUD, Battle closes the shop, war and unregister windows, and any other phase is
// just logged.
void FactionWarHUDView::UpdatePhaseChange(const NewArenaData_ChangePhase& data) {
  if (data.ArenaID != kArena) return;
  platform::Debug::Log(KDR::Numeric::FormatText("[TeamBattleHUDView]ArenaId: {0} change phase from {1} to {2}",
                                                data.ArenaID, std::string(KDR::EnumName(data.OldPhase)),
                                                std::string(KDR::EnumName(data.NewPhase))));
  if (data.NewPhase == ArenaPhase::End) return Close();
  if (data.NewPhase != ArenaPhase::Battle) return;
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  if (auto* shop = ui->FindBaseViewWith<BaseView>("HealerShopView")) shop->Close();
  if (auto* war = ui->FindBaseViewWith<IFactionWarWindow>()) war->Close();
  // The search yields the window's interface, so a cross-cast reaches BaseView's Close; it gives
  // null when nothing was found.
  if (auto* leave = dynamic_cast<BaseView*>(ui->FindViewWith<IFactionWarUnregisterWindow>())) leave->Close();
}

void FactionWarHUDView::OnNotify(int32_t notifyType, float phaseRemain) {
  if (!notify || !UIManager::instance()) return;
  UIExtension::EnableCanvas(notify.get());
  // One countdown at a time: a second one replaces the first, which would otherwise write the same
  // text and close the views at its own end.
  StopCoroutine(notifyRoutine_);
  notifyRoutine_ = StartCoroutine(NotifyCO(notifyType, phaseRemain));
}

// Writes one line per whole second, then hides the notice and closes the views. A time of 3 shows
// 3, 2 and 1; zero or less skips the loop and closes after a single frame.
platform::Routine FactionWarHUDView::NotifyCO(int32_t notifyType, float time) {
  std::string title;
  if (notifyType == static_cast<int32_t>(TeamBattle_NotifyType::Dead))
    title = HudDialog(830);
  else if (notifyType == static_cast<int32_t>(TeamBattle_NotifyType::Register))
    title = HudDialog(1009);
  else
    title = "Not implement";
  const std::string unit = HudDialog(98);
  for (int32_t t = KDR::Numeric::ToInt32(time); t > 0; --t) {
    if (platform::Text* text = contentNotify.get()) {
      std::string line = title;
      line += ' ';
      line += std::to_string(t);
      line += unit;
      text->SetText(line);
    }
    co_yield platform::WaitForSeconds{1.0f};
  }
  co_yield platform::NextFrame{};
  UIExtension::DisableCanvas(notify.get());
  if (UIManager* ui = UIManager::instance()) ui->CloseAllView(false);
}

// The wait depends on the team: user name leads to team, team to index, and index to the arena's
// revive time. If any step fails, no notice appears.
void FactionWarHUDView::OnNotifyRevive(int32_t arenaId) {
  ILocalPlayer* me = HudPlayer();
  if (arenaId != kArena || !me) return;
  const NewArenaProxy* proxy = FactionWarFigures::Proxy();
  if (!proxy) {
    platform::Debug::Log(
        KDR::Numeric::FormatText("[TeamBattleHUDView] OnNotifyRevive: Cannot find proxy for arenaId: {0}", kArena));
    return;
  }
  const NewArena* arena = proxy->ArenaInstance();
  std::string team;
  int32_t index = 0;
  if (!arena || !proxy->TryGetMemberTeam(me->userName(), team) || !proxy->TryGetTeamIndex(team, index)) return;
  OnNotify(static_cast<int32_t>(TeamBattle_NotifyType::Dead),
           arena->GetTeleportHeatup(NewArena::TeleportType::Revive, index));
}

void FactionWarHUDView::CloseViewWhenEndMatch() { StartCoroutine(CloseWhenEndMatchCO()); }

// Leaves the HUD up for three seconds, closes it and then the other views, and finally puts the
// main HUD in layout mode 1 unless it is minimized.
platform::Routine FactionWarHUDView::CloseWhenEndMatchCO() {
  co_yield platform::WaitForSeconds{3.0f};
  Close();
  UIManager* ui = UIManager::instance();
  if (!ui) co_return;
  ui->CloseAllView(false);
  if (IHudWindow* main = ui->FindViewWith<IHudWindow>(); main && !main->IsMinimizeMode()) main->ApplyLayoutMode(1);
}
