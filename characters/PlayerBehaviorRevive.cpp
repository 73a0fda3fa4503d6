// The player object's calls around death and combat: revive, protection, skills, heals and other
// players' equipment. The server decides; the client shows what the replies say.
#include <cmath>
#include <string>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "core/ports/ICharacterHealth.h"
#include "core/utils/Numeric.h"
#include "data/records/Item.h"
#include "events/CharacterEvents.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "platform/replication/SideGuards.h"
#include "session/ports/IAnalyticsManager.h"

namespace {

constexpr std::string_view kRpcRevive = "System.Void PlayerBehavior::RpcRevive(RemoteClient)";
constexpr std::string_view kRpcUnlockMovement = "System.Void PlayerBehavior::RpcUnlockMovement(RemoteClient)";

void ReportPremiumSpending(int32_t qmCost, std::string_view destination) {
  if (qmCost <= 0) return;
  if (IAnalyticsManager* analytics = platform::Service<IAnalyticsManager>::Get())
    analytics->ReportPremiumSpending(qmCost, destination);
}

}  // namespace

// ---- request wrappers ----

void PlayerBehavior::RequestEndProtection(int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestEndProtection(System.Int32)",
              "System.Void PlayerBehavior::CmdEndProtection(System.Int32)", apiToken);
}

void PlayerBehavior::RequestRevive(bool far, int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestRevive(System.Boolean,System.Int32)",
              "System.Void PlayerBehavior::CmdRevive(System.Boolean,System.Int32)", far, apiToken);
}

void PlayerBehavior::RequestReviveFarWithQM(int32_t apiToken, const Str& passcode) {
  SendRequest("System.Void PlayerBehavior::RequestReviveFarWithQM(System.Int32,System.String)",
              "System.Void PlayerBehavior::CmdReviveFarWithQM(System.Int32,System.String)", apiToken, passcode);
}

void PlayerBehavior::RequestGetTimeReviveClan(int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestGetTimeReviveClan(System.Int32)",
              "System.Void PlayerBehavior::CmdGetTimeReviveClan(System.Int32)", apiToken);
}

void PlayerBehavior::RequestAddLimitReviveClan(int32_t apiToken, const Str& passcode) {
  SendRequest("System.Void PlayerBehavior::RequestAddLimitReviveClan(System.Int32,System.String)",
              "System.Void PlayerBehavior::CmdAddLimitReviveClan(System.Int32,System.String)", apiToken, passcode);
}

void PlayerBehavior::RequestGetOtherEquipments(const Str& user) {
  SendRequest("System.Void PlayerBehavior::RequestGetOtherEquipments(System.String)",
              "System.Void PlayerBehavior::CmdGetOtherEquipments(System.String)", user);
}

void PlayerBehavior::RequestUseSkill(int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestUseSkill(System.Int32)",
              "System.Void PlayerBehavior::CmdUseSkill(System.Int32)", apiToken);
}

// ---- client rules ----

int32_t PlayerBehavior::ClientGetMaxReviveClan() const {
  const ISession* session = platform::Service<ISession>::Get();
  const float bonus =
      session ? session->GetVipStatValue(KDR::DataModels::BaseModels::VipBonusType::LimitReviveClan) : 0.0f;
  // A bonus that is not a number or beyond the counter's range counts as none.
  if (!(bonus >= 0) || bonus > 1e6f) return 5;
  return static_cast<int32_t>(bonus) + 5;
}

float PlayerBehavior::FinalMaxHealth() const {
  const ICharacterHealth* health = GetComponent<ICharacterHealth>();
  if (!health) return 0.0f;
  return static_cast<float>(health->GetMaxValue() > 0 ? health->GetMaxValue() : health->GetValue());
}

void PlayerBehavior::RegenHP(float value) {
  ICharacterHealth* health = GetComponent<ICharacterHealth>();
  if (!health) return;
  const float regen = std::trunc(FinalMaxHealth() * value);
  health->SetValue(regen < 10 || std::isnan(regen) ? 10 : KDR::Numeric::ToInt32(regen));
}

// ---- client replies ----

void PlayerBehavior::UserCode_RpcUnlockMovement(platform::RemoteClient*) {
  if (auto* movement = GetComponent<AuthorativePlayerMovement>()) movement->SetLockMovement(false);
}

void PlayerBehavior::UserCode_RpcRevive(platform::RemoteClient*) {
  if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->OnRevive();
  isDead = false;
  if (ICharacterHealth* health = GetComponent<ICharacterHealth>())
    health->SetValue(KDR::Numeric::ToInt32(FinalMaxHealth()));
  if (characterState == CharacterState::Dead) ClientSetCharacterState(CharacterState::Idle);
}

void PlayerBehavior::UserCode_RpcGetTimeReviveClan(platform::RemoteClient*, float time, Str lastTimeAddRevive) {
  if (IUIManager* ui = platform::Service<IUIManager>::Get())
    ui->DisplayTimeRegenReviveClan(time, lastTimeAddRevive.IsNull() ? std::string() : lastTimeAddRevive.str());
}

void PlayerBehavior::UserCode_RpcReviveClanVillageWithQM(platform::RemoteClient*, int32_t qmCost) {
  ReportPremiumSpending(qmCost, "revive_clan_village");
}

void PlayerBehavior::UserCode_RpcAddLimitReviveClanWithQM(platform::RemoteClient*, int32_t qmCost) {
  ReportPremiumSpending(qmCost, "add_limit_revive_clan");
}

void PlayerBehavior::UserCode_RpcUseSkill(platform::Vector2 skillAppearPostion,
                                          std::shared_ptr<KDR::DataModels::BaseModels::Equipment> artifact) {
  PlayerBehaviorRaise::RpcUseSkill(skillAppearPostion, std::move(artifact), isLocalPlayer(),
                                   platform::Ref<PlayerBehavior>(this));
}

void PlayerBehavior::UserCode_RpcAddHeal(int32_t value) { CharacterHealthRaise::OnAddHealth(value, Position2D()); }

// ---- server ----

void PlayerBehavior::RpcRevive() { SendTargetRpc(nullptr, kRpcRevive, platform::Fnv1a32(kRpcRevive), kCallChannel); }

void PlayerBehavior::RpcUnlockMovement() {
  SendTargetRpc(nullptr, kRpcUnlockMovement, platform::Fnv1a32(kRpcUnlockMovement), kCallChannel);
}

void PlayerBehavior::UnlockMovement() {
  if (!platform::GuardServer("System.Void PlayerBehavior::UnlockMovement()")) return;
  if (auto* movement = GetComponent<AuthorativePlayerMovement>()) movement->SetLockMovement(false);
  RpcUnlockMovement();
}

void PlayerBehavior::LogicRevive(bool toClanVillage) {
  if (!platform::GuardServer("System.Void PlayerBehavior::LogicRevive(System.Boolean)")) return;
  // Where a clan-village revive places the player belongs to the clan villages, once they exist.
  (void)toClanVillage;
  if (IsAlive()) return;
  if (ICharacterHealth* health = GetComponent<ICharacterHealth>())
    health->SetValue(KDR::Numeric::ToInt32(FinalMaxHealth()));
  SetCharacterState(CharacterState::Idle);
  isDead = false;
  delayHealTime = 0;
  RpcRevive();
}
