/*
 * Turns the server table into the list of transfer destinations for one source server. The type of
 * the source decides which entries qualify, and the finished list then passes the same validation
 * that IsValid applies to a snapshot from elsewhere. A caller gets either a complete valid
 * snapshot or none, with a short reason code for the failure. ResolveSourceServerId is separate
 * and picks the source id to build from.
 */
#include "server/datahub/TransferServerList.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// UTF-8 bytes counted as the 16-bit units of the same text: a four-byte sequence is a pair.
std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (unsigned char c : text) {
    // Continuation bytes (10xxxxxx) add nothing, as their lead byte already counted: a two-byte
    // letter gives 1, a four-byte emoji 2.
    if ((c & 0xC0) == 0x80) continue;
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

// Empty text counts as blank too, which is how ValidId refuses an empty id.
bool IsBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') return false;
  return true;
}

// The last entry of that id.
const BM::ServerInfo* Find(const TransferServerList::Servers& servers, std::string_view id) {
  // The scan runs to the end without stopping at a match, so a later duplicate wins; null entries
  // are skipped.
  const BM::ServerInfo* found = nullptr;
  for (const auto& server : servers)
    if (server && server->ServerId.str() == id) found = server.get();
  return found;
}

}  // namespace

bool TransferServerList::IsDevelopmentServerId(std::string_view id) {
  return id == "Dev" || id == "Beta" || id == "Mmo2" || id == "Mmo3";
}

// An enum can hold a number that names no value, so the raw number is checked; a new server type
// outside 0 to 4 is refused until this range grows.
bool TransferServerList::ValidType(ServerType type) {
  const auto value = static_cast<int32_t>(type);
  return value >= 0 && value <= 4;
}

bool TransferServerList::ValidId(std::string_view id) { return !IsBlank(id) && Utf16Length(id) <= MaxServerIdLength; }

TransferServerList::Option TransferServerList::MakeOption(const ServerInfo& server) {
  Option option;
  option.serverId = server.ServerId;
  // Validation refuses a null display name but accepts an empty one, so a server without a group
  // name stays in the list.
  option.displayName = server.GroupName.IsNull() ? platform::Str("") : server.GroupName;
  option.serverType = server.serverType;
  return option;
}

bool TransferServerList::TryBuild(const Servers* servers, std::string_view currentServerId,
                                  std::string_view lastServerId, bool displayDevelopmentServers,
                                  std::optional<Snapshot>& snapshot) {
  std::optional<std::string> reason;
  return TryBuildWithReason(servers, currentServerId, lastServerId, displayDevelopmentServers, snapshot, reason);
}

bool TransferServerList::TryBuildWithReason(const Servers* servers, std::string_view currentServerId,
                                            std::string_view lastServerId, bool displayDevelopmentServers,
                                            std::optional<Snapshot>& snapshot,
                                            std::optional<std::string>& failureReason) {
  // Both outputs are cleared first, so a failed call never leaves an earlier snapshot or reason
  // behind.
  snapshot.reset();
  failureReason.reset();
  if (!servers) {
    failureReason = "ServerInfoMissing";
    return false;
  }
  if (!ValidId(currentServerId)) {
    failureReason = "SourceServerIdInvalid";
    return false;
  }
  const ServerInfo* current = Find(*servers, currentServerId);
  // A last server that is not found is no failure: for a tournament or final-war source it gives
  // an empty list, and the other types ignore it.
  const ServerInfo* last = Find(*servers, lastServerId);
  if (!current) {
    failureReason = "SourceServerNotFound";
    return false;
  }

  platform::List<Option> destinations;
  // Tournament and final-war servers lead only back to the last server. The tournament case also
  // needs both of its transfer flags, while the final-war case checks none.
  switch (current->serverType) {
    case ServerType::Tournament:
      if (last && last->AllowTransfer && last->AllowTransferIn) destinations.push_back(MakeOption(*last));
      break;
    case ServerType::FinalWar:
      if (last) destinations.push_back(MakeOption(*last));
      break;
    default:
      for (const auto& server : *servers) {
        if (!server || server->ServerId.str() == currentServerId) continue;
        const bool open = server->isAvailable && server->AllowTransfer && server->AllowTransferIn;
        // An open server passes when development display is off; with it on, only if it is a
        // tournament or final-war server. A server that is not open passes only with the display
        // on and a development id. So a closed "Beta" shows up with the display on and is hidden
        // with it off.
        const bool passes = open ? !displayDevelopmentServers || server->serverType == ServerType::Tournament ||
                                       server->serverType == ServerType::FinalWar
                                 : displayDevelopmentServers && IsDevelopmentServerId(server->ServerId.str());
        if (!passes) continue;
        destinations.push_back(MakeOption(*server));
        // Checked after the insert: 128 destinations are accepted, and the 129th fails the whole
        // build instead of being cut off.
        if (destinations.size() > MaxDestinations) {
          failureReason = "TooManyDestinations";
          return false;
        }
      }
      break;
  }

  Snapshot built;
  built.sourceServerId = std::string(currentServerId);
  built.sourceServerType = current->serverType;
  built.destinations = std::move(destinations);
  // Also catches faults of the table itself: two qualifying entries with one id reject the whole
  // list as DuplicateDestinationId.
  if (auto reason = GetValidationFailureReason(&built, currentServerId)) {
    failureReason = std::move(reason);
    return false;
  }
  snapshot = std::move(built);
  return true;
}

std::optional<std::string> TransferServerList::GetValidationFailureReason(const Snapshot* snapshot,
                                                                          std::string_view currentServerId) {
  // The first broken rule decides the reason, and each null check stands before the use of that
  // value.
  if (!snapshot) return "SnapshotMissing";
  if (snapshot->sourceServerId.IsNull() || !ValidId(snapshot->sourceServerId)) return "SourceServerIdInvalid";
  if (snapshot->sourceServerId.str() != currentServerId) return "SourceServerMismatch";
  if (!ValidType(snapshot->sourceServerType)) return "SourceServerTypeInvalid";
  if (snapshot->destinations.IsNull()) return "DestinationsMissing";
  if (snapshot->destinations.size() > MaxDestinations) return "TooManyDestinations";
  // The views point into the snapshot's own strings, which stay unchanged during the loop.
  // Comparing each id with all earlier ones stays cheap, as the size was capped above.
  std::vector<std::string_view> seen;
  seen.reserve(snapshot->destinations.size());
  for (const Option& option : snapshot->destinations) {
    if (option.serverId.IsNull() || !ValidId(option.serverId)) return "DestinationIdInvalid";
    if (option.displayName.IsNull() || Utf16Length(option.displayName) > MaxDisplayNameLength)
      return "DestinationNameInvalid";
    if (!ValidType(option.serverType)) return "DestinationTypeInvalid";
    for (std::string_view id : seen)
      if (id == std::string_view(option.serverId)) return "DuplicateDestinationId";
    seen.emplace_back(option.serverId);
  }
  return std::nullopt;
}

std::string TransferServerList::ResolveSourceServerId(const Servers* servers, std::string_view processServerId,
                                                      std::string_view characterCurrentServer) {
  const std::string own(processServerId);
  if (!servers || servers->empty() || characterCurrentServer.empty() || characterCurrentServer == processServerId)
    return own;
  // Both ids must be in the table as Normal or Beginner servers. A character of a plain server
  // that stands on a tournament server therefore starts from the tournament server.
  const ServerInfo* process = Find(*servers, processServerId);
  const ServerInfo* character = Find(*servers, characterCurrentServer);
  if (!process || !character || !IsPlainServer(process->serverType) || !IsPlainServer(character->serverType))
    return own;
  return std::string(characterCurrentServer);
}
