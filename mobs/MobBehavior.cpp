/*
 * Gives a mob its card, stats, body and level, and takes them through enabling, server start and
 * client start. OnUpdateStats is the hub: it rebuilds the stat sheet from the card at the current
 * level, layers zone multipliers, summon overrides, effects and buffs on it, then copies the
 * results into the plain combat fields. The enabling, start and client set-up paths all reach it,
 * after the card has been looked up and the buffs and effects of a server mob cleared. The
 * remaining methods tie a summon to its summoner, answer questions for the character base and
 * choose the animation to play.
 */
#include "mobs/MobBehavior.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "characters/CharacterBody.h"
#include "characters/SyncParts.h"
#include "characters/ports/ICharacterBody.h"
#include "characters/ports/ICharacterBuffs.h"
#include "characters/ports/ICharacterEffects.h"
#include "characters/ports/IPlayerSkill.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameEvent.h"
#include "events/ports/IUIManager.h"
#include "hud/widgets/HealthBar.h"
#include "mobs/MobManager.h"
#include "mobs/MobProtectionSync.h"
#include "mobs/MobSyncBehavior.h"
#include "mobs/VisualRange.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkWriter.h"
#include "platform/replication/SideGuards.h"
#include "world/manager/MonsterHelper.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using BM::StatType;

MobBehavior::MobBehavior() { characterType = CharacterType::Mob; }
MobBehavior::~MobBehavior() = default;

bool MobBehavior::OnServer() const { return platform::NetworkServer::active(); }
// A process that is both server and client counts as the server here, so display-only branches
// guarded by this run on a pure client alone.
bool MobBehavior::OnClient() const { return platform::NetworkClient::active() && !platform::NetworkServer::active(); }

float MobBehavior::MobDeltaTime() const {
  return serverTickDeltaTime > 0 ? serverTickDeltaTime : platform::Time::deltaTime();
}

std::string MobBehavior::PoolName() const { return card_ ? card_->GetName(0).str() : std::string(); }

CharacterBody* MobBehavior::MobBody() const { return body_.get(); }

// Caches the two raw pointers against the object's component version. The starting version is the
// largest 64-bit value, so the first call does the lookup. Ask again on each use rather than
// keeping the result, because a component change makes the pointers stale.
const MobBehavior::Containers& MobBehavior::ItemContainers() {
  const uint64_t version = gameObject().componentsVersion();
  if (containers_.version != version) {
    containers_.buffs = GetComponent<ICharacterBuffs>();
    containers_.effects = GetComponent<ICharacterEffects>();
    containers_.version = version;
  }
  return containers_;
}

void MobBehavior::ResetBuffsAndEffects() {
  const Containers& containers = ItemContainers();
  if (containers.buffs) containers.buffs->ResetBuffs();
  if (containers.effects) containers.effects->ResetEffects();
}

// Looks the card up again when mobId has changed since the last lookup. A lookup that found
// nothing leaves no card, so the next call tries once more.
void MobBehavior::RefreshCard() {
  if (!card_ || card_->id != mobId) card_ = BM::FindCard(mobId);
}

// ---- creation and start

void MobBehavior::Awake() {
  CharacterBehavior::Awake();
  characterType = CharacterType::Mob;
  if (!protectionSync) protectionSync = GetComponent<MobProtectionSync>();
  if (!mobSync) mobSync = GetComponent<MobSyncBehavior>();
  if (!visualRange) visualRange = GetComponentInChildren<VisualRange>(true);
  if (!body_) body_ = dynamic_cast<CharacterBody*>(Body());
  // The helper components get their way back to this mob here.
  if (MobProtectionSync* shield = protectionSync.get()) shield->mobBehavior = this;
  if (MobSyncBehavior* sync = mobSync.get()) sync->mob = this;
  abilitySet.Collect(*this);
}

// Runs on every activation. Whoever spawns a summon has to set its overrides and summoner after
// this point, because both are wiped here.
void MobBehavior::OnEnable() {
  // A pooled mob comes back through here: nothing of its last life may stay.
  summonStatOverrides.clear();
  if (!OnServer()) return;
  SetCharacterState(CharacterState::Idle);
  ResetMovementTarget();
  DrawLifeTime();
  // Buffs and effects go before the stats are computed, and health is set after, so the mob starts
  // at the full Health of a sheet that holds nothing from its last life.
  ResetBuffsAndEffects();
  OnUpdateStats();
  if (statData) SetHealth(KDR::Numeric::ToInt32(statData->GetStat(StatType::Health)->value));
  summonerName = Str("");
  summoner = nullptr;
}

// Picks a random point near the mob and keeps z. At (10, 20), draws of -3 and 4 give the target
// (7, 24). When abilities steer the movement, their target is left alone.
void MobBehavior::ResetMovementTarget() {
  if (movementByAbility) return;
  const platform::Vector3 p = transform().position();
  const int32_t dx = platform::Random::Range(-5, 5);
  const int32_t dy = platform::Random::Range(-5, 5);
  targetMovement = {p.x + static_cast<float>(dx), p.y + static_cast<float>(dy), p.z};
}

// With maxLiveTimeConfig at 100 the life lasts between 50 and 100, or exactly 100 when
// isStaticLifeTime is set, so mobs spawned together need not expire together.
void MobBehavior::DrawLifeTime() {
  liveTime = 0;
  maxLivetime =
      isStaticLifeTime ? maxLiveTimeConfig : platform::Random::Range(0.5f * maxLiveTimeConfig, maxLiveTimeConfig);
}

void MobBehavior::OnStartServer() {
  // Stays false until the stats are ready, and for good when the card is missing.
  isInitialized = false;
  SetCharacterState(CharacterState::Idle);
  DrawLifeTime();
  timeBack = maxTimeReturn;
  enermies.clear();
  enermy = nullptr;
  ResetMovementTarget();
  RefreshCard();
  // Registration comes before the card check, so a mob without a card is registered too;
  // OnStopServer takes it out again.
  if (MobManager* manager = MobManager::Instance()) manager->Register(*this);
  if (!card_) {
    platform::Debug::LogWarning("[MobBehavior] no card " + std::to_string(mobId) + " for " + gameObject().name() +
                                ": it is not simulated");
    return;
  }
  if (!isSummonMob) {
    NetworkcharacterName(card_->GetName(0));
    NetworkuserName(card_->GetName(0));
  }
  // Needs the card found above, since OnInitStats returns at once without one.
  OnInitStats();
  isInitialized = true;
  if (canChase) startPosition = transform().position();
  // The flag is read for the abilities first and then cleared, so a respawn affects one start
  // only.
  abilitySet.ResetAll(!isRespawn);
  isRespawn = false;
}

void MobBehavior::OnStopServer() {
  if (MobManager* manager = MobManager::Instance()) manager->Unregister(*this);
}

void MobBehavior::OnStartClient() {
  CharacterBehavior::OnStartClient();
  abilitySet.ResetAll(true);
  // No staged queue of characters runs on the client yet: the mob is initialised at once.
  Initialize();
}

// The order matters: the body is chosen by the card, and OnUpdateStats passes the new stats on to
// the body, so card, body and stats follow one another.
void MobBehavior::Initialize() {
  RefreshCard();
  LoadCharacterBody();
  SetCharacterState(CharacterState::Idle);
  abilitySet.ResetAll(true);
  OnUpdateStats();
  SetDirection();
  if (!isSummonMob) {
    if (card_) {
      characterName = card_->GetName(0);
    } else if (IUIManager* ui = platform::Service<IUIManager>::Get()) {
      characterName = Str(ui->GetDialog(kUnknownMobNameDialog));
    }
  }
  if (CharacterBody* body = body_.get()) {
    body->SetName(isSummonMob);
    if (HealthBar* bar = body->GetComponentInChildren<HealthBar>(true)) bar->ClearEffect();
  }
  isInitialized = true;
}

// A body already held is kept and only reloaded. Without a matching pool body_ stays null and the
// mob goes on without a visible body, which is why its users test it first.
void MobBehavior::LoadCharacterBody() {
  if (!body_) {
    // A card named Wolf leads to the pool "Characters/Wolf Body". With no card, the fallback card
    // supplies the name.
    std::shared_ptr<const Card> bodyCard = card_ ? card_ : BM::FindCard(kFallbackBodyCardId);
    // The pool family "Characters" holds one body per card: "Characters/<card name> Body".
    const std::string bodyName = "Characters/" + (bodyCard ? bodyCard->GetName(0).str() : std::string()) + " Body";
    platform::ObjectPools& pools = platform::ObjectPools::Current();
    if (pools.HasPool(bodyName))
      if (platform::GameObject* go = pools.Get(bodyName, transform().position(), &transform()))
        body_ = go->GetComponent<CharacterBody>();
  }
  if (CharacterBody* body = body_.get()) body->LoadData(this);
  if (MobSyncBehavior* sync = mobSync.get()) sync->OnClientInitBody();
}

void MobBehavior::Update() {
  // A server ticks its mobs through the mob manager, once per frame.
  if (platform::NetworkServer::active()) return;
  Simulate(platform::Time::deltaTime());
}

// ---- state on the wire

void MobBehavior::OnSerialize(platform::NetworkWriter& writer, bool initialState) {
  CharacterBehavior::OnSerialize(writer, initialState);
  const std::array<platform::SyncVarBase*, 1> vars{&level};
  characters::WriteSyncPart(writer, vars, syncVarDirtyBits(), initialState);
}

void MobBehavior::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  CharacterBehavior::OnDeserialize(reader, initialState);
  // A full state carries no mask, so all bits are taken as set and the level is always read. In a
  // delta a clear bit means no integer follows, and reading one would shift everything after it.
  const uint64_t mask = initialState ? ~uint64_t{0} : reader.ReadULong();
  if (!(mask & level.dirtyBit())) return;
  // The integer is taken from the reader before it is judged, so a refused level still leaves the
  // reader at the right place.
  const int32_t incoming = reader.ReadInt();
  if (incoming < 0) {
    platform::Debug::LogWarning("[MobBehavior] refused the level " + std::to_string(incoming) + " of " +
                                gameObject().name() + "; " + std::to_string(level.Value()) + " stays");
    return;
  }
  level = incoming;
}

// ---- stats

void MobBehavior::OnInitStats() {
  if (!card_) return;
  statData = std::make_shared<StatData>();
  statData->AddStats(card_->stats, 0, EquipmentType::All);
  ResetBuffsAndEffects();
  OnUpdateStats();
  if (OnServer() && statData) {
    SetHealth(KDR::Numeric::ToInt32(statData->GetStat(StatType::Health)->value));
    RefreshMaxHealth();
  }
}

void MobBehavior::ApplyZoneStatMultipliers(StatData& sheet) {
  // These multipliers once lived only in the start-up and the next recomputation wiped them; here
  // every recomputation applies them for where the mob stands now.
  const bool x3Diamond = BM::GetEventRunning(BM::GameEventId::x3Diamond);
  // Most mobs outside the event leave here, before the zone is looked up.
  if (!x3Diamond && mobId != GameConst::WERE_WOLF_ID) return;
  const RuntimeZoneType zone = GetRuntimeZoneType();
  const bool white = zone == RuntimeZoneType::White, undead = zone == RuntimeZoneType::Undead;
  if (!white && !undead) return;
  // A were-wolf Speed entry of 4 during the event becomes 4 * 10 * 3 = 120 in the White zone and 4
  // * 10 * 2 = 80 in the Undead zone. Without the event it becomes 12 or 8 and its other stats
  // stay as they are.
  for (const auto& entry : sheet.stats) {
    if (!entry) continue;
    if (x3Diamond) entry->value *= 10;
    if (mobId == GameConst::WERE_WOLF_ID && entry->statType == StatType::Speed) entry->value *= white ? 3 : 2;
  }
}

// Call this after any change to the level, zone, buffs, effects or overrides, as the combat fields
// are copies and do not follow by themselves.
void MobBehavior::OnUpdateStats() {
  RefreshCard();
  if (!card_) return;
  if (!statData) statData = std::make_shared<StatData>();
  StatData& sheet = *statData;
  // Starting from the card each time keeps the multipliers and overrides below from piling up over
  // repeated calls.
  sheet.ResetStats();
  sheet.AddStats(card_->stats, level.Value(), EquipmentType::All);
  // Works on the raw entries, so it has to come before UpdateStats.
  ApplyZoneStatMultipliers(sheet);
  sheet.UpdateStats(level.Value(), EquipmentType::All);
  ApplySummonStatOverrides();
  const Containers& containers = ItemContainers();
  if (containers.effects && containers.effects->Count() > 0) sheet.AddEffect(containers.effects->EffectData());
  if (containers.buffs && containers.buffs->Count() > 0) sheet.AddBuff(containers.buffs->BuffData());
  // Reads the sheet after effects and buffs are in it; moved earlier, the fields would miss them.
  ApplyCombatValues(sheet);
  RefreshMaxHealth();
  if (OnClient())
    if (CharacterBody* body = body_.get()) body->OnUpdateStat(nullptr);
  // The skills are refreshed once this mob's own fields are final, inactive ones included.
  if (platform::GameObject* holder = abilitySet.abilityHolder.get())
    for (IPlayerSkill* skill : holder->GetComponentsInChildren<IPlayerSkill>(true)) skill->OnUpdateStats();
  if (OnServer())
    if (MobSyncBehavior* sync = mobSync.get()) sync->OnUpdateStats(*this);
}

void MobBehavior::ApplyCombatValues(const StatData& sheet) {
  const auto S = [&sheet](StatType t) { return sheet.GetStat(t)->value; };
  const auto scale = [](float v) { return ScaleNonNegativeCombatStat(v); };
  speed = std::max(0.0f, S(StatType::Speed));
  heal = S(StatType::Heal);
  hitSpeed = S(StatType::HitSpeed) + 0.5f;
  fireDot = S(StatType::FireDot);
  freezeDoT = S(StatType::FreezeDoT);
  // Any freeze damage stops the mob and doubles hitSpeed: a HitSpeed stat of 1 gives 1.5 above and
  // 3 here. The test must follow both assignments, or they would overwrite it.
  if (freezeDoT > 0) {
    speed = 0;
    hitSpeed *= 2;
  }
  critical = scale(std::min(S(StatType::Critical), 450.0f));
  // Each cap is applied before the scaling, which fixes the highest result: 450 * 0.125 = 56.25
  // here, and further down 600 / 20 = 30 for freezeStat, 60 for fireStat and 100 for multitarget.
  counterAttack = std::min(S(StatType::Counterattack), 450.0f) * 0.125f;
  defense = scale(std::min(S(StatType::Defense), 450.0f));
  dodge = scale(std::min(S(StatType::Dodge), 450.0f));
  freezeStat = std::min(S(StatType::FreezeStat), 600.0f) / 20;
  fireStat = std::min(S(StatType::FireStat), 600.0f) / 10;
  multitarget = std::min(S(StatType::Multitarget), 600.0f) / 6;
  windStat = std::min(S(StatType::Wind), 600.0f) / 7;
  range = 0.75f;
  invincibleStat = std::min(S(StatType::Invincible), 600.0f);
  accuracy = scale(std::min(S(StatType::Accuracy), 600.0f));
  criticalBonus = S(StatType::CriticalBonus);
}

// Leaves out level, zone, buffs and overrides. Each call makes a new sheet, so one returned
// earlier is not altered, and without a card the sheet is empty.
std::shared_ptr<MobBehavior::StatData> MobBehavior::UpdateRawStat() {
  RefreshCard();
  rawStatData = std::make_shared<StatData>();
  if (card_) rawStatData->AddStats(card_->stats, 0, EquipmentType::All);
  return rawStatData;
}

// Only the first cost entry counts; a missing card, an empty list or a null first entry gives 0.
int64_t MobBehavior::GetGold() const {
  if (!card_ || card_->cost.empty()) return 0;
  const auto& first = card_->cost.front();
  return first ? first->value : 0;
}

// Replaces the earlier list but does not recompute, so the values count from the next
// OnUpdateStats. The span must not view summonStatOverrides itself, which is cleared before the
// span is read.
void MobBehavior::SetSummonStatOverrides(std::span<const StatValue> overrides) {
  if (!platform::GuardServer("System.Void MobBehavior::SetSummonStatOverrides(KDR.DataModels.BaseModels.StatValue[])"))
    return;
  summonStatOverrides.clear();
  for (const StatValue& o : overrides) {
    StatValue copy;
    copy.statType = o.statType;
    copy.value = o.value;
    copy.statDataType = o.statDataType;
    copy.statValueType = BM::StatValueType::Add;
    summonStatOverrides.push_back(copy);
  }
}

// An override replaces a stat instead of adding to it: Speed entries of 2 and 1 with an override
// of 5 leave a single 5. It runs after the zone multipliers, so the override itself is not
// multiplied.
void MobBehavior::ApplySummonStatOverrides() {
  if (summonStatOverrides.empty() || !statData) return;
  StatData& sheet = *statData;
  // Fixes the remaining entries at their value for the current level, because the AddStats call
  // below is given no level.
  for (const auto& entry : sheet.stats)
    if (entry) entry->value = entry->GetValue(level.Value(), EquipmentType::All);
  // All removals finish before anything is added, so two overrides of the same type both stay.
  for (const StatValue& o : summonStatOverrides)
    std::erase_if(sheet.stats, [&o](const std::shared_ptr<StatValue>& e) { return e && e->statType == o.statType; });
  BM::StatValueList added;
  // The sheet gets its own copies, so later changes to its entries do not reach the stored
  // overrides.
  for (const StatValue& o : summonStatOverrides) added.push_back(std::make_shared<StatValue>(o));
  sheet.AddStats(added, EquipmentType::All);
}

// Only the server judges summons; a client, or a mob that is no summon, always gets true. A
// summoner that cannot be found, is dead or has no health left makes the summon invalid.
bool MobBehavior::IsSummonerValidForCurrentFrame() {
  if (!isSummonMob || !OnServer()) return true;
  // The summoner may be known by name alone at first; once found it is kept in the reference that
  // the other summon methods read.
  if (!summoner && !summonerName.empty())
    if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get())
      summoner = dynamic_cast<CharacterBehavior*>(hub->FindPlayerBehavior(summonerName.str()));
  CharacterBehavior* s = summoner.get();
  if (!s || s->characterState == CharacterState::Dead || s->GetHealth() <= 0) return false;
  // The same land: by its id when both carry one, else by the land they stand in.
  if (!s->landId.empty() && !landId.empty()) {
    if (std::string_view(s->landId) != std::string_view(landId)) return false;
  } else if (s->GetRuntimeLandData() != GetRuntimeLandData()) {
    return false;
  }
  return IsSummonStillAvailableAtCurrentStat();
}

// The bars are strict: a summoner at exactly 600 loses mob 1920, at 601 keeps it. The summoner has
// to be resolved already, as this method does not look it up by name.
bool MobBehavior::IsSummonStillAvailableAtCurrentStat() const {
  const CharacterBehavior* s = summoner.get();
  if (!s) return false;
  if (mobId == kStrongSummonMobId) return s->summonStat > kStrongSummonStatBar;
  if (mobId == kWeakSummonMobId) return s->summonStat > kWeakSummonStatBar;
  return true;
}

// Comparing first means SetTeamId is called only on a real change; the clan below is handled
// alike.
void MobBehavior::SyncTeamFromSummoner() {
  if (const CharacterBehavior* s = summoner.get(); s && s->GetTeamId() != GetTeamId()) SetTeamId(s->GetTeamId());
}

void MobBehavior::SyncClanFromSummoner() {
  if (const CharacterBehavior* s = summoner.get(); s && s->clanId.Value() != clanId.Value()) UpdateClanId(s->clanId);
}

// ---- answers of the character base

bool MobBehavior::CanAttack(CharacterBehavior* target) {
  if (!CharacterBehavior::CanAttack(target)) return false;
  // On the server a summon may hit only what its summoner may hit, and nothing at all without a
  // summoner.
  if (OnServer() && isSummonMob) {
    CharacterBehavior* s = summoner.get();
    if (!s || !s->CanAttack(target)) return false;
  }
  // The mob with this id is refused targets that have an auto shield; other ids skip the shield
  // question here.
  return !(mobId == ShieldIgnoringMobId && target->HasAutoShield());
}

bool MobBehavior::CanAttackBuildingAsMob() const { return isSummonMob || MonsterHelper::IsOrcRevenge(mobId); }

// A mob without the protection component counts as unshielded, and its protection time below as 0.
bool MobBehavior::HasMobAutoShield() const {
  const MobProtectionSync* shield = protectionSync.get();
  return shield && shield->autoShieldActive.Value();
}

float MobBehavior::GetMobProtectionTime() const {
  const MobProtectionSync* shield = protectionSync.get();
  return shield ? shield->protectionTime.Value() : 0.0f;
}

// Keeps each name once, in order of first entry, and ignores empty names.
void MobBehavior::AddParticipate(const Str& playerUserName) {
  if (playerUserName.empty()) return;
  if (std::find(participates.begin(), participates.end(), playerUserName) == participates.end())
    participates.push_back(playerUserName);
}

void MobBehavior::OnTriggerEnter2D(platform::Collider2D& other) {
  abilitySet.OnOwnerTriggerEnter2D(other);
  CharacterBehavior::OnTriggerEnter2D(other);
}

// ---- presentation

std::string MobBehavior::AnimationStateName(CharacterState state) const {
  switch (state) {
    case CharacterState::Idle: return "idle" + std::to_string(idleAnimationId);
    case CharacterState::Run: return "run";
    case CharacterState::Attack: return "attack";
    case CharacterState::Dead: return "dead";
    case CharacterState::OpenChest: return "openchest";
  }
  return {};
}

void MobBehavior::DoAnimation(CharacterState state) {
  CharacterBody* body = body_.get();
  if (!body || !body->IsActive() || !body->HasAnimator() || !body->IsAnimatorActive()) return;
  // The clock runs in every state, not just idle, but only while the animator can play.
  idleTime += MobDeltaTime();
  if (idleTime > maxIdleTime) {
    idleTime = 0;
    // Raising the count to at least 1 keeps the range from being empty when maxIdleAnimation is 0
    // or less.
    idleAnimationId = platform::Random::Range(0, std::max(1, maxIdleAnimation));
  }
  body->PlayAnimation(AnimationStateName(state));
}
