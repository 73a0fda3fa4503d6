#include "data/persistence/StoreKeys.h"

#include "data/model/BaseModel.h"
#include "data/records/LeaderboardRecords.h"
#include "platform/records/Json.h"

namespace KDR::Persistence {

std::string LeaderboardKey(const BM::LeaderboardEntry& entry) {
  if (!entry.id.empty()) return entry.id.str();
  if (entry.username.empty()) return {};
  return std::to_string(entry.gameEvent) + "_" + std::to_string(entry.seasonId) + "_" + entry.username.str();
}

std::optional<std::pair<std::string, std::string>> MailKeyAndText(const BM::BaseModel& mail) {
  platform::Json j;
  mail.WriteJson(j);
  auto id = j.find("id");
  if (id == j.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) return std::nullopt;
  return std::make_pair(id->get<std::string>(), j.dump(-1, ' ', false, platform::Json::error_handler_t::replace));
}

}  // namespace KDR::Persistence
