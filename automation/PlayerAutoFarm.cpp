// The auto-farm machine of PlayerAuto: walk to the farm centre, take the nearest tile with health
// left, stand on it until it breaks, break off to hunt monsters near the character, and wait at the
// centre when nothing is left. It only chooses targets; the player object's own combat hits them.
#include <algorithm>
#include <cmath>

#include "automation/PlayerAuto.h"
#include "characters/PlayerBehavior.h"
#include "core/utils/Numeric.h"
#include "data/records/AutomationSetting.h"
#include "events/IngameNotifyManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

using platform::Vector2;
using platform::Vector2Int;
using platform::Vector3;

namespace {

constexpr float kFarmReachSqr = 0.09f;
constexpr float kFarmTileReach = 0.35f;
constexpr float kFarmCentreSqr = 0.1225f;
constexpr float kKillDistance = 1.5f;
// The notice that the farm centre cannot be reached.
constexpr int32_t kNoFarmPathDialog = 921;

Vector2 FarmFlat(Vector3 v) { return {v.x, v.y}; }
Vector2 FarmCellPosition(Vector2Int cell) { return {static_cast<float>(cell.x), static_cast<float>(cell.y)}; }
// Cells are centred on whole coordinates, so a position of (3.4, 6.8) belongs to cell (3, 7).
Vector2Int FarmCellOf(Vector2 p) { return {KDR::Numeric::RoundToInt(p.x), KDR::Numeric::RoundToInt(p.y)}; }

}  // namespace

IAutoFarmWorld& PlayerAuto::FarmWorld() const {
  // Built on first use and then kept, so every farm query of this object goes through the same
  // world.
  if (!farmWorld) farmWorld = MakeGameAutoFarmWorld();
  return *farmWorld;
}

float PlayerAuto::FarmRadius() const {
  const float radius = data_ ? data_->GetValue(AutoType::FarmRadius) : 0.0f;
  // A missing, zero, negative, infinite or NaN radius falls back to the default, so callers can
  // rely on a positive, finite value.
  return radius > 0 && std::isfinite(radius) ? radius
                                             : KDR::DataModels::BaseModels::AutomationSetting::kDefaultFarmRadius;
}

// The configured farm wins, then the current finalTarget, then the caller's fallback. A zero
// vector counts as "not set" in the first two.
Vector2 PlayerAuto::ResolveAutoFarmCenter(Vector2 fallback) const {
  const Vector2 farm = data_ ? data_->GetTargetFarm() : Vector2{};
  if (farm != Vector2{}) return farm;
  if (finalTarget != Vector2{}) return finalTarget;
  return fallback;
}

bool PlayerAuto::IsAutoFarmVillageNavigation() {
  if (!player_ || !IsAutoFarm() || !WorldManager::Existing()) return false;
  const Vector2 farm = data_ ? data_->GetTargetFarm() : Vector2{};
  return farm != Vector2{} && FarmWorld().IsVillageCell(FarmCellOf(farm));
}

// Only the cell is remembered, and its tile is looked up again on each call. A tile that has
// broken or vanished since it was chosen therefore turns invalid without anyone clearing
// targetMapData.
bool PlayerAuto::IsTileValid() const {
  if (!targetMapData) return false;
  const KDR::DataModels::BaseModels::MapData* tile = FarmWorld().TileAt(*targetMapData);
  return tile && tile->health > 0;
}

Vector3 PlayerAuto::TileTarget() const {
  return targetMapData ? Vector3{static_cast<float>(targetMapData->x), static_cast<float>(targetMapData->y), 0}
                       : Vector3{};
}

bool PlayerAuto::ShouldReturnToFarmCenter() const {
  // The 0.35 unit tolerance stops the character from fidgeting around the centre: 0.3 away gives
  // 0.09 and it stays, 0.4 away gives 0.16 and it walks back. With no finalTarget there is nothing
  // to return to.
  return finalTarget != Vector2{} && (BodyPos() - finalTarget).sqrMagnitude() > kFarmCentreSqr;
}

bool PlayerAuto::ShouldHoldAutoFarmPosition() const {
  return player_ && IsAutoFarm() && state_ == State::WaitForFarmTarget && !ShouldReturnToFarmCenter();
}

void PlayerAuto::UpdateWaitForFarmTargetPosition() {
  // Within the tolerance the target is the character's own position, which makes it stand still.
  const Vector2 to = ShouldReturnToFarmCenter() ? finalTarget : BodyPos();
  targetPosition = {to.x, to.y, 0};
}

void PlayerAuto::EnterWaitForFarmTarget() {
  targetMapData.reset();
  state_ = State::WaitForFarmTarget;
  UpdateWaitForFarmTargetPosition();
}

// Summons and absent mobs are ignored, ordinary monsters are not. A boss that has a card is
// ignored unless its card id is in the attackable list; a boss without a card passes.
bool PlayerAuto::ShouldIgnoreMobForAutoFarm(const std::optional<AutoFarmMob>& mob) {
  if (!mob || mob->isSummon) return true;
  if (!mob->hasCard || !mob->isBoss) return false;
  const auto& bosses = AutoFarmAttackableBossCardIds;
  return std::find(bosses.begin(), bosses.end(), mob->cardId) == bosses.end();
}

bool PlayerAuto::IsHuntable(const std::optional<AutoFarmMob>& mob) const {
  return mob && mob->active && mob->alive && !ShouldIgnoreMobForAutoFarm(mob);
}

// Tells whether the current state still has something to act on. While waiting, the walk back to
// the centre is what counts, so the answer turns false once the character stands there.
bool PlayerAuto::HasActiveAutoFarmTarget() const {
  switch (state_) {
    case State::Hunting:
    case State::KillMob: {
      if (!mobTarget || !player_) return false;
      const std::optional<AutoFarmMob> mob = FarmWorld().MobByKey(*player_, *mobTarget);
      return mob && mob->active && mob->alive && mob->hasBody;
    }
    case State::Move:
    case State::Arrived:
    case State::BreakBlock: return IsTileValid();
    case State::WaitForFarmTarget: return ShouldReturnToFarmCenter();
    default: return false;
  }
}

bool PlayerAuto::MayHuntNow() {
  // FindMob must stay last: it restarts the search timer and sets mobTarget, which should happen
  // only when hunting is enabled and the attack cooldown has run out. After a true result
  // mobTarget is ready for the Hunting state.
  return data_ && data_->IsEnabled(AutoType::AutoAttackMonster) && cooldownLastAttackMob <= 0 && FindMob();
}

bool PlayerAuto::FindMob() {
  const float now = platform::Time::time();
  if (!player_ || now - lastFindMobTime < FIND_MOB_COOLDOWN) return false;
  // Stamped before the search, so a search that finds nothing also uses up the cooldown.
  lastFindMobTime = now;
  std::array<AutoFarmMob, 20> found{};
  const Vector2 at = BodyPos();
  const int32_t count = FarmWorld().FindMobs(*player_, at, FarmRadius(), found);
  if (count <= 0) return false;
  // Set as soon as the world reports any monster, even if the filters below reject them all, so
  // MayHuntNow holds off the next search in that case too.
  cooldownLastAttackMob = 1;
  const bool shielded = player_->HasAutoShield();
  const AutoFarmMob* best = nullptr;
  float bestSqr = 0;
  // Bounded by the array as well as by count, in case the world reports more monsters than the 20
  // slots hold.
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(found.size()); ++i) {
    const AutoFarmMob& mob = found[static_cast<std::size_t>(i)];
    if (!mob.canAttack || ShouldIgnoreMobForAutoFarm(mob)) continue;
    if (shielded && mob.mobId == AutoShieldAvoidedMobId) continue;
    const float sqr = (FarmFlat(mob.position) - at).sqrMagnitude();
    if (!best || sqr < bestSqr) best = &mob, bestSqr = sqr;
  }
  if (!best) return false;
  // The key is kept rather than a pointer, because the found array dies with this call; later
  // ticks look the monster up again.
  mobTarget = best->key;
  return true;
}

void PlayerAuto::SetMapTarget(const std::string& clientToken) {
  if (!AcceptsToken(clientToken) || !player_) return;
  const float now = platform::Time::time();
  const Vector2 body = BodyPos();
  // Inside the cooldown a new choice is made only when no tile is held and the character has
  // reached its target, or that target is the farm centre itself. Otherwise the current walk goes
  // on undisturbed.
  if (now - lastSetMapTargetTime < SET_MAP_TARGET_COOLDOWN) {
    const bool atTarget = (body - FarmFlat(targetPosition)).sqrMagnitude() < kFarmReachSqr ||
                          (FarmFlat(targetPosition) - finalTarget).sqrMagnitude() < 0.01f;
    if (!atTarget || targetMapData) return;
  }
  lastSetMapTargetTime = now;
  Vector2 centre = ResolveAutoFarmCenter(body);
  const float radius = FarmRadius();
  // The tile list is reused while the centre has moved less than 0.1 units, the radius is
  // unchanged within a relative tolerance, and the list is recent enough. An emptied list always
  // forces a new search.
  const bool cached = !mapDatas.empty() && (cachedFarmCenter - centre).sqrMagnitude() < 0.01f &&
                      std::fabs(cachedFarmRadius - radius) <= 1e-6f * std::max(1.0f, std::fabs(radius)) &&
                      now - lastMapObjectsUpdateTime < MAP_OBJECTS_CACHE_DURATION;
  if (!cached) {
    IAutoFarmWorld& world = FarmWorld();
    const auto distance = static_cast<int32_t>(std::ceil(radius));
    std::vector<const KDR::DataModels::BaseModels::MapData*> tiles;
    world.TilesAround(centre, distance, tiles);
    // With nothing around the centre, a character inside the radius (plus half a cell) searches
    // around itself instead. One standing further away does not, which keeps it from farming
    // wherever it happens to be.
    if (tiles.empty() && (body - centre).magnitude() <= radius + 0.5f) {
      world.TilesAround(body, distance, tiles);
      centre = body;
    }
    mapDatas.clear();
    for (const auto* tile : tiles)
      if (tile) mapDatas.push_back(tile->pos);
    cachedFarmCenter = centre;
    cachedFarmRadius = radius;
    lastMapObjectsUpdateTime = now;
  }
  // The radius of -1 can never match FarmRadius(), which is always positive, so the next call
  // searches afresh.
  if (mapDatas.empty()) {
    cachedFarmRadius = -1;
    lastMapObjectsUpdateTime = 0;
    targetMapData.reset();
    cachedFarmCenter = {};
    return EnterWaitForFarmTarget();
  }
  // Nearest means nearest to the character, not to the centre, which keeps the walks between tiles
  // short.
  std::size_t nearest = 0;
  float nearestSqr = (FarmCellPosition(mapDatas[0]) - body).sqrMagnitude();
  for (std::size_t i = 1; i < mapDatas.size(); ++i) {
    const float sqr = (FarmCellPosition(mapDatas[i]) - body).sqrMagnitude();
    if (sqr < nearestSqr) nearest = i, nearestSqr = sqr;
  }
  const Vector2Int cell = mapDatas[nearest];
  // Taken off the list whether or not it proves usable, so the next call moves on to another tile.
  // A list of three serves three choices before a new search.
  mapDatas.erase(mapDatas.begin() + static_cast<std::ptrdiff_t>(nearest));
  if (!FarmWorld().IsFarmableCell(cell)) return;
  targetMapData = cell;
  // An ignored cell sends the machine back towards finalTarget. This changes state_ from inside
  // the choice, so callers that go on to set a state have to check it first.
  if (FarmWorld().IsIgnoredCell(*player_, cell)) {
    targetPosition = {finalTarget.x, finalTarget.y, 0};
    SetState(State::GoToTarget);
    return;
  }
  targetPosition = TileTarget();
}

// Ends a hunt by going back to the tile held before it, if that still has health, or else to a
// newly chosen one. The check is repeated because SetMapTarget can return without choosing a tile.
void PlayerAuto::OnClearMobHunting(const std::string& clientToken) {
  state_ = State::FindTarget;
  if (!IsTileValid()) SetMapTarget(clientToken);
  if (!IsTileValid()) {
    targetMapData.reset();
    state_ = State::WaitForFarmTarget;
    UpdateWaitForFarmTargetPosition();
    return;
  }
  targetPosition = TileTarget();
  state_ = State::Move;
}

void PlayerAuto::ExitAutoMode(const std::string& clientToken) {
  DisableAutoMode(clientToken);
  SetState(State::None);
  awaitingTargetMoveClear = false;
  autoMoveTarget = {};
  // Aiming at the current position leaves no old waypoint or monster to walk to once the mode is
  // off.
  targetPosition = {BodyPos().x, BodyPos().y, 0};
  RequestClearTargetMove(clientToken);
  RequestSwitch(AutoType::AutoFarm, 0);
  CloseNavigation();
}

void PlayerAuto::UpdateAutoFarmStateMachine(const std::string& clientToken) {
  if (!IsAutoFarm()) return;
  const bool village = IsAutoFarmVillageNavigation();
  // Farming states are not allowed when the farm lies in a village; dropping to None restarts the
  // walk, and GoToTarget then holds the character at the destination.
  if (village && state_ != State::None && state_ != State::GoToTarget) SetState(State::None);
  const Vector2 body = BodyPos();
  switch (state_) {
    case State::None:
      SetState(State::GoToTarget);
      finalTarget = ResolveAutoFarmCenter(body);
      if (!SetPath({body.x, body.y, 0}, clientToken, false)) {
        if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(kNoFarmPathDialog);
        return ExitAutoMode(clientToken);
      }
      OpenNavigation(1);
      pathIndex = 0;
      // path.front() needs a non-empty path, so it is read only after SetPath has succeeded.
      targetPosition = {path.front().x, path.front().y, 0};
      return;
    case State::GoToTarget:
      ShowNavigationDistance((body - finalTarget).magnitude());
      if ((body - FarmFlat(targetPosition)).sqrMagnitude() >= kFarmReachSqr) return;
      // The size is cast before 1 is subtracted, so an empty path gives -1 instead of wrapping
      // round. With three points the index advances to 2, and reaching that last point ends the
      // walk.
      if (pathIndex < static_cast<int32_t>(path.size()) - 1) {
        const Vector2 next = path[static_cast<std::size_t>(++pathIndex)];
        targetPosition = {next.x, next.y, 0};
      } else if (village) {
        targetPosition = {finalTarget.x, finalTarget.y, 0};
      } else {
        state_ = State::FindTarget;
      }
      return;
    case State::FindTarget: state_ = State::FindMob; return;
    case State::FindMob:
      // Monsters are tried before tiles, so a tile is chosen only when there is nothing to hunt.
      if (MayHuntNow()) {
        state_ = State::Hunting;
        return;
      }
      if (!IsTileValid()) SetMapTarget(clientToken);
      if (state_ != State::FindMob) return;  // the choice sent the machine elsewhere
      if (!IsTileValid()) return EnterWaitForFarmTarget();
      targetPosition = TileTarget();
      state_ = State::Move;
      return;
    case State::Move:
      if (!IsTileValid()) {
        state_ = State::FindTarget;
        return;
      }
      targetPosition = TileTarget();
      if ((body - FarmFlat(targetPosition)).magnitude() <= kFarmTileReach) state_ = State::Arrived;
      return;
    case State::Arrived:
      if (!IsTileValid()) {
        state_ = State::FindTarget;
        return;
      }
      targetPosition = TileTarget();
      state_ = State::BreakBlock;
      return;
    // Nothing is hit here: the state keeps the character on the tile until its health is gone, and
    // leaves early only for a monster.
    case State::BreakBlock:
      if (!IsTileValid()) {
        state_ = State::FindTarget;
        return;
      }
      targetPosition = TileTarget();
      if (MayHuntNow()) state_ = State::Hunting;
      return;
    case State::Hunting:
    case State::KillMob: {
      const std::optional<AutoFarmMob> mob =
          mobTarget && player_ ? FarmWorld().MobByKey(*player_, *mobTarget) : std::nullopt;
      // The monster is looked up by key on each tick, so one that died, went inactive or became
      // ignored ends the hunt. Losing the body ends it only from KillMob; Hunting handles that
      // case below.
      if (!IsHuntable(mob) || (state_ == State::KillMob && !mob->hasBody)) return OnClearMobHunting(clientToken);
      if (state_ == State::KillMob) {
        targetPosition = {mob->position.x, mob->position.y, 0};
        // Both states share the 1.5 limit: at 2.0 units KillMob goes back to chasing, and at 1.5
        // or less Hunting turns into KillMob.
        if ((body - FarmFlat(mob->position)).magnitude() > kKillDistance) state_ = State::Hunting;
        return;
      }
      if (!mob->hasBody) {
        state_ = State::FindTarget;
        return;
      }
      // FindMob filters this monster too, but the shield can come on after the hunt has begun.
      if (player_ && player_->HasAutoShield() && mob->mobId == AutoShieldAvoidedMobId)
        return OnClearMobHunting(clientToken);
      if (!mob->inFarmableArea || mob->inIgnoredPlace) {
        state_ = State::FindTarget;
        return;
      }
      targetPosition = mob->position;
      if ((body - FarmFlat(mob->position)).magnitude() <= kKillDistance) state_ = State::KillMob;
      return;
    }
    case State::WaitForFarmTarget:
      UpdateWaitForFarmTargetPosition();
      if (MayHuntNow()) {
        state_ = State::Hunting;
        return;
      }
      SetMapTarget(clientToken);
      // SetMapTarget may have switched to GoToTarget, and that must not be overwritten with Move.
      if (state_ == State::WaitForFarmTarget && IsTileValid()) {
        targetPosition = TileTarget();
        state_ = State::Move;
      }
      return;
    default: return;
  }
}
