/*
 * Holds the out-of-line parts of the request and answer records and instantiates the readers that
 * turn an answer's JSON into a typed record. Most records rely on the model macros alone. The news
 * answer is the exception: its JSON may come in more than one shape, so its ReadJson goes through
 * a converter, which builds the complete list before it touches the record. The account data
 * request computes a checksum over its own text while it is constructed.
 */
#include "backend/webapi/GameApiRecords.h"

#include <stdexcept>
#include <typeinfo>

#include "backend/webapi/WebApiJson.h"
#include "data/model/BaseModelImpl.h"

namespace KDR::Mmo::DataModels::Request {

GAME_MODEL_DEFINE(SendEventRequest)
GAME_MODEL_DEFINE(GetRemoteConfigRequest)
GAME_MODEL_DEFINE(GetGameNewsRequest)
GAME_MODEL_DEFINE(GetAccountBannedStatusRequest)
GAME_MODEL_DEFINE(UpdateAccountBannedStatusRequest)
GAME_MODEL_DEFINE(UpdateAccountDataRequest)

UpdateAccountDataRequest::UpdateAccountDataRequest(std::string data, const std::string& secretKey)
    : UpdateAccountDataRequest() {
  // The move comes first and the checksum reads the member, because data is moved from by then.
  // With the lines swapped the checksum would cover the still empty characterData.
  characterData = std::move(data);
  checksum = WebApiTransport::Checksum(characterData, secretKey);
}

}  // namespace KDR::Mmo::DataModels::Request

namespace KDR::Mmo::DataModels::Response {

GAME_MODEL_DEFINE(SendEventResponse)
GAME_MODEL_DEFINE(GetAccountBannedStatusResponse)
GAME_MODEL_DEFINE(UpdateAccountBannedStatusResponse)
GAME_MODEL_DEFINE(UpdateAccountDataResponse)

bool GameNewsResponseConverter::CanConvert(const std::type_info& type) const {
  return type == typeid(GetGameNewsResponse);
}

void GameNewsResponseConverter::ReadJson(const platform::Json& json, GetGameNewsResponse& target) const {
  // Our reader never turns texts into dates, so the time members stay as the server wrote them.
  const platform::Json* list = nullptr;
  if (json.is_array()) {
    list = &json;
  } else if (json.is_object()) {
    // A "gameNews" that is present but not an array does not stop the search: {"gameNews": null,
    // "news": []} is read from "news".
    if (auto it = json.find("gameNews"); it != json.end() && it->is_array())
      list = &*it;
    else if (auto it2 = json.find("news"); it2 != json.end() && it2->is_array())
      list = &*it2;
  }
  // Checked before anything is reserved: 256 items pass, 257 fail, and so does JSON null, which is
  // neither array nor object.
  if (!list || list->size() > kMaxNews) throw platform::JsonReadError(kInvalidText);
  platform::List<Common::GameNewsRecord> news;
  news.reserve(list->size());
  for (const auto& item : *list) {
    Common::GameNewsRecord record;
    ReadAnyCase(item, record);
    news.push_back(std::move(record));
  }
  // Assigned last, so an item that throws leaves the target's earlier news as it was.
  target.news = std::move(news);
}

void GameNewsResponseConverter::WriteJson(platform::Json&, const GetGameNewsResponse&) const {
  throw std::logic_error("GameNewsResponseConverter cannot write");
}

// The answer is written with the default form (its news under "gameNews"); only reading is custom.
void GetGameNewsResponse::WriteJson(platform::Json& json) const { platform::JsonWriteRecord(json, *this); }
void GetGameNewsResponse::ReadJson(const platform::Json& json) { GameNewsResponseConverter().ReadJson(json, *this); }
KDR::DataModel::Utils::RecordMap GetGameNewsResponse::ToDictionary() const {
  return KDR::DataModel::Utils::RecordToMap(*this, true);
}
void GetGameNewsResponse::SaveAttribute(std::string_view attributeName,
                                        const KDR::DataModel::Utils::RecordValue& value) {
  KDR::DataModels::BaseModels::detail::SaveAttributeOf(*this, attributeName, value);
}

}  // namespace KDR::Mmo::DataModels::Response

namespace KDR::Mmo {

// The readers of the operations' answers, for callers that do not include the JSON reader.
template AnswerReader ReadAnswerAs<DataModels::Response::SendEventResponse>();
template AnswerReader ReadAnswerAs<DataModels::Response::GetRemoteConfigResponse>();
template AnswerReader ReadAnswerAs<DataModels::Response::GetGameNewsResponse>();
template AnswerReader ReadAnswerAs<DataModels::Response::GetAccountBannedStatusResponse>();
template AnswerReader ReadAnswerAs<DataModels::Response::UpdateAccountBannedStatusResponse>();
// A new answer type needs its own line here if its caller sees only the template's declaration;
// otherwise the program does not link.
template AnswerReader ReadAnswerAs<DataModels::Response::UpdateAccountDataResponse>();

}  // namespace KDR::Mmo
