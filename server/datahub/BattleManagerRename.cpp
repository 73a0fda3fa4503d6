// Character names: whether a name is taken, and the rename with its price in diamonds.
#include "core/utils/Numeric.h"
#include "data/persistence/AdapterStorage.h"
#include "data/records/CharacterData.h"
#include "server/datahub/BattleManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using KDR::Persistence::AdapterStorage;

bool BattleManager::HoldsCharacterNamed(std::string_view characterName) const {
  for (const auto& [id, record] : characterDatas)
    if (record && std::string_view(record->characterName) == characterName) return true;
  return false;
}

bool BattleManager::IsCharacterNameTaken(std::string_view characterName) const {
  if (characterName.empty()) return false;
  // A character made in this run may not have reached the store yet.
  return HoldsCharacterNamed(characterName) || AdapterStorage::singleton().CharacterExists(characterName);
}

void BattleManager::IsCharacterNameTakenLater(std::string_view characterName,
                                              std::function<void(bool taken, bool failed)> done) {
  if (characterName.empty()) return done(false, false);
  if (HoldsCharacterNamed(characterName)) return done(true, false);
  platform::Ref<BattleManager> self(this);
  const std::string name(characterName);
  AdapterStorage::singleton().CharacterExistsLater(name,
                                                   [self, name, done = std::move(done)](bool exists, bool failed) {
                                                     BattleManager* hub = self.get();
                                                     if (!hub) return;
                                                     if (failed) return done(false, true);
                                                     // One that took the name while the store was asked holds it too.
                                                     done(exists || hub->HoldsCharacterNamed(name), false);
                                                   });
}

BattleManager::RenameResult BattleManager::RenameCharacter(std::string_view userName, std::string_view newName,
                                                           int32_t price) {
  std::shared_ptr<CharacterData> record = GetCharacterData(userName);
  if (!record || newName.empty()) return RenameResult::NoCharacter;
  if (HoldsCharacterNamed(newName)) return RenameResult::NameTaken;
  // Every check before the first change: a refused rename leaves the record as it was.
  if (price < 0 || record->diamond < price) return RenameResult::NotEnoughDiamond;
  const std::string oldName = record->characterName.str();
  record->characterName = newName;
  record->diamond -= price;
  record->changeNameNumber = KDR::Numeric::WrapAdd(record->changeNameNumber, 1);
  SaveCharacterData(*record);
  if (price > 0) AddTransaction(userName, -1, -price, "ChangeName");
  Log(GameLogType::UserTracking, "[BattleManager] " + std::string(userName) + " renamed '" + oldName + "' to '" +
                                     std::string(newName) + "' for " + std::to_string(price) + " diamonds");
  return RenameResult::Renamed;
}
