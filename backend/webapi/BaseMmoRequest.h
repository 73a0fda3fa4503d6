#pragma once
// The request and answer bases of the game web API. A request's public fields are its JSON body;
// the HTTP method and the headers travel beside it. The common fields and headers are filled when
// the record is built, so they carry the values of that moment.
#include <cstdint>
#include <memory>
#include <string>

#include "data/model/BaseModel.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::Mmo::DataModels::Common {

// One request header, in the order it is sent.
struct MmoRequestHeader {
  platform::Str name;
  platform::Str value;

  GAME_RECORD(MmoRequestHeader, void, GAME_FIELD(name), GAME_FIELD(value))
};

using MmoRequestHeaders = platform::List<MmoRequestHeader>;

// Sets (replacing in place) or removes a header of that name.
void SetHeader(MmoRequestHeaders& headers, const std::string& name, const std::string& value);
void RemoveHeader(MmoRequestHeaders& headers, const std::string& name);

}  // namespace KDR::Mmo::DataModels::Common

namespace KDR::Mmo::DataModels::Request {

class BaseMmoRequest : public KDR::DataModels::BaseModels::BaseModel {
 public:
  platform::Str serverIp = "";
  platform::Str username = "";
  platform::Str characterName = "";
  platform::Str deviceId = "";
  platform::Str deviceOs = "";
  platform::Str appVersion = "";
  platform::Str gameName = "";

  void SetPOSTMethod() { httpMethod = "POST"; }
  void SetGETMethod() { httpMethod = "GET"; }
  void SetPUTMethod() { httpMethod = "PUT"; }
  const std::string& GetHttpMethod() const { return httpMethod; }
  const Common::MmoRequestHeaders& GetRequestHeaders() const { return headers; }

  // The creation rules of every game API request, run once for the most derived record.
  template <class T>
  void Init() {
    PrepareCommonFields();
    PrepareRequestHeaders();
  }

 private:
  void PrepareCommonFields();
  void PrepareRequestHeaders();

  platform::Str httpMethod = "POST";
  Common::MmoRequestHeaders headers;

 public:
  GAME_MODEL(BaseMmoRequest, KDR::DataModels::BaseModels::BaseModel, GAME_FIELD(serverIp), GAME_FIELD(username),
             GAME_FIELD(characterName), GAME_FIELD(deviceId), GAME_FIELD(deviceOs), GAME_FIELD(appVersion),
             GAME_FIELD(gameName), GAME_FIELD(httpMethod, platform::kNotSerialized),
             GAME_FIELD(headers, platform::kNotSerialized))
};

}  // namespace KDR::Mmo::DataModels::Request

namespace KDR::Mmo::DataModels::Response {

// The base of every game API answer record.
struct BaseMmoResponse : KDR::DataModels::BaseModels::BaseModel {
  GAME_MODEL(BaseMmoResponse, KDR::DataModels::BaseModels::BaseModel)
};

// The answer envelope; `data` is null when the answer carries none.
template <class T>
struct GenericMmoResponse {
  int32_t code = 0;
  int32_t status = 0;
  platform::Str error = "";
  std::shared_ptr<T> data;
  platform::Str checksum = "";

  GAME_RECORD(GenericMmoResponse, void, GAME_FIELD(code), GAME_FIELD(status), GAME_FIELD(error), GAME_FIELD(data),
              GAME_FIELD(checksum))
};

}  // namespace KDR::Mmo::DataModels::Response
