/*
 * Fills the war's registration window from the arena's proxy when it opens and sends the player's
 * register and unregister requests. The widgets are wired once in OnInitialize; OnLoadDataUI then
 * draws the whole window, and OnUpdate refreshes nothing but the remaining time. The default view
 * is closed on load and brought back in OnClosed, so the two calls belong together. The smaller
 * unregister window shares the member list and the unregister request with the main one.
 */
#include "arenas/ui/FactionWarView.h"

#include <algorithm>

#include "arenas/newarena/NewArenaProxy.h"
#include "arenas/ui/FactionWarHUDView.h"
#include "data/model/CurrencyData.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ports/ITeamBattleUI.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ArenaPhase;

namespace {

constexpr int32_t kWarArena = FactionWarHUDView::kArena;

// Used by both windows. Nothing is sent without a session or a character; a character found here
// also proves that the session pointer is set.
void SendUnregister() {
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  if (me) me->RequestUnregisterNewArena(session->GetApiToken(), kWarArena);
}

}  // namespace

// Without a proxy the panel gets an empty list, not a null pointer, and without a character the
// own name is empty. The list is a local, so the pointer is good only during the call.
void FactionWarView::ShowRegistered(RegisterPanel& panel) {
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  const std::string own = me ? me->userName() : std::string();
  const NewArenaProxy* proxy = FactionWarFigures::Proxy();
  const std::vector<std::string> members = proxy ? proxy->memberUsernames() : std::vector<std::string>{};
  panel.UpdateRegister(&members, own);
}

platform::Routine FactionWarView::OnInitialize() {
  if (TabsUI* tabs = tabsUI.get()) {
    tabs->Initialize();
    // The listener goes through a Ref and tests it, so a tab change that finds no view does
    // nothing.
    tabs->OnTabChange.AddListener([self = platform::Ref<FactionWarView>(this)](int tab) {
      if (FactionWarView* view = self.get()) view->OnTabChange(tab);
    });
  }
  // The field holds a plain component, so the header interface is reached by a cast that gives
  // null when the component is unset or of another type.
  if (ITeamBattleUI* header = dynamic_cast<ITeamBattleUI*>(teamBattleUI.get())) {
    for (int team = 0; team < 2; ++team) header->SetProgress(team, 0);
    header->SetScoreTextsVisible(false);
  }
  if (RegisterPanel* panel = registerPanel.get()) panel->Init([this] { Register(); }, [this] { UnRegister(); });
  if (ArenaUI* panel = arenaUI.get()) panel->Init(nullptr, kWarArena);
  if (Achievement* achievements = tabAchievement.get()) achievements->Initialize(this, true);
  co_yield BaseView::OnInitialize();
}

// The tab widget decides; the remembered tab answers only when there is no widget.
int32_t FactionWarView::CurrentTab() const {
  const TabsUI* tabs = tabsUI.get();
  return tabs ? tabs->Current() : currentTab_;
}

// The tab is remembered before the early return, so the battle tab is recorded too.
void FactionWarView::OnTabChange(int32_t tab) {
  currentTab_ = tab;
  if (tab != TAB_ACHIEVEMENT) return;
  if (Achievement* achievements = tabAchievement.get()) achievements->LoadAchievementPanel(false, true);
}

void FactionWarView::OnClaimTeamBattleAchievementCallBack(const ClaimQuestResponse& response) {
  if (Achievement* achievements = tabAchievement.get()) achievements->DisplayClaim(response);
}

void FactionWarView::OnManagerReload() {
  if (Achievement* achievements = tabAchievement.get()) achievements->OnManagerReload();
  BaseView::OnManagerReload();
}

void FactionWarView::OnLoadDataUI(BaseViewParamRef param) {
  // A failed read is only logged: the three figures keep their former values, 0 at first, and the
  // window still opens.
  if (!FactionWarFigures::Read(maxScore, maxMember, maxBuilding))
    platform::Debug::Log("[TeamBattleInfoView] - OnLoadDataUI - Can't find arena!");
  ITeamBattleUI* header = dynamic_cast<ITeamBattleUI*>(teamBattleUI.get());
  if (const NewArenaProxy* proxy = FactionWarFigures::Proxy()) {
    UIManager* ui = UIManager::instance();
    if (header && ui) ui->OnLoadFactionWarHUDInfo(*proxy, *header, maxScore, maxMember, maxBuilding);
    ArenaUI::TeamMembers teams;
    for (const std::string& teamId : proxy->GetAllTeamIds()) {
      int32_t index = 0;
      // A team without an index has no board to go to and is left out.
      if (!proxy->TryGetTeamIndex(teamId, index)) continue;
      auto members = proxy->GetTeamMemberBriefs(teamId);
      // Highest score first; the stable sort keeps equal scores in the proxy's order, so 10, 30,
      // 10 becomes 30, then the first 10, then the second.
      std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
      teams[index] = std::move(members);
    }
    if (ArenaUI* panel = arenaUI.get()) panel->FactionWarTeamUI(proxy->GetCurrentPhase(), teams);
  } else {
    platform::Debug::Log("[TeamBattleInfoView] - OnLoadDataUI - Can't find arena proxy!");
    // These placeholders stay until the next load, since OnUpdate writes the time only when there
    // is a proxy.
    if (header) {
      header->ShowPhase(static_cast<int32_t>(ArenaPhase::Closing), 0);
      header->SetTimeText("--:--");
      for (int team = 0; team < 2; ++team) {
        header->SetMemberText(team, "--/--");
        header->SetBuildingText(team, "--/--");
      }
    }
  }
  const int32_t fee = FactionWarFigures::EntryFee();
  if (!FactionWarFigures::Arena()) platform::Debug::LogError("[TeamBattleInfoView] - NewArena is null!");
  if (RegisterPanel* panel = registerPanel.get()) {
    panel->OnLoad(fee);
    ShowRegistered(*panel);
  }
  // The HUD gives way to the window while it is open.
  CloseDefaultView();
  // The tab already selected goes through the handler as well, so opening on the achievement tab
  // loads its list without a click.
  OnTabChange(CurrentTab());
  BaseView::OnLoadDataUI(std::move(param));
}

void FactionWarView::OnUpdate() {
  const NewArenaProxy* proxy = FactionWarFigures::Proxy();
  ITeamBattleUI* header = dynamic_cast<ITeamBattleUI*>(teamBattleUI.get());
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (proxy && header && ui) header->SetTimeText(ui->GetTimeText(proxy->remainingPhaseTime()));
}

void FactionWarView::OnClosed() {
  LoadDefaultView();
  BaseView::OnClosed();
}

// The checks run from arena to character to balance, and only a shortage of diamonds is told to
// the player.
void FactionWarView::Register() {
  if (!FactionWarFigures::Arena()) {
    platform::Debug::LogError("[FactionWarView] - NewArena not found!");
    return;
  }
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  if (!me) return;
  // A courtesy against a request the server would refuse: its own check decides.
  if (me->GetCurrency(BM::CurrencyID::Diamond) < FactionWarFigures::EntryFee()) {
    Notify(BM::ErrorCode::InsufficientMoney);
    return;
  }
  me->RequestRegisterNewArena(session->GetApiToken(), kWarArena, -1, -1);
}

void FactionWarView::UnRegister() { SendUnregister(); }

platform::Routine FactionWarUnregisterView::OnInitialize() {
  // There is no register callback here, and the cancel callback captures nothing, so it does not
  // depend on this window's lifetime.
  if (RegisterPanel* panel = registerPanel.get()) panel->Init(nullptr, [] { SendUnregister(); });
  co_yield BaseView::OnInitialize();
}

void FactionWarUnregisterView::OnLoadDataUI(BaseViewParamRef param) {
  if (RegisterPanel* panel = registerPanel.get()) FactionWarView::ShowRegistered(*panel);
  BaseView::OnLoadDataUI(std::move(param));
}
