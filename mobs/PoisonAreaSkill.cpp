/*
 * Runs a poison circle that widens over time and hurts the players listed inside it. Trigger
 * contacts maintain the list, and a per-frame step drives two timers, one for damage on the server
 * and one for growth. The server alone changes the radius; clients receive it through
 * deserialisation and apply it to their collider and visual. A player killed by the poison loses
 * part of their gold and is saved, and each hit is reported to the victim's client, which raises
 * an event for it.
 */
#include "mobs/PoisonAreaSkill.h"

#include <algorithm>
#include <limits>

#include "characters/CharacterExtension.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "core/log/BattleManagerLog.h"
#include "data/model/CurrencyData.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "mobs/FiniteSyncRead.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/replication/Hash.h"
#include "platform/replication/RemoteCalls.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

constexpr int kPoisonChannel = 0;

void RegisterPoisonCalls() {
  // The function-local static makes the registration run once per process, however many skills are
  // constructed.
  static const bool done = [] {
    platform::RemoteProcedureCalls::RegisterTargetRpc(PoisonAreaSkill::kShowPoisonDamageSignature,
                                                      &PoisonAreaSkill::UserCode_RpcShowPoisonDamage);
    return true;
  }();
  (void)done;
}

}  // namespace

PoisonAreaSkill::PoisonAreaSkill() { RegisterPoisonCalls(); }

// A twentieth of the maximum health as a negative change, in whole numbers: 1000 gives -50, 119
// gives -5, and anything below 20 gives 0.
int32_t PoisonAreaSkill::PoisonDamage(int32_t maxHealth) { return -(maxHealth / 20); }

// The fraction is cut off: of 101 gold, 70.7 becomes 70 kept, so the other 31 are lost.
int64_t PoisonAreaSkill::GoldKept(int64_t gold) { return static_cast<int64_t>(static_cast<double>(gold) * 0.7); }

void PoisonAreaSkill::Awake() {
  if (!circleCollider2D) circleCollider2D = GetComponent<platform::CircleCollider2D>();
  if (!characterBehavior) characterBehavior = GetComponentInParent<CharacterBehavior>();
  SetLogicRadius();
}

void PoisonAreaSkill::OnEnable() { ResetAreaState(); }
void PoisonAreaSkill::OnStartServer() { ResetAreaState(); }
// Only redraws and does not reset, so a radius already received from the server is kept.
void PoisonAreaSkill::OnStartClient() { UpdateRadiusVisual(); }

void PoisonAreaSkill::ResetAreaState() {
  targets.clear();
  inRange_.Clear();
  timeHeal = 0;
  timeRadius = 0;
  radius = DefaultRadius;
  // Forgetting the visual makes the update below look it up again on the owner's present body.
  radiusVisual = nullptr;
  SetLogicRadius();
  UpdateRadiusVisual();
}

void PoisonAreaSkill::SetLogicRadius() {
  if (platform::CircleCollider2D* circle = circleCollider2D.get()) circle->SetRadius(std::max(0.0f, radius.Value()));
}

void PoisonAreaSkill::UpdateRadiusVisual() {
  // The body may not be there yet, so the lookup is tried again from Step until the "Radius" child
  // is found.
  if (!radiusVisual) {
    const CharacterBehavior* owner = characterBehavior.get();
    auto* body = owner ? dynamic_cast<platform::Component*>(owner->Body()) : nullptr;
    platform::Transform* found = body ? body->transform().Find("Radius") : nullptr;
    if (found) radiusVisual = &found->gameObject();
  }
  if (platform::GameObject* visual = radiusVisual.get()) {
    // The scale covers a circle one unit wider than the radius: a radius of 3 gives (3 + 1) × 2 =
    // 8.
    const float d = (std::max(0.0f, radius.Value()) + 1) * 2;
    visual->transform().SetLocalScale({d, d, 1});
  }
}

// Both calls read the `radius` field and not the arguments, so the new value must be stored before
// this runs.
void PoisonAreaSkill::OnRadiusChanged(float, float) {
  SetLogicRadius();
  UpdateRadiusVisual();
}

void PoisonAreaSkill::SetRadius() {
  // The cap also pulls a radius above `maxRadius` back down to it. A client skips this line and
  // just applies the value it has.
  if (isServer()) radius = std::min(radius.Value() + kGrowthPerStep, static_cast<float>(maxRadius));
  SetLogicRadius();
  UpdateRadiusVisual();
}

void PoisonAreaSkill::Clear() {
  targets.clear();
  inRange_.Clear();
}

void PoisonAreaSkill::Step(float deltaTime) {
  // While `disable` is set both timers stand still, and they go on from the same values
  // afterwards.
  if (disable) return;
  if (!radiusVisual) UpdateRadiusVisual();
  if (isServer()) {
    timeHeal += deltaTime;
    if (timeHeal > static_cast<float>(maxTimeHeal)) {
      timeHeal = 0;
      TakePoisonDamage();
    }
  }
  timeRadius += deltaTime;
  // The timer restarts from 0 and drops the overshoot: with frames of 0.4 s it grows on the third,
  // at 1.2 s.
  if (timeRadius > 1) {
    SetRadius();
    timeRadius = 0;
  }
}

void PoisonAreaSkill::Update() { Step(platform::Time::deltaTime()); }

bool PoisonAreaSkill::CanBePoisoned(PlayerBehavior& player) {
  if (!CharacterExtension::IsAlive(&player)) return false;
  if (player.IsType(BM::CharacterType::Building) || player.IsWatchingAd()) return false;
  if (player.IsStandingOn(BM::RuntimeZoneType::Village)) return false;
  return !player.IsStandingOn(BM::RuntimeAreaType::Arena) && !player.IsStandingOn(BM::RuntimeAreaType::RegisterZone);
}

void PoisonAreaSkill::OnTriggerEnter2D(platform::Collider2D& other) {
  auto* player = other.gameObject().GetComponent<PlayerBehavior>();
  if (!player || !inRange_.Enter(other, *player)) return;
  // Zone and ad checks are made at entry. A player turned down here is not added later by the
  // damage step, which works only from the list.
  if (CanBePoisoned(*player)) targets.emplace_back(player);
}

void PoisonAreaSkill::OnTriggerExit2D(platform::Collider2D& other) {
  auto* player = other.gameObject().GetComponent<PlayerBehavior>();
  if (!player || !inRange_.Exit(other, *player)) return;
  std::erase_if(targets, [player](const auto& t) { return t.get() == player; });
}

void PoisonAreaSkill::TakePoisonDamage() {
  const CharacterBehavior* owner = characterBehavior.get();
  // Works on a copy, because hurting a player may change `targets` through a trigger exit or Clear
  // while the loop runs.
  const auto listed = targets;
  for (const auto& ref : listed) {
    PlayerBehavior* player = ref.get();
    // Players already below 1 health are skipped, so someone who stays listed after dying does not
    // lose gold again on the next round.
    if (!player || !CharacterExtension::IsAlive(player) || player->GetHealth() < 1) continue;
    // With an owner, the owner decides whether this player is protected from it; without one, only
    // the player's own invincibility counts.
    const bool protectedNow =
        owner ? owner->ShouldBlockDamageByTemporaryInvincible(player) : player->IsTemporaryInvincible();
    if (!player->IsWatchingAd() && !protectedNow) {
      const int32_t damage = PoisonDamage(player->GetMaxHealth());
      player->AddHealth(damage);
      if (platform::RemoteClient* connection = player->connectionToClient())
        RpcShowPoisonDamage(connection, player->transform().position(), damage);
    }
    // Health was at least 1 before the hit, so going on from here means the player has just died.
    if (player->GetHealth() > 0) continue;
    const int64_t gold = player->GetGold();
    if (gold > 0) {
      const int64_t kept = GoldKept(gold);
      // Gold is computed in 64 bits but set as 32, so it is capped at the largest 32-bit value
      // instead of wrapping round.
      player->SetGold(static_cast<int32_t>(std::min<int64_t>(kept, std::numeric_limits<int32_t>::max())));
      // Taken as the difference from what is kept, so the cut-off fraction counts as lost and the
      // two parts add up to the old gold.
      const int64_t lost = gold - kept;
      const int32_t reported = static_cast<int32_t>(std::min<int64_t>(lost, std::numeric_limits<int32_t>::max()));
      player->RpcLooted(player->connectionToClient(), {BM::CurrencyData(reported, BM::CurrencyID::Gold)}, {});
    }
    // Saved on any such death, also when there was no gold to lose.
    CharacterBehavior::SavePlayerObject(player);
  }
}

void PoisonAreaSkill::RpcShowPoisonDamage(platform::RemoteClient* connection, platform::Vector3 position,
                                          int32_t damage) {
  if (!connection) return;
  SendTargetRpc(connection, kShowPoisonDamageSignature, platform::Fnv1a32(kShowPoisonDamageSignature), kPoisonChannel,
                position, damage);
}

void PoisonAreaSkill::UserCode_RpcShowPoisonDamage(platform::RemoteClient*, platform::Vector3 position,
                                                   int32_t damage) {
  // A server without a client has nobody to show the number to, so it logs and stops; a host goes
  // on.
  if (isServer() && !isClient()) {
    BattleManagerLog::Log(BM::GameLogType::Error, "TargetRPC RpcShowPoisonDamage called on server.");
    return;
  }
  EventDispatcher::Raise(PoisonAreaSkillEvents::OnSendPoisonAreaSkill{position, damage});
}

void PoisonAreaSkill::OnDeserialize(platform::NetworkReader& reader, bool initialState) {
  // The first state carries no mask, so all bits are set and the radius is read; later updates
  // begin with a 64-bit mask of what changed.
  const uint64_t mask = initialState ? ~uint64_t{0} : reader.ReadULong();
  FiniteSyncRead::Read(reader, mask, radius, "[PoisonAreaSkill] radius",
                       [this](float o, float n) { OnRadiusChanged(o, n); });
}
