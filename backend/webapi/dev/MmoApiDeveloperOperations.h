#pragma once
// Developer operations of the game web API client (developer builds only): each makes one call
// and writes the answer to the console.
namespace KDR::Mmo::Manager {

class MmoApiDeveloperOperations {
 public:
  void TestGetRemoteConfig();
  void TestGetAccountBannedStatus();
  // Reads the account's status and settles a pending ban or unban (a live change).
  void TestUpdateAccountBannedStatus();
};

}  // namespace KDR::Mmo::Manager
