/*
 * Creates the stat record with the panel, claims the single-instance slot on waking if it is free,
 * and gives that slot up on destruction.
 */
#include "tools/design/AdminManager.h"

#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "data/records/OrderData.h"
#include "data/records/SeasonRecords.h"
#include "data/records/Stat.h"
#include "data/records/WalletData.h"

AdminManager::AdminManager() : statData(std::make_shared<KDR::DataModels::BaseModels::StatData>()) {}
AdminManager::~AdminManager() { ClearInstanceIf(this); }

void AdminManager::Awake() {
  if (!HasInstance()) SetInstance(this);
}
