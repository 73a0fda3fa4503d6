// The login view's server list (reverse order, the new-region filter, hidden regions, the local-host
// session), the remote configuration's regions and transport beside the program's own, a region
// choice, the news gates, and what a finished data-file download does with the files while nobody
// is logged in.
#include <gtest/gtest.h>

#include "core/ports/IGameNewsClient.h"
#include "core/testing/NullGameNewsClient.h"
#include "data/download/RemoteConfig.h"
#include "data/download/RemoteConfigVerifier.h"
#include "data/testing/NullMmoApiManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "session/ClientManager.h"
#include "session/ConfigFileReloader.h"
#include "session/LoginView.h"
#include "session/NetworkManagerMMO.h"

namespace login_view_server_list_test {

// Name and address are derived from the id, so a test can tell from a shown "Name S2" which region
// it came from. The ports keep their defaults.
ServerRegion Region(const std::string& id, bool isNew = false, bool hidden = false) {
  ServerRegion region;
  region.RegionId = id;
  region.RegionName = "Name " + id;
  region.ServerIp = id + ".example.net";
  region.isNew = isNew;
  region.isHidden = hidden;
  return region;
}

class FakeNews : public NullGameNewsClient {
 public:
  int claims = 0, requests = 0;
  NewsLoadState state = NewsLoadState::Ready;
  bool IsApiInitialized() const override { return true; }
  void Request(bool) override { ++requests; }
  NewsLoadState State() const override { return state; }
  // Only the first claim succeeds, while the counter goes on rising with later ones.
  bool TryClaimAutoOpen() override { return claims++ == 0; }
  void Tick(double) override {}

 private:
  // Binds this object as the IGameNewsClient service, which is how the view reaches it: the test
  // never hands it over. The fake has to outlive the calls made on the view.
  platform::ServiceBinding<IGameNewsClient> binding_{this};
};

// Builds a session with five regions and a login view with just the parts these tests touch. The
// tests change flags on the session or the view, reload the list and read the rows back.
class LoginViewServerList : public platform::testing::DataFolderTest {
 protected:
  LoginViewServerList() {
    env().SetVariable("ENCRYPTION_PASSWORD", "server-list-test-password");
    session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
    // The order matters, as tests refer to positions: S1 is 0, S2 is 1, Secret is 2, LocalServer
    // is 3 and S3 is 4. S2, Secret and S3 are new, and only Secret is hidden.
    session->serverRegions = {Region("S1"), Region("S2", true), Region("Secret", true, true),
                              Region(ClientManager::LocalServerRegionId), Region("S3", true)};
    platform::GameObject* root = &platform::UIBuilder::CreateCanvas("Login")->gameObject();
    view = platform::GameObject::Create("LoginView", root)->AddComponent<LoginView>();
    view->serverRegionText = platform::UIBuilder::CreateText("Region", root, "");
    view->panelLogin = platform::GameObject::Create("Panel", root);
    // The pending mark is static and would otherwise carry over from an earlier test in the same
    // process.
    ConfigFileReloader::ClearPendingDataHolderReinit();
  }
  // The names shown, in list order, and the index each button passes.
  std::vector<std::pair<std::string, int32_t>> Listed() {
    std::vector<std::pair<std::string, int32_t>> out;
    for (const auto& item : view->serverUIs) {
      // The vector may hold rows that are switched off, and those do not count as listed.
      if (!item || !item->gameObject().activeSelf()) continue;
      const std::string name = item->regionName->text();
      // Cleared before each click, so a button that chooses nothing cannot pass with the region of
      // the row before it.
      session->activeRegion = ServerRegion();
      item->button->Click();
      out.emplace_back(name, session->GetServerIndex(session->activeRegion.RegionId.str()));
    }
    return out;
  }
  using Listing = std::vector<std::pair<std::string, int32_t>>;

  ClientManager* session = nullptr;
  LoginView* view = nullptr;
};

TEST_F(LoginViewServerList, RegionsAreListedLastFirstWithTheirIndex) {
  view->LoadServerConfigUI();
  // The numbers are positions in serverRegions, not rows: the hidden Secret at 2 is left out, so
  // the index goes from 3 to 1.
  EXPECT_EQ(Listed(), (Listing{{"Name S3", 4}, {"Name LocalServer", 3}, {"Name S2", 1}, {"Name S1", 0}}));
  EXPECT_TRUE(view->serverUIs[0]->isNew->activeSelf());
  EXPECT_FALSE(view->serverUIs[3]->isNew->activeSelf());
}

// The web API that answers at once with `answer` as its remote configuration.
class AnsweringApi : public NullMmoApiManager {
 public:
  // Must be filled before the configuration is requested, as the pointer is passed on as it stands
  // at that moment.
  std::shared_ptr<RemoteConfigResponse> answer;
  bool CanRequest() const override { return true; }
  // Calls back before it returns, so the test needs no engine tick between the request and the use
  // of the answer. The other two callbacks are never called.
  void GetRemoteConfig(std::function<void(const std::shared_ptr<RemoteConfigResponse>&)> onComplete,
                       std::function<void(int, const std::string&)>, std::function<void()>) override {
    onComplete(answer);
  }

 private:
  platform::ServiceBinding<IMmoApiManager> binding_{this};
};

// The program speaks TCP to the server its command line names: the built-in configuration (UDP, its
// own region list) changes neither; the web API's answer brings its regions, never a transport the
// network manager does not carry.
TEST_F(LoginViewServerList, TheProgramsRegionAndTransportStandUnlessTheWebApiNamesRegions) {
  auto* network = platform::GameObject::Create("NetworkManager")->AddComponent<NetworkManagerMMO>();
  network->transmissionType = KDR::DataModels::BaseModels::TransmissionType::TCP;
  ServerRegion composed = Region("Composed");
  composed.tcpPort = composed.udpPort = 7777;
  session->serverRegions = {composed};
  // Has to exist before the first configuration is taken, because the checks below count messages
  // from both halves of the test.
  platform::LogCapture log;
  const auto regions = [&] {
    std::vector<std::string> ids;
    for (const auto& r : session->serverRegions) ids.push_back(r.RegionId.str());
    return ids;
  };

  // A precondition: if the built-in configuration did not name UDP, the TCP checks that follow
  // would prove nothing.
  ASSERT_EQ(DataVerifier::LocalRemoteConfig()->transmissionType, KDR::DataModels::BaseModels::TransmissionType::UDP)
      << "the built-in configuration";
  view->TakeRemoteConfiguration();
  view->LoadServerConfigUI();
  EXPECT_EQ(regions().front(), "Composed") << "the built-in list does not replace the program's region";
  // The port shows that this is still the region the program composed, with its own settings, and
  // not another of the same name.
  EXPECT_EQ(session->serverRegions.front().tcpPort, 7777);
  EXPECT_EQ(network->transmissionType, KDR::DataModels::BaseModels::TransmissionType::TCP);
  EXPECT_TRUE(log.Contains("Tranmission Type TCP"));
  EXPECT_FALSE(log.Contains("Tranmission Type UDP"));
  EXPECT_EQ(log.Count("this program carries TCP only"), 0u) << "no warning of the built-in configuration";

  // Created only here, so the first half runs without a web API that answers.
  AnsweringApi api;
  api.answer = std::make_shared<AnsweringApi::RemoteConfigResponse>();
  api.answer->config = std::make_shared<KDR::DataModels::BaseModels::KdrRemoteConfig>();
  api.answer->config->serverRegions = {Region("Asia"), Region("Europe")};
  // The answer is not handed to the view. DataVerifier keeps it, and TakeRemoteConfiguration picks
  // it up from there, so the request has to come first.
  DataVerifier::RequestRemoteConfig(nullptr, nullptr, nullptr);
  view->TakeRemoteConfiguration();
  EXPECT_EQ(regions().front(), "Asia") << "the web API's answer names the regions";
  EXPECT_EQ(regions()[1], "Europe");
  EXPECT_EQ(network->transmissionType, KDR::DataModels::BaseModels::TransmissionType::TCP);
  view->LoadServerConfigUI();
  // The answer's transport was left at its default, which the warning reports as UDP. The first
  // half logged no such warning, so the single one belongs to this answer, even though the list
  // was loaded again after it was taken.
  EXPECT_EQ(log.Count("The remote configuration names the UDP transport; this program carries TCP only"), 1u)
      << "the web API's answer names UDP: warned once";
}

TEST_F(LoginViewServerList, FiltersHiddenRegionsAndTheLocalHostSession) {
  struct Case {
    const char* what;
    bool onlyNew, showHidden, localHost;
    std::vector<std::string> names;
  } cases[] = {
      {"only new", true, false, false, {"Name S3", "Name S2"}},
      {"hidden revealed", false, true, false, {"Name S3", "Name LocalServer", "Name Secret", "Name S2", "Name S1"}},
      {"local host", false, false, true, {"Name LocalServer"}},
      {"local host, only new", true, false, true, {"Name LocalServer"}},
  };
  for (const Case& c : cases) {
    // The cases share one view and one session, so each sets all three flags and nothing is left
    // over from the case before.
    view->onlyShowNewServer = c.onlyNew;
    session->showhiddenServer = c.showHidden;
    session->isLocalHost = c.localHost;
    view->LoadServerConfigUI();
    std::vector<std::string> names;
    for (const auto& item : view->serverUIs)
      if (item->gameObject().activeSelf()) names.push_back(item->regionName->text());
    EXPECT_EQ(names, c.names) << c.what;
  }
}

TEST_F(LoginViewServerList, TheFilterButtonTogglesAndTheTestButtonRevealsHiddenRegions) {
  view->LoadServerConfigUI();
  // The button rebuilds the list itself; no call to LoadServerConfigUI is needed. The filter
  // leaves S3 and S2, switching it off brings back four rows, and the test button adds Secret as
  // the fifth.
  view->OnClickButtonShowServer();
  EXPECT_TRUE(view->onlyShowNewServer);
  EXPECT_EQ(Listed().size(), 2u);
  view->OnClickButtonShowServer();
  EXPECT_EQ(Listed().size(), 4u);
  view->ShowTestButton();
  EXPECT_TRUE(session->showhiddenServer);
  EXPECT_EQ(Listed().size(), 5u);
}

TEST_F(LoginViewServerList, ChoosingARegionMakesItTheOriginalServerAndShowsItsName) {
  // The argument is the position in serverRegions, so 1 means S2 whatever row it is shown in. The
  // session changes at once, but the label only follows with the engine's ticks.
  view->OnClickServer(1);
  EXPECT_EQ(session->activeRegion.RegionId, "S2");
  EXPECT_EQ(session->originalServer, "S2");
  engine_.Tick(0.05f);
  EXPECT_NE(view->serverRegionText->text(), "Name S2") << "shown after 0.1 s";
  // One tick brought the time to 0.05 s, too early for the label. Five more make 0.30 s, well past
  // the delay, so rounding in the sum of the steps does not matter.
  for (int i = 0; i < 5; ++i) engine_.Tick(0.05f);
  EXPECT_EQ(view->serverRegionText->text(), "Name S2");
  EXPECT_TRUE(view->panelLogin->activeSelf());
}

TEST_F(LoginViewServerList, TheNewsMayOpenByItselfOncePerRunAndNeverWithTheLoginPanelShown) {
  FakeNews news;
  view->PrepareNewsOpening();
  EXPECT_TRUE(view->mayAutoOpenNews);
  const int32_t generation = view->newsActivation;
  view->PrepareNewsOpening();
  EXPECT_FALSE(view->mayAutoOpenNews) << "the claim succeeds once per run";
  // The activation number rises with each preparation, even one whose claim fails.
  EXPECT_EQ(view->newsActivation, generation + 1);
  view->panelLogin->SetActive(true);
  EXPECT_FALSE(view->CanOpenNewsManually());
  view->islogging = true;
  EXPECT_FALSE(view->CanOpenNews());
}

// "Missing" names a file that is not in the data folder. The reload is tried at once and logs that
// the file was not found, yet the list of files to reload ends up empty, so a missing file is not
// left waiting for another try.
TEST_F(LoginViewServerList, AFinishedDownloadIsReloadedAtOnceWhileNobodyIsLoggedIn) {
  platform::LogCapture log;
  ConfigFileReloader::OnFilesDownloaded({"Missing"}, {});
  view->OnConfigFilesDownloadCompleted();
  EXPECT_TRUE(log.Contains("[LoginView]: Not logged in or logging in, reloading downloaded files immediately"));
  EXPECT_TRUE(log.Contains("[LoginView]: Downloaded file Missing not found at"));
  EXPECT_TRUE(ConfigFileReloader::downloadedFilesToReload().empty());
  EXPECT_FALSE(view->IsLoggedIn());
}

}  // namespace login_view_server_list_test
