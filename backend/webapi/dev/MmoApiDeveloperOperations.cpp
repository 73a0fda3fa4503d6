#include "backend/webapi/dev/MmoApiDeveloperOperations.h"

#include <optional>

#include "backend/webapi/MmoApiManager.h"
#include "backend/webapi/dev/MmoAdminApiDeveloperOperations.h"
#include "platform/engine/Debug.h"

namespace KDR::Mmo::Manager {

namespace {

ErrorCallback LogError() {
  return [](int32_t code, const std::string& text) {
    platform::Debug::LogError("Error: " + std::to_string(code) + " message: " + text);
  };
}

}  // namespace

using Admin::MmoAdminApiDeveloperOperations;

void MmoApiDeveloperOperations::TestGetRemoteConfig() {
  MmoApiManager::Instance().GetRemoteConfig(
      [](std::shared_ptr<KDR::Mmo::DataModels::Response::GetRemoteConfigResponse> answer) {
        platform::Debug::Log("Remote config get from server: " + (answer ? answer->ToJson() : "null"));
      },
      LogError(), {});
}

void MmoApiDeveloperOperations::TestGetAccountBannedStatus() {
  MmoApiManager::Instance().GetAccountBannedStatus(
      [](std::shared_ptr<KDR::Mmo::DataModels::Response::GetAccountBannedStatusResponse> answer) {
        platform::Debug::Log("Account banned status from server: " + (answer ? answer->ToJson() : "null"));
      },
      LogError(), {});
}

void MmoApiDeveloperOperations::TestUpdateAccountBannedStatus() {
  using KDR::Mmo::DataModels::Common::AccountBannedStatus;
  MmoApiManager::Instance().GetAccountBannedStatus(
      [](std::shared_ptr<KDR::Mmo::DataModels::Response::GetAccountBannedStatusResponse> answer) {
        platform::Debug::Log("Account banned status from server: " + (answer ? answer->ToJson() : "null"));
        if (!answer) return;
        std::optional<AccountBannedStatus> next;
        if (answer->bannedStatus == AccountBannedStatus::PendingBanAction) next = AccountBannedStatus::Banned;
        if (answer->bannedStatus == AccountBannedStatus::PendingUnbanAction) next = AccountBannedStatus::Unbanned;
        if (!next || !MmoAdminApiDeveloperOperations::LiveOperationsAllowed("TestUpdateAccountBannedStatus")) return;
        const char* done = *next == AccountBannedStatus::Banned ? "Updated banned status successfully"
                                                                : "Updated unbanned status successfully";
        MmoApiManager::Instance().UpdateAccountBannedStatus(
            *next, [done](auto) { platform::Debug::Log(done); },
            [](int32_t, const std::string& text) { platform::Debug::LogError("Update failed!" + text); }, {});
      },
      LogError(), {});
}

}  // namespace KDR::Mmo::Manager
