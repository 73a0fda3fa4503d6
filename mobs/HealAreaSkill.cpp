/*
 * Trigger contacts keep a list of the players inside each area, and a timer advanced every frame
 * walks that list to heal, hurt or buff them. Being listed is not enough to be acted on: each pass
 * asks again whether the player is alive, and the character heal area also repeats its clan or
 * team test. The passes walk a copy of the list, so a change made by an effect cannot invalidate
 * the loop.
 */
#include "mobs/HealAreaSkill.h"

#include <algorithm>

#include "characters/CharacterExtension.h"
#include "characters/PlayerBehavior.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterRecords.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Stat.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "items/containers/CharacterEffects.h"
#include "items/containers/CharacterInventory.h"
#include "mobs/StatSyncBehavior.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "session/ports/IAdManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::StatType;

namespace {

PlayerBehavior* PlayerOf(platform::Collider2D& collider) {
  return collider.gameObject().GetComponent<PlayerBehavior>();
}

// The health a target counts as full at: its Health stat truncated, else its maximum.
int32_t FullHealthOf(const CharacterBehavior& target) {
  if (target.statData) return static_cast<int32_t>(target.statData->GetStat(StatType::Health)->value);
  return target.GetMaxHealth();
}

// The hub's clock comes first so that end times are measured on the same clock as the hub; the
// machine's own time serves only without a hub.
platform::DateTime HubNow() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return hub ? hub->CurrentTime() : platform::DateTime::Now();
}

}  // namespace

// ---- heal area

void HealAreaSkill::OnStartServer() {
  PlayerSkill::OnStartServer();
  // Contacts counted before this start are forgotten, so the area begins with nobody counted as
  // inside.
  inRange_.Clear();
  idleTimer = healPerSecond;
}

void HealAreaSkill::OnStartClient() {
  PlayerSkill::OnStartClient();
  inRange_.Clear();
  idleTimer = healPerSecond;
}

void HealAreaSkill::OnUpdateStats() {
  platform::CircleCollider2D* trigger = rangeCollider.get();
  if (!trigger) return;
  // The synchronised range wins over the owner's stat when the component is present.
  trigger->SetRadius(rangeSync ? rangeSync->Value() : OwnerStat(StatType::Range));
}

bool HealAreaSkill::PassesFilter(const CharacterBehavior& target) const {
  const CharacterBehavior* owner = characterBehavior.get();
  if (!owner) return false;
  // With both flags set the clan is never looked at. An area without an owner helps nobody, and
  // one with neither flag helps everyone.
  if (onlyTeamMate) return owner->GetTeamId() == target.GetTeamId();
  if (onlyClanMate) return owner->clanId.Value() == target.clanId.Value();
  return true;
}

void HealAreaSkill::OnTriggerEnter2D(platform::Collider2D& other) {
  // The glow is updated before any test, since it concerns the local player whether or not that
  // player gets listed.
  UpdateAreaGlowForLocalPlayer(other, true);
  PlayerBehavior* player = PlayerOf(other);
  // A building never counts itself among the players it helps.
  if (!player || player == characterBehavior.get() || !inRange_.Enter(other, *player) || HasTarget(player)) return;
  // A revived player is listed without the life and filter tests. That alone grants no heal,
  // because Heal makes both tests itself.
  if (player->IsRevived() || (CharacterExtension::IsAlive(player) && PassesFilter(*player)))
    Targets.emplace_back(player);
}

void HealAreaSkill::OnTriggerExit2D(platform::Collider2D& other) {
  UpdateAreaGlowForLocalPlayer(other, false);
  PlayerBehavior* player = PlayerOf(other);
  // Exit answers for the player's last collider; while another one is still inside, the player
  // stays listed.
  if (isInitialized && player && inRange_.Exit(other, *player)) RemoveTarget(player);
}

int32_t HealAreaSkill::HealAmount() const {
  return static_cast<int32_t>(healSync ? healSync->Value() : OwnerStat(StatType::Heal));
}

void HealAreaSkill::Step(float deltaTime) {
  if (CountDown(deltaTime, healPerSecond)) Heal();
}

void HealAreaSkill::Update() { Step(platform::Time::deltaTime()); }

void HealAreaSkill::Heal() {
  const int32_t amount = HealAmount();
  // A copy: a heal may change who is listed.
  const auto listed = Targets;
  for (const auto& ref : listed) {
    PlayerBehavior* player = ref ? ref->AsPlayer() : nullptr;
    if (!player || !CharacterExtension::IsAlive(player) || !PassesFilter(*player)) continue;
    // The truncated maximum decides here: with a Health stat of 150.9 a player at 150 counts as
    // full and is skipped.
    if (player->GetHealth() >= static_cast<float>(FullHealthOf(*player))) continue;
    // One branch or the other: a process that is both server and client changes the health and
    // does not raise the number here.
    if (isServer())
      player->AddHealth(amount);
    else if (isClient())
      CharacterHealthRaise::OnAddHealth(amount, player->Position2D());
  }
}

// ---- damage buff

void BuffDamageSkill::OnUpdateStats() {
  ApplyRangeColliderRadius(rangeCollider.get(), OwnerStat(StatType::Range));
  cooldown = OwnerStat(StatType::CoolDown);
}

void BuffDamageSkill::OnTriggerEnter2D(platform::Collider2D& other) {
  UpdateAreaGlowForLocalPlayer(other, true);
  // The gate stands before Enter, so a contact that arrives while range targets are not processed
  // is not counted either.
  if (!ShouldProcessRangeTargets()) return;
  PlayerBehavior* player = PlayerOf(other);
  const CharacterBehavior* owner = characterBehavior.get();
  if (!player || !owner || player == owner || !inRange_.Enter(other, *player) || HasTarget(player)) return;
  if (CharacterExtension::IsAlive(player) && player->clanId.Value() == owner->clanId.Value())
    Targets.emplace_back(player);
}

void BuffDamageSkill::OnTriggerExit2D(platform::Collider2D& other) {
  UpdateAreaGlowForLocalPlayer(other, false);
  PlayerBehavior* player = PlayerOf(other);
  if (isInitialized && player && inRange_.Exit(other, *player)) RemoveTarget(player);
}

void BuffDamageSkill::Step(float deltaTime) {
  if (CountDown(deltaTime, cooldown)) Buff();
}

void BuffDamageSkill::Update() { Step(platform::Time::deltaTime()); }

int32_t BuffDamageSkill::Buff() {
  if (!ShouldProcessRangeTargets()) return 0;
  const float damage = OwnerStat(StatType::Damage);
  const float duration = OwnerStat(StatType::Duration);
  // Truncated, so 2.9 allows two targets; zero or a negative number sets no limit.
  const int32_t numberTarget = static_cast<int32_t>(OwnerStat(StatType::NumberTarget));
  // Worked out once before the loop, so everyone buffed in this cycle loses the effect at the same
  // moment. A duration of 30 at 12:00:00 ends at 12:00:30 for all of them.
  const std::string endTime =
      KDR::DataModel::Utils::DataUtils::TimeToString(HubNow().AddSeconds(static_cast<double>(duration)));
  int32_t count = 0;
  const auto listed = Targets;
  for (const auto& ref : listed) {
    CharacterBehavior* target = ref.get();
    if (!target || !CharacterExtension::IsAlive(target)) continue;
    auto* effects = target->GetComponent<CharacterEffects>();
    if (!effects) continue;
    // Each target gets its own effect and stat objects, so a later change to one character's
    // effect cannot reach another's.
    auto effect = std::make_shared<BM::Effect>();
    effect->effectId = kEffectId;
    effect->endTime = platform::Str(endTime);
    auto stat = std::make_shared<BM::Stat>();
    stat->statType = StatType::Damage;
    stat->value = damage;
    stat->statDataType = BM::StatDataType::Multipler;
    effect->stats.push_back(stat);
    effects->AddEffect(effect);
    effects->OnUpdateEffects();
    // Only targets that received the effect are counted. With a limit of 2 and the list dead, A,
    // B, C, the dead one takes no place, A and B are buffed and C is not reached.
    ++count;
    if (numberTarget > 0 && count >= numberTarget) break;
  }
  return count;
}

// ---- village heal area

void VillageHealAreaSkill::OnTriggerEnter2D(platform::Collider2D& other) {
  PlayerBehavior* player = PlayerOf(other);
  if (!player || !inRange_.Enter(other, *player)) return;
  // The list is searched as well, so a player already in it is not added twice and healed twice
  // per cycle.
  if (std::none_of(targets.begin(), targets.end(), [player](const auto& t) { return t.get() == player; }))
    targets.emplace_back(player);
}

void VillageHealAreaSkill::OnTriggerExit2D(platform::Collider2D& other) {
  PlayerBehavior* player = PlayerOf(other);
  if (!player || !inRange_.Exit(other, *player)) return;
  std::erase_if(targets, [player](const auto& t) { return t.get() == player; });
}

void VillageHealAreaSkill::Clear() {
  // The list and the contact record are emptied together, so neither still holds a player the
  // other has dropped.
  targets.clear();
  inRange_.Clear();
}

void VillageHealAreaSkill::Step(float deltaTime) {
  // Both timers stand still while the area is disabled and go on from the same values afterwards.
  if (disable) return;
  timeHeal += deltaTime;
  timeSave += deltaTime;
  // The limit must be passed, not just met, and the excess is dropped: with a limit of 1 and
  // frames of 0.3 seconds the heal comes at 1.2, then counting restarts from 0.
  if (timeHeal > static_cast<float>(maxTimeHeal)) {
    timeHeal = 0;
    Heal();
  }
}

void VillageHealAreaSkill::Update() { Step(platform::Time::deltaTime()); }

void VillageHealAreaSkill::Heal() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::shared_ptr<const BM::GameDataConfig> config = hub ? hub->GetGameDataConfig() : nullptr;
  // Without the game configuration nobody is healed or hurt in this cycle, as the advert chance is
  // read from it.
  if (!config) return;
  const auto listed = targets;
  for (const auto& ref : listed) {
    PlayerBehavior* player = ref.get();
    if (!player || !CharacterExtension::IsAlive(player)) continue;
    if (isClient() && player->isLocalPlayer()) {
      // The local player's own character has not arrived yet: nothing more this cycle.
      if (!player->isDataInitialized) return;
      const auto* inventory = player->GetComponent<CharacterInventory>();
      // The draw is 0 to 99, so a rate of 30 passes 30 times in 100. The offer comes before the
      // checks on the heal value, so a player at full health can still get one.
      if (platform::Random::Range(0, 100) < config->adRate && inventory && inventory->adSkipNumber.Value() > 0)
        if (IAdManager* ads = platform::Service<IAdManager>::Get()) ads->OfferAd();
    }
    if (healValue == 0) continue;
    // A heal skips players at full health and a harmful area skips those below 1 health, so
    // neither sends a change or a number for them.
    if (healValue > 0 && player->GetHealth() >= static_cast<float>(player->GetMaxHealth())) continue;
    if (healValue < 0 && player->GetHealth() < 1) continue;
    if (isServer()) {
      player->AddHealth(healValue);
      // The save follows the health change and so includes it. The timer belongs to the area, not
      // to a player: one save uses it up, and the next waits until it has passed 60 seconds again.
      if (timeSave > 60 && player->IsType(BM::CharacterType::Building)) {
        timeSave = 0;
        CharacterBehavior::SavePlayerObject(player);
      }
    }
    // A separate test, not an else: a process that is both server and client changes the health
    // and also shows the number.
    if (isClient()) {
      const platform::Vector3 at = player->transform().position();
      EventDispatcher::Raise(VillageHealAreaSkillEvents::OnSendVillageHealAreaSkill{at, healValue});
    }
  }
}
