#include <gtest/gtest.h>

#include "backend/testing/WebApiTestServer.h"
#include "backend/webapi/MmoApiManager.h"
#include "backend/webapi/admin/MmoAdminApiManager.h"
#include "backend/webapi/dev/MmoAdminApiDeveloperOperations.h"
#include "backend/webapi/dev/MmoApiDeveloperOperations.h"
#include "data/ports/IDataHub.h"
#include "data/testing/NullDataHub.h"
#include "platform/records/Json.h"

namespace developer_operations_test {

using backend::testing::WebApiContext;
using backend::testing::WebApiTestServer;
using KDR::Mmo::Manager::MmoApiDeveloperOperations;
using KDR::Mmo::Manager::MmoApiManager;
using KDR::Mmo::Manager::Admin::MmoAdminApiDeveloperOperations;
using KDR::Mmo::Manager::Admin::MmoAdminApiManager;

class FakeHub : public KDR::DataModels::BaseModels::NullDataHub {
 public:
  bool HasGameDataConfig() const override { return false; }
  void ClearGameDataConfig() override {}
  bool IsCharacterLoaded() const override { return false; }
  void SetCharacterLoaded(bool) override {}
  platform::DateTime CurrentTime() const override { return {}; }
  int32_t serverOffsetTime() const override { return 0; }
  int32_t serverIndex() const override { return 12; }
};

class DeveloperOperationsTest : public ::testing::Test {
 protected:
  DeveloperOperationsTest() {
    MmoAdminApiManager& admin = MmoAdminApiManager::Instance();
    admin.apiUrl = server.Url();
    admin.apiVersion = "v2";
    admin.apiSecretKey = "admin-secret";
    MmoApiManager& game = MmoApiManager::Instance();
    game.apiUrl = server.Url();
    game.apiVersion = "v1";
    game.apiSecretKey = "game-secret";
  }
  // Runs frames until the server has seen `count` requests and nothing is in flight.
  void Settle(std::size_t count) {
    ASSERT_TRUE(ctx.Pump(
        [&] { return server.RequestCount() >= count && platform::HttpClient::Instance().ActiveRequests() == 0; }));
  }
  void AllowLive() { ctx.engine.environment().SetVariable("WEBAPI_LIVE_OPERATIONS", "1"); }

  WebApiContext ctx;
  WebApiTestServer server;
  MmoAdminApiDeveloperOperations ops;
};

TEST_F(DeveloperOperationsTest, LiveOperationsNeedTheSetting) {
  FakeHub hub;
  platform::ServiceBinding<KDR::DataModels::BaseModels::IDataHub> bound(&hub);
  platform::LogCapture log;
  ops.TestRestartServer();
  ops.TestDeployServer();
  ops.TestPushNotification();
  ops.TestUpdateBannedStatusForUsers();
  ops.TestUploadGameData();
  ops.TestCreateRemoteConfig();
  ctx.Pump([] { return true; });
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_EQ(log.Count("set WEBAPI_LIVE_OPERATIONS=1 to allow it"), 6u);

  ctx.engine.environment().SetVariable("WEBAPI_LIVE_OPERATIONS", "yes");
  ops.TestRestartServer();
  ctx.Pump([] { return true; });
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(DeveloperOperationsTest, RequesterIsTheHubsServerIndex) {
  AllowLive();
  ops.TestRestartServer();  // no hub: nothing is sent
  ctx.Pump([] { return true; });
  EXPECT_EQ(server.RequestCount(), 0u);

  FakeHub hub;
  platform::ServiceBinding<KDR::DataModels::BaseModels::IDataHub> bound(&hub);
  platform::LogCapture log;
  ops.TestRestartServer();
  Settle(1);
  EXPECT_EQ(server.Last().path, "/v2/RestartServer");
  EXPECT_EQ(platform::Json::parse(server.Last().body)["requester"], "12");
  EXPECT_TRUE(log.Contains("Response: "));
}

TEST_F(DeveloperOperationsTest, TournamentRegistrationFallsBackToTestWithoutHub) {
  AllowLive();
  ops.TestRegisterTournament();
  Settle(1);
  auto body = platform::Json::parse(server.Last().body);
  EXPECT_EQ(body["requester"], "Test");
  EXPECT_EQ(body["taskName"], "REGISTER_TOURNAMENT");
}

TEST_F(DeveloperOperationsTest, BannedStatusIsSettledOnlyWhenPending) {
  AllowLive();
  const struct {
    int status;
    std::size_t requests;
    const char* update;
  } cases[] = {{2, 1, nullptr},
               {4, 1, nullptr},
               {1, 2, "Updated banned status successfully"},
               {3, 2, "Updated unbanned status successfully"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    WebApiTestServer local;
    MmoApiManager::Instance().apiUrl = local.Url();
    KDR::Mmo::DataModels::Response::GetAccountBannedStatusResponse answer;
    answer.username = "bob_1";
    answer.bannedStatus = KDR::Mmo::DataModels::Common::AccountBannedStatus{c.status};
    local.OnJson("GetAccountBannedStatus", 200, WebApiTestServer::SignedEnvelope(answer.ToJson(), "game-secret"));
    platform::LogCapture log;
    MmoApiDeveloperOperations().TestUpdateAccountBannedStatus();
    ASSERT_TRUE(ctx.Pump([&] {
      return local.RequestCount() >= c.requests && platform::HttpClient::Instance().ActiveRequests() == 0 &&
             (!c.update || log.Contains(c.update));
    }));
    EXPECT_EQ(local.RequestCount(), c.requests);
    if (c.requests == 2) {
      auto body = platform::Json::parse(local.Last().body);
      EXPECT_EQ(body["bannedStatus"], c.status == 1 ? 2 : 4);
    }
  }
}

}  // namespace developer_operations_test
