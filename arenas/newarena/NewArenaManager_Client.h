#pragma once
// The client's registry of configuration-driven arenas: the arena objects and the replication
// proxies that have started on this client, by arena id. The first proxy registered for an arena is
// its primary proxy, the only one whose changes raise the arena's bus events; when it stops, the
// next one takes over from its next change on. The objects enter and leave it themselves; it serves
// INewArenaManagerClient from the first registration on. One registry per engine context.
#include <cstdint>
#include <vector>

class NewArena;
class NewArenaProxy;

class NewArenaManager_Client {
 public:
  // A missing arena is ignored; a later arena of the same id replaces the earlier one.
  static void RegisterArena(NewArena* arena);
  static void UnregisterArena(NewArena* arena);
  static bool TryGetArena(int32_t arenaId, NewArena*& arena);
  static std::vector<int32_t> GetArenaIds();

  static void RegisterProxy(NewArenaProxy* proxy);
  static void UnregisterProxy(NewArenaProxy* proxy);
  static bool TryGetProxy(int32_t arenaId, NewArenaProxy*& proxy);
  static bool IsPrimaryProxy(const NewArenaProxy* proxy);
};
