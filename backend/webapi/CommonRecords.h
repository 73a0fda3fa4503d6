#pragma once
// Records that both web APIs carry: accounts with their server, news items and stored remote
// configurations, and the account ban states and market event kinds.
#include <cstdint>
#include <memory>
#include <string>

#include "data/download/GameNewsRecord.h"
#include "data/download/RemoteConfig.h"
#include "data/model/BaseModel.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::Mmo::DataModels::Common {

// Travels as its number.
enum class AccountBannedStatus : int32_t { PendingBanAction = 1, Banned = 2, PendingUnbanAction = 3, Unbanned = 4 };

// Travels as the enumerator's name.
enum class MmoEventType : int32_t {
  MarketplaceOrderCreated = 101,
  MarketplaceOrderPriceUpdated = 102,
  MarketplaceOrderCancelled = 103,
  MarketplaceOrderCompleted = 104,
};

// The enumerator's name; the number as text for a value without one.
std::string MmoEventTypeName(MmoEventType type);

// GameNewsRecord: data/download/GameNewsRecord.h.

struct GameServer : KDR::DataModels::BaseModels::BaseModel {
  int32_t id = 0;
  platform::Str server_ip = platform::Str::Null();
  platform::Str server_name = platform::Str::Null();

  GAME_MODEL(GameServer, KDR::DataModels::BaseModels::BaseModel, GAME_FIELD(id), GAME_FIELD(server_ip),
             GAME_FIELD(server_name))
};

struct GameAccount : KDR::DataModels::BaseModels::BaseModel {
  int32_t id = 0;
  platform::Str characterName = platform::Str::Null();
  platform::Str username = platform::Str::Null();
  AccountBannedStatus bannedStatus = AccountBannedStatus{0};
  // The account's stored character data as the server keeps it.
  platform::Str characterData = platform::Str::Null();
  std::shared_ptr<GameServer> server;

  GAME_MODEL(GameAccount, KDR::DataModels::BaseModels::BaseModel, GAME_FIELD(id), GAME_FIELD(characterName),
             GAME_FIELD(username), GAME_FIELD(bannedStatus), GAME_FIELD(characterData), GAME_FIELD(server))
};

// One stored remote configuration and the application version and platform it applies to.
struct RemoteConfigRecord : KDR::DataModels::BaseModels::BaseModel {
  platform::Str appVersion = platform::Str::Null();
  platform::Str deviceOs = platform::Str::Null();
  std::shared_ptr<KDR::DataModels::BaseModels::KdrRemoteConfig> remoteConfig;

  RemoteConfigRecord(std::string appVersion_, std::string deviceOs_,
                     std::shared_ptr<KDR::DataModels::BaseModels::KdrRemoteConfig> remoteConfig_)
      : RemoteConfigRecord() {
    appVersion = std::move(appVersion_);
    deviceOs = std::move(deviceOs_);
    remoteConfig = std::move(remoteConfig_);
  }

  GAME_MODEL(RemoteConfigRecord, KDR::DataModels::BaseModels::BaseModel, GAME_FIELD(appVersion), GAME_FIELD(deviceOs),
             GAME_FIELD(remoteConfig))
};

}  // namespace KDR::Mmo::DataModels::Common
