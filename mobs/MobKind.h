#pragma once
// One row of the mob kinds' content table (resources "Mobs/MobKinds"): the template values of the
// mobs of one card, what its sensing range looks for and which abilities it carries. A card without
// a row gets these field defaults.
#include <cstdint>
#include <memory>

#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::Mobs {

// One condition of an ability: its kind ("True", "CharacterState", "HealthPercent",
// "RandomNumber", "HaveTarget", "Collider") and the values that kind reads.
struct MobConditionRow {
  platform::Str type = "True";
  int32_t stateTarget = 0;
  bool useInverseHealthCheck = true;
  bool triggerOncePerCondition = false;
  float requiredHealthPercent = 0.5f;
  int32_t rng = 50;
  int32_t minTarget = 1;
  int32_t characterType = 0;

  GAME_RECORD(MobConditionRow, void, GAME_FIELD(type), GAME_FIELD(stateTarget), GAME_FIELD(useInverseHealthCheck),
              GAME_FIELD(triggerOncePerCondition), GAME_FIELD(requiredHealthPercent), GAME_FIELD(rng),
              GAME_FIELD(minTarget), GAME_FIELD(characterType))
};

// One ability: its action kind (registered by the action's code), budget and conditions.
struct MobAbilityRow {
  platform::Str type = "";
  int32_t triggerNumber = 1;
  platform::List<std::shared_ptr<MobConditionRow>> conditions;

  GAME_RECORD(MobAbilityRow, void, GAME_FIELD(type), GAME_FIELD(triggerNumber), GAME_FIELD(conditions))
};

// The ability evaluated before each hit, stepping through its children.
struct MobOnAttackRow {
  int32_t triggerNumber = 0;
  platform::List<std::shared_ptr<MobConditionRow>> conditions;
  platform::List<std::shared_ptr<MobAbilityRow>> children;

  GAME_RECORD(MobOnAttackRow, void, GAME_FIELD(triggerNumber), GAME_FIELD(conditions), GAME_FIELD(children))
};

struct MobVisualRangeRow {
  float radius = 4;
  int32_t targetType = 0;
  bool checkAlive = true;
  bool canTargetBuilding = false;
  bool canTargetMob = false;
  bool onlyTargetByTeamId = false;
  bool ignoreTeamEmpty = true;

  GAME_RECORD(MobVisualRangeRow, void, GAME_FIELD(radius), GAME_FIELD(targetType), GAME_FIELD(checkAlive),
              GAME_FIELD(canTargetBuilding), GAME_FIELD(canTargetMob), GAME_FIELD(onlyTargetByTeamId),
              GAME_FIELD(ignoreTeamEmpty))
};

// One skill of a building, tower or unit (PlayerSkillTemplates): its kind ("GoldMiner",
// "DiamondMiner", "IngredientMiner", "BuffTrophy", "BlackSmith", "MainBuilding", "HealArea",
// "BuffDamage", "Shot", "ShotAoE", "WatchTower", "PoisonArea", "VillageHealArea") and the values that
// kind reads. `radius` is the range trigger's radius until the owner's stats size it.
struct MobSkillRow {
  platform::Str type = "";
  float radius = 3;
  bool onlyClanMate = false;
  bool onlyTeamMate = false;
  float healPerSecond = 2;
  int32_t healValue = 2;
  platform::Str templateName = "";
  platform::Str bulletTemplateName = "";
  platform::Str vfxBulletRangeTemplate = "";
  float shotSpeed = 10;
  bool canTargetMob = false;
  bool homing = false;
  int32_t goldPerMember = 20;
  int32_t maxRadius = 25;

  GAME_RECORD(MobSkillRow, void, GAME_FIELD(type), GAME_FIELD(radius), GAME_FIELD(onlyClanMate),
              GAME_FIELD(onlyTeamMate), GAME_FIELD(healPerSecond), GAME_FIELD(healValue), GAME_FIELD(templateName),
              GAME_FIELD(bulletTemplateName), GAME_FIELD(vfxBulletRangeTemplate), GAME_FIELD(shotSpeed),
              GAME_FIELD(canTargetMob), GAME_FIELD(homing), GAME_FIELD(goldPerMember), GAME_FIELD(maxRadius))
};

// What the kind's death is worth in an arena of one type.
struct MobArenaScoreRow {
  int32_t score = 0;
  int32_t arenaTypeTarget = 0;

  GAME_RECORD(MobArenaScoreRow, void, GAME_FIELD(score), GAME_FIELD(arenaTypeTarget))
};

struct MobKind {
  int32_t cardId = 0;
  // Instances each pool makes when it is set up.
  int32_t poolSize = 2;
  bool isLiveTime = true;
  float maxLiveTimeConfig = 300;
  bool isStaticLifeTime = false;
  bool canMove = true;
  bool canChase = true;
  bool canRevive = false;
  float reviveTime = 180;
  bool canAttack = true;
  bool canAttackOtherMob = false;
  bool movementByAbility = false;
  bool onlyTargetByTeamId = false;
  bool isDelayAttack = false;
  bool isStaticPos = false;
  float attackRange = 1.75f;
  float chaseRadius = 5;
  float radius = 5;
  float minDistanceMovement = 0.5f;
  float maxTimeReturn = 5;
  float timeReturnPool = 1;
  float averageTimeWait = 10;
  int32_t maxIdleAnimation = 1;
  // The body's contact circle.
  float bodyRadius = 0.5f;
  // None: the kind senses nothing.
  std::shared_ptr<MobVisualRangeRow> visualRange = std::make_shared<MobVisualRangeRow>();
  // The stat types every client is sent (Range, Heal, HitSpeed, Radius).
  platform::List<int32_t> statSyncs;
  platform::List<platform::Str> deadSounds;
  platform::List<std::shared_ptr<MobAbilityRow>> abilities;
  std::shared_ptr<MobOnAttackRow> onAttack;
  // None: its death scores nothing.
  std::shared_ptr<MobArenaScoreRow> arenaScoreOnDeath;
  // A clan's siege unit (SiegeUnitBehavior) rather than a plain mob.
  bool siegeUnit = false;
  // The skills of its object (a building's too: building cards read only this).
  platform::List<std::shared_ptr<MobSkillRow>> skills;

  GAME_RECORD(MobKind, void, GAME_FIELD(cardId), GAME_FIELD(poolSize), GAME_FIELD(isLiveTime),
              GAME_FIELD(maxLiveTimeConfig), GAME_FIELD(isStaticLifeTime), GAME_FIELD(canMove), GAME_FIELD(canChase),
              GAME_FIELD(canRevive), GAME_FIELD(reviveTime), GAME_FIELD(canAttack), GAME_FIELD(canAttackOtherMob),
              GAME_FIELD(movementByAbility), GAME_FIELD(onlyTargetByTeamId), GAME_FIELD(isDelayAttack),
              GAME_FIELD(isStaticPos), GAME_FIELD(attackRange), GAME_FIELD(chaseRadius), GAME_FIELD(radius),
              GAME_FIELD(minDistanceMovement), GAME_FIELD(maxTimeReturn), GAME_FIELD(timeReturnPool),
              GAME_FIELD(averageTimeWait), GAME_FIELD(maxIdleAnimation), GAME_FIELD(bodyRadius),
              GAME_FIELD(visualRange), GAME_FIELD(statSyncs), GAME_FIELD(deadSounds), GAME_FIELD(abilities),
              GAME_FIELD(onAttack), GAME_FIELD(arenaScoreOnDeath), GAME_FIELD(siegeUnit), GAME_FIELD(skills))
};

}  // namespace KDR::Mobs
