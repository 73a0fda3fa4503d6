/*
 * Keeps the list of characters that one owner senses inside its circle. Candidates pass through
 * TryAddTarget, which does the shared checks and hands over to the rule for the range's target
 * type; trigger exits remove them again. A rescan rebuilds the list from the colliders overlapping
 * now, using the same checks.
 */
#include "mobs/VisualRange.h"

#include <algorithm>

#include "characters/CharacterExtension.h"
#include "data/model/GameConst.h"
#include "mobs/MobBehavior.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/replication/NetworkServer.h"

namespace {

using CharacterType = CharacterBehavior::CharacterType;

// One buffer per engine context, used only on its main thread; a rescan completes before the next.
std::vector<platform::Collider2D*>& SharedRescanBuffer() {
  static const platform::ContextLocal<std::vector<platform::Collider2D*>> buffer;
  std::vector<platform::Collider2D*>& b = buffer.Get();
  // Sized on first use only; later growth is kept for all ranges of the context.
  if (b.empty()) b.resize(VisualRange::kInitialRescanLength);
  return b;
}

// Clears the flag however the loop ends.
struct RescanScope {
  bool& flag;
  explicit RescanScope(bool& f) : flag(f) { flag = true; }
  ~RescanScope() { flag = false; }
};

}  // namespace

void VisualRange::Awake() {
  // References that are already set are kept; only the empty ones are looked up.
  if (!characterBehavior) characterBehavior = GetComponentInParent<CharacterBehavior>();
  if (!mobBehavior) mobBehavior = GetComponentInParent<MobBehavior>();
  if (!colRange) colRange = GetComponent<platform::CircleCollider2D>();
}

bool VisualRange::IsVikingUnit(int32_t mobId) {
  switch (mobId) {
    case GameConst::VIKING_MAIN_BUILDING:
    case GameConst::VIKING_STORAGE_BUILDING:
    case GameConst::VIKING_LEADER:
    case GameConst::VIKING_WARRIOR:
    case GameConst::VIKING_ARCHER_TOWER:
    case GameConst::VIKING_MAGE:
    case GameConst::VIKING_PRIEST:
    case GameConst::VIKING_KNIGHT: return true;
    default: return false;
  }
}

bool VisualRange::Contains(const CharacterBehavior* target) const {
  return std::any_of(Targets.begin(), Targets.end(),
                     [target](const platform::Ref<CharacterBehavior>& t) { return t.get() == target; });
}

// Checks for duplicates itself, so a character is listed once whichever rule adds it.
void VisualRange::Add(CharacterBehavior& target) {
  if (!Contains(&target)) Targets.emplace_back(&target);
}

void VisualRange::TryAddTarget(platform::Collider2D& collider) {
  CharacterBehavior* owner = characterBehavior.get();
  if (!owner) return;
  CharacterBehavior* target = collider.gameObject().GetComponent<CharacterBehavior>();
  // The owner never senses itself.
  if (!target || target == owner) return;
  if (CheckAlive && !CharacterExtension::IsAlive(target)) return;
  if (Contains(target)) return;
  switch (targetType) {
    case TargetType::Viking: CheckViking(*target); return;
    case TargetType::ClanMate: CheckClanMate(*target); return;
    case TargetType::Enermy: CheckEnermy(*target); return;
    case TargetType::TeamMate: return;
  }
}

void VisualRange::CheckEnermy(CharacterBehavior& target) {
  CharacterBehavior* owner = characterBehavior.get();
  if (!owner) return;
  if (CharacterBehavior::IsMobTrapOrSiegeInteraction(owner, &target)) return;
  // Clans count only when the range doesn't go by team, and an empty clan id never makes two
  // characters allies.
  if (!OnlyTargetByTeamId && !owner->clanId->empty() && owner->clanId.Value() == target.clanId.Value()) return;
  // With canTargetMob off, a mob still passes if it is a siege unit, or if the owner is one and
  // the mob can take siege damage.
  if (!canTargetMob && target.characterType == CharacterType::Mob) {
    const bool allowed = target.IsSiegeUnit() || (owner->IsSiegeUnit() && target.CanTakeDamageSiegeAsMob());
    if (!allowed) return;
  }
  if (target.characterType == CharacterType::Building && !CanTargetBuilding) return;
  if (target.IsWatchingAd()) return;
  if (OnlyTargetByTeamId) {
    const platform::Str ownTeam = owner->GetTeamId();
    // An owner without a team skips the team checks, so the target is added whatever its team.
    if (!ownTeam.empty()) {
      const platform::Str theirs = target.GetTeamId();
      if (IgnoreTeamEmpty && theirs.empty()) return;
      if (owner->IsSameTeam(target)) return;
    }
  }
  Add(target);
  // Only a newly sensed enemy calls this; a rescan finds known targets again and must not trigger
  // it for each of them.
  if (!rescanning)
    if (MobBehavior* mob = mobBehavior.get()) mob->SkipTimeback();
}

void VisualRange::CheckClanMate(CharacterBehavior& target) {
  CharacterBehavior* owner = characterBehavior.get();
  // Two characters without a clan are not clan mates, though their empty ids are equal.
  if (owner && !owner->clanId->empty() && owner->clanId.Value() == target.clanId.Value()) Add(target);
}

void VisualRange::CheckViking(CharacterBehavior& target) {
  if (IsVikingUnit(target.mobId)) Add(target);
}

// Applies no target rule: a character that was not listed is simply not found.
void VisualRange::OnTriggerExit2D(platform::Collider2D& other) {
  if (CharacterBehavior* target = other.gameObject().GetComponent<CharacterBehavior>()) OnRemoveEnermy(target);
}

void VisualRange::OnRemoveEnermy(CharacterBehavior* target) {
  if (!target) return;
  std::erase_if(Targets, [target](const platform::Ref<CharacterBehavior>& t) { return t.get() == target; });
}

float VisualRange::GetRange() const {
  const platform::CircleCollider2D* circle = colRange.get();
  return circle ? circle->WorldRadius() : 0.0f;
}

void VisualRange::Rescan() {
  if (platform::NetworkServer::active()) RescanOverlaps();
}

void VisualRange::RescanOverlaps() {
  platform::CircleCollider2D* circle = colRange.get();
  // Leaves early with the old target list untouched, as clearing happens only in ReconcileTargets.
  if (!circle || !circle->Participates() || !characterBehavior) return;
  const platform::ContactFilter2D filter =
      platform::ContactFilter2D::TriggersIncluded().WithLayerMask(platform::GetLayerCollisionMask(circle->layer));
  std::vector<platform::Collider2D*>& buffer = SharedRescanBuffer();
  int32_t count = platform::OverlapCollider(*circle, filter, buffer);
  // A full buffer may have cut off hits, so it is doubled and the query repeated: with 16 slots,
  // 15 hits are accepted, but 16 lead to another try with 32.
  while (static_cast<std::size_t>(count) >= buffer.size()) {
    buffer.assign(buffer.size() * 2, nullptr);
    count = platform::OverlapCollider(*circle, filter, buffer);
  }
  ReconcileTargets(buffer, count);
}

void VisualRange::ReconcileTargets(std::span<platform::Collider2D* const> colliders, int32_t count) {
  // Starting from empty drops targets that have left or no longer pass the checks, such as one
  // that died while CheckAlive is on.
  Targets.clear();
  RescanScope scope(rescanning);
  const platform::GameObject* ownObject = characterBehavior ? &characterBehavior->gameObject() : nullptr;
  // A negative count becomes 0, and a count above the span's size is cut to it, so the loop stays
  // in range.
  const std::size_t n = std::min(colliders.size(), static_cast<std::size_t>(std::max(0, count)));
  for (std::size_t i = 0; i < n; ++i) {
    platform::Collider2D* c = colliders[i];
    if (!c || &c->gameObject() == ownObject) continue;
    TryAddTarget(*c);
  }
}

std::size_t VisualRange::RescanBufferLength() { return SharedRescanBuffer().size(); }
