#pragma once
// The client's registry of configuration-driven arenas: the arena objects that have started on this
// client, by arena id. The arena objects enter and leave it themselves. One registry per engine
// context.
#include <cstdint>
#include <vector>

class NewArena;

class NewArenaManager_Client {
 public:
  // A missing arena is ignored; a later arena of the same id replaces the earlier one.
  static void RegisterArena(NewArena* arena);
  static void UnregisterArena(NewArena* arena);
  static bool TryGetArena(int32_t arenaId, NewArena*& arena);
  static std::vector<int32_t> GetArenaIds();
};
