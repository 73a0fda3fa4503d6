#pragma once
// The keys the stores keep records under, as the port names them (IDataStorage.h), for every
// implementation alike.
#include <optional>
#include <string>
#include <utility>

#include "data/persistence/IDataStorage.h"

namespace KDR::Persistence {

// A score's key: its `id`, else "<gameEvent>_<seasonId>_<username>"; empty without either.
std::string LeaderboardKey(const BM::LeaderboardEntry& entry);
// A mail's text "id" and its JSON text; none for a mail without an id, which is not saved.
std::optional<std::pair<std::string, std::string>> MailKeyAndText(const BM::BaseModel& mail);

}  // namespace KDR::Persistence
