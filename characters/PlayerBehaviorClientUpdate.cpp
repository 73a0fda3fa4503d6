// The player object's client update: what the body shows each frame (name, regeneration, death,
// the state with its animation speed and facing, icons) and what the player aims at (the tile it
// works on, the current target). The local player's movement itself is the movement component's.
#include <algorithm>
#include <cmath>
#include <string>

#include "characters/JoystickReader.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "core/ports/ISoundManager.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/DataUtilsShuffle.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/ports/ICharacterVisual.h"
#include "data/records/CharacterRecords.h"
#include "events/CharacterEvents.h"
#include "events/ports/IPlayerAuto.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SideGuards.h"
#include "session/ClientManager.h"
#include "ui/ports/IAnimationHelper.h"
#include "world/manager/WorldManager.h"
#include "world/view/MapManager.h"
#include "world/view/MapObject.h"

namespace {

using platform::Vector2;
using platform::Vector3;

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

// Tiles are centred on whole coordinates, so a body at (3.4, -1.2) stands on tile (3, -1).
platform::Vector2Int TileOf(Vector2 p) { return {KDR::Numeric::RoundToInt(p.x), KDR::Numeric::RoundToInt(p.y)}; }

// Has to be spelled as the ids in the map data are: tile (3, -1) gives "3_-1". With another
// spelling ClientOnUpdatePlayerAlive would let go of the worked object on each frame.
std::string TileId(platform::Vector2Int t) { return std::to_string(t.x) + "_" + std::to_string(t.y); }

// Scaled to length 1 when longer; zero when not longer than 1e-5.
Vector2 ClampToUnit(Vector2 v) {
  const float length = v.magnitude();
  if (length > 1) return length > 1e-5f ? v / length : Vector2{};
  // A stick pushed part of the way keeps its strength: (0.3, 0.4) stays 0.5 long, and
  // ClientExitAttackState slows the run animation by it. A longer (3, 4) has become (0.6, 0.8)
  // above.
  return v;
}

// A vector too short to have a direction gives zero instead of a division by almost nothing, so
// callers must be ready for a zero result.
Vector2 Normalised(Vector2 v) {
  const float length = v.magnitude();
  return length > 1e-5f ? v / length : Vector2{};
}

Vector2 Joystick() {
  if (!platform::Service<IUIManager>::Get()) return {};
  return ClampToUnit(JoystickReader::Read());
}

// A horizontal part of exactly zero changes nothing, so a figure walking straight up or down keeps
// the side it last faced.
void FaceFrom(float horizontal, Direction& direction) {
  if (horizontal > 0)
    direction = Direction::R;
  else if (horizontal < 0)
    direction = Direction::L;
}

// An object without data gives the empty string, which equals no tile id, so the alive update
// drops such an object.
std::string MapObjectId(const MapObject* m) {
  return m && m->mapData ? std::string(m->mapData->id.str()) : std::string();
}

}  // namespace

// ---- direction ----

// The server holds no copy of the settings beside the stored ones; the state it synchronises from
// them is its answer.
bool PlayerBehavior::IsAutoMove() const {
  if (platform::NetworkServer::active()) return automationState.Value() == AutomationState::AutoMove;
  const IPlayerAuto* playerAuto = GetComponent<IPlayerAuto>();
  return playerAuto && playerAuto->IsAutoMove();
}

bool PlayerBehavior::IsAutoFarm() const {
  if (platform::NetworkServer::active())
    return automationState.Value() == AutomationState::AutoFarm ||
           automationState.Value() == AutomationState::AutoFarmWithShield;
  const IPlayerAuto* playerAuto = GetComponent<IPlayerAuto>();
  return playerAuto && playerAuto->IsAutoFarm();
}

Vector2 PlayerBehavior::GetAuthoritativeLocalDirection(Vector2 bodyPosition) const {
  if (IsAutoMove() || IsAutoFarm()) return GetAutoLocalDirection(bodyPosition);
  return Joystick();
}

Vector2 PlayerBehavior::GetAutoLocalDirection(Vector2 bodyPosition) const {
  Vector2 facing;
  if (TryGetAutoFacingDirection(bodyPosition, facing)) return facing;
  const Vector2 moved = bodyPosition - XY(lastPosition);
  return moved.sqrMagnitude() > 1e-4f ? Normalised(moved) : Vector2{};
}

// True only with a unit vector in autoDir. It is zeroed before the first check, so a false result
// leaves zero there and not the caller's old value.
bool PlayerBehavior::TryGetAutoFacingDirection(Vector2 bodyPosition, Vector2& autoDir) const {
  autoDir = {};
  const IPlayerAuto* playerAuto = GetComponent<IPlayerAuto>();
  const bool farm = IsAutoFarm();
  if (!isLocalPlayer() || !playerAuto || !(IsAutoMove() || farm)) return false;
  // Farming may hold a position without an active target, and that position must not turn the
  // figure. Auto-move has no such condition.
  if (farm && !playerAuto->HasActiveAutoFarmTarget()) return false;
  const std::optional<Vector2> target = playerAuto->AutoTargetPosition();
  if (!target) return false;
  const Vector2 toTarget = *target - bodyPosition;
  if (toTarget.sqrMagnitude() <= 1e-4f) return false;
  autoDir = Normalised(toTarget);
  return true;
}

// ---- the frame ----

void PlayerBehavior::ClientUpdate() {
  // The order matters here: land data and the fall are settled before the early returns for a
  // missing or unseen body, and the death branch returns before the alive update, so a dead player
  // heals nothing and picks no target.
  if (!platform::GuardClient("System.Void PlayerBehavior::ClientUpdate()")) return;
  const WorldManager* world = WorldManager::Existing();
  ICharacterBody* body = Body();
  if (!world || !world->IsMapInitialized()) return;
  // Where the player stands and whether it fell hold without a figure to draw: the HUD's area
  // buttons and its revive follow them on a client that draws no character.
  if (isLocalPlayer() || platform::Time::frameCount() % 10 == 0) UpdateLandData(false);
  ClientNoteOwnFall();
  if (!body || !body->HasAnimator()) return;
  // Nothing below runs for a body out of view, its timers included. Another player's body is put
  // straight on its transform meanwhile, so it is in the right place when it comes back into view.
  if (!body->IsInView()) {
    if (!isLocalPlayer()) body->SetPosition(transform().position());
    return;
  }
  const float dt = platform::Time::deltaTime();
  ClientCheckName();
  // Healing in ClientOnUpdatePlayerAlive waits until this passes maxDelayHeal. The death branch
  // sets it back to zero, so a revived player waits the whole delay again.
  delayHealTime += dt;
  // Online-only package offers count down while the player is here.
  if (isLocalPlayer())
    if (ClientManager* session = ClientManager::Instance())
      for (const auto& offer : session->GetBoxSuggestions())
        if (offer && offer->countdownType == KDR::DataModels::BaseModels::CountdownType::OnlineOnly &&
            offer->remainingOnlineTime > 0)
          offer->remainingOnlineTime -= dt;
  if (isLocalPlayer() && isQuiting) timeQuit += dt;

  // The limit is 1, not 0: a rest of 0.4 health already counts as dead, as it does in
  // ClientNoteOwnFall and in the check that drops a target.
  if (GetHealth() < 1) {
    delayHealTime = 0;
    ClientSetCharacterState(CharacterState::Dead);
    SetupVisual();
    return;
  }
  ClientOnUpdatePlayerAlive();
}

// Runs its effects once per fall: isDead is set on the first frame below 1 health and turns later
// calls away until it is cleared elsewhere.
void PlayerBehavior::ClientNoteOwnFall() {
  if (!isLocalPlayer() || isDead || GetHealth() >= 1) return;
  isDead = true;
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get(); sound && !deadSounds.empty())
    sound->PlayUISound(
        deadSounds[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int32_t>(deadSounds.size())))], 0);
  const ISession* session = platform::Service<ISession>::Get();
  // In a bot session the fall still sets isDead and plays the sound, but the outlines stay and
  // OnDead is not raised.
  if (!session || !session->IsBotSession()) {
    DisableMapObjectOutline(mapObject.get());
    DisableTargetOutline(enermy.get());
    ClientManagerRaise::OnDead();
  }
}

void PlayerBehavior::ClientCheckName() {
  if (!platform::GuardClient("System.Void PlayerBehavior::ClientCheckName()")) return;
  timeCheckName += platform::Time::deltaTime();
  // The timer restarts only after it has passed the limit, so the name is refreshed at most once
  // per maxTimeCheckName and not on every frame.
  if (timeCheckName <= maxTimeCheckName) return;
  if (ICharacterBody* body = Body()) body->RefreshName();
  timeCheckName = 0;
}

void PlayerBehavior::ClientOnUpdatePlayerAlive() {
  if (!platform::GuardClient("System.Void PlayerBehavior::ClientOnUpdatePlayerAlive()")) return;
  ICharacterBody* body = Body();
  if (!body) return;
  const float dt = platform::Time::deltaTime();
  const float health = GetHealth();
  const bool hurt = health < FinalMaxHealth();
  // A positive heal needs missing health, a negative one needs health left to take. While neither
  // holds, healTime keeps growing past 1, so the first tick after a wound need not wait another
  // second once delayHealTime allows it.
  if (healTime > 1 && delayHealTime > maxDelayHeal && ((heal > 0 && hurt) || (heal < 0 && health > 0))) {
    healTime = 0;
    PlayerBehaviorRaise::ClientOnUpdatePlayerAlive(heal, Position2D());
  } else {
    healTime += dt;
  }
  CharacterBehaviorRaise::DamageOverTimeStats dot;
  dot.poisonDoT = poisonStat;
  dot.poisonDefence = poisonDefense;
  dot.fireDoT = fireDot;
  // The cast drops the fraction, so 57.9 health is passed on as 57.
  dot.currentHealth = static_cast<int32_t>(health);
  dot.bodyPosition = XY(body->Position());
  CharacterBehaviorRaise::ClientCheckDameOverTime(damageOverTimeTimer, dt, dot);

  const Vector2 bodyAt = XY(body->Position());
  const std::string tileId = TileId(TileOf(bodyAt));
  // Stepping onto another tile ends the work on the old object. The outline goes first, while the
  // pointer is still held; ClientHandleCharacterState can then look up the object of the new tile,
  // which it does only when mapObject is empty.
  if (mapObject && MapObjectId(mapObject.get()) != tileId) {
    if (isLocalPlayer()) DisableMapObjectOutline(mapObject.get());
    mapObject = nullptr;
  }

  Vector2 dir;
  Vector2 reference = bodyAt;
  // Both are noted before ClientHandleCharacterState, which may turn the figure;
  // UpdateMerchandiseDirection needs the facing from before that to restore it.
  const Vector3 notedLastPosition = lastPosition;
  const Direction notedDirection = direction;
  if (isLocalPlayer()) {
    dir = GetAuthoritativeLocalDirection(bodyAt);
  } else {
    // Other players have no stick to read here, so their direction is the way the body went since
    // lastPosition. The length includes z although only x and y are kept.
    const Vector3 moved = body->Position() - lastPosition;
    const float length = moved.magnitude();
    dir = length > 1e-5f ? Vector2{moved.x / length, moved.y / length} : Vector2{};
    // For a building the reach to its target is measured from Position2D and not from the drawn
    // body.
    if (characterType == CharacterType::Building) reference = Position2D();
  }
  // The limit is a length of 1e-5, far below the 0.01 at which the figure starts to run, so the
  // slightest push calls off the quit. In an auto mode dir comes from the automation, and its
  // movement calls it off as well.
  if (isLocalPlayer() && isQuiting && dir.sqrMagnitude() >= 1e-10f)
    if (const ISession* session = platform::Service<ISession>::Get()) RequestCancelQuit(session->GetApiToken());

  // A new target only when there is none or it left reach; the last attackable one in a shuffle
  // seeded by the health wins.
  if (!enermies.empty() && (!enermy || !HasEnemy(enermy.get()))) {
    KDR::DataModel::Utils::DataUtils::Shuffle(enermies, static_cast<int>(health));
    const std::string_view clan(clanId.Value());
    // These two clan names are treated like having no clan: such a player never picks a building
    // as target here.
    const bool noBuildings = clan.empty() || clan == "Assassin" || clan == "Royal Force";
    for (const platform::Ref<CharacterBehavior>& candidate : enermies) {
      CharacterBehavior* c = candidate.get();
      if (!c || (c->characterType == CharacterType::Building && noBuildings)) continue;
      // There is no break, so each attackable candidate replaces the one before. If none
      // qualifies, the old target stays and is left to the drop check further down.
      if (CanAttack(c)) enermy = c;
    }
  }

  ClientHandleCharacterState(dir);
  UpdateMerchandiseDirection(bodyAt - XY(notedLastPosition), notedDirection);

  if (CharacterBehavior* target = enermy.get(); target && target->Body()) {
    bool drop;
    // This is the client's own player, not the object being updated: where that player stands
    // decides the rule for every player object updated on this client.
    const platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
    const PlayerBehavior* localPlayer = local ? local->GetComponent<PlayerBehavior>() : nullptr;
    // In the undead land the local player's rule keeps a target at any range while it may be hit.
    if (localPlayer && localPlayer->GetLandType() == LandType::UndeadLand) {
      drop = target->GetHealth() < 1 || !CanAttack(target);
    } else {
      const Vector3 targetAt = target->Body()->Position();
      // The reference point takes the body's own z, so for a building only x and y are measured
      // from another place.
      const Vector3 gap = targetAt - Vector3{reference.x, reference.y, body->Position().z};
      // Two players without a clan do not count as clan mates, hence the check for an empty id.
      // The rule holds only outside a numbered arena, where arenaId is -1, and on free-for-all
      // ground.
      const bool sameClanInFreeForAll = !clanId->empty() &&
                                        std::string_view(target->clanId.Value()) == std::string_view(clanId.Value()) &&
                                        arenaId.Value() == -1 && IsStandingOn(RuntimeAreaType::ArenaFreeForAll);
      drop = target->GetHealth() < 1 || gap.sqrMagnitude() > TargetRangeSquared || sameClanInFreeForAll;
    }
    if (drop) {
      DisableTargetOutline(target);
      if (characterState == CharacterState::Attack) ClientSetCharacterState(CharacterState::Idle);
      // The target also leaves the candidate list, otherwise the search on the next frame could
      // choose it again at once. The raw pointer is compared before enermy lets go of it.
      std::erase_if(enermies, [target](const platform::Ref<CharacterBehavior>& e) { return e.get() == target; });
      enermy = nullptr;
    }
  }

  // Set on every frame, so the usual colour returns by itself when the trophies fall below the
  // limit.
  body->SetNameColor(GetTrophy() >= RedNameTrophies ? platform::Color(1, 0, 0, 1) : body->PlayerNameColor());
  UpdateIcons();
  using Icon = ICharacterBody::Icon;
  // Both icons are set on each frame, shown or hidden, so a change of automation state leaves no
  // old icon behind.
  body->SetIcon(Icon::Auto, automationState.Value() == AutomationState::AutoFarm ||
                                automationState.Value() == AutomationState::AutoMove);
  body->SetIcon(Icon::AutoWithShield, automationState.Value() == AutomationState::AutoFarmWithShield);

  // Other players can be touched by physics only on PVP ground and once their protection time has
  // run out. The local player's collider and the blessing tower's are left as they are.
  if (!isLocalPlayer() && body->IsActive() && mobId != BlessingTowerMobId)
    if (auto* collider = GetComponent<platform::Collider2D>())
      collider->SetEnabled(IsStandingOnPVP() && protectionTime.Value() <= 0);
  SetupVisual();
}

void PlayerBehavior::ClientHandleCharacterState(Vector2 dir) {
  if (!platform::GuardClient("System.Void PlayerBehavior::ClientHandleCharacterState(Vector2)")) return;
  ICharacterBody* body = Body();
  if (!body) return;
  const Vector2 bodyAt = XY(body->Position());
  const platform::Vector2Int tile = TileOf(bodyAt);
  const bool local = isLocalPlayer();
  const bool autoMove = local && IsAutoMove();
  const IPlayerAuto* playerAuto = GetComponent<IPlayerAuto>();
  const bool busyAutoFarm = local && IsAutoFarm() && playerAuto && playerAuto->IsBusyFarming();
  const bool steering = local && !IsAutoMove() && !IsAutoFarm() && platform::Service<IUIManager>::Get() &&
                        JoystickReader::Read().sqrMagnitude() > 1e-4f;
  // An opening chest holds the state against everything below; leaving the chest's trigger is what
  // puts the local player back to Idle.
  if (characterState == CharacterState::OpenChest) return;

  CharacterBehavior* target = enermy.get();
  MapManager* map = MapManager::Instance();
  // A target in reach wins over the stick, so a player who walks past it with the stick pushed is
  // still shown attacking.
  if (target && target->Body() && (bodyAt - XY(target->Body()->Position())).sqrMagnitude() < TargetRangeSquared) {
    ClientSetCharacterState(CharacterState::Attack);
  } else if (!map || !map->HaveMap(tile.x, tile.y) || steering || autoMove || busyAutoFarm) {
    ClientExitAttackState(dir);
  } else {
    // Standing on a map tile without steering, auto-moving or busy farming counts as working that
    // tile, which is shown with the Attack state too.
    ClientSetCharacterState(CharacterState::Attack);
    if (characterType == CharacterType::Player && !mapObject) {
      if (MapObject* found = map->GetMapObject(tile.x, tile.y)) {
        mapObject = found;
        if (local) EnableMapObjectOutline(found);
        lastMapObject = found;
        if (local) map->LastMapPosition = {static_cast<float>(tile.x), static_cast<float>(tile.y)};
      }
    }
  }

  // Decides by the state really held, not the one just asked for, so the attack part below runs
  // only while it is Attack.
  switch (characterState) {
    case CharacterState::OpenChest: return;
    case CharacterState::Attack: break;
    default: ClientExitAttackState(dir); return;
  }
  // A run may have left the speed anywhere from 0.5 to 1, and the attack must not inherit that.
  body->SetAnimationSpeed(1);
  if (target) {
    EnableTargetOutline(target);
    // Combat mode of the session comes with the session's combat state.
    const Vector3 targetAt = target->Body() ? target->Body()->Position() : target->transform().position();
    const float dx = targetAt.x - bodyAt.x;
    // Within 0.2 units sideways the facing stays, otherwise a figure almost straight above or
    // below its target would flip from side to side. A target at 3.1 seen from 3.0 turns nobody;
    // one at 3.5 turns the figure right.
    if (std::fabs(dx) > 0.2f) direction = dx <= 0 ? Direction::L : Direction::R;
  } else if (!local && mapObject) {
    // Only other players' work on a tile is played out here. hitSpeed is the seconds between two
    // hits, so a larger value means slower hits.
    if (hitTime > hitSpeed) {
      hitTime = 0;
      if (map && mapObject->mapData) {
        int32_t health = mapObject->mapData->health;
        PlayerBehaviorRaise::ClientHandleCharacterStateHit(health, mapObject->transform().position());
        map->SetTileHealth(mapObject->mapData->pos, health);
        mapObject->LoadData(true);
      }
    } else {
      hitTime += platform::Time::deltaTime();
    }
  }
}

void PlayerBehavior::ClientExitAttackState(Vector2 dir) {
  if (!platform::GuardClient("System.Void PlayerBehavior::ClientExitAttackState(Vector2)")) return;
  ICharacterBody* body = Body();
  if (!body) return;
  const Vector2 bodyAt = XY(body->Position());
  const auto run = [&](Vector2 along) {
    // The animation follows the strength of the push: a full push gives 1, half a push 0.75, and
    // it never falls below 0.5, so a slow walk still visibly moves.
    body->SetAnimationSpeed(0.5f + 0.5f * along.magnitude());
    ClientSetCharacterState(CharacterState::Run);
    // Restarts the grace time that a remote figure gets below before it turns idle.
    timeRun = 0;
    FaceFrom(along.x, direction);
  };
  const auto idle = [&] {
    body->SetAnimationSpeed(1);
    ClientSetCharacterState(CharacterState::Idle);
  };
  if (isLocalPlayer()) {
    const Vector2 stick = Joystick();
    const bool autoMode = IsAutoMove() || IsAutoFarm();
    if (!autoMode && stick.sqrMagnitude() > 1e-4f) {
      run(stick);
    } else if (autoMode) {
      // Normalised, so an automatic run always plays at full speed, unlike a stick pushed half
      // way. Without a usable dir the way since lastPosition is taken; if that is zero too, the
      // figure idles.
      const Vector2 along = Normalised(dir.sqrMagnitude() > 1e-4f ? dir : bodyAt - XY(lastPosition));
      if (along.sqrMagnitude() > 1e-4f)
        run(along);
      else
        idle();
    } else {
      idle();
    }
    return;
  }
  if (enermy) DisableTargetOutline(enermy.get());
  const float moved = Vector2::Distance(bodyAt, XY(lastPosition));
  if (moved > 0) {
    run(dir);
  } else if (timeRun > RunToIdleGrace) {
    idle();
  } else {
    timeRun += platform::Time::deltaTime();
  }
}

void PlayerBehavior::UpdateMerchandiseDirection(Vector2 delta, Direction previousDirection) {
  if (!IsMerchandiseBuilding()) return;
  // Movement of 0.01 units or less, or movement almost straight up or down, restores the earlier
  // facing. A step of (0.005, 0.5) is long enough but says nothing about left or right.
  if (delta.sqrMagnitude() <= 1e-4f || std::fabs(delta.x) <= 0.01f) {
    direction = previousDirection;
    return;
  }
  direction = delta.x > 0 ? Direction::R : Direction::L;
  SetDirection();
}

void PlayerBehavior::EnableMapObjectOutline(MapObject* target) {
  if (!platform::GuardClient("System.Void PlayerBehavior::EnableMapObjectOutline(MapObject)")) return;
  if (isLocalPlayer() && target) target->EnableOutline();
}

void PlayerBehavior::DisableMapObjectOutline(MapObject* target) {
  if (!platform::GuardClient("System.Void PlayerBehavior::DisableMapObjectOutline(MapObject)")) return;
  if (isLocalPlayer() && target) target->DisableOutline();
}

void PlayerBehavior::RequestCancelQuit(int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestCancelQuit(System.Int32)",
              "System.Void PlayerBehavior::CmdCancelQuit(System.Int32)", apiToken);
}

void PlayerBehavior::DoAnimation(CharacterState state) {
  if (!platform::NetworkClient::active()) return;
  ICharacterBody* body = Body();
  if (!body || !body->IsActive() || !body->HasAnimator() || !body->IsAnimatorActive()) return;
  const IAnimationHelper* looks = platform::Service<IAnimationHelper>::Get();
  // Without the helper (no UI manager runs) no skin is known: the state's own, as every character.
  if (!looks) {
    CharacterBehavior::DoAnimation(state);
    return;
  }
  // Holds copies of the worn visuals. A null visuals pointer means the object has no visual
  // component, which differs from an empty list, where it has one but wears nothing.
  IAnimationHelper::Visuals worn;
  const IAnimationHelper::Visuals* visuals = nullptr;
  if (const ICharacterVisual* look = GetComponent<ICharacterVisual>()) {
    for (const auto& visual : look->EquipmentVisuals())
      if (visual) worn.push_back(*visual);
    visuals = &worn;
  }
  // Played when the state or the skin's choice changes, and now and then besides, so a figure
  // loaded anew (a mount mounted) takes up the state; a state already playing goes on.
  const int32_t chosen = looks->GetAnimation(visuals, state);
  if (state == lastCharacterState && chosen == lastChosenAnimation_ && platform::Time::frameCount() % 30 != 0) return;
  lastChosenAnimation_ = chosen;
  // -1 means the helper names no animation of its own, so the state's name in lower case is
  // played: Run becomes "run".
  if (chosen != -1) {
    body->PlayAnimation(chosen);
    return;
  }
  std::string name = KDR::EnumName(state);
  // The unsigned char matters: tolower is undefined for a negative char value.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  body->PlayAnimation(name);
}
