#pragma once
// The stored character a server component writes its changes to: the record it was loaded from, or,
// once the hub has let that one go, the hub's record of the same id. Changes are queued for saving
// through the hub (IDataHub::SaveCharacterData), so a command can answer once they are stored.
#include <memory>
#include <string>

#include "data/ports/RecordsForward.h"

class StoredRecord {
 public:
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;

  void Bind(const std::shared_ptr<CharacterData>& record);
  // Null before Bind, or when neither the record nor the hub's of its id is held any more.
  std::shared_ptr<CharacterData> Get();
  // Queues the record for saving; nothing without one or without a hub.
  void Save();

 private:
  std::weak_ptr<CharacterData> record_;
  std::string id_;
};
