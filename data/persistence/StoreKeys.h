#pragma once
// The keys the stores keep records under, as the port names them (IDataStorage.h), for every
// implementation alike.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/persistence/IDataStorage.h"

namespace KDR::Persistence {

// A score's key: its `id`, else "<gameEvent>_<seasonId>_<username>"; empty without either.
std::string LeaderboardKey(const BM::LeaderboardEntry& entry);
// A mail as the stores keep it: its text "id", its "receiver" (empty without one) and its JSON text.
struct KeyedMail {
  std::string key, receiver, text;
};
// None for a mail without an id, which is not saved.
std::optional<KeyedMail> KeyMail(const BM::BaseModel& mail);
// The "receiver" of a stored mail's JSON text; empty for a text without one.
std::string MailReceiver(std::string_view text);

}  // namespace KDR::Persistence
