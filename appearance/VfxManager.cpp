/*
 * Turns combat, skill, map and projectile events into pooled visual effects. The single manager
 * subscribes its handlers once in Start and drops them in OnDestroy, and each handler reaches it
 * through a guarded reference. Combat numbers pass a visibility check, take the local player's
 * position to choose the side they drift to, and are then played on a spawned effect. Skills look
 * up the artifact's card through the UI manager, map its skill type to an effect kind, and for
 * area skills pick targets from a physics circle query. Projectiles are taken from the shared pool
 * and go back to it through a callback handed to their movement component.
 */
#include "appearance/VfxManager.h"

#include "appearance/AutoDestroy.h"
#include "appearance/movement/EntityMove.h"
#include "appearance/movement/HommingMove.h"
#include "characters/CharacterBehavior.h"
#include "characters/CharacterExtension.h"
#include "characters/PlayerBehavior.h"
#include "core/utils/Numeric.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "events/EventDispatcher.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/main/HUDView.h"
#include "items/containers/CharacterEffects.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Physics2D.h"
#include "platform/media/EffectPools.h"
#include "platform/media/ParticleSystem.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkTime.h"
#include "platform/widgets/Text.h"
#include "ui/UIManager.h"

namespace {
using KDR::DataModels::BaseModels::SkillType;
using KDR::DataModels::BaseModels::StatType;
using platform::Vector3;

// Chooses the AutoDestroy call in ShowNumber; a value other than the two crit ones plays as normal
// there.
enum VfxNumberAnimation { kVfxNormal = 0, kVfxCrit = 1, kVfxCritBonus = 2 };

// Pool for effects whose template name is passed separately. The combat numbers instead pass one
// name as both pool and template, so an object must be returned under the pool name it was spawned
// with.
constexpr std::string_view kVfxSharedPool = platform::EffectPools::kShared;

// Crafting cards use the plain template and the others its "_1" variant: "VFX Buff AOE" becomes
// "VFX Buff AOE_1" when useForCraft is false. Both templates have to exist for each base name
// passed in.
std::string BuffTemplateVariant(std::string_view base, bool useForCraft) {
  std::string name(base);
  if (!useForCraft) name += "_1";
  return name;
}

// The artifact's first effect stat as (type, value); empty without one.
std::optional<std::pair<int32_t, float>> FirstEffectStat(const KDR::DataModels::BaseModels::Equipment& artifact) {
  auto stats = artifact.GetStatsEffect();
  // Only the first entry counts: a null first entry gives an empty result even if later entries
  // are set.
  if (stats.empty() || !stats[0]) return std::nullopt;
  return std::make_pair(static_cast<int32_t>(stats[0]->statType), stats[0]->value);
}

// Accepts null so that the result of a spawn can be passed straight in; callers then need a single
// null test for both a failed spawn and an effect without the component.
AutoDestroy* AutoDestroyOf(platform::GameObject* go) { return go ? go->GetComponent<AutoDestroy>() : nullptr; }
}  // namespace

// ---- the rules

std::string VfxManager::SpriteText(int32_t spriteIndex, int32_t value) {
  // Builds a rich-text sprite tag followed directly by the number, with no space or sign. The
  // callers in this class pass the stat code as the sprite index, for example 5 for a critical
  // hit.
  return "<sprite index=" + std::to_string(spriteIndex) + ">" + std::to_string(value);
}

// The sign comes from the debuff flag and not from the value, so callers pass the magnitude. Stat
// 1 with 12.5 gives sprite 1 followed by "+12.5%", or "-12.5%" as a debuff.
std::string VfxManager::BuffText(int32_t statType, float value, bool debuff) {
  return "<sprite index=" + std::to_string(statType) + ">" + (debuff ? "-" : "+") + KDR::Numeric::FormatF(value, 1) +
         "%";
}

// Returns indexes into the candidates, in their given order, of attackable teammates other than
// the caster that can carry effects. Because the caster takes the first place, a numberTarget of 3
// marks two others: the counter goes 1, 2, 3 and stops. The limit is tested after a candidate is
// added, so the first eligible one is marked whatever the number.
std::vector<std::size_t> VfxManager::SelectBuffTargets(const std::vector<AreaCandidate>& candidates, int numberTarget) {
  std::vector<std::size_t> marked;
  int counter = 1;  // the caster is the first target
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const AreaCandidate& c = candidates[i];
    if (!c.attackable || c.sameUser || !c.hasEffects || !c.sameTeam) continue;
    marked.push_back(i);
    ++counter;
    if (numberTarget <= counter) break;
  }
  return marked;
}

// The counterpart for the other team. The caster takes no place here, so the counter starts at 0
// and a numberTarget of 3 marks three. The test is for equality after adding, so a number of 0 or
// less is never met and sets no limit.
std::vector<std::size_t> VfxManager::SelectDebuffTargets(const std::vector<AreaCandidate>& candidates,
                                                         int numberTarget) {
  std::vector<std::size_t> marked;
  int counter = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const AreaCandidate& c = candidates[i];
    if (!c.attackable || c.sameUser || !c.hasEffects || c.sameTeam) continue;
    marked.push_back(i);
    ++counter;
    if (counter == numberTarget) break;
  }
  return marked;
}

// ---- lifecycle

void VfxManager::Awake() {
  // A second manager destroys its own object and leaves the first one in place; it returns before
  // touching the instance, so existing users keep their pointer.
  if (VfxManager* other = Instance(); other && other != this) {
    platform::ObjectOps::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  // Only an object without a parent is marked to survive scene loads; a nested one shares the fate
  // of its parent.
  if (!gameObject().parent()) platform::ObjectOps::DontDestroyOnLoad(&gameObject());
}

void VfxManager::Start() {
  // A duplicate turned away in Awake is not the instance and subscribes nothing, so one event does
  // not show two effects.
  if (Instance() == this) Register();
}

namespace {
// A handler that reaches the manager only while it lives.
template <class T, class F>
EventHandler<T> VfxHandler(VfxManager* owner, std::string_view name, F call) {
  // The lambda holds a reference that is resolved on each call instead of the raw pointer, so an
  // event arriving after the manager is gone does nothing.
  platform::Ref<VfxManager> self(owner);
  return EventHandler<T>::Named(owner, name, [self, call](T e) {
    if (VfxManager* m = self.get()) call(*m, e);
  });
}

// Builds a handler with the same event type, owner and name as the registered one but an empty
// body. It serves only as the argument to Unregister, so type and name must agree with those used
// in Register.
template <class T>
EventHandler<T> VfxHandlerKey(VfxManager* owner, std::string_view name) {
  return EventHandler<T>::Named(owner, name, [](T) {});
}

// Routes a stat message by its numeric code. The 2D position gets depth 0, codes 27 and 32 share
// the poison number, and codes without a case show nothing. Heal and poison take no isEnemy, so
// they are shown for both sides.
void DispatchStat(VfxManager& m, const CharacterBehaviorEvents::OnSendStatCharacter& e) {
  Vector3 p(e.position.x, e.position.y, 0);
  switch (static_cast<int32_t>(e.typeStat)) {
    case 1: return m.OnNormalDamageEffect(p, e.isEnemy, e.value);
    case 5: return m.OnCriticalDamageEffect(p, e.isEnemy, e.value);
    case 11: return m.OnPlayerHealEffect(p, e.value);
    case 14: return m.OnCriticalBonusDamageEffect(p, e.isEnemy, e.value);
    case 15: return m.OnDodgeEffect(p, e.isEnemy);
    case 19: return m.OnCounterAttackEffect(p, e.isEnemy, e.value);
    case 27:
    case 32: return m.OnPlayerPoisonEffect(p, e.value);
    case 36: return m.OnInvincibleEffect(p, e.isEnemy);
    case 37: return m.OnFuryDamageEffect(p, e.isEnemy, e.value);
    default: return;
  }
}

// Register and OnDestroy both address these names by index, so an event type must use the same
// index in both places. A new event needs an entry here, a Register call and a matching Unregister
// call.
constexpr std::string_view kHandlerNames[] = {"OnAddHealth",
                                              "OnSendStatCharacter",
                                              "OnSendMapPosition",
                                              "OnSendStatSkill",
                                              "OnSendPoisonAreaSkill",
                                              "OnSendVillageHealAreaSkill",
                                              "OnSendMapObject",
                                              "SpawnMovementObject",
                                              "SpawnHommingMovementObject",
                                              "CancelHommingMovementObject"};
}  // namespace

void VfxManager::Register() {
  // Makes a repeated call harmless: without the flag each handler would be added again. OnDestroy
  // reads the same flag to know whether there is anything to remove.
  if (registered_) return;
  registered_ = true;
  using CB = CharacterBehaviorEvents;
  EventDispatcher::Register(VfxHandler<CharacterHealthEvents::OnAddHealthValue>(
      this, kHandlerNames[0], [](VfxManager& m, const CharacterHealthEvents::OnAddHealthValue& e) {
        m.OnPlayerHealEffect(Vector3(e.Position.x, e.Position.y, 0), e.Value);
      }));
  EventDispatcher::Register(VfxHandler<CB::OnSendStatCharacter>(this, kHandlerNames[1], &DispatchStat));
  EventDispatcher::Register(VfxHandler<CB::OnSendMapPosition>(
      this, kHandlerNames[2], [](VfxManager& m, const CB::OnSendMapPosition& e) { m.OnMapHitEffect(e.position); }));
  EventDispatcher::Register(
      VfxHandler<CB::OnSendStatSkill>(this, kHandlerNames[3], [](VfxManager& m, const CB::OnSendStatSkill& e) {
        // The caster is passed on as a raw pointer that may be null; the effect methods test it
        // themselves.
        m.OnSkill(Vector3(e.skillAppearPostion.x, e.skillAppearPostion.y, 0), e.artifact, e.isLocalPlayer,
                  e.playerBehavior.get());
      }));
  EventDispatcher::Register(VfxHandler<PoisonAreaSkillEvents::OnSendPoisonAreaSkill>(
      this, kHandlerNames[4], [](VfxManager& m, const PoisonAreaSkillEvents::OnSendPoisonAreaSkill& e) {
        m.OnPlayerPoisonEffect(e.position, e.value);
      }));
  EventDispatcher::Register(VfxHandler<VillageHealAreaSkillEvents::OnSendVillageHealAreaSkill>(
      this, kHandlerNames[5], [](VfxManager& m, const VillageHealAreaSkillEvents::OnSendVillageHealAreaSkill& e) {
        m.OnPlayerHealEffect(e.position, e.value);
      }));
  EventDispatcher::Register(VfxHandler<MapObjectEvents::OnSendMapObject>(
      this, kHandlerNames[6],
      [](VfxManager& m, const MapObjectEvents::OnSendMapObject& e) { m.OnMapBrokenEffect(e.position); }));
  EventDispatcher::Register(VfxHandler<CB::ObjectMovement>(
      this, kHandlerNames[7], [](VfxManager& m, const CB::ObjectMovement& e) { m.SpawnMovementObject(e); }));
  EventDispatcher::Register(VfxHandler<CB::HommingMovement>(
      this, kHandlerNames[8], [](VfxManager& m, const CB::HommingMovement& e) { m.SpawnHommingMovementObject(e); }));
  EventDispatcher::Register(VfxHandler<CB::HommingMovementCancellation>(
      this, kHandlerNames[9],
      [](VfxManager& m, const CB::HommingMovementCancellation& e) { m.CancelHommingMovementObject(e.projectileId); }));
}

void VfxManager::OnDestroy() {
  ClearInstanceIf(this);
  // A duplicate that never subscribed has nothing to remove.
  if (!registered_) return;
  // A manager that goes leaves no handler behind that would reach it.
  using CB = CharacterBehaviorEvents;
  EventDispatcher::Unregister(VfxHandlerKey<CharacterHealthEvents::OnAddHealthValue>(this, kHandlerNames[0]));
  EventDispatcher::Unregister(VfxHandlerKey<CB::OnSendStatCharacter>(this, kHandlerNames[1]));
  EventDispatcher::Unregister(VfxHandlerKey<CB::OnSendMapPosition>(this, kHandlerNames[2]));
  EventDispatcher::Unregister(VfxHandlerKey<CB::OnSendStatSkill>(this, kHandlerNames[3]));
  EventDispatcher::Unregister(VfxHandlerKey<PoisonAreaSkillEvents::OnSendPoisonAreaSkill>(this, kHandlerNames[4]));
  EventDispatcher::Unregister(
      VfxHandlerKey<VillageHealAreaSkillEvents::OnSendVillageHealAreaSkill>(this, kHandlerNames[5]));
  EventDispatcher::Unregister(VfxHandlerKey<MapObjectEvents::OnSendMapObject>(this, kHandlerNames[6]));
  EventDispatcher::Unregister(VfxHandlerKey<CB::ObjectMovement>(this, kHandlerNames[7]));
  EventDispatcher::Unregister(VfxHandlerKey<CB::HommingMovement>(this, kHandlerNames[8]));
  EventDispatcher::Unregister(VfxHandlerKey<CB::HommingMovementCancellation>(this, kHandlerNames[9]));
}

// ---- combat numbers

std::optional<VfxManager::LocalView> VfxManager::Local() {
  // Without a local player there is no viewpoint, and the empty result makes ShowNumber skip the
  // number altogether. With one but no current target, targetX keeps the default from LocalView.
  ILocalPlayer* me = UIManager::LocalPlayer();
  if (!me) return std::nullopt;
  LocalView view;
  view.selfX = me->position().x;
  if (platform::NetworkIdentity* id = platform::NetworkClient::localPlayer())
    if (auto* character = id->GetComponent<CharacterBehavior>())
      if (CharacterBehavior* target = character->enermy.get()) view.targetX = target->transform().position().x;
  return view;
}

// Decides whether an enemy-side effect is suppressed; the player's own side never is. When the UI
// manager or its settings are missing, needUi is the answer: true hides the effect and false shows
// it. Otherwise the player's isTurnOffOtherDamage switch decides.
bool VfxManager::EnemyHidden(bool isEnemy, bool needUi) {
  if (!isEnemy) return false;
  UIManager* ui = UIManager::instance();
  if (!ui) return needUi;
  PlayerLocalSetting* setting = ui->playerSetting();
  if (!setting) return needUi;
  return setting->isTurnOffOtherDamage;
}

void VfxManager::ShowNumber(std::string_view pool, Vector3 position, bool isEnemy, const std::string& text,
                            int animation, bool counterRule) {
  // Read before spawning, so that no effect is taken from the pool when there is no local player
  // to orient it.
  std::optional<LocalView> local = Local();
  if (!local) return;
  platform::GameObject* effect = platform::EffectPools::Spawn(pool, pool, position);
  AutoDestroy* auto_ = AutoDestroyOf(effect);
  if (!auto_) return;
  // Under the counter rule the side depends only on positions: with the local player at x 4 and
  // the target at 1 the number goes left, and with equal positions it does not. The other numbers
  // also take isEnemy into account.
  bool left = counterRule ? local->selfX > local->targetX : FloatsLeft(isEnemy, local->selfX, local->targetX);
  switch (animation) {
    case kVfxCrit: auto_->PlayCrit(text, left); break;
    case kVfxCritBonus: auto_->PlayCritBonus(text, left); break;
    default: auto_->PlayNormal(text, left); break;
  }
}

// Shows a plain number without a sprite. The side selects the pool as well as the visibility rule.
void VfxManager::OnNormalDamageEffect(Vector3 position, bool isEnemy, int32_t damage) {
  if (EnemyHidden(isEnemy, true)) return;
  ShowNumber(isEnemy ? "EnermyHitEffect" : "PlayerHitEffect", position, isEnemy, std::to_string(damage), kVfxNormal,
             false);
}

void VfxManager::OnCriticalDamageEffect(Vector3 position, bool isEnemy, int32_t damage) {
  if (EnemyHidden(isEnemy, true)) return;
  ShowNumber(isEnemy ? "EnermyCriticalEffect" : "PlayerCriticalEffect", position, isEnemy, SpriteText(5, damage),
             kVfxCrit, false);
}

// Differs from the ordinary critical hit in its pools, its sprite and the bonus animation.
void VfxManager::OnCriticalBonusDamageEffect(Vector3 position, bool isEnemy, int32_t damage) {
  if (EnemyHidden(isEnemy, true)) return;
  ShowNumber(isEnemy ? "EnermyBonusCriticalEffect" : "PlayerBonusCriticalEffect", position, isEnemy,
             SpriteText(14, damage), kVfxCritBonus, false);
}

void VfxManager::OnFuryDamageEffect(Vector3 position, bool isEnemy, int32_t damage) {
  // The switch is read only when a UI manager exists: without one the number still shows.
  if (EnemyHidden(isEnemy, false)) return;
  // Fury has its own pools and sprite but shares the animation of critical hits.
  ShowNumber(isEnemy ? "EnermyFuryEffect" : "PlayerFuryEffect", position, isEnemy, SpriteText(37, damage), kVfxCrit,
             false);
}

// The only number that uses the counter rule for its direction; it borrows the critical bonus
// animation.
void VfxManager::OnCounterAttackEffect(Vector3 position, bool isEnemy, int32_t value) {
  if (EnemyHidden(isEnemy, true)) return;
  ShowNumber(isEnemy ? "EnermyCounterAttackEffect" : "PlayerCounterAttackEffect", position, isEnemy,
             SpriteText(19, value), kVfxCritBonus, true);
}

// There is no text to orient, so this spawns directly and, unlike the numbers, also works without
// a local player.
void VfxManager::OnDodgeEffect(Vector3 position, bool isEnemy) {
  if (EnemyHidden(isEnemy, true)) return;
  std::string_view pool = isEnemy ? "EnermyDodgeEffect" : "PlayerDodgeEffect";
  platform::EffectPools::Spawn(pool, pool, position);
}

void VfxManager::OnInvincibleEffect(Vector3 position, bool isEnemy) {
  if (EnemyHidden(isEnemy, true)) return;
  std::string_view pool = isEnemy ? "EnermyInvincibleEffect" : "PlayerInvincibleEffect";
  platform::EffectPools::Spawn(pool, pool, position);
}

// Writes to the first text found under the effect and quietly does nothing when the spawn gave
// null or the effect has no text, so callers pass the spawn result unchecked.
void VfxManager::SetFirstLabel(platform::GameObject* effect, const std::string& text) {
  if (!effect) return;
  if (auto* label = effect->GetComponentInChildren<platform::TextGraphic>(true)) label->SetText(text);
}

// Reached from added health, stat code 11 and the village heal area. It does not consult the
// switch for other players' damage. A heal of 50 reads "+ 50", with a space.
void VfxManager::OnPlayerHealEffect(Vector3 position, int32_t heal) {
  SetFirstLabel(platform::EffectPools::Spawn("PlayerHealEffect", "PlayerHealEffect", position),
                "+ " + std::to_string(heal));
}

// Serves both the stat message and the poison area event; the value is shown bare, without a sign.
void VfxManager::OnPlayerPoisonEffect(Vector3 position, int32_t value) {
  SetFirstLabel(platform::EffectPools::Spawn("PoisonEffect", "PoisonEffect", position), std::to_string(value));
}

void VfxManager::OnMapHitEffect(Vector3 position) {
  platform::EffectPools::Spawn("MapHitEffect", "MapHitEffect", position);
}

void VfxManager::OnMapBrokenEffect(Vector3 position) {
  platform::EffectPools::Spawn("MapBrokenEffect", "MapBrokenEffect", position);
}

// ---- skills

void VfxManager::OnSkill(Vector3 position, const std::shared_ptr<Equipment>& artifact, bool isLocalPlayer,
                         PlayerBehavior* caster) {
  if (!artifact) return;
  UIManager* ui = UIManager::instance();
  // The HUD part runs before the card lookup, so the local player's cooldown starts even when the
  // card is unknown and no effect follows. The cooldown length is set before OnSkill is called on
  // the same HUD element.
  if (isLocalPlayer && ui) {
    if (HUDView* hud = ui->FindView<HUDView>()) {
      hud->skills.SetLocalCooldown(artifact->GetStat(StatType::CoolDown));
      hud->skills.OnSkill();
    }
  }
  // The card can only be found through the UI manager, so without one no skill effect is shown.
  if (!ui) return;
  std::shared_ptr<Card> card = ui->GetCard(artifact->itemId);
  if (!card) return;
  // The card's skill type, not the artifact, selects the effect. The three methods called here
  // check the caster themselves, while the common effect needs only a position.
  switch (SkillEffectFor(static_cast<int32_t>(card->skillType))) {
    case SkillEffect::None: return;
    case SkillEffect::BuffSingle: return BuffSingle(position, artifact, caster, *card);
    case SkillEffect::BuffAoe: return BuffAoe(position, artifact, caster, *card);
    case SkillEffect::DebuffAoe: return DebuffAoe(position, artifact, caster, *card);
    case SkillEffect::Commond: platform::EffectPools::Spawn(kVfxSharedPool, "VFX Buff Commond", position); return;
  }
}

// Works on the raw number, so a value outside the enum is still handled. For example, 4 and 12
// both give the team area buff, 10 the area debuff, and 13 falls through to the common effect.
VfxManager::SkillEffect VfxManager::SkillEffectFor(int32_t skillType) {
  switch (skillType) {
    case 0:  // None
    case 2:  // the teleports, spawner, attacks, invisibility and immortality show nothing here
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: return SkillEffect::None;
    case 1: return SkillEffect::BuffSingle;
    case 4:
    case 12: return SkillEffect::BuffAoe;
    case 10: return SkillEffect::DebuffAoe;
    default: return SkillEffect::Commond;  // Heath (11) and any number outside the table
  }
}

void VfxManager::BuffSingle(Vector3 position, const std::shared_ptr<Equipment>& artifact, PlayerBehavior* caster,
                            const Card& card) {
  // A missing caster, or one for whom CanAttackPlayer is false, shows nothing at all.
  if (!caster || !artifact || !caster->CanAttackPlayer()) return;
  auto stat = FirstEffectStat(*artifact);
  AutoDestroy* effect = AutoDestroyOf(platform::EffectPools::Spawn(
      kVfxSharedPool, BuffTemplateVariant("VFX Buff Commond", card.useForCraft), position));
  // An artifact without effect stats has no number to show: the effect plays without text.
  if (effect && stat) effect->PlayTextVFX(BuffText(stat->first, stat->second, false));
}

namespace {
// The characters of the colliders in the circle, in query order, as the area selection sees them.
struct AreaHit {
  // A raw pointer, meant to be used only within the call that ran the query; the hits are not kept
  // afterwards.
  CharacterBehavior* character = nullptr;
  VfxManager::AreaCandidate candidate;
};
// Makes one hit per collider whose object has a CharacterBehavior, not one per character, and
// skips the rest. It only records the facts about each; the selection functions apply the rules,
// which keeps those free of engine objects.
std::vector<AreaHit> AreaHits(Vector3 center, float radius, PlayerBehavior& caster) {
  std::vector<AreaHit> hits;
  std::string casterName = caster.userName.Value().str();
  for (platform::Collider2D* collider : platform::Physics2D::OverlapCircleAll({center.x, center.y}, radius)) {
    if (!collider) continue;
    auto* character = collider->GetComponent<CharacterBehavior>();
    if (!character) continue;
    AreaHit hit;
    hit.character = character;
    hit.candidate.attackable = character->CanAttackPlayer();
    // The caster is recognised by user name, not by object identity, so any character with an
    // equal name counts as the caster.
    hit.candidate.sameUser = character->userName.Value().str() == casterName;
    hit.candidate.hasEffects = character->GetComponent<CharacterEffects>() != nullptr;
    hit.candidate.sameTeam = character->IsSameTeam(caster);
    hits.push_back(hit);
  }
  return hits;
}
// Keeps order and length, so an index returned by a selection function is also valid in the list
// of hits. Filtering or sorting here would put the marks on the wrong characters.
std::vector<VfxManager::AreaCandidate> CandidatesOf(const std::vector<AreaHit>& hits) {
  std::vector<VfxManager::AreaCandidate> out;
  out.reserve(hits.size());
  for (const AreaHit& h : hits) out.push_back(h.candidate);
  return out;
}
}  // namespace

void VfxManager::BuffAoe(Vector3 position, const std::shared_ptr<Equipment>& artifact, PlayerBehavior* caster,
                         const Card& card) {
  if (!artifact || !caster) return;
  float r = artifact->GetStat(StatType::Radius);
  auto stat = FirstEffectStat(*artifact);
  std::string teamId = caster->GetTeamId().str();
  // Tested before anything is spawned, so a caster who fails it leaves no area effect behind.
  if (!caster->CanAttackPlayer()) return;
  AutoDestroy* area = AutoDestroyOf(
      platform::EffectPools::Spawn(kVfxSharedPool, BuffTemplateVariant("VFX Buff AOE", card.useForCraft), position));
  // Turns a radius into a diameter plus one unit: a radius of 3 gives a size of 7.
  if (area) area->SetSize(2 * r + 1);
  UIManager* ui = UIManager::instance();
  // Without a UI manager the area is already spawned and sized, but its text and the target marks
  // are left out.
  if (!ui) {
    platform::Debug::LogWarning("[VfxManager] UIManager.instance is null - cannot display buff text in headless mode");
    return;
  }
  // Without an effect stat the text is empty, and the area and marks still play with it.
  std::string text = stat ? BuffText(stat->first, stat->second, false) : std::string();
  if (area) area->PlayVFX(text);
  // A caster without a team has no teammates to mark, so only the area effect is shown.
  if (teamId.empty()) return;
  // The stat is a float and the cast drops its fraction: 2.9 becomes 2. The number includes the
  // caster.
  int n = static_cast<int>(artifact->GetStat(StatType::NumberTarget));
  std::vector<AreaHit> hits = AreaHits(position, r, *caster);
  for (std::size_t i : SelectBuffTargets(CandidatesOf(hits), n)) {
    AutoDestroy* mark = AutoDestroyOf(
        platform::EffectPools::Spawn(kVfxSharedPool, "VFX Buff Target", hits[i].character->transform().position()));
    if (mark) mark->PlayTextVFX(text);
  }
}

// Unlike the team buff, the area is shown without a caster and without the CanAttackPlayer and UI
// manager checks. It plays without text; the stat text goes only on the marked targets.
void VfxManager::DebuffAoe(Vector3 position, const std::shared_ptr<Equipment>& artifact, PlayerBehavior* caster,
                           const Card& card) {
  if (!artifact) return;
  float r = artifact->GetStat(StatType::Radius);
  AutoDestroy* area = AutoDestroyOf(
      platform::EffectPools::Spawn(kVfxSharedPool, BuffTemplateVariant("VFX Debuff AOE", card.useForCraft), position));
  if (area) {
    area->SetSize(2 * r + 1);
    area->PlayVFX();
  }
  // The caster's name and team are needed to tell opponents apart, so without a caster the method
  // ends after the area effect.
  if (!caster) return;
  int n = static_cast<int>(artifact->GetStat(StatType::NumberTarget));
  auto stat = FirstEffectStat(*artifact);
  std::string text = stat ? BuffText(stat->first, stat->second, true) : std::string();
  std::vector<AreaHit> hits = AreaHits(position, r, *caster);
  for (std::size_t i : SelectDebuffTargets(CandidatesOf(hits), n)) {
    AutoDestroy* mark = AutoDestroyOf(
        platform::EffectPools::Spawn(kVfxSharedPool, "VFX Debuff Target", hits[i].character->transform().position()));
    if (mark) mark->PlayTextVFX(text);
  }
}

// Reuses the plain area template without the "_1" variant and labels it with stat 1. A radius of
// 2.5 gives a size of 6. No targets are searched or marked.
void VfxManager::OnBuildingBuffDamage(Vector3 position, float radius, float value) {
  AutoDestroy* area = AutoDestroyOf(platform::EffectPools::Spawn(kVfxSharedPool, "VFX Buff AOE", position));
  if (!area) return;
  if (area->radius) area->radius->startSize = 2 * radius + 1;  // the scalable emitters keep their size
  area->PlayVFX(BuffText(1, value, false));
}

void VfxManager::OnReceiveBlessingBuff(Vector3 position) {
  platform::EffectPools::Spawn(kVfxSharedPool, "VFX Buff Chest", position);
}

// ---- projectiles

void VfxManager::SpawnMovementObject(const CharacterBehaviorEvents::ObjectMovement& record) {
  // A null template name means there is nothing to show.
  if (record.templateName.IsNull()) return;
  platform::GameObject* go = platform::EffectPools::Spawn(kVfxSharedPool, record.templateName.str(), record.start);
  if (!go) return;
  auto* move = go->GetComponent<KDRMovement::EntityMove>();
  if (!move) {
    // The template has no movement component to bring the object back later, so it is returned to
    // the pool at once.
    platform::EffectPools::Return(kVfxSharedPool, go);
    return;
  }
  // The flight time is worked out from the full duration, the moment of the shot and the current
  // network time, so a client that hears of the shot late does not have to play the whole flight
  // from the beginning.
  float remaining = KDRMovement::HommingMove::GetRemainingDuration(record.duration, record.shotTimestamp,
                                                                   platform::NetworkTime::time());
  // Hands the object back under the same pool name it was spawned from. The callback captures
  // nothing, so it does not depend on this manager still being alive.
  move->Init(Vector3(record.start), Vector3(record.end), remaining, [](KDRMovement::EntityMove& m) {
    platform::EffectPools::Return(platform::EffectPools::kShared, &m.gameObject());
  });
}

void VfxManager::SpawnHommingMovementObject(const CharacterBehaviorEvents::HommingMovement& record) {
  if (record.templateName.IsNull()) return;
  platform::GameObject* go = platform::EffectPools::Spawn(kVfxSharedPool, record.templateName.str(), record.start);
  if (!go) return;
  auto* homing = go->GetComponent<KDRMovement::HommingMove>();
  if (!homing) {
    platform::EffectPools::Return(kVfxSharedPool, go);
    return;
  }
  // Set before Init, so the lookup is in place when the flight begins. The target is found by
  // network id on each call instead of through a stored pointer, so a despawned target yields no
  // position rather than a dangling access.
  homing->locateTarget = [](uint32_t netId) -> std::optional<Vector3> {
    platform::NetworkIdentity* id = platform::NetworkClient::FindSpawned(netId);
    if (!id) return std::nullopt;
    auto* character = id->GetComponent<CharacterBehavior>();
    // Character may be null here, and the dereference below relies on IsAlive answering false in
    // that case. A dead target yields no position, just like a missing one.
    if (!CharacterExtension::IsAlive(character)) return std::nullopt;
    return character->transform().position();
  };
  float remaining = KDRMovement::HommingMove::GetRemainingDuration(record.duration, record.shotTimestamp,
                                                                   platform::NetworkTime::time());
  // The projectile id given here is the key by which a later cancellation finds this flight. The
  // end position is passed along with the target id.
  homing->Init(Vector3(record.start), Vector3(record.end), remaining, record.targetNetId, record.projectileId,
               [](platform::GameObject& g) { platform::EffectPools::Return(platform::EffectPools::kShared, &g); });
}

void VfxManager::CancelHommingMovementObject(uint32_t projectileId) {
  // An id that is not in flight, because it has already landed or was never spawned here, is
  // ignored.
  if (KDRMovement::HommingMove* m = KDRMovement::HommingMove::FindFlying(projectileId)) m->Cancel();
}
