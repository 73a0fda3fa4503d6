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

namespace {

std::string TextField(const platform::Json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<KeyedMail> KeyMail(const BM::BaseModel& mail) {
  platform::Json j;
  mail.WriteJson(j);
  KeyedMail keyed{TextField(j, "id"), TextField(j, "receiver"), {}};
  if (keyed.key.empty()) return std::nullopt;
  keyed.text = j.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
  return keyed;
}

std::string MailReceiver(std::string_view text) {
  const platform::Json j = platform::Json::parse(text, nullptr, false);
  return j.is_object() ? TextField(j, "receiver") : std::string();
}

}  // namespace KDR::Persistence
