/*
 * Turns skill rows from the mob table into live skill components on child objects. The row's type
 * text picks the component, its numbers are copied in, and the range trigger and the owner's stat
 * synchronisers are wired where that kind uses them. Mobs come in with their own table row, while
 * buildings are first looked up by card id in a map built once per process. The synchronisers must
 * already be on the owner's object when a skill is added, because they are looked up at that
 * moment only.
 */
#include "mobs/PlayerSkillTemplates.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "characters/CharacterBehavior.h"
#include "mobs/Ability.h"
#include "mobs/ClanProductionSkills.h"
#include "mobs/HealAreaSkill.h"
#include "mobs/MobTemplates.h"
#include "mobs/PoisonAreaSkill.h"
#include "mobs/ShotSkill.h"
#include "mobs/StatSyncBehavior.h"
#include "mobs/WatchTowerSkill.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Physics2D.h"

using KDR::Mobs::MobSkillRow;
using platform::GameObject;

namespace {

constexpr const char* kSkillTemplatesTag = "[PlayerSkillTemplates] ";

// The radius set here is a starting value from the caller; a skill that holds the returned trigger
// can change it later.
platform::CircleCollider2D* AddSkillTrigger(GameObject& go, float radius) {
  auto* circle = go.AddComponent<platform::CircleCollider2D>();
  circle->isTrigger = true;
  circle->SetRadius(radius);
  circle->layer = KDR::Ability::Ability::kMobLayer;
  return circle;
}

template <class S>
S* SyncOn(const GameObject& owner) {
  return owner.GetComponent<S>();
}

// The built-in table's rows by card id, read once per process.
const std::map<int32_t, std::shared_ptr<const KDR::Mobs::MobKind>>& KindsByCard() {
  static std::once_flag once;
  static std::map<int32_t, std::shared_ptr<const KDR::Mobs::MobKind>> byCard;
  // Threads that arrive together wait for one load, and the map is only read afterwards, so
  // lookups need no lock. If two rows share a card id, emplace keeps the first.
  std::call_once(once, [] {
    for (auto& kind : MobTemplates::LoadKinds()) byCard.emplace(kind->cardId, kind);
  });
  return byCard;
}

}  // namespace

namespace PlayerSkillTemplates {

platform::Component* AddSkill(GameObject& parent, CharacterBehavior& character, const MobSkillRow& row) {
  // The type is compared as exact text, so "shot" does not match "Shot" and ends in the warning
  // below.
  const std::string type = row.type.str();
  GameObject* go = GameObject::Create("Skill", &parent);
  // Sets the owner directly, so the skill's own search through its parents finds the field filled
  // and leaves it alone.
  auto skillOf = [&](PlayerSkill* skill) -> platform::Component* {
    skill->characterBehavior = &character;
    return skill;
  };
  if (type == "GoldMiner") {
    auto* s = go->AddComponent<GoldMinerSkill>();
    s->goldPerMember = row.goldPerMember;
    return skillOf(s);
  }
  if (type == "DiamondMiner") return skillOf(go->AddComponent<DiamondMinerSkill>());
  if (type == "IngredientMiner") return skillOf(go->AddComponent<IngredientMinerSkill>());
  if (type == "BuffTrophy") return skillOf(go->AddComponent<BuffTrophySkill>());
  if (type == "BlackSmith") return skillOf(go->AddComponent<BlackSmithSkill>());
  if (type == "MainBuilding") return skillOf(go->AddComponent<MainBuildingSkill>());
  if (type == "HealArea") {
    auto* s = go->AddComponent<HealAreaSkill>();
    s->rangeCollider = AddSkillTrigger(*go, row.radius);
    s->onlyClanMate = row.onlyClanMate;
    s->onlyTeamMate = row.onlyTeamMate;
    s->healPerSecond = row.healPerSecond;
    // The synchronisers sit on the character's object, not on the new child, so the lookup goes
    // through `character`.
    s->healSync = SyncOn<StatHealSyncBehavior>(character.gameObject());
    s->rangeSync = SyncOn<StatRangeSyncBehavior>(character.gameObject());
    return skillOf(s);
  }
  if (type == "BuffDamage") {
    auto* s = go->AddComponent<BuffDamageSkill>();
    s->rangeCollider = AddSkillTrigger(*go, row.radius);
    return skillOf(s);
  }
  if (type == "Shot") {
    auto* s = go->AddComponent<ShotSkill>();
    s->rangeCollider = AddSkillTrigger(*go, row.radius);
    s->templateName = row.templateName.str();
    s->shotSpeed = row.shotSpeed;
    s->canTargetMob = row.canTargetMob;
    // The row's yes or no becomes a movement mode: homing true gives `Homming`, false gives
    // `Normal`.
    s->movementMode = row.homing ? ShotMovementMode::Homming : ShotMovementMode::Normal;
    s->syncRange = SyncOn<StatRangeSyncBehavior>(character.gameObject());
    s->syncHitSpeed = SyncOn<StatHitSpeedSyncBehavior>(character.gameObject());
    return skillOf(s);
  }
  if (type == "ShotAoE") {
    auto* s = go->AddComponent<ShotSkillAoE>();
    // `row.radius` sizes the trigger that finds targets, while the blast radius comes from its own
    // synchroniser, `syncRadius`.
    s->rangeCollider = AddSkillTrigger(*go, row.radius);
    s->bulletTemplateName = row.bulletTemplateName.str();
    s->vfxBulletRangeTemplate = row.vfxBulletRangeTemplate.str();
    s->shotSpeed = row.shotSpeed;
    s->syncRange = SyncOn<StatRangeSyncBehavior>(character.gameObject());
    s->syncHitSpeed = SyncOn<StatHitSpeedSyncBehavior>(character.gameObject());
    s->syncRadius = SyncOn<StatRadiusSyncBehavior>(character.gameObject());
    return skillOf(s);
  }
  if (type == "WatchTower") {
    auto* s = go->AddComponent<WatchTowerSkill>();
    s->rangeCollider = AddSkillTrigger(*go, row.radius);
    s->syncRange = SyncOn<StatRangeSyncBehavior>(character.gameObject());
    return skillOf(s);
  }
  if (type == "PoisonArea") {
    auto* s = go->AddComponent<PoisonAreaSkill>();
    // The trigger starts at the skill's own default, not at `row.radius`, because the skill resets
    // to that default and grows from there; `maxRadius` is the limit of the growth.
    s->circleCollider2D = AddSkillTrigger(*go, PoisonAreaSkill::DefaultRadius);
    s->characterBehavior = &character;
    s->maxRadius = row.maxRadius;
    return s;
  }
  if (type == "VillageHealArea") {
    auto* s = go->AddComponent<VillageHealAreaSkill>();
    // The trigger is only attached to the child; unlike in the other ranged kinds, no pointer to
    // it is stored in the skill here.
    AddSkillTrigger(*go, row.radius);
    s->healValue = row.healValue;
    return s;
  }
  platform::Debug::LogWarning(
      std::string(kSkillTemplatesTag).append("no skill kind '").append(type).append("': skipped"));
  // The child was created before the type was known, so it has to be removed again or an empty
  // "Skill" object would stay under the owner.
  platform::Destroy(go);
  return nullptr;
}

void AddSkills(GameObject& parent, CharacterBehavior& character, const KDR::Mobs::MobKind& kind) {
  // Null rows are passed over, and an unknown kind does not stop the rows after it. A kind listed
  // twice gives two separate children.
  for (const auto& row : kind.skills)
    if (row) AddSkill(parent, character, *row);
}

void AddBuildingSkills(GameObject& building, CharacterBehavior& character, int32_t cardId) {
  const auto& byCard = KindsByCard();
  // A card without a row in the table is a normal case: the building simply gets no skills.
  if (auto it = byCard.find(cardId); it != byCard.end()) AddSkills(building, character, *it->second);
}

}  // namespace PlayerSkillTemplates
