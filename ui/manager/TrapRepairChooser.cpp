/*
 * Holds the local player's traps in reach and picks the one to repair. Enter admits by owner and
 * refuses duplicates; state, range and activity are tested in Choose, because they can change
 * while a trap stays listed.
 */
#include "ui/manager/TrapRepairChooser.h"

#include <algorithm>

bool TrapRepairChooser::Enter(platform::Component* trap, const std::string& localUser) {
  auto* t = dynamic_cast<ITrap*>(trap);
  if (!t || localUser.empty() || t->ownerId() != localUser) return false;
  for (const auto& r : nearby)
    if (r.get() == trap) return false;
  nearby.emplace_back(trap);
  return true;
}

bool TrapRepairChooser::Exit(platform::Component* trap) {
  const std::size_t before = nearby.size();
  // Empty references go out as well, so the result can be true although the given trap was not
  // listed.
  std::erase_if(nearby, [trap](const platform::Ref<platform::Component>& r) { return !r || r.get() == trap; });
  return nearby.size() != before;
}

platform::Component* TrapRepairChooser::Choose(platform::Vector2 playerPosition, const std::string& localUser) const {
  platform::Component* best = nullptr;
  float bestDistance = 0;
  std::string bestId;
  for (const auto& ref : nearby) {
    platform::Component* c = ref.get();
    auto* t = dynamic_cast<ITrap*>(c);
    if (!t || !c->gameObject().activeInHierarchy() || t->trapState() != ITrap::kAwaitingRepair ||
        t->ownerId() != localUser || !t->IsWithinRepairRange(playerPosition))
      continue;
    const platform::Vector2 d{t->position().x - playerPosition.x, t->position().y - playerPosition.y};
    const float distance = d.x * d.x + d.y * d.y;
    const std::string id = t->trapId();
    // Distances stay squared, which keeps their order without a root: from a player at (0, 0),
    // traps at (3, 4) and (0, 5) both give 25, and then the id "a10" wins over "a9".
    if (!best || distance < bestDistance || (distance == bestDistance && id < bestId)) {
      best = c;
      bestDistance = distance;
      bestId = id;
    }
  }
  return best;
}

void TrapRepairChooser::Clear() {
  nearby.clear();
  current = nullptr;
  pending = false;
  pendingUntil = 0;
  nextRefresh = 0;
}
