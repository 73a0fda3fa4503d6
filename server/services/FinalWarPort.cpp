#include "server/services/FinalWarPort.h"

#include "characters/CharacterBehavior.h"
#include "characters/CharacterPorts.h"
#include "server/services/FinalWarManager.h"

namespace {

// The rules take the character as its data hub sees it and only read it, so a const character is
// handed on as it is.
ICharacterBehavior* FinalWarBehaviorOf(const CharacterBehavior& character) {
  return const_cast<ICharacterBehavior*>(CharacterPorts::BehaviorOf(&character));
}

// A marker character is a character's ports, or a component that implements both ports itself.
ICharacterBehavior* FinalWarBehaviorOf(const IMarkerCharacter& character) {
  if (const auto* ports = dynamic_cast<const CharacterPorts*>(&character)) return &ports->Owner().Ports();
  return const_cast<ICharacterBehavior*>(dynamic_cast<const ICharacterBehavior*>(&character));
}

}  // namespace

bool FinalWarPort::IsEliminated(const IMarkerCharacter& character) const {
  ICharacterBehavior* behavior = FinalWarBehaviorOf(character);
  return behavior && FinalWarManager::IsEliminated(behavior);
}

const RuntimeAreaController* FinalWarPort::GetProtectedVillage(const CharacterBehavior& character,
                                                               std::string_view landId) const {
  ICharacterBehavior* behavior = FinalWarBehaviorOf(character);
  return behavior ? FinalWarManager::GetProtectedVillage(behavior, {}, landId) : nullptr;
}

std::optional<platform::Vector2> FinalWarPort::ResolveVillagePosition(const RuntimeAreaController* village,
                                                                      const RuntimeLandData* land,
                                                                      platform::Vector2 oldPos,
                                                                      platform::Vector2 target, bool movement,
                                                                      bool grid) const {
  return FinalWarManager::ResolveVillagePosition(village, land, oldPos, target, movement, grid);
}

bool FinalWarPort::BlocksCombat(const CharacterBehavior& attacker, const CharacterBehavior& target) const {
  return FinalWarManager::BlocksCombat(FinalWarBehaviorOf(attacker), FinalWarBehaviorOf(target));
}

bool FinalWarPort::IsCharacterEliminated(const CharacterBehavior& character) const {
  ICharacterBehavior* behavior = FinalWarBehaviorOf(character);
  return behavior && FinalWarManager::IsEliminated(behavior);
}

bool FinalWarPort::HoldsMainBuilding(const CharacterBehavior& character) const {
  ICharacterBehavior* behavior = FinalWarBehaviorOf(character);
  return behavior && FinalWarManager::HoldsMainBuilding(behavior);
}

void FinalWarPort::OnVillageCaptured(std::string_view villageId, std::string_view attackerClan) {
  // The war's own state is the server's manager's; a client's port holds none.
  if (FinalWarManager* manager = FinalWarManager::Instance()) manager->RecordCapture(villageId, attackerClan);
}
