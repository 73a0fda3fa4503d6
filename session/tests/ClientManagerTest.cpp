// The session manager's regions, routing and remembered logins, and its credentials, in a fresh
// context with an empty data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/storage/LocalCredentials.h"
#include "core/storage/LocalPrefKeys.h"
#include "core/storage/LocalPrefs.h"
#include "core/utils/DataUtilsCommon.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/services/CredentialStore.h"
#include "platform/testing/DataFolderTest.h"
#include "session/AccountNames.h"
#include "session/ClientManager.h"
#include "session/NetworkManagerMMO.h"

namespace client_manager_test {

using KDR::DataModels::BaseModels::AuthenticateMethod;

// The address is built from the id, so "S2" becomes "S2.example.net" and a routing test can tell
// from the address which region was chosen.
ServerRegion Region(const std::string& id, uint16_t tcp = 4001, uint16_t udp = 4000) {
  ServerRegion region;
  region.RegionId = id;
  region.ServerIp = id + ".example.net";
  region.tcpPort = tcp;
  region.udpPort = udp;
  return region;
}

class SessionTest : public platform::testing::DataFolderTest {
 protected:
  SessionTest() {
    env().SetVariable("ENCRYPTION_PASSWORD", "session-test-password");
    session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
    // S2 has ports of its own, 5001 and 5000, so a port check can't pass by accident with the
    // defaults of the other two. Valid indexes are 0 to 2.
    session->serverRegions = {Region("S1"), Region("S2", 5001, 5000), Region("S3")};
    session->activeRegion = session->serverRegions[0];
  }

  // The store and its binding are members, so both are ready before the constructor body creates
  // the session. The store is declared first and thus outlives the binding that points to it.
  std::shared_ptr<platform::MemoryCredentialStore> credentials = std::make_shared<platform::MemoryCredentialStore>();
  platform::ServiceBinding<platform::ICredentialStore> credentialBinding{credentials.get()};
  ClientManager* session = nullptr;
};

TEST_F(SessionTest, ActiveRegionFollowsTheIndexAndFallsBackToTheFirst) {
  session->SetActiveRegion(1);
  EXPECT_EQ(session->activeRegion.RegionId, "S2");
  // With three regions, 7 is out of range. The first region becomes active, but the stored index
  // stays 7 and isn't corrected to 0.
  session->SetActiveRegion(7);
  EXPECT_EQ(session->activeRegion.RegionId, "S1");
  EXPECT_EQ(EncryptedStoreHelper::LoadEncrypted<int32_t>(LocalPrefKeys::kServerRegion, -1), 7)
      << "the index is kept as given";
  EXPECT_EQ(session->GetServerIndex("S3"), 2);
  // An unknown id also gives 0, so the index alone can't tell a missing region from the first one.
  EXPECT_EQ(session->GetServerIndex("nope"), 0);
  EXPECT_EQ(session->GetServerRegion("nope").RegionId, "S1");
  EXPECT_EQ(session->GetServerRegion(-1).RegionId, "S1");
  const ServerRegion local = ClientManager::CreateLocalServerRegion();
  EXPECT_EQ(local.RegionId, "LocalServer");
  EXPECT_EQ(local.ServerIp, "localhost");
  EXPECT_EQ(local.tcpPort, 3001);
  EXPECT_EQ(local.udpPort, 3000);
}

TEST_F(SessionTest, APendingServerMoveChangesTheActiveRegionId) {
  // A move is written as source and target joined by an underscore. It counts only when the active
  // region is the source: "S1_S2" turns S1 into S2 but leaves S3 alone. Three parts, an empty text
  // or an empty target change nothing.
  const struct {
    const char* move;
    const char* active;
    const char* expected;
  } cases[] = {
      {"S1_S2", "S1", "S2"}, {"S1_S2_S3", "S1", "S1"}, {"S1_S2", "S3", "S3"}, {"", "S1", "S1"}, {"S1_", "S1", "S1"}};
  for (const auto& c : cases) {
    LocalPrefs::Save<platform::Str>(LocalPrefKeys::kCacheMoveServerRegion, platform::Str(c.move));
    session->activeRegion = session->GetServerRegion(std::string_view(c.active));
    EXPECT_EQ(session->GetActiveRegionId(), c.expected) << c.move << " with " << c.active;
  }
}

TEST_F(SessionTest, TheTargetServerOfAnAccountIsSavedThenRemembered) {
  EXPECT_EQ(session->GetTargetServerForAccount("ann", "S1"), "S1") << "nothing saved: the original server";
  const int64_t t0 = 1'700'000'000;
  LocalLoginAccount::List accounts;
  LocalLoginAccount::Remember(accounts, AuthenticateMethod::Corvane, "alice_bob", "S1", "S2", "d1", "", t0);
  // The same account is remembered under a second login method, five seconds later and with
  // another target, so the answer depends on which entry is newer.
  LocalLoginAccount::Remember(accounts, AuthenticateMethod::Phone, "alice_bob", "S1", "S3", "d2", "09", t0 + 5);
  LocalCredentials::SaveLoginAccounts(accounts);
  EXPECT_EQ(session->GetTargetServerForAccount("alice_bob", "S1"), "S3") << "the more recent entry";

  // The account name itself holds an underscore. Splitting "alice_bob_S1" at the first one would
  // look for an account "alice", and neither entry would be updated.
  session->SaveCurrentServerForAccount("alice_bob_S1", "S2");
  EXPECT_EQ(session->GetSavedCurrentServerForAccount("alice_bob_S1"), "S2");
  EXPECT_EQ(session->GetTargetServerForAccount("alice_bob", "S1"), "S2");
  for (const auto& entry : LocalCredentials::LoadLoginAccounts())
    EXPECT_EQ(entry->targetServer, "S2") << "the key splits at its last underscore; every method follows";

  session->SaveCurrentServerForAccount("", "S3");
  EXPECT_EQ(session->GetSavedCurrentServerForAccount(""), "");
  // A key with no name before the underscore or no server after it is ignored, as is the empty key
  // above. The remembered entries keep S2.
  session->UpdateLocalLoginTargetServer("_S1", "S3");
  session->UpdateLocalLoginTargetServer("alice_", "S3");
  for (const auto& entry : LocalCredentials::LoadLoginAccounts()) EXPECT_EQ(entry->targetServer, "S2");
}

TEST_F(SessionTest, RoutingUsesTheSavedServerOrTheFirstWhenTheListLacksIt) {
  auto* network = platform::GameObject::Create("NetworkManager")->AddComponent<NetworkManagerMMO>();
  session->networkManagerMMO = network;
  session->myUsername = "ann";
  session->originalServer = "S1";
  // The key is the username and original server joined by an underscore, the same form SetServerIP
  // must build from the two fields above to find S2.
  session->SaveCurrentServerForAccount("ann_S1", "S2");
  session->SetServerIP();
  EXPECT_EQ(session->activeRegion.RegionId, "S2");
  EXPECT_EQ(network->networkAddress, "S2.example.net");
  EXPECT_EQ(network->port, 5001) << "TCP";
  // The protocol picks the port of the same region: 5001 for TCP before this line, 5000 for UDP
  // after it. SetServerIP has to run again for the change to take effect.
  network->transmissionType = KDR::DataModels::BaseModels::TransmissionType::UDP;
  session->SetServerIP();
  EXPECT_EQ(network->port, 5000);
  // S9 is not in the region list. The connection goes to the first region, yet the saved name is
  // kept, so routing and login can differ here.
  session->SaveCurrentServerForAccount("ann_S1", "S9");
  session->SetServerIP();
  EXPECT_EQ(session->activeRegion.RegionId, "S1");
  EXPECT_EQ(session->LoginTargetServer(), "S9") << "the login still names the account's server";
}

TEST_F(SessionTest, RememberedLoginsHoldTheDigestInTheCredentialStoreOnly) {
  session->myUsername = "ann";
  session->myPassword = "secret";
  // The digest covers the username followed by the password, here "annsecret", so the same
  // password gives a different digest for another user.
  const std::string digest = KDR::DataModel::Utils::DataUtils::Md5Sum("annsecret");
  EXPECT_EQ(session->GetPassword(), digest);
  // Sealing empties the plain password, but GetPassword must go on returning the same digest,
  // because the login is saved after this point.
  session->SealPassword();
  EXPECT_TRUE(session->myPassword.empty());
  EXPECT_EQ(session->GetPassword(), digest);
  session->SaveLocalLoginAccount(AuthenticateMethod::Corvane, "ann", session->GetPassword(), "S1", "", "");
  EXPECT_EQ(session->GetLocalLoginPassword(AuthenticateMethod::Corvane, "ann", "S1"), digest);
  // The login method is part of the look-up: the same name and server under Phone finds nothing
  // and gives an empty text.
  EXPECT_EQ(session->GetLocalLoginPassword(AuthenticateMethod::Phone, "ann", "S1"), "");
  EXPECT_EQ(credentials->Count(), 1u);
  std::shared_ptr<LocalLoginAccount> last;
  ASSERT_TRUE(session->TryGetLastLocalLoginAccount("S1", last));
  EXPECT_EQ(last->targetServer, "S1");
  EXPECT_FALSE(session->TryGetLastLocalLoginAccount("S2", last));
  EXPECT_EQ(ClientManager::GetLocalLoginOriginalServer(nullptr), "");
  // The saved account list is decrypted before the search, so the digest is shown to be absent
  // from its contents and not merely hidden by encryption.
  const std::string stored =
      EncryptedStoreHelper::LoadEncrypted<platform::Str>(LocalPrefKeys::kLocalLoginAccounts, platform::Str(""));
  EXPECT_EQ(stored.find(digest), std::string::npos);
}

TEST_F(SessionTest, TheQuickLoginSecretIsMadeOnceAndKept) {
  const std::string secret = ClientManager::QuickLoginSecret();
  EXPECT_EQ(secret.size(), 64u);
  // The second call must return the stored secret. A new one each time would no longer match what
  // an earlier quick login used.
  EXPECT_EQ(ClientManager::QuickLoginSecret(), secret);
  EXPECT_TRUE(credentials->Contains(ClientManager::kQuickLoginSecretKey));
}

TEST_F(SessionTest, TheAccountSummaryIsKeptAndClearedByItsState) {
  session->SaveAccountInfoLocal("ann", "ann@example.com");
  EXPECT_EQ(session->LoadAccountInfoLocalFromStorage().state,
            KDR::DataModels::BaseModels::AccountInfoState::ForgetPass);
  // Setting the state to None is what clears the summary. The username and email go with it, in
  // storage and not just in memory.
  session->SetAccountInfoLocalState(KDR::DataModels::BaseModels::AccountInfoState::None);
  const AccountInfoLocal stored = session->LoadAccountInfoLocalFromStorage();
  EXPECT_EQ(stored.username, "");
  EXPECT_EQ(stored.email, "");
}

TEST_F(SessionTest, APhoneLoginNeedsAVietnameseMobileNumber) {
  std::string user, sanitized, formatted;
  // The spaces are dropped and the country prefix +84 becomes a leading 0, which gives
  // "0912345678". The username is then built from that form.
  ASSERT_TRUE(session->TryPreparePhoneLogin("+84 912 345 678", user, sanitized, formatted));
  EXPECT_EQ(sanitized, "0912345678");
  EXPECT_EQ(user, AccountNames::BuildPhoneUsername("0912345678"));
  EXPECT_FALSE(session->TryPreparePhoneLogin("12", user, sanitized, formatted));
  // The variable still held the name from the successful call, so a refusal has to clear it or the
  // caller could go on with the old one.
  EXPECT_EQ(user, "");
}

TEST_F(SessionTest, AStoredRegionIndexIsTakenWhenTheSessionStarts) {
  EncryptedStoreHelper::SaveEncrypted<int32_t>(LocalPrefKeys::kServerRegion, 2);
  // The stored index is saved after the component was created and is still picked up, so it is
  // read on the first tick and not on creation. Index 2 is the third region, S3.
  engine_.Tick(0.016f);
  EXPECT_EQ(session->activeRegion.RegionId, "S3");
  EXPECT_EQ(platform::GameObject::Create("Second")->AddComponent<ClientManager>() != session, true);
  EXPECT_EQ(ClientManager::Instance(), session) << "the first session stays";
}

TEST_F(SessionTest, AStoredRegionIndexBeyondTheListSelectsTheFirst) {
  // S2 is made active first. The fixture starts on S1, which would make the fallback to the first
  // region look the same as no change at all.
  session->activeRegion = session->serverRegions[1];
  EncryptedStoreHelper::SaveEncrypted<int32_t>(LocalPrefKeys::kServerRegion, 9);
  engine_.Tick(0.016f);
  EXPECT_EQ(session->activeRegion.RegionId, "S1");
}

TEST_F(SessionTest, WithoutAStoredRegionTheActiveOneStays) {
  session->activeRegion = session->serverRegions[1];
  // With no index stored, the first tick must leave the region alone instead of treating the
  // missing value as 0 and switching to S1.
  engine_.Tick(0.016f);
  EXPECT_EQ(session->activeRegion.RegionId, "S2");
}

TEST_F(SessionTest, ThePortAnswersForTheSessionOfItsContextWhileItLives) {
  ISession* port = platform::Service<ISession>::Get();
  ASSERT_NE(port, nullptr);
  session->myUsername = "ann_s1";
  session->isBot = true;
  EXPECT_EQ(port->userName(), "ann_s1");
  EXPECT_TRUE(port->IsBotSession());
  // The port and the session use two separate enums with the same names. The state is converted on
  // the way in and back again on the way out, so both directions are checked.
  port->SetAccountInfoState(::AccountInfoState::AddPhone);
  EXPECT_EQ(session->accountInfoLocal.state, KDR::DataModels::BaseModels::AccountInfoState::AddPhone);
  EXPECT_EQ(port->accountInfoState(), ::AccountInfoState::AddPhone);

  auto* second = platform::GameObject::Create("Other")->AddComponent<ClientManager>();
  EXPECT_EQ(platform::Service<ISession>::Get(), port) << "the first session stays the context's";
  // The second session was never the registered one, so its end must not remove the first from the
  // service.
  platform::ObjectOps::DestroyImmediate(&second->gameObject());
  EXPECT_EQ(platform::Service<ISession>::Get(), port);
  // From here on the session pointer of the fixture is dangling, so nothing may use it after this
  // line.
  platform::ObjectOps::DestroyImmediate(&session->gameObject());
  EXPECT_EQ(platform::Service<ISession>::Get(), nullptr);
}

TEST_F(SessionTest, TheStoreLinkOpensOnlyAnAbsoluteHttpsAddress) {
  std::vector<std::string> opened;
  // The opener is replaced by a recorder, so the test sees the address that would be opened
  // without starting a browser.
  session->openUrl = [&opened](const std::string& address) { opened.push_back(address); };
  const struct {
    const char* link;
    bool opens;
  } cases[] = {
      {"https://store.example.net/app", true},
      {"http://store.example.net/app", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Cleared for each link, since the count must be exactly 1 or 0 for this case alone.
    opened.clear();
    session->androidLink = c.link;
    session->OpenStoreLink();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.link;
  }
}

}  // namespace client_manager_test
