#pragma once
// The auto-play component of a player object, in its first form: it owns the client's copy of the
// automation settings and answers the player object's automation questions from it, and takes the
// reactions the server's replies ask of it. The machines that walk, farm and merge come later and
// start from these reactions.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "automation/AutomationKinds.h"
#include "automation/ClientAutomationData.h"
#include "events/ports/IPlayerAuto.h"
#include "platform/engine/Component.h"

class PlayerAuto : public platform::Component, public IPlayerAuto {
 public:
  using AutoType = KDR::DataModels::BaseModels::AutoType;
  using RareType = KDR::DataModels::BaseModels::RareType;

  // The state of both machines.
  enum class State : int32_t {
    None = 0,
    GoToTarget = 1,
    GoToTile = 2,
    Hunting = 3,
    AutoMoveFindTarget = 4,
    AutoMoveMove = 5,
    AutoMoveArrived = 6,
    FindTarget = 7,
    Move = 8,
    Arrived = 9,
    BreakBlock = 10,
    FindMob = 11,
    KillMob = 12,
    WaitForFarmTarget = 13,
  };

  // The auto-sell panel walks these in this order.
  const std::array<AutoType, 5> BasicGearAutoTypes = AutomationKinds::BasicGearAutoTypes;
  const std::array<AutoType, 5> EventEquipmentAutoTypes = AutomationKinds::EventEquipmentAutoTypes;

  // Made on first use and kept for the life of the player object.
  ClientAutomationData& GetClientAutomationData();
  const ClientAutomationData* ClientData() const { return data_.get(); }
  State AutoState() const { return state_; }
  int32_t ShieldCooldownSeconds() const { return shieldCooldownSeconds_; }

  // Server: once the player's account is known, its stored automation is loaded (the synchronised
  // state and shield cooldown, switches whose bonus is gone switched off).
  void Update() override;

  // ---- IPlayerAuto
  bool IsAutoShieldActived() const override { return IsEnabled(AutoType::AutoShieldActivated); }
  bool IsAutoMode() const override { return IsAutoMove() || IsAutoFarm(); }
  bool IsAutoMove() const override { return IsEnabled(AutoType::AutoMove); }
  bool IsAutoFarm() const override { return IsEnabled(AutoType::AutoFarm); }
  bool IsBusyFarming() const override {
    return IsAutoFarm() && state_ != State::Arrived && state_ != State::BreakBlock;
  }
  void OnShieldCooldownSynced(int32_t seconds) override { shieldCooldownSeconds_ = seconds; }
  void DisableAutoMode(const std::string& clientToken) override;
  void RequestSetAutomationSetting(int32_t apiToken, AutoType autoType, float value, int32_t itemId,
                                   RareType rareType) override;
  bool TryAutoSellIncomingEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override;

  bool IsAutoMerge() const { return IsEnabled(AutoType::AutoMergeIngredient); }
  bool IsAutoShield() const { return IsEnabled(AutoType::AutoShield); }

  // ---- the reactions of the replies
  // A snapshot was taken: the machine the switches ask for is prepared.
  void ApplyAutomationStateFromServer();
  void OnAutomationSettingChanged(AutoType autoType, float value, int32_t itemId, RareType rareType,
                                  const std::string& clientToken);
  // Selling is the server's; the client only checks the token.
  void ProcessAllAutoSellSettings(const std::string& clientToken);
  void SetState(State state) { state_ = state; }
  // The farm machine starts again from idle.
  void SetStateNone() { SetState(State::None); }
  void Reset();

 private:
  bool IsEnabled(AutoType autoType) const { return data_ && data_->IsEnabled(autoType); }
  static bool AcceptsToken(const std::string& clientToken);

  std::unique_ptr<ClientAutomationData> data_;
  State state_ = State::None;
  int32_t shieldCooldownSeconds_ = -1;
  bool serverLoaded_ = false;
};
