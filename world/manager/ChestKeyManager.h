#pragma once
// The chest and the key lying in each land, by land name, on each side. The objects register and
// unregister themselves as they start and stop; a stop from an object that is no longer the land's
// registered one leaves the slot alone, so a late stop of an old chest never clears a newer one.
#include <map>
#include <string>
#include <string_view>

#include "data/records/CharacterKinds.h"
#include "platform/engine/ContextLocal.h"
#include "world/manager/MapItemTypes.h"

class ChestBehavior;
class KeyBehavior;

namespace KDR::DataModels::BaseModels {
struct SceneData;
}

struct ChestKeyPair {
  std::string Id;  // the land name
  KDR::DataModels::BaseModels::ChestType type = KDR::DataModels::BaseModels::ChestType::None;
  ChestBehavior* chestBehavior = nullptr;
  KeyBehavior* keyBehavior = nullptr;

  void SetChest(ChestBehavior* chest) { chestBehavior = chest; }
  void SetKey(KeyBehavior* key) { keyBehavior = key; }
};

class ChestKeyManager {
 public:
  static constexpr const char* DIAMOND_KEY_TEMPLATE_NAME = "Diamond Key";
  static constexpr const char* UNDEAD_KEY_TEMPLATE_NAME = "Undead Key";
  static constexpr const char* DIAMOND_CHEST_TEMPLATE_NAME = "Diamond Chest";
  static constexpr const char* UNDEAD_CHEST_TEMPLATE_NAME = "Undead Chest";

  // The running engine context's manager (made on first use).
  static ChestKeyManager& Instance();

  void RegisterLand(std::string_view landName);
  void OnFoundChest(std::string_view landName, ChestBehavior* chest);
  void OnFoundKey(std::string_view landName, KeyBehavior* key);
  void OnDestroyChest(std::string_view landName, const ChestBehavior* chest);
  void OnDestroyKey(std::string_view landName, const KeyBehavior* key);
  // Null for an empty or unknown land name, or when the land holds none.
  ChestBehavior* GetChest(std::string_view landName) const;
  KeyBehavior* GetKey(std::string_view landName) const;

  // Server: a new chest of the type's template ("Diamond Chest" for DiamondChest, else "Undead
  // Chest") from the network manager's templates, at (x, y), with a new id, lying in the land from
  // now; spawned on the network when asked. Null off the server or without the template.
  ChestBehavior* SpawnChest(std::string_view landName, KDR::DataModels::BaseModels::ChestType chestType, float x,
                            float y, bool networkSpawn);
  // Server: the same for a key ("Diamond Key" / "Undead Key"); the caller sets its id, owner and card.
  KeyBehavior* SpawnKey(std::string_view landName, KDR::DataModels::BaseModels::ChestType keyType, float x, float y,
                        bool networkSpawn);

  // Server: a chest of that card placed by tile loot at (x, y) and spawned on the network; null as
  // SpawnChest.
  ChestBehavior* PlaceChest(std::string_view landName, KDR::DataModels::BaseModels::ChestType chestType, int32_t itemId,
                            float x, float y);
  // Server: a key of that card placed by tile loot at its owner's feet and spawned on the network;
  // `equipmentId` is the id of the key item in the owner's inventory. Null as SpawnKey.
  KeyBehavior* PlaceKey(std::string_view landName, KDR::DataModels::BaseModels::ChestType keyType, int32_t itemId,
                        float x, float y, std::string_view equipmentId, std::string_view ownerId);

  // Server: the open request of a player (the user name of the connection's account) for the
  // chest of that land: ChestBehavior::RequestOpen. False without a chest or when refused.
  bool RequestOpenChest(std::string_view landName, std::string_view userName);

  // Server: the chests and keys of "CenterLand" and "UndeadLand" into the scene snapshot (id,
  // card, position, remaining time, the key's owner and chest, the chest's key and opening).
  void SaveScene(KDR::DataModels::BaseModels::SceneData& scene) const;
  // Server: each saved chest or key whose land holds none comes back with the remaining time it
  // had, keys first so that a chest is linked to its land's key; entries without an id, or whose
  // time has run out, are dropped. A restored chest lies closed: an opening needs its key's owner.
  void LoadScene(const KDR::DataModels::BaseModels::SceneData& scene);

  // The empty text for a land type that holds no chest.
  static std::string LandTypeToLandName(KDR::DataModels::BaseModels::LandType landType);

 private:
  ChestKeyPair* Find(std::string_view landName);
  const ChestKeyPair* Find(std::string_view landName) const;

  std::map<std::string, ChestKeyPair, std::less<>> chestKeyPairs_;
};
