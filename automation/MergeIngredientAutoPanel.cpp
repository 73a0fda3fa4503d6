#include "automation/MergeIngredientAutoPanel.h"

#include <cmath>
#include <cstdlib>

#include "automation/PlayerAuto.h"
#include "characters/PlayerBehavior.h"
#include "core/utils/Numeric.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

PlayerBehavior* MergePanelPlayer() {
  const ClientManager* session = ClientManager::Instance();
  return session ? dynamic_cast<PlayerBehavior*>(session->myCharacterObject()) : nullptr;
}

void NotifyMergePanel(int32_t dialog) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(dialog);
}

}  // namespace

int32_t MergeIngredientAutoPanel::GetDropdownIndexByLevel(int32_t level) {
  int32_t best = 0;
  for (int32_t i = 1; i < static_cast<int32_t>(Levels.size()); ++i)
    if (std::abs(Levels[static_cast<std::size_t>(i)] - level) <
        std::abs(Levels[static_cast<std::size_t>(best)] - level))
      best = i;
  return best;
}

int32_t MergeIngredientAutoPanel::GetValidLevel(int32_t level) {
  return Levels[static_cast<std::size_t>(GetDropdownIndexByLevel(level))];
}

int32_t MergeIngredientAutoPanel::LevelOfStoredValue(float value) {
  return GetValidLevel(std::isfinite(value) ? KDR::Numeric::RoundToInt(value) : Levels[0]);
}

const ClientAutomationData* MergeIngredientAutoPanel::Data() {
  PlayerBehavior* player = MergePanelPlayer();
  const PlayerAuto* playerAuto = player ? player->GetComponent<PlayerAuto>() : nullptr;
  return playerAuto ? playerAuto->ClientData() : nullptr;
}

bool MergeIngredientAutoPanel::HasMergeBonus() {
  const ISession* session = platform::Service<ISession>::Get();
  return session && session->GetVipStatValue(BM::VipBonusType::AutoMerge) > 0;
}

void MergeIngredientAutoPanel::SetQuietly(platform::Toggle* toggle, bool on) {
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

void MergeIngredientAutoPanel::Init() {
  if (toggleOnOffAutoMerge) toggleOnOffAutoMerge->onValueChanged.AddListener([this](bool on) { OnClickAutoMerge(on); });
  if (toggleMixIngredient)
    toggleMixIngredient->onValueChanged.AddListener([this](bool on) { OnToggleMixIngredientChange(on); });
  if (toggleMixRarity)
    toggleMixRarity->onValueChanged.AddListener([this](bool on) { OnToggleMergeWhenFullBagChange(on); });
}

void MergeIngredientAutoPanel::LoadSetting() {
  if (!MergePanelPlayer()) {
    platform::Debug::LogWarning("[SettingAutoPanel] LoadSetting: myCharacter is null, skipping load");
    return;
  }
  const ClientAutomationData* data = Data();
  if (!data) {
    platform::Debug::LogWarning(
        "[SettingAutoPanel] LoadSetting: automationData is null, skipping load (may happen during VIP reset)");
    return;
  }
  suppressServerSync = true;
  SetQuietly(toggleOnOffAutoMerge.get(), data->IsEnabled(AutoType::AutoMergeIngredient));
  SetQuietly(toggleMixIngredient.get(), data->IsEnabled(AutoType::MixIngredient));
  SetQuietly(toggleMixRarity.get(), data->IsEnabled(AutoType::MixRarity));
  suppressServerSync = false;
  hasDirtyChanges_ = false;
}

void MergeIngredientAutoPanel::OnClickAutoMerge(bool isOn) {
  if (suppressServerSync) return;
  if (!MergePanelPlayer()) return SetQuietly(toggleOnOffAutoMerge.get(), false);
  if (isOn && !HasMergeBonus()) {
    NotifyMergePanel(NoMergeBonusDialog);
    SetQuietly(toggleOnOffAutoMerge.get(), false);
    if (OnNavigationToShop) OnNavigationToShop(AutoMergeBonus);
    return;
  }
  hasDirtyChanges_ = true;
}

void MergeIngredientAutoPanel::OnMixChange(platform::Toggle* toggle, bool isOn) {
  if (suppressServerSync) return;
  PlayerBehavior* player = MergePanelPlayer();
  if (!player || !player->isDataInitialized || !Data()) return;
  if (isOn && !HasMergeBonus()) {
    SetQuietly(toggle, false);
    NotifyMergePanel(NoMixBonusDialog);
    if (OnNavigationToShop) OnNavigationToShop(AutoMergeBonus);
    return;
  }
  hasDirtyChanges_ = true;
}

void MergeIngredientAutoPanel::OnToggleMixIngredientChange(bool isOn) { OnMixChange(toggleMixIngredient.get(), isOn); }

void MergeIngredientAutoPanel::OnToggleMergeWhenFullBagChange(bool isOn) { OnMixChange(toggleMixRarity.get(), isOn); }

AutomationCommands::ElementList MergeIngredientAutoPanel::BuildDraftElements() const {
  AutomationCommands::ElementList out;
  const auto head = [&](AutoType kind, const platform::Ref<platform::Toggle>& toggle) {
    out.push_back(std::make_shared<BM::AutoSettingElement>(kind, toggle && toggle->isOn() ? 1.0f : 0.0f, -1,
                                                           BM::RareType::Common));
  };
  head(AutoType::AutoMergeIngredient, toggleOnOffAutoMerge);
  head(AutoType::MixIngredient, toggleMixIngredient);
  head(AutoType::MixRarity, toggleMixRarity);
  return out;
}

void MergeIngredientAutoPanel::OnSettingUpdated(const BM::AutoSettingElement& element) {
  // Applied to a dirty draft too, without touching its dirty mark.
  const bool on = element.value > 0.5f;
  suppressServerSync = true;
  switch (element.autoType) {
    case AutoType::AutoMergeIngredient: SetQuietly(toggleOnOffAutoMerge.get(), on); break;
    case AutoType::MixIngredient: SetQuietly(toggleMixIngredient.get(), on); break;
    case AutoType::MixRarity: SetQuietly(toggleMixRarity.get(), on); break;
    default: break;
  }
  suppressServerSync = false;
}
