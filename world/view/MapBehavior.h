#pragma once
// One network map chunk: the square of cells a side `mapBehaviorSize` long whose origin cell the
// object stands at. Tiles never travel; what does is the health of each tile of the chunk that is not
// at its full health, keyed by world cell. The server writes the dictionary; a client writes each
// value into its own copy of the tile and redraws the tile object that shows it. A cell without an
// entry is at full health.
#include <cstdint>
#include <string>

#include "platform/engine/Vector.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/SyncDictionary.h"
#include "platform/routines/Routine.h"

namespace platform {
class GameObject;
}

class MapBehavior : public platform::NetworkBehaviour {
 public:
  using Operation = platform::SyncDictionaryOperation;

  std::string id;  // not synchronised
  platform::SyncDictionary<platform::Vector2Int, int16_t> changedMapDatas{this};

  // A chunk object: a networked object carrying one MapBehavior.
  static platform::GameObject* CreateObject();
  // How both programs make a chunk the server spawned.
  static platform::SpawnTemplate Template();

  void OnMapDataChange(Operation operation, platform::Vector2Int cell, int16_t value);
  void UpdateMapData(platform::Vector2Int cell, int16_t health);
  void RemoveMapData(platform::Vector2Int cell);
  // Back to full health: every tile of the chunk the dictionary holds no entry for.
  void RestoreCellsWithoutEntries();

  void OnStartClient() override;
  void OnStopClient() override;

 private:
  platform::Routine ResetMapRoutine();
};
