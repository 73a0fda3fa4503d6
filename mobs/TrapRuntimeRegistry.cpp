/*
 * Indexes the traps standing on the server so that placement, repair and saving can find them by
 * id or by cell. The map entries_ is the main one: it keeps the reference, id and cell taken at
 * registration, while trapsById and trapsByGrid lead back to it by address. Register fills the
 * three together and Forget empties them together. Queries test a trap when they meet it and drop
 * a gone one through Forget, so even a look-up can change the maps.
 */
#include "mobs/TrapRuntimeRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "mobs/TrapBehavior.h"
#include "platform/engine/GameObject.h"

platform::Vector2Int TrapRuntimeRegistry::CellOf(platform::Vector2 position) {
  return {KDR::Numeric::RoundToInt(position.x), KDR::Numeric::RoundToInt(position.y)};
}

platform::Vector2Int TrapRuntimeRegistry::GetGridPosition(const TrapBehavior& trap) {
  return CellOf(trap.Position2D());
}

bool TrapRuntimeRegistry::IsRuntimeTrapActive(const TrapBehavior* trap) {
  return trap && trap->gameObject().activeInHierarchy() &&
         trap->State() != KDR::DataModels::BaseModels::TrapState::Removed;
}

TrapBehavior* TrapRuntimeRegistry::Live(Key key) const {
  // The key is compared as an address and not dereferenced, so the key of a destroyed trap can
  // still be looked up; the stored reference then yields null.
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second.trap.get();
}

// Works from the id and cell stored in the entry, not from the trap, which may already be
// destroyed; the entry is therefore erased last. The key is taken by value because callers pass it
// out of the very trapsById node that is erased here.
void TrapRuntimeRegistry::Forget(Key key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  auto byId = trapsById.find(it->second.id);
  if (byId != trapsById.end() && byId->second == key) trapsById.erase(byId);
  auto cell = trapsByGrid.find(it->second.cell);
  if (cell != trapsByGrid.end()) {
    std::erase(cell->second, key);
    if (cell->second.empty()) trapsByGrid.erase(cell);
  }
  entries_.erase(it);
}

bool TrapRuntimeRegistry::Register(TrapBehavior* trap) {
  if (!trap || !trap->gameObject().activeInHierarchy()) return false;
  const std::string id = trap->userName.Value().str();
  if (id.empty()) return false;
  if (auto it = entries_.find(trap); it != entries_.end()) {
    if (it->second.trap.get() == trap && it->second.id == id) return true;
    Forget(trap);  // its id changed, or an object that went left its address to this one
  }
  // An id is refused while a live trap holds it. A holder that is gone is forgotten, and the
  // newcomer takes over the id.
  if (auto it = trapsById.find(id); it != trapsById.end()) {
    TrapBehavior* holder = Live(it->second);
    if (holder == trap) return true;
    if (IsRuntimeTrapActive(holder)) {
      BattleManagerLog::Log(BattleManagerLog::GameLogType::Error,
                            "[TrapRuntimeRegistry] Duplicate active Trap id '" + id + "'.");
      return false;
    }
    Forget(it->second);
  }
  const platform::Vector2Int cell = GetGridPosition(*trap);
  entries_[trap] = Entry{platform::Ref<TrapBehavior>(trap), id, cell};
  // Room is made here so that the queries can fill the buffer without allocating, even if every
  // entry were gone. With a capacity of 2, the third trap asks for 6.
  if (cleanupBuffer.capacity() < entries_.size()) cleanupBuffer.reserve(entries_.size() * 2);
  trapsById[id] = trap;
  trapsByGrid[cell].push_back(trap);
  return true;
}

void TrapRuntimeRegistry::Unregister(TrapBehavior* trap) {
  if (trap) Forget(trap);
}

void TrapRuntimeRegistry::PruneInactiveTraps() {
  // Collected whole before the first removal: the maps never change while they are walked.
  cleanupBuffer.clear();
  for (const auto& [id, key] : trapsById)
    if (!IsRuntimeTrapActive(Live(key))) cleanupBuffer.push_back(key);
  for (Key key : cleanupBuffer) Forget(key);
  cleanupBuffer.clear();
}

std::size_t TrapRuntimeRegistry::Count() {
  PruneInactiveTraps();
  return trapsById.size();
}

TrapBehavior* TrapRuntimeRegistry::LiveById(std::string_view id) {
  auto it = trapsById.find(id);
  if (it == trapsById.end()) return nullptr;
  TrapBehavior* trap = Live(it->second);
  if (IsRuntimeTrapActive(trap)) return trap;
  Forget(it->second);
  return nullptr;
}

bool TrapRuntimeRegistry::ContainsId(std::string_view id) { return !id.empty() && LiveById(id) != nullptr; }

bool TrapRuntimeRegistry::TryGetById(std::string_view id, TrapBehavior*& trap) {
  trap = id.empty() ? nullptr : LiveById(id);
  return trap != nullptr;
}

bool TrapRuntimeRegistry::IsOccupiedByOwnerOrClan(platform::Vector2Int cell, std::string_view ownerCharacterId,
                                                  std::string_view clanId) {
  auto it = trapsByGrid.find(cell);
  if (it == trapsByGrid.end()) return false;
  bool occupied = false;
  cleanupBuffer.clear();
  // The walk goes on after a match, so the gone traps of the whole cell are dropped in one pass.
  for (Key key : it->second) {
    const TrapBehavior* trap = Live(key);
    if (!IsRuntimeTrapActive(trap)) {
      cleanupBuffer.push_back(key);
      continue;
    }
    if (!trap->OccupiesGrid()) continue;
    // Without the empty checks, a player with no clan would match a trap that has no clan either.
    if ((!ownerCharacterId.empty() && std::string_view(trap->OwnerCharacterId()) == ownerCharacterId) ||
        (!clanId.empty() && std::string_view(trap->clanId.Value()) == clanId))
      occupied = true;
  }
  // The cell's set is changed only once its walk is over.
  for (Key key : cleanupBuffer) Forget(key);
  cleanupBuffer.clear();
  return occupied;
}

void TrapRuntimeRegistry::CreatePersistenceSnapshot(platform::List<std::shared_ptr<TrapData>>& destination) {
  destination = platform::List<std::shared_ptr<TrapData>>();
  PruneInactiveTraps();
  for (const auto& [id, key] : trapsById)
    if (const TrapBehavior* trap = Live(key))
      if (auto record = trap->CreatePersistenceData()) destination.push_back(std::move(record));
}
