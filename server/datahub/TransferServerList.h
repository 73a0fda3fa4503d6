#pragma once
// The servers a character may transfer to from the present one: built from the static server
// table, validated when a list arrives from the server. Server and client use the same rules; the
// bookkeeping of one outstanding list request is data/rules/TransferServerListRequest.h.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/PlayerActionRecords.h"
#include "data/records/ServerInfo.h"
#include "data/rules/TransferServerListRequest.h"

class TransferServerList {
 public:
  using ServerInfo = KDR::DataModels::BaseModels::ServerInfo;
  using ServerType = KDR::DataModels::BaseModels::ServerType;
  using Snapshot = KDR::DataModels::BaseModels::TransferServerListSnapshot;
  using Option = KDR::DataModels::BaseModels::TransferServerOption;
  using Servers = std::vector<std::shared_ptr<ServerInfo>>;

  static constexpr std::size_t MaxDestinations = 128;
  // Lengths in 16-bit units.
  static constexpr std::size_t MaxServerIdLength = 64;
  static constexpr std::size_t MaxDisplayNameLength = 128;

  // `servers` null: no server table.
  static bool TryBuild(const Servers* servers, std::string_view currentServerId, std::string_view lastServerId,
                       bool displayDevelopmentServers, std::optional<Snapshot>& snapshot);
  static bool TryBuildWithReason(const Servers* servers, std::string_view currentServerId,
                                 std::string_view lastServerId, bool displayDevelopmentServers,
                                 std::optional<Snapshot>& snapshot, std::optional<std::string>& failureReason);
  static bool IsValid(const Snapshot* snapshot, std::string_view currentServerId) {
    return !GetValidationFailureReason(snapshot, currentServerId);
  }
  // The server a character's transfer starts from: its own when both it and the process's server
  // are plain servers of the table, else the process's.
  static std::string ResolveSourceServerId(const Servers* servers, std::string_view processServerId,
                                           std::string_view characterCurrentServer);
  static bool IsDevelopmentServerId(std::string_view id);

 private:
  friend struct TransferServerListTestAccess;
  static std::optional<std::string> GetValidationFailureReason(const Snapshot* snapshot,
                                                               std::string_view currentServerId);
  static bool IsPlainServer(ServerType type) { return type == ServerType::Normal || type == ServerType::Beginner; }
  static bool ValidType(ServerType type);
  static bool ValidId(std::string_view id);
  static Option MakeOption(const ServerInfo& server);
};
