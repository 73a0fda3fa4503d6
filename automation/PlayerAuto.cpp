#include "automation/PlayerAuto.h"

#include "automation/AutomationAutoSell.h"
#include "automation/AutomationCommands.h"
#include "characters/PlayerBehavior.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"

ClientAutomationData& PlayerAuto::GetClientAutomationData() {
  if (!data_) data_ = std::make_unique<ClientAutomationData>();
  return *data_;
}

void PlayerAuto::Update() {
  if (serverLoaded_ || !platform::NetworkServer::active()) return;
  PlayerBehavior* player = GetComponent<PlayerBehavior>();
  auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  if (!player || !hub || player->authenticatedAccount().empty()) return;
  auto record = hub->GetCharacterData(player->authenticatedAccount());
  if (!record) return;
  serverLoaded_ = true;
  AutomationCommands::LogicLoadPlayerAutomation(*player, record);
}

bool PlayerAuto::AcceptsToken(const std::string& clientToken) {
  const ISession* session = platform::Service<ISession>::Get();
  return !session || session->IsCorrectClientToken(clientToken);
}

void PlayerAuto::DisableAutoMode(const std::string& clientToken) {
  if (!AcceptsToken(clientToken)) return;
  state_ = State::None;
}

void PlayerAuto::RequestSetAutomationSetting(int32_t apiToken, AutoType autoType, float value, int32_t itemId,
                                             RareType rareType) {
  if (PlayerBehavior* player = GetComponent<PlayerBehavior>())
    AutomationCommands::RequestSetAutomationSetting(*player, apiToken, autoType, value, itemId, rareType);
}

bool PlayerAuto::TryAutoSellIncomingEquipment(
    const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) {
  PlayerBehavior* player = GetComponent<PlayerBehavior>();
  return player && AutomationAutoSell::TryAutoSellIncomingEquipment(*player, equipment);
}

void PlayerAuto::ApplyAutomationStateFromServer() {
  // Each machine starts from idle whichever the switches ask for; none runs without them.
  state_ = State::None;
}

void PlayerAuto::OnAutomationSettingChanged(AutoType autoType, float value, int32_t itemId, RareType rareType,
                                            const std::string& clientToken) {
  if (!AcceptsToken(clientToken)) return;
  platform::Debug::Log(
      KDR::Numeric::FormatText("[PlayerAuto] OnAutomationSettingChanged: {0} = {1}, itemId={2}, "
                               "rarity={3}",
                               autoType, value, itemId, rareType));
  if ((AutomationKinds::IsAutoFarmType(autoType) || AutomationKinds::IsAutoMoveType(autoType)) && !IsAutoMode())
    state_ = State::None;
}

void PlayerAuto::ProcessAllAutoSellSettings(const std::string& clientToken) {
  if (!AcceptsToken(clientToken)) return;
  platform::Debug::Log("[PlayerAuto] ProcessAllAutoSellSettings - checking all items");
}

void PlayerAuto::Reset() {
  state_ = State::None;
  if (data_) data_->Clear();
}
