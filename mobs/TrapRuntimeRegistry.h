#pragma once
// The server's index of the live player traps, by trap id and by grid cell. Traps register when they
// start on the server and leave when they stop; a trap that is gone (destroyed, inactive, Removed)
// is dropped lazily, and no query ever returns one: a look-up by id or by cell drops the gone traps
// it meets (without walking every trap, and without allocating), Count and the snapshot prune all. It holds references only: the traps
// belong to the network layer. A trap's cell is taken once, at registration (a trap that moves
// registers again).
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/records/WorldRecords.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

class TrapBehavior;

class TrapRuntimeRegistry {
 public:
  using TrapData = KDR::DataModels::BaseModels::TrapData;

  // False for a missing or inactive trap, an empty id, or an id a live trap already holds.
  bool Register(TrapBehavior* trap);
  void Unregister(TrapBehavior* trap);
  std::size_t Count();
  bool ContainsId(std::string_view id);
  bool TryGetById(std::string_view id, TrapBehavior*& trap);
  // A trap of that owner or clan occupies the cell (empty names match nobody).
  bool IsOccupiedByOwnerOrClan(platform::Vector2Int cell, std::string_view ownerCharacterId, std::string_view clanId);
  // The records of every registered trap worth restoring, in id order.
  void CreatePersistenceSnapshot(platform::List<std::shared_ptr<TrapData>>& destination);
  void PruneInactiveTraps();
  static bool IsRuntimeTrapActive(const TrapBehavior* trap);
  // The position rounded half to even on both axes.
  static platform::Vector2Int GetGridPosition(const TrapBehavior& trap);
  static platform::Vector2Int CellOf(platform::Vector2 position);

 private:
  struct CellHash {
    std::size_t operator()(platform::Vector2Int c) const noexcept {
      return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) |
                                   static_cast<uint32_t>(c.y));
    }
  };
  // A registered trap: the reference lapses when its object is destroyed, so an entry whose address
  // a new object took is recognised as stale.
  struct Entry {
    platform::Ref<TrapBehavior> trap;
    std::string id;
    platform::Vector2Int cell;
  };
  using Key = const TrapBehavior*;
  std::map<std::string, Key, std::less<>> trapsById;
  std::unordered_map<platform::Vector2Int, std::vector<Key>, CellHash> trapsByGrid;
  std::unordered_map<Key, Entry> entries_;
  std::vector<Key> cleanupBuffer;

  TrapBehavior* Live(Key key) const;
  // The live trap of that id; a gone one is dropped.
  TrapBehavior* LiveById(std::string_view id);
  void Forget(Key key);
};
