/*
 * Adapts a character to the ports that other subsystems use, reading from the owner at each call
 * and converting its strings to standard ones. It keeps the owner by access, not by copy, so
 * nothing here can go stale while the owner lives. The lookups at the end lead the other way, from
 * a component or game object to the port that answers for it.
 */
#include "characters/CharacterPorts.h"

#include <type_traits>

#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/IMerchandiseSkill.h"
#include "data/model/GameConst.h"
#include "platform/engine/GameObject.h"

CharacterPorts::CharacterType CharacterPorts::characterType() const { return owner_.characterType; }

int32_t CharacterPorts::mobId() const { return owner_.mobId; }

std::string CharacterPorts::clanId() const { return owner_.clanId.Value().str(); }

std::string CharacterPorts::landId() const { return owner_.landId.str(); }

std::string CharacterPorts::GetTeamId() const { return owner_.GetTeamId().str(); }

bool CharacterPorts::isActive() const { return owner_.isActive; }

bool CharacterPorts::IsSiegeUnit() const { return owner_.IsSiegeUnit(); }

bool CharacterPorts::IsSummonMob() const { return owner_.IsSummonMob(); }

// A null summoner stays null, because the casts inside BehaviorOf pass null through.
ICharacterBehavior* CharacterPorts::summoner() const { return BehaviorOf(owner_.GetSummoner()); }

std::string CharacterPorts::summonerName() const { return owner_.GetSummonerName().str(); }

void CharacterPorts::UpdateClanId(std::string_view newClanId) {
  owner_.UpdateClanId(platform::Str(std::string(newClanId)));
}

void CharacterPorts::SetProtectionTimes(int32_t preparationSafeTime, int32_t protectionTime) {
  // Only players carry these two times; for any other character the call does nothing.
  PlayerBehavior* player = owner_.AsPlayer();
  if (!player) return;
  player->NetworkpreparationSafeTime(static_cast<float>(preparationSafeTime));
  player->NetworkprotectionTime(static_cast<float>(protectionTime));
}

void CharacterPorts::SetHealth(int32_t value) { owner_.SetHealth(value); }

void CharacterPorts::OnDestroyBuilding() {
  // Buildings without a merchandise skill have nothing to do here.
  if (IMerchandiseSkill* skill = IMerchandiseSkill::Of(owner_.gameObject())) skill->OnDestroyBuilding();
}

void CharacterPorts::LogicLoadCharacterData(const std::shared_ptr<CharacterData>& record, bool isNew) {
  // Ignored for a character that is not a player.
  if (PlayerBehavior* player = owner_.AsPlayer()) player->LogicLoadCharacterData(record, isNew);
}

bool CharacterPorts::IsStandingOnFreeForAll() const {
  return owner_.IsStandingOn(KDR::DataModels::BaseModels::RuntimeAreaType::ArenaFreeForAll);
}

bool CharacterPorts::IsInUndeadLand() const { return owner_.IsInLand(GameConst::UNDEAD_LAND_NAME); }

// ---- the lookups

namespace {

// A component implementing the port itself answers first, then a character's adapter.
template <class Port, class ComponentT>
Port* CharacterPortOf(ComponentT* component) {
  if (auto* direct = dynamic_cast<Port*>(component)) return direct;
  using Character = std::conditional_t<std::is_const_v<ComponentT>, const CharacterBehavior, CharacterBehavior>;
  // Constness follows the argument: a const component is cast to a const character and so reaches
  // only the const form of its adapter. A null component, or one that is no character, ends in
  // null.
  auto* character = dynamic_cast<Character*>(component);
  return character ? &character->Ports() : nullptr;
}

}  // namespace

ICharacterBehavior* CharacterPorts::BehaviorOf(platform::Component* component) {
  return CharacterPortOf<ICharacterBehavior>(component);
}

const ICharacterBehavior* CharacterPorts::BehaviorOf(const platform::Component* component) {
  return CharacterPortOf<const ICharacterBehavior>(component);
}

ICharacterBehavior* CharacterPorts::BehaviorOf(platform::GameObject& object) {
  // Finds the component first and then lets the overload above choose between a direct port and
  // the adapter. An object with neither gives null.
  return BehaviorOf(BehaviorHolder(object));
}

IMarkerCharacter* CharacterPorts::MarkerOf(platform::Component* component) {
  // The same lookup for the marker port, answered by the same adapter object when the component is
  // a character.
  return CharacterPortOf<IMarkerCharacter>(component);
}

const IMarkerCharacter* CharacterPorts::MarkerOf(const platform::Component* component) {
  return CharacterPortOf<const IMarkerCharacter>(component);
}

platform::Component* CharacterPorts::BehaviorHolder(platform::GameObject& object) {
  // Returns the component rather than the port, so the result can be passed on to BehaviorOf. The
  // cast goes across from the port to the component; if it fails, the character on the object is
  // tried instead.
  if (auto* direct = dynamic_cast<platform::Component*>(object.GetComponent<ICharacterBehavior>())) return direct;
  return object.GetComponent<CharacterBehavior>();
}
