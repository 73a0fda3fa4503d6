/*
 * Keeps a stored character weakly together with its id, so that Get() can turn to the hub once the
 * record has expired; Save() goes through Get() and so saves whichever record is current.
 */
#include "items/containers/StoredRecord.h"

#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "platform/engine/Service.h"

namespace {

KDR::DataModels::BaseModels::IDataHub* StoredRecordHub() {
  return platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
}

}  // namespace

void StoredRecord::Bind(const std::shared_ptr<CharacterData>& record) {
  record_ = record;
  id_ = record ? record->id.str() : std::string();
}

std::shared_ptr<StoredRecord::CharacterData> StoredRecord::Get() {
  if (std::shared_ptr<CharacterData> record = record_.lock()) return record;
  if (id_.empty()) return nullptr;
  KDR::DataModels::BaseModels::IDataHub* hub = StoredRecordHub();
  std::shared_ptr<CharacterData> current = hub ? hub->GetCharacterData(id_) : nullptr;
  // Still a weak reference: the record lives on only through its other owners, and until it
  // expires later calls skip the hub.
  if (current) record_ = current;
  return current;
}

void StoredRecord::Save() {
  const std::shared_ptr<CharacterData> record = Get();
  KDR::DataModels::BaseModels::IDataHub* hub = StoredRecordHub();
  if (record && hub) hub->SaveCharacterData(*record);
}
