#pragma once
// The client's effect player: answers the combat, heal, skill, map and projectile events of the bus
// with pooled effects and floating numbers. It decides nothing about combat; every number arrives
// in an event.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/CharacterEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"

class CharacterBehavior;
class PlayerBehavior;
namespace KDR::DataModels::BaseModels {
struct Card;
struct Equipment;
}  // namespace KDR::DataModels::BaseModels

class VfxManager : public platform::Component, public platform::SingleInstance<VfxManager> {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using Card = KDR::DataModels::BaseModels::Card;
  using Vector3 = platform::Vector3;

  static VfxManager* instance() { return Instance(); }

  void Register();

  void OnMapHitEffect(Vector3 position);
  void OnMapBrokenEffect(Vector3 position);
  void OnNormalDamageEffect(Vector3 position, bool isEnemy, int32_t damage);
  void OnCriticalDamageEffect(Vector3 position, bool isEnemy, int32_t damage);
  void OnCriticalBonusDamageEffect(Vector3 position, bool isEnemy, int32_t damage);
  void OnFuryDamageEffect(Vector3 position, bool isEnemy, int32_t damage);
  void OnCounterAttackEffect(Vector3 position, bool isEnemy, int32_t value);
  void OnDodgeEffect(Vector3 position, bool isEnemy);
  void OnInvincibleEffect(Vector3 position, bool isEnemy);
  void OnPlayerHealEffect(Vector3 position, int32_t heal);
  void OnPlayerPoisonEffect(Vector3 position, int32_t value);
  void OnSkill(Vector3 position, const std::shared_ptr<Equipment>& artifact, bool isLocalPlayer,
               PlayerBehavior* caster);
  void BuffSingle(Vector3 position, const std::shared_ptr<Equipment>& artifact, PlayerBehavior* caster,
                  const Card& card);
  void BuffAoe(Vector3 position, const std::shared_ptr<Equipment>& artifact, PlayerBehavior* caster, const Card& card);
  void DebuffAoe(Vector3 position, const std::shared_ptr<Equipment>& artifact, PlayerBehavior* caster,
                 const Card& card);
  void OnBuildingBuffDamage(Vector3 position, float radius, float value);
  void OnReceiveBlessingBuff(Vector3 position);
  void SpawnMovementObject(const CharacterBehaviorEvents::ObjectMovement& record);
  void SpawnHommingMovementObject(const CharacterBehaviorEvents::HommingMovement& record);
  void CancelHommingMovementObject(uint32_t projectileId);

  // ---- the rules, apart from the scene so they can be checked on their own
  // `left` of a floating number: strict comparisons, so equal x positions give false.
  static bool FloatsLeft(bool isEnemy, float selfX, float targetX) {
    return isEnemy ? targetX > selfX : selfX > targetX;
  }
  // "<sprite index=T>+V%" with V at one decimal; "-" for a debuff.
  static std::string BuffText(int32_t statType, float value, bool debuff);
  static std::string SpriteText(int32_t spriteIndex, int32_t value);
  // What a skill card shows, by its skill type (any number the table does not name shows the plain
  // buff effect).
  enum class SkillEffect : int32_t { None = 0, BuffSingle = 1, BuffAoe = 2, DebuffAoe = 3, Commond = 4 };
  static SkillEffect SkillEffectFor(int32_t skillType);
  // One area-skill candidate as the selection sees it.
  struct AreaCandidate {
    bool attackable = false;  // may be attacked as a player
    bool sameUser = false;    // the caster itself
    bool hasEffects = false;  // has a timed-effects component
    bool sameTeam = false;
  };
  // Indexes of the marked candidates in query order: allies for a buff (the caster counts first,
  // the loop ends once N <= count), enemies for a debuff (ends when the count equals N; N = 0 marks
  // all).
  static std::vector<std::size_t> SelectBuffTargets(const std::vector<AreaCandidate>& candidates, int numberTarget);
  static std::vector<std::size_t> SelectDebuffTargets(const std::vector<AreaCandidate>& candidates, int numberTarget);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct LocalView {
    float selfX = 0;
    float targetX = 0;
  };
  // The local character's x and its target's (0 without one); empty without a local character.
  static std::optional<LocalView> Local();
  // Whether an enemy's number is hidden; `needUi`: without a UI manager it is hidden too.
  static bool EnemyHidden(bool isEnemy, bool needUi);
  void ShowNumber(std::string_view pool, Vector3 position, bool isEnemy, const std::string& text, int animation,
                  bool counterRule);
  void SetFirstLabel(platform::GameObject* effect, const std::string& text);

  bool registered_ = false;
};
