#pragma once
// Records that both web APIs carry: accounts with their server, news items and stored remote
// configurations, and the account ban states and market event kinds.
#include <cstdint>
#include <memory>
#include <string>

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

// One item of the news feed; the time members stay as the server wrote them.
struct GameNewsRecord {
  int64_t id = 0;
  platform::Str gamePrefix = platform::Str::Null();
  platform::Str serverId = platform::Str::Null();
  platform::Str type = platform::Str::Null();
  platform::Str title = platform::Str::Null();
  platform::Str summary = platform::Str::Null();
  platform::Str content = platform::Str::Null();
  platform::Str imageUrl = platform::Str::Null();
  platform::Str linkUrl = platform::Str::Null();
  platform::Str platform = platform::Str::Null();
  platform::Str version = platform::Str::Null();
  int32_t status = 0;
  platform::Str startAt = platform::Str::Null();
  platform::Str endAt = platform::Str::Null();
  int32_t priority = 0;
  platform::Str allowList = platform::Str::Null();
  platform::Str denyList = platform::Str::Null();
  platform::Str created = platform::Str::Null();
  platform::Str modified = platform::Str::Null();

  GAME_RECORD(GameNewsRecord, void, GAME_FIELD(id), GAME_FIELD(gamePrefix), GAME_FIELD(serverId), GAME_FIELD(type),
              GAME_FIELD(title), GAME_FIELD(summary), GAME_FIELD(content), GAME_FIELD(imageUrl), GAME_FIELD(linkUrl),
              GAME_FIELD(platform), GAME_FIELD(version), GAME_FIELD(status), GAME_FIELD(startAt), GAME_FIELD(endAt),
              GAME_FIELD(priority), GAME_FIELD(allowList), GAME_FIELD(denyList), GAME_FIELD(created),
              GAME_FIELD(modified))
};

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
