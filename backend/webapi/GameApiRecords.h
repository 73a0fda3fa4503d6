#pragma once
// The requests and answers of the game web API's operations. Each request also carries the common
// fields of BaseMmoRequest; each answer travels as the envelope's `data`.
#include <cstdint>
#include <memory>
#include <string>

#include "backend/webapi/BaseMmoRequest.h"
#include "backend/webapi/CommonRecords.h"
#include "data/download/RemoteConfig.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::Mmo::DataModels::Request {

struct SendEventRequest : BaseMmoRequest {
  platform::Str eventName = "";
  platform::Str eventDetails = "";
  int32_t eventValue = 0;

  SendEventRequest(std::string name, std::string details, int32_t value) : SendEventRequest() {
    eventName = std::move(name);
    eventDetails = std::move(details);
    eventValue = value;
  }

  GAME_MODEL(SendEventRequest, BaseMmoRequest, GAME_FIELD(eventName), GAME_FIELD(eventDetails), GAME_FIELD(eventValue))
};

struct GetRemoteConfigRequest : BaseMmoRequest {
  GAME_MODEL(GetRemoteConfigRequest, BaseMmoRequest)
};

struct GetGameNewsRequest : BaseMmoRequest {
  platform::Str gamePrefix = "mmo";

  GAME_MODEL(GetGameNewsRequest, BaseMmoRequest, GAME_FIELD(gamePrefix))
};

struct GetAccountBannedStatusRequest : BaseMmoRequest {
  GAME_MODEL(GetAccountBannedStatusRequest, BaseMmoRequest)
};

struct UpdateAccountBannedStatusRequest : BaseMmoRequest {
  Common::AccountBannedStatus bannedStatus = Common::AccountBannedStatus::Banned;

  explicit UpdateAccountBannedStatusRequest(Common::AccountBannedStatus status) : UpdateAccountBannedStatusRequest() {
    bannedStatus = status;
  }

  GAME_MODEL(UpdateAccountBannedStatusRequest, BaseMmoRequest, GAME_FIELD(bannedStatus))
};

struct UpdateAccountDataRequest : BaseMmoRequest {
  platform::Str characterData = "";
  // The last 8 characters of the MD5 text of characterData followed by the secret key.
  platform::Str checksum = "";

  UpdateAccountDataRequest(std::string data, const std::string& secretKey);

  GAME_MODEL(UpdateAccountDataRequest, BaseMmoRequest, GAME_FIELD(characterData), GAME_FIELD(checksum))
};

}  // namespace KDR::Mmo::DataModels::Request

namespace KDR::Mmo::DataModels::Response {

struct SendEventResponse : BaseMmoResponse {
  GAME_MODEL(SendEventResponse, BaseMmoResponse)
};

// GetRemoteConfigResponse: data/download/RemoteConfig.h.

struct GetGameNewsResponse;

// Reads the news answer: a bare array of items, or an object with a "gameNews" (else "news") array,
// of at most kMaxNews items.
class GameNewsResponseConverter {
 public:
  static constexpr std::size_t kMaxNews = 256;
  static constexpr const char* kInvalidText = "Invalid GameNews collection.";

  bool CanConvert(const std::type_info& type) const;
  bool CanWrite() const { return false; }
  // Fails with platform::JsonReadError.
  void ReadJson(const nlohmann::ordered_json& json, GetGameNewsResponse& target) const;
  // Not supported: always throws std::logic_error.
  void WriteJson(nlohmann::ordered_json& json, const GetGameNewsResponse& value) const;
};

struct GetGameNewsResponse : BaseMmoResponse {
  static constexpr bool kCustomJsonRead = true;

  platform::List<Common::GameNewsRecord> news = platform::List<Common::GameNewsRecord>::Null();

  GAME_MODEL(GetGameNewsResponse, BaseMmoResponse, ::platform::MakeField(&Self::news, "gameNews"))
};

struct GetAccountBannedStatusResponse : BaseMmoResponse {
  platform::Str username = "";
  Common::AccountBannedStatus bannedStatus = Common::AccountBannedStatus::Unbanned;

  GAME_MODEL(GetAccountBannedStatusResponse, BaseMmoResponse, GAME_FIELD(username), GAME_FIELD(bannedStatus))
};

struct UpdateAccountBannedStatusResponse : BaseMmoResponse {
  GAME_MODEL(UpdateAccountBannedStatusResponse, BaseMmoResponse)
};

struct UpdateAccountDataResponse : BaseMmoResponse {
  GAME_MODEL(UpdateAccountDataResponse, BaseMmoResponse)
};

}  // namespace KDR::Mmo::DataModels::Response
