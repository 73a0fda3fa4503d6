/*
 * Settles at two levels who gets to see a trap. On the server, each observing connection is judged
 * by the player behind it; on a client, the drawn parts are switched on or off by the local
 * player's name and clan. A per-context list of traps answers whether a cell is taken, and is
 * pruned before it is read. The client component polls on a timer, so a change of owner, clan or
 * local player shows at the next refresh without any event.
 */
#include "mobs/TrapClientVisibility.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "mobs/TrapBehavior.h"
#include "mobs/TrapRuntimeRegistry.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/media/Renderer.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/PeerConnection.h"
#include "platform/replication/SideGuards.h"
#include "platform/widgets/Canvas.h"

namespace {

using VisibleTraps = std::vector<platform::Ref<TrapBehavior>>;
const platform::ContextLocal<VisibleTraps> visibleClientTraps;

// An inactive trap is dropped just like an empty reference, so one that is switched on again
// counts only after a new Register.
void ForgetGoneTraps(VisibleTraps& traps) {
  std::erase_if(traps, [](const platform::Ref<TrapBehavior>& t) { return !t || !t->gameObject().activeInHierarchy(); });
}

// Two empty names must not match, or a player without a clan would pass as a clan mate of every
// trap without one.
bool SameNonEmpty(std::string_view a, std::string_view b) { return !a.empty() && a == b; }

}  // namespace

bool TrapBehavior::CanBeObservedBy(platform::RemoteClient* observer) {
  if (!platform::GuardServer("System.Boolean TrapBehavior::CanBeObservedBy(RemoteClient)")) return false;
  if (!observer || !observer->isAuthenticated || !observer->identity()) return false;
  const PlayerBehavior* player = observer->identity()->GetComponent<PlayerBehavior>();
  if (!player) return false;
  // Ownership is tested before the clan, so an owner who has no clan, or has changed it, still
  // receives the trap.
  if (player->userName.Value() == ownerCharacterId.Value()) return true;
  return !clanId->empty() && player->clanId.Value() == clanId.Value();
}

void TrapClientVisibilityRegistry::Register(TrapBehavior* trap) {
  if (!trap) return;
  VisibleTraps& traps = visibleClientTraps.Get();
  // Registering a trap again leaves one entry, so Count stays one per trap.
  if (std::none_of(traps.begin(), traps.end(), [trap](const auto& t) { return t.get() == trap; }))
    traps.emplace_back(trap);
}

void TrapClientVisibilityRegistry::Unregister(TrapBehavior* trap) {
  if (!trap) return;
  std::erase_if(visibleClientTraps.Get(), [trap](const auto& t) { return !t || t.get() == trap; });
}

std::size_t TrapClientVisibilityRegistry::Count() {
  VisibleTraps& traps = visibleClientTraps.Get();
  ForgetGoneTraps(traps);
  return traps.size();
}

bool TrapClientVisibilityRegistry::IsOccupiedByOwnerOrClan(platform::Vector2Int cell, std::string_view ownerCharacterId,
                                                           std::string_view clanId) {
  VisibleTraps& traps = visibleClientTraps.Get();
  ForgetGoneTraps(traps);
  return std::any_of(traps.begin(), traps.end(), [&](const platform::Ref<TrapBehavior>& ref) {
    const TrapBehavior* t = ref.get();
    // A Triggered trap fails OccupiesGrid, so it no longer holds its cell here.
    return t && t->OccupiesGrid() && TrapRuntimeRegistry::GetGridPosition(*t) == cell &&
           (SameNonEmpty(ownerCharacterId, t->OwnerCharacterId()) || SameNonEmpty(clanId, t->clanId.Value()));
  });
}

bool TrapClientVisibility::IsVisibleTo(const TrapBehavior& trap, std::string_view localUser,
                                       std::string_view localClan) {
  return SameNonEmpty(localUser, trap.OwnerCharacterId()) || SameNonEmpty(trap.clanId.Value(), localClan);
}

void TrapClientVisibility::Awake() {
  // References that are already set are kept; the search fills only what is empty, and includes
  // inactive children.
  if (!trap) trap = GetComponent<TrapBehavior>();
  if (renderers.empty())
    for (platform::Renderer* r : GetComponentsInChildren<platform::Renderer>(true)) renderers.emplace_back(r);
  if (canvases.empty())
    for (platform::Canvas* c : GetComponentsInChildren<platform::Canvas>(true)) canvases.emplace_back(c);
}

void TrapClientVisibility::OnEnable() {
  refreshTimer = 0;
  // Forgetting the last result makes the refresh below write the enabled flags again, even if the
  // answer is the same as before.
  lastVisible.reset();
  RefreshVisibility();
}

void TrapClientVisibility::Update() {
  // Unscaled time keeps the check running while the game's time scale is 0; the default 0.2 gives
  // about five checks a second.
  refreshTimer -= platform::Time::unscaledDeltaTime();
  if (refreshTimer > 0) return;
  refreshTimer = refreshInterval;
  RefreshVisibility();
}

void TrapClientVisibility::RefreshVisibility() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  const PlayerBehavior* player = local ? local->GetComponent<PlayerBehavior>() : nullptr;
  const TrapBehavior* t = trap.get();
  // Without a local player or a trap the answer is hidden.
  const bool visible = player && t && IsVisibleTo(*t, player->userName.Value(), player->clanId.Value());
  // An empty lastVisible equals neither true nor false, so the first call after a reset gets past
  // this line.
  if (lastVisible == visible) return;
  lastVisible = visible;
  // Only drawing components are disabled, not the object, so this component keeps updating and can
  // show the trap again.
  for (auto* list : {&renderers, &canvases})
    for (const auto& part : *list)
      if (platform::Component* c = part.get()) c->SetEnabled(visible);
}
