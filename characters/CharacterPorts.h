#pragma once
// A character (`CharacterBehavior`: players, buildings, siege units, traps and mobs) as the server's
// data hub, the final war, the player services and the marker colours reach it. The character
// cannot implement those ports itself (their names clash with its own members: the replicated
// `clanId`, a `GetTeamId` that answers the replicated text), so it owns this adapter, which
// forwards each question to the character's own state and rules.
//
// Callers find a character's ports through the lookups here, never by casting a component: a
// component that implements a port itself (a test's fake) answers first, then a character's
// adapter.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/ports/ICharacterBehavior.h"
#include "ui/ports/IMarkerCharacter.h"

class CharacterBehavior;
namespace platform {
class Component;
class GameObject;
}  // namespace platform

class CharacterPorts final : public ICharacterBehavior, public IMarkerCharacter {
 public:
  explicit CharacterPorts(CharacterBehavior& owner) : owner_(owner) {}
  CharacterPorts(const CharacterPorts&) = delete;
  CharacterPorts& operator=(const CharacterPorts&) = delete;

  CharacterBehavior& Owner() const { return owner_; }

  // ---- ICharacterBehavior; `clanId` and `GetTeamId` answer IMarkerCharacter as well
  CharacterType characterType() const override;
  int32_t mobId() const override;
  std::string clanId() const override;
  std::string landId() const override;
  std::string GetTeamId() const override;
  bool isActive() const override;
  bool IsSiegeUnit() const override;
  bool IsSummonMob() const override;
  ICharacterBehavior* summoner() const override;
  std::string summonerName() const override;
  void UpdateClanId(std::string_view newClanId) override;
  // Only a player object (players and clan buildings) holds the two networked times.
  void SetProtectionTimes(int32_t preparationSafeTime, int32_t protectionTime) override;
  void SetHealth(int32_t value) override;
  // The merchandise skill on the object or a child hears it; nothing without one.
  void OnDestroyBuilding() override;
  // A player object loads the record; other characters keep no record.
  void LogicLoadCharacterData(const std::shared_ptr<CharacterData>& record, bool isNew) override;

  // ---- IMarkerCharacter (the land and the area are looked up again when unknown)
  bool IsStandingOnFreeForAll() const override;
  bool IsInUndeadLand() const override;

  // ---- the lookups; null for none and for any other component
  static ICharacterBehavior* BehaviorOf(platform::Component* component);
  static const ICharacterBehavior* BehaviorOf(const platform::Component* component);
  static ICharacterBehavior* BehaviorOf(platform::GameObject& object);
  static IMarkerCharacter* MarkerOf(platform::Component* component);
  static const IMarkerCharacter* MarkerOf(const platform::Component* component);
  // The component of the object that answers its ICharacterBehavior: one implementing it, else
  // the character.
  static platform::Component* BehaviorHolder(platform::GameObject& object);

 private:
  CharacterBehavior& owner_;
};
