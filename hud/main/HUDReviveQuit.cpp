/*
 * Drives the HUD through the local player's death, revive and quit. OnDead stops navigation, swaps
 * the interaction buttons for the revive button and calls ReloadReviveUI, which sets up the
 * far-revive buttons from the free count. While no free revive is left, DisplayTimeRegenReviveClan
 * stores the timestamp that CountDownRevive counts from. Paid actions go through PayWithPin, and
 * DisableReviveUI clears the death state. Prices and the quit time come from the game data config.
 */
#include "hud/main/HUDReviveQuit.h"

#include <algorithm>

#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/ports/IClientClanManager.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "hud/framework/HUDLogger.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/ICharacterWindow.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/INavigationManager.h"

using namespace hudfeature;
namespace BM = KDR::DataModels::BaseModels;

namespace {

void StopNavigation() {
  if (INavigationManager* navigation = platform::Service<INavigationManager>::Get()) navigation->Stop();
}

std::shared_ptr<const BM::GameDataConfig> Config() {
  const BM::IDataHub* hub = Hub();
  return hub ? hub->GetGameDataConfig() : nullptr;
}

void SetLabel(TabButtonUI* button, const std::string& text) {
  if (button) SetText(button->text.get(), text);
}

// The button must have a blockInteractable part; without one its state stays as it is.
void Enable(TabButtonUI* button, bool enabled) {
  if (!button || !button->blockInteractable) return;
  if (enabled)
    button->blockInteractable->Enable(true);
  else
    button->blockInteractable->Disable(true);
}

// A window that FindBaseViewWith does not find is left alone, so this reopens known windows and
// does not create one.
template <class I>
void OpenUnlessOpen(UIManager& ui) {
  BaseView* view = ui.FindBaseViewWith<I>();
  if (view && !view->IsOpen()) ui.OpenViewWith<I>();
}

}  // namespace

std::string HUDReviveQuit::FreeReviveText(int32_t freeRevives, int32_t limit) {
  return hudfeature::Dialog(92) + " (" + std::to_string(freeRevives) + "/" + std::to_string(limit) + ")";
}

std::string HUDReviveQuit::RegenerationText(int32_t seconds) {
  return hudfeature::Dialog(808) + " " + std::to_string(seconds) + "s";
}

void HUDReviveQuit::OnDead() {
  HUDLogger::Log("View", "Player died");
  StopNavigation();
  SetActive(autoMoveNavigation.get(), false);
  SetActive(cyclicQuestNavigation.get(), false);
  SetActive(buttonRevive.get(), true);
  for (const auto* button : {&view_.buttonNPC, &view_.buttonBuilding, &view_.buildButtonUI, &view_.craftButton})
    SetActive(button->get(), false);
  // Without a local player there is no free count to show, so the far-revive buttons keep their
  // state while the rest of the death layout still applies.
  if (const ILocalPlayer* player = LocalPlayer()) ReloadReviveUI(player->reviveClan());
  view_.ApplyHUDLayoutSettingMode(1);
}

// Needs a clan village and a loaded config. Otherwise it returns before touching the far-revive
// buttons, and only the plain revive button from OnDead is offered.
void HUDReviveQuit::ReloadReviveUI(int32_t freeRevives) {
  const auto* clans = platform::Service<IClientClanManager>::Get();
  const BM::IDataHub* hub = Hub();
  if (!clans || !clans->IsLocalPlayerHaveClanVillage() || !hub || !hub->HasGameDataConfig()) return;
  ILocalPlayer* player = LocalPlayer();
  // The offer to raise the limit shows only while the player's LimitReviveClan bonus is 0.
  SetActive(buttonUnlockLimitReviveFar.get(),
            player && player->GetTotalVipStatValue(BM::VipBonusType::LimitReviveClan) == 0);
  if (freeRevives < 1) {
    // With no free revive left, the regeneration time is requested and the button is disabled. Its
    // label is not written here; DisplayTimeRegenReviveClan and CountDownRevive do that.
    if (player) player->RequestGetTimeReviveClan(ApiToken());
    Enable(buttonReviveFar.get(), false);
  } else {
    // With 2 free revives and a maximum of 3 the label ends in "(2/3)".
    SetLabel(buttonReviveFar.get(), FreeReviveText(freeRevives, player ? player->ClientGetMaxReviveClan() : 0));
    Enable(buttonReviveFar.get(), true);
  }
  SetActive(buttonReviveFar.get(), true);
  if (const auto config = Config()) {
    SetLabel(buttonReviveFarQM.get(), std::to_string(config->CostQMBuyReviveClan));
    // The paid button is the counterpart of the free one: it appears only when the free count is
    // below 1.
    SetActive(buttonReviveFarQM.get(), freeRevives < 1);
  }
}

void HUDReviveQuit::OnLimitReviveClanChange() {
  if (const ILocalPlayer* player = LocalPlayer()) ReloadReviveUI(player->reviveClan());
}

void HUDReviveQuit::DisplayTimeRegenReviveClan(float seconds, const std::string& lastAdd) {
  // Kept as text and parsed by CountDownRevive on each call.
  lastAddRevive = lastAdd;
  SetLabel(buttonReviveFar.get(), RegenerationText(KDR::Numeric::ToInt32(seconds)));
}

void HUDReviveQuit::CountDownRevive() {
  const ILocalPlayer* player = LocalPlayer();
  if (!player) return;
  // A free revive that has arrived ends the countdown: the label goes back to the count and the
  // button is enabled again.
  if (const int32_t free = player->reviveClan(); free > 0) {
    SetLabel(buttonReviveFar.get(), FreeReviveText(free, player->ClientGetMaxReviveClan()));
    Enable(buttonReviveFar.get(), true);
    return;
  }
  const platform::DateTime last = KDR::DataModel::Utils::DataUtils::StringToTime(lastAddRevive);
  const BM::IDataHub* hub = Hub();
  const platform::DateTime now = hub ? hub->CurrentTime() : platform::DateTime::Now();
  // The period is 180 s: if the last grant was 50 s ago, the label shows 130 s.
  const int32_t elapsed = KDR::Numeric::ToInt32((now - last).TotalSeconds());
  // Past the period the server has yet to grant the revive: the count waits at 0 meanwhile.
  SetLabel(buttonReviveFar.get(), RegenerationText(std::max(0, kRegenerationSeconds - elapsed)));
}

void HUDReviveQuit::DisableReviveUI() {
  TabButtonUI* revive = buttonRevive.get();
  // The active revive button stands for "the death UI is showing". Once it is hidden, further
  // calls return here and do not reopen the windows.
  if (!revive || !revive->gameObject().activeSelf()) return;
  if (ILocalPlayer* player = LocalPlayer()) player->SetIsDead(false);
  DisableButtonRevive();
  if (UIManager* ui = UIManager::instance()) {
    OpenUnlessOpen<IInventoryWindow>(*ui);
    OpenUnlessOpen<ICharacterWindow>(*ui);
  }
}

void HUDReviveQuit::DisableButtonRevive() {
  for (const auto* button : {&buttonRevive, &buttonReviveFar, &buttonReviveFarQM, &buttonUnlockLimitReviveFar})
    SetActive(button->get(), false);
}

void HUDReviveQuit::OnRevie(bool far) {
  // The buttons go before the request is sent, so they are no longer on screen while the answer is
  // awaited.
  DisableButtonRevive();
  if (ILocalPlayer* player = LocalPlayer()) player->RequestRevive(far, ApiToken());
}

void HUDReviveQuit::PayWithPin(int32_t cost, int dialogId, bool raiseLimit) {
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  // The player and session are looked up when the payment action runs, not when the dialog opens,
  // since either may have changed in between. The lambda holds raiseLimit by value and is itself
  // copied into both actions, so neither depends on this call's stack. One action sends the stored
  // pass code, the other an empty one.
  auto send = [raiseLimit](bool withPin) {
    ILocalPlayer* player = LocalPlayer();
    const ISession* session = Session();
    if (!player) return;
    const std::string pin = withPin && session ? session->walletPassCode() : std::string();
    if (raiseLimit)
      player->RequestAddLimitReviveClan(ApiToken(), pin);
    else
      player->RequestReviveFarWithQM(ApiToken(), pin);
  };
  ui->TryDoActionPayQM(
      &view_, cost, [send] { send(true); }, [send] { send(false); }, dialogId);
}

void HUDReviveQuit::OnClickButtonReviveFarQM() {
  const auto config = Config();
  // The price comes from the config, so without it the payment dialog is not opened.
  if (!config) {
    HUDLogger::LogError("View", "OnClickButtonReviveFarQM: no game data config");
    return;
  }
  PayWithPin(config->CostQMBuyReviveClan, 812, false);
}

void HUDReviveQuit::OnClickButtonUnlockLimitRevive() {
  const auto config = Config();
  if (!config) {
    HUDLogger::LogError("View", "OnClickButtonUnlockLimitRevive: no game data config");
    return;
  }
  PayWithPin(config->CostQMAddLimitReviveClan, 811, true);
}

void HUDReviveQuit::OnClickQuit() {
  ILocalPlayer* player = LocalPlayer();
  // Quitting starts only when arenaId is -1; otherwise the click does nothing.
  if (!player || player->arenaId() != -1) return;
  StopNavigation();
  if (UIManager* ui = UIManager::instance()) ui->SetLastTimeClick();
  player->RequestStartQuit(ApiToken());
}

void HUDReviveQuit::DisplayQuitProgress() {
  UIElementHost* host = view_.Host();
  platform::Text* text = host ? host->FindText(UIElementType::Quit) : nullptr;
  if (!text) return;
  const ILocalPlayer* player = LocalPlayer();
  if (!player || !player->isQuiting()) {
    SetActive(text, false);
    return;
  }
  const auto config = Config();
  // Without a loaded config the limit is the default of a freshly built GameDataConfig.
  const float maxTime = config ? config->maxTimeQuit : BM::GameDataConfig{}.maxTimeQuit;
  // With a limit of 10 and a timeQuit of 4 the label shows 6. Past the limit it stays at 0. The
  // inner max keeps the upper bound from falling below 0, because std::clamp requires low <= high.
  const int32_t left = KDR::Numeric::ToInt32(std::clamp(maxTime - player->timeQuit(), 0.0f, std::max(0.0f, maxTime)));
  SetText(text, hudfeature::Dialog(97) + " " + std::to_string(left) + hudfeature::Dialog(98));
  SetActive(text, true);
}
