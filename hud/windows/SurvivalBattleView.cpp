/*
 * Runs the registration window: it fills the register panel and match information on opening, and
 * turns the panel's two buttons into server requests. OnInitialize wires the buttons once,
 * OnLoadDataUI refreshes the contents for a showing, and OnUpdate keeps the countdown moving. The
 * arena's proxy, its definition and the local player are looked up when needed, and each may be
 * missing. The stored price serves display only; Register reads the cost again.
 */
#include "hud/windows/SurvivalBattleView.h"

#include "data/model/CurrencyData.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "platform/engine/Debug.h"
#include "ui/UIExtension.h"
#include "ui/ports/IArenaTeamPanel.h"
#include "ui/ports/INewArenaManagerClient.h"

using KDR::DataModels::BaseModels::CurrencyID;
using KDR::DataModels::BaseModels::ErrorCode;

namespace {

constexpr int32_t kArena = SurvivalBattleUI::ARENA_SURVIVAL;

// The first amount of the entry cost; -1 without one.
int32_t EntryPrice(const SurvivalBattleUI::NewArenaConfig& arena) {
  const auto& cost = arena.entryCost.cost;
  // An empty list and a null first entry are treated alike, and entries after the first are not
  // considered.
  if (cost.empty() || !cost.front()) return -1;
  return cost.front()->value;
}

}  // namespace

void SurvivalBattleView::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) mainCanvas = host->FindFadeGroup(UIElementType::Parent);
}

platform::Routine SurvivalBattleView::OnInitialize() {
  if (RegisterPanel* panel = registerPanel.get()) {
    // The callbacks hold a Ref and check it on each call instead of capturing a raw pointer to the
    // view, which could outlive its target.
    const platform::Ref<SurvivalBattleView> self(this);
    panel->Init(
        [self] {
          if (SurvivalBattleView* v = self.get()) v->Register();
        },
        [self] {
          if (SurvivalBattleView* v = self.get()) v->UnRegister();
        });
  }
  // An unset component or one of another type makes the cast null, and the window then works
  // without a team table.
  if (auto* table = dynamic_cast<IArenaTeamPanel*>(arenaUI.get())) table->FollowArena(kArena);
  co_return;
}

void SurvivalBattleView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  // The canvas stays off while the contents are filled and is enabled as the last step, so a
  // half-filled window is not seen.
  UIExtension::DisableCanvas(mainCanvas.get());
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  const std::string localName = me ? me->userName() : std::string();
  const IArenaProxy* proxy = SurvivalBattleUI::FindProxy(kArena);
  if (proxy) {
    // This list lives only to the end of the block, so the panel may use the pointer during the
    // call but must not keep it. Null stands for no arena data, as distinct from an empty list.
    const auto members = proxy->memberUsernames();
    UpdateRegister(&members, localName);
  } else {
    UpdateRegister(nullptr, localName);
  }
  const auto* arena = SurvivalBattleUI::FindArena(kArena);
  if (!arena) platform::Debug::Log("[SurvivalBattleView] - OnLoadDataUI - Can't find arena!");
  price_ = arena ? EntryPrice(*arena) : -1;
  if (RegisterPanel* panel = registerPanel.get()) panel->OnLoad(price_);
  if (proxy && arena)
    if (SurvivalBattleUI* ui = survivalBattleUI.get()) ui->LoadInfo(*proxy, *arena);
  CloseDefaultView();
  UIExtension::EnableCanvas(mainCanvas.get());
}

void SurvivalBattleView::OnUpdate() {
  if (SurvivalBattleUI* ui = survivalBattleUI.get()) ui->UpdateSurvivalBattleTimeMatch(kArena);
}

void SurvivalBattleView::OnClosed() {
  if (SurvivalBattleUI* ui = survivalBattleUI.get()) ui->OnClose();
  LoadDefaultView();
  BaseView::OnClosed();
}

void SurvivalBattleView::UpdateRegister(const std::vector<std::string>* members, const std::string& localUserName) {
  if (RegisterPanel* panel = registerPanel.get()) panel->UpdateRegister(members, localUserName);
}

void SurvivalBattleView::Register() {
  const auto* arena = SurvivalBattleUI::FindArena(kArena);
  if (!arena) {
    platform::Debug::LogError("[SurvivalBattleView] - NewArena not found!");
    return;
  }
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  if (!me) return;
  const int32_t cost = EntryPrice(*arena);
  // With a cost of 100, a balance of 99 is refused here without a request and 100 passes. An arena
  // without a cost gives -1, so a balance of 0 passes too.
  if (me->GetCurrency(CurrencyID::Diamond) < cost) {
    Notify(ErrorCode::InsufficientMoney);
    return;
  }
  me->RequestRegisterNewArena(session->GetApiToken(), kArena, -1, -1);
}

void SurvivalBattleView::UnRegister() {
  platform::Debug::Log("TryUnRegister!");
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  // A player can only have come from a session, so checking the player covers the session as well.
  if (me) me->RequestUnregisterNewArena(session->GetApiToken(), kArena);
}
