#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/CharacterExtension.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/PlayerServerCombat.h"
#include "characters/ports/ICharacterEffects.h"
#include "characters/ports/ICharacterEquipments.h"
#include "characters/ports/ICharacterInventory.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "events/ports/IPlayerAuto.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParallelFor.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/IFinalWarManager.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

platform::Vector2Int CellUnder(platform::Vector2 p) {
  return {KDR::Numeric::RoundToInt(p.x), KDR::Numeric::RoundToInt(p.y)};
}

constexpr float kServerScanInterval = 0.1f;

}  // namespace

const AuthorativePlayerMovement* PlayerBehavior::MovementPart() const {
  const uint64_t version = gameObject().componentsVersion();
  if (movementPartVersion_ != version) {
    movementPart_ = GetComponent<AuthorativePlayerMovement>();
    movementPartVersion_ = version;
  }
  return movementPart_;
}

bool PlayerBehavior::ServerSteering() const {
  const AuthorativePlayerMovement* movement = MovementPart();
  return movement && movement->latestServerInput.sqrMagnitude() > movement->inputDeadzone;
}

bool PlayerBehavior::ServerTileHittable(const RuntimeLandData& land, platform::Vector2Int cell) {
  ServerTileSeen& seen = serverTileSeen_;
  if (seen.land != &land || seen.stamp != land.TileStamp() || seen.cell != cell) {
    const BM::MapData* data = land.GetMapData(cell);
    seen = {&land, land.TileStamp(), cell, data && data->health > 0};
  }
  return seen.hittable;
}

void PlayerBehavior::PrefetchServerFrame() const {
  __builtin_prefetch(&isInitialized);
  __builtin_prefetch(&isQuiting);
  __builtin_prefetch(&apiTokenCurrent);
  __builtin_prefetch(&apiTokenAge_);
  __builtin_prefetch(&landId);
  __builtin_prefetch(&serverLandSeen_);
  __builtin_prefetch(&serverHitTime_);
  __builtin_prefetch(&serverTileSeen_);
  __builtin_prefetch(&movementPart_);
  // The parts behind the kept pointers (a stale one is only a wasted request).
  if (const ICharacterHealth* health = healthParts_.port) __builtin_prefetch(health);
  if (const IPlayerAuto* automation = autoPart_) __builtin_prefetch(automation);
  if (const AuthorativePlayerMovement* movement = movementPart_) __builtin_prefetch(movement);
}

namespace {

constexpr float kServerScanRadius = 1.5f;
constexpr std::size_t kMostFound = 32;

// The target searches asked for in a frame, done together at the start of the next: one overlap
// query per player costs the frame of a crowd more than anything else a player does, and together
// they are shared out among threads.
struct AskedScans {
  std::vector<platform::Ref<PlayerBehavior>> asked;
  int doneFrame = -1;
  std::vector<PlayerBehavior*> players;
  std::vector<PlayerBehavior::CombatZoneType> zones;
  std::vector<platform::CircleQuery> queries;
  std::vector<platform::Collider2D*> found;
  std::vector<int32_t> counts;
};

AskedScans& Scans() {
  static const platform::ContextLocal<AskedScans> perContext;
  return perContext.Get();
}

}  // namespace

PlayerBehavior::CombatZoneType PlayerBehavior::ServerCombatZone() {
  const RuntimeAreaController* area = GetRuntimeAreaController();
  return area ? area->GetCombatZoneType() : CombatZoneType::Safe;
}

bool PlayerBehavior::MayServerTarget(CharacterBehavior* c, CombatZoneType zone, platform::Vector2 at) {
  // The zone is read once for all candidates: in a crowd where players may not fight, it turns most
  // of them away before anything else of theirs is read, and all of them lie in different places in
  // memory.
  return c && c != this && ZoneMayAllow(zone, *c) && CharacterExtension::IsAlive(c) &&
         (c->Position2D() - at).sqrMagnitude() < TargetRangeSquared && CanAttack(c);
}

CharacterBehavior* PlayerBehavior::NearestServerTarget(std::span<platform::Collider2D* const> found,
                                                       CombatZoneType zone) {
  const platform::Vector2 at = Position2D();
  CharacterBehavior* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (platform::Collider2D* collider : found) {
    CharacterBehavior* c = collider ? collider->gameObject().GetComponent<CharacterBehavior>() : nullptr;
    if (!MayServerTarget(c, zone, at)) continue;
    const float d = (c->Position2D() - at).sqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

void PlayerBehavior::RunAskedServerScans() {
  AskedScans& s = Scans();
  const int frame = platform::Time::frameCount();
  if (s.doneFrame == frame) return;
  s.doneFrame = frame;
  if (s.asked.empty()) return;
  s.players.clear();
  s.zones.clear();
  s.queries.clear();
  for (const platform::Ref<PlayerBehavior>& asking : s.asked)
    if (PlayerBehavior* p = asking.get()) {
      p->serverScanAsked_ = false;
      s.players.push_back(p);
      s.zones.push_back(p->ServerCombatZone());
      s.queries.push_back({p->Position2D(), kServerScanRadius});
    }
  s.asked.clear();
  s.found.assign(s.players.size() * kMostFound, nullptr);
  s.counts.assign(s.players.size(), 0);
  // The zone rule turns most of a crowd away, and reads only the two characters: asked beside the
  // query, it leaves the main thread those the rest must weigh.
  const auto mayTarget = [&s](std::size_t q, const platform::Collider2D& found) {
    const auto* c = found.gameObject().PeekComponent<CharacterBehavior>();
    return c && c != s.players[q] && s.players[q]->ZoneMayAllow(s.zones[q], *c);
  };
  platform::OverlapCirclesNonAlloc(s.queries, platform::ContactFilter2D::TriggersIncluded(), s.found, s.counts,
                                   ParallelLoop::FrameThreads(), mayTarget);
  // The nearest one in reach, kept by reference: a character found may be gone before the hit.
  for (std::size_t i = 0; i < s.players.size(); ++i) {
    PlayerBehavior& p = *s.players[i];
    const auto count = static_cast<std::size_t>(std::clamp<int32_t>(s.counts[i], 0, kMostFound));
    p.serverFound_ = p.NearestServerTarget(std::span(s.found).subspan(i * kMostFound, count), s.zones[i]);
    p.serverFoundFrame_ = frame;
  }
}

CharacterBehavior* PlayerBehavior::FindServerCombatTarget() {
  const platform::Vector2 at = Position2D();
  const CombatZoneType zone = ServerCombatZone();
  if (CharacterBehavior* kept = serverTarget_.get(); MayServerTarget(kept, zone, at)) return kept;
  if (serverFoundFrame_ == platform::Time::frameCount()) {
    serverFoundFrame_ = -1;
    CharacterBehavior* found = std::exchange(serverFound_, nullptr).get();
    if (MayServerTarget(found, zone, at)) return found;
  }
  if (serverScanWait_ > 0 || serverScanAsked_) return nullptr;
  serverScanWait_ = kServerScanInterval;
  serverScanAsked_ = true;
  Scans().asked.emplace_back(this);
  return nullptr;
}

void PlayerBehavior::ServerCombatTick(float dt) {
  RunAskedServerScans();
  if (!CharacterExtension::IsAlive(this) || characterState == CharacterState::OpenChest) {
    serverTarget_ = nullptr;
    serverHitTime_ = 0;
    return;
  }
  if (serverScanWait_ > 0) serverScanWait_ -= dt;
  CharacterBehavior* target = FindServerCombatTarget();
  serverTarget_ = target;
  std::optional<platform::Vector2Int> tile;
  if (!target) {
    const platform::Vector2Int cell = CellUnder(Position2D());
    const WorldManager* world = WorldManager::Instance();
    const RuntimeLandData* land = world ? world->GetLandData(cell) : nullptr;
    // Most players stand on open ground: the tile settles it before the player's own parts are read.
    if (land && ServerTileHittable(*land, cell) && !ServerSteering() && !IsAutoMove()) {
      const IPlayerAuto* automation = AutoPart();
      const bool busyFarming = IsAutoFarm() && automation && automation->IsBusyFarming();
      if (!busyFarming) tile = cell;
    }
  }
  if (!target && !tile) {
    serverHitTime_ = 0;
    return;
  }
  serverHitTime_ += dt;
  if (serverHitTime_ <= hitSpeed) return;
  serverHitTime_ = 0;
  if (target)
    LogicHitTarget(target);
  else
    LogicHitMap(*tile);
}

void PlayerBehavior::LogicHitMap(platform::Vector2Int pos) {
  if (!platform::GuardServer("System.Void PlayerBehavior::LogicHitMap(Vector2Int)")) return;
  if (!CharacterExtension::IsAlive(this) || CellUnder(Position2D()) != pos) return;
  WorldManager* world = WorldManager::Instance();
  RuntimeLandData* land = world ? world->GetLandData(pos) : nullptr;
  const BM::MapData* data = land ? land->GetMapData(pos) : nullptr;
  if (!data || data->health <= 0) return;
  const int32_t damage = std::max(1, GetDamage(nullptr, std::nullopt));
  const MapHitResult hit = world->ProcessHitMap(pos, *this, damage);
  // Past the day's tile allowance the player is taken to the captcha maze.
  CheckCaptcha();
  const auto health =
      static_cast<int16_t>(std::clamp<int32_t>(hit.newMapHealth, 0, std::numeric_limits<int16_t>::max()));
  SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcHitMap"), pos, health);
}

namespace {

// What an artifact's skill reaches, from its stats at its level.
struct SkillReach {
  float cooldown = 1;   // seconds, at least one
  float duration = 5;   // seconds an effect runs
  float radius = 3;     // world units around the caster
  int32_t targets = 8;  // at most this many characters besides the caster
  int32_t heal = 0;     // hit points a heal skill gives
};

SkillReach ReachOf(const BM::Equipment& artifact) {
  SkillReach r;
  for (const auto& s : artifact.GetStats(artifact.level)) {
    // A value that is not a number, or absurd, keeps the default.
    if (!s || !(s->value > 0) || s->value > 1e6f) continue;
    const float v = s->value;
    switch (s->statType) {
      case BM::StatType::CoolDown: r.cooldown = std::max(1.0f, v); break;
      case BM::StatType::Duration: r.duration = v; break;
      case BM::StatType::Radius: r.radius = std::min(v, 30.0f); break;
      case BM::StatType::NumberTarget: r.targets = std::clamp(static_cast<int32_t>(v), 1, 32); break;
      case BM::StatType::Health: r.heal = static_cast<int32_t>(v); break;
      default: break;
    }
  }
  return r;
}

// The living characters within the skill's radius, nearest first, at most `limit` of them; the
// caster is never among them.
std::vector<CharacterBehavior*> AroundCaster(PlayerBehavior& caster, const SkillReach& reach, bool enemies) {
  std::array<platform::Collider2D*, 64> found{};
  const platform::Vector2 at = caster.Position2D();
  const int32_t count =
      platform::OverlapCircleNonAlloc(at, reach.radius, platform::ContactFilter2D::TriggersIncluded(), found);
  std::vector<CharacterBehavior*> out;
  for (int32_t i = 0; i < count; ++i) {
    platform::Collider2D* collider = found[static_cast<std::size_t>(i)];
    CharacterBehavior* c = collider ? collider->gameObject().GetComponent<CharacterBehavior>() : nullptr;
    if (!c || c == &caster || !CharacterExtension::IsAlive(c)) continue;
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (caster.CanAttack(c) != enemies) continue;
    out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [&](CharacterBehavior* a, CharacterBehavior* b) {
    return (a->Position2D() - at).sqrMagnitude() < (b->Position2D() - at).sqrMagnitude();
  });
  if (out.size() > static_cast<std::size_t>(reach.targets)) out.resize(static_cast<std::size_t>(reach.targets));
  return out;
}

void Heal(CharacterBehavior& c, int32_t amount) {
  if (amount <= 0) return;
  c.AddHealth(amount);
  c.ClientRpcHeal(c.Position2D(), amount);
}

// The artifact's effect stats for the skill's duration, under the artifact's card id; a character
// already under it keeps the one it has.
void GiveEffect(CharacterBehavior& c, const BM::Equipment& artifact, platform::DateTime now, float duration,
                const CharacterBehavior* enemy = nullptr) {
  ICharacterEffects* effects = c.GetComponent<ICharacterEffects>();
  if (!effects) return;
  auto effect = std::make_shared<BM::Effect>();
  // In the final war an enemy's effect names its clan, so that the war can lift it once it forbids
  // that clan's fight with the character.
  if (enemy && platform::Service<IFinalWarManager>::Get()) effect->finalWarSourceClan = enemy->clanId.Value();
  effect->effectId = artifact.itemId;
  effect->endTime = KDR::DataModel::Utils::DataUtils::TimeToString(now + platform::TimeSpan::FromSeconds(duration));
  effect->stats = artifact.GetStatsEffect();
  effects->AddEffect(std::move(effect));
}

}  // namespace

void PlayerServerCombat::LogicBuffHealthAoe(PlayerBehavior& caster, const BM::Equipment& artifact) {
  const SkillReach reach = ReachOf(artifact);
  Heal(caster, reach.heal);
  for (CharacterBehavior* c : AroundCaster(caster, reach, false)) Heal(*c, reach.heal);
}

void PlayerServerCombat::LogicBuffAoe(PlayerBehavior& caster, const BM::Equipment& artifact, platform::DateTime now) {
  const SkillReach reach = ReachOf(artifact);
  GiveEffect(caster, artifact, now, reach.duration);
  for (CharacterBehavior* c : AroundCaster(caster, reach, false)) GiveEffect(*c, artifact, now, reach.duration);
}

void PlayerServerCombat::LogicDebuffAOE(PlayerBehavior& caster, const BM::Equipment& artifact, platform::DateTime now) {
  const SkillReach reach = ReachOf(artifact);
  for (CharacterBehavior* c : AroundCaster(caster, reach, true)) GiveEffect(*c, artifact, now, reach.duration, &caster);
}

PlayerServerCombat::SkillRefusal PlayerServerCombat::UseSkill(PlayerBehavior& player, int32_t apiToken) {
  if (player.ServerAccountFor(apiToken, "CmdUseSkill").empty()) return SkillRefusal::NotLoggedIn;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto* worn = dynamic_cast<const ICharacterEquipments*>(player.GetItemContainer(ItemContainerKind::Equipment));
  auto* inventory = dynamic_cast<ICharacterInventory*>(player.GetItemContainer(ItemContainerKind::Inventory));
  if (!hub || !worn || !inventory) return SkillRefusal::NoArtifact;
  if (!player.IsAlive()) return SkillRefusal::Dead;
  const std::shared_ptr<BM::Equipment> artifact = worn->GetEquipped(BM::EquipmentType::Artifact);
  const std::shared_ptr<BM::Card> card = artifact ? artifact->GetCard() : nullptr;
  if (!card) return SkillRefusal::NoArtifact;
  // The same two rules as the skill button: only where the player may fight other players.
  if (!player.CanAttackPlayer() || !player.IsStandingOnPVP()) return SkillRefusal::NotOnPvp;
  const platform::DateTime now = hub->CurrentTime();
  const std::string previous = inventory->GetNextTimeUseSkill();
  if (!previous.empty() && now < KDR::DataModel::Utils::DataUtils::StringToTime(previous))
    return SkillRefusal::CoolingDown;
  const SkillReach reach = ReachOf(*artifact);
  inventory->SetNextTimeUseSkill(
      KDR::DataModel::Utils::DataUtils::TimeToString(now + platform::TimeSpan::FromSeconds(reach.cooldown)));
  // The skill acts once its cooldown is stored, so that a restart cannot give it twice.
  hub->WhenStored([self = platform::Ref<PlayerBehavior>(&player), artifact, card, previous, now, reach](bool stored) {
    PlayerBehavior* caster = self.get();
    if (!caster) return;
    if (!stored) {
      if (auto* inv = dynamic_cast<ICharacterInventory*>(caster->GetItemContainer(ItemContainerKind::Inventory)))
        inv->SetNextTimeUseSkill(previous);
      return;
    }
    switch (card->skillType) {
      case BM::SkillType::Heath: Heal(*caster, reach.heal); break;
      case BM::SkillType::HeathAOE: LogicBuffHealthAoe(*caster, *artifact); break;
      case BM::SkillType::Buff:
      case BM::SkillType::BuffAOE: LogicBuffAoe(*caster, *artifact, now); break;
      case BM::SkillType::DebuffAOE: LogicDebuffAOE(*caster, *artifact, now); break;
      default: break;
    }
    caster->SendToObservers(PlayerCallRegistry::RequirePlayerSignature("RpcUseSkill"), caster->Position2D(), artifact);
  });
  return SkillRefusal::None;
}

namespace {
void UseSkillCommand(PlayerBehavior& player, int32_t apiToken) { (void)PlayerServerCombat::UseSkill(player, apiToken); }
}  // namespace

void PlayerServerCombat::ServeCombatCalls() {
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdRevive", &PlayerServerCombat::Revive);
    PlayerCallRegistry::Serve("CmdReviveFarWithQM", &PlayerServerCombat::ReviveFarWithQM);
    PlayerCallRegistry::Serve("CmdEndProtection", &PlayerServerCombat::EndProtection);
    PlayerCallRegistry::Serve("CmdGetTimeReviveClan", &PlayerServerCombat::GetTimeReviveClan);
    PlayerCallRegistry::Serve("CmdUseSkill", &UseSkillCommand);
    return true;
  }();
  (void)served;
}
