/*
 * Stubs every method of the port, so a derived fake compiles without overriding any; the setters
 * keep nothing, so no getter reflects them.
 */
#pragma once
// A provider of ICharacterBehavior that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "net/ports/ICharacterBehavior.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterBehavior : public ICharacterBehavior {
 public:
  CharacterType characterType() const override { return {}; }
  int32_t mobId() const override { return {}; }
  std::string clanId() const override { return {}; }
  std::string landId() const override { return {}; }
  std::string GetTeamId() const override { return {}; }
  // Empty braces give false here, so the character counts as inactive until a fake overrides this.
  bool isActive() const override { return {}; }
  bool IsSiegeUnit() const override { return false; }
  bool IsSummonMob() const override { return false; }
  // Null agrees with IsSummonMob being false; a fake that answers true there may still keep null,
  // the case of a summoner that is gone.
  ICharacterBehavior* summoner() const override { return nullptr; }
  std::string summonerName() const override { return {}; }
  void UpdateClanId(std::string_view clanId) override { (void)clanId; }
  void SetProtectionTimes(int32_t preparationSafeTime, int32_t protectionTime) override {
    (void)preparationSafeTime, (void)protectionTime;
  }
  // The value is dropped, so a fake that checks it must record it itself.
  void SetHealth(int32_t value) override { (void)value; }
  void OnDestroyBuilding() override {}
  void LogicLoadCharacterData(const std::shared_ptr<CharacterData>& record, bool isNew) override {
    (void)record, (void)isNew;
  }
};

#pragma GCC diagnostic pop
