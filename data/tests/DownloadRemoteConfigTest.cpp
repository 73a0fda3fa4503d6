/*
 * Checks how the remote configuration is requested, stored and chosen, with a fake web API in
 * place of the network. A test sends a request through DataVerifier, the fake queues its
 * callbacks, and the test then answers, fails or times out the oldest one. Results are read back
 * through DataVerifier and LocalPrefs. A ClientRun stands for one start of the client, and two
 * runs over the same data folder show what survives a restart. The first two tests need no engine,
 * as they check only the records and their JSON form.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/storage/LocalPrefs.h"
#include "data/download/RemoteConfigVerifier.h"
#include "data/testing/NullMmoApiManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"
#include "platform/savefile/SaveCodecJson.h"
#include "platform/testing/LocalHttpServer.h"

namespace download_remote_config_test {

namespace fs = std::filesystem;
using KDR::DataModels::BaseModels::DataManifest;
using KDR::DataModels::BaseModels::DataManifestEntry;
using KDR::DataModels::BaseModels::KdrRemoteConfig;
using KDR::DataModels::BaseModels::TransmissionType;
using Response = KDR::Mmo::DataModels::Response::GetRemoteConfigResponse;
using ResponsePtr = std::shared_ptr<Response>;
using ConfigPtr = std::shared_ptr<KdrRemoteConfig>;

// The web API: requests wait until the test answers them.
class FakeApi : public NullMmoApiManager {
 public:
  bool CanRequest() const override { return ready; }
  void GetRemoteConfig(std::function<void(const std::shared_ptr<Response>&)> onComplete,
                       std::function<void(int, const std::string&)> onError, std::function<void()> onTimeout) override {
    // No callback runs here, so the code under test is never answered inside its own request call
    // and a test can look at the state in between.
    pending.push_back({std::move(onComplete), std::move(onError), std::move(onTimeout)});
  }
  void SendAnalyticsEvent(const std::string&, const std::string&, double) override {}
  void Answer(ResponsePtr r) { Take().complete(r); }
  void Error(int code, const std::string& text) { Take().error(code, text); }
  void Timeout() { Take().timeout(); }

  struct Call {
    std::function<void(const std::shared_ptr<Response>&)> complete;
    std::function<void(int, const std::string&)> error;
    std::function<void()> timeout;
  };
  // Hands out the oldest call first, so with two requests pending the first answer goes to the
  // first request. At least one call must be pending, because front() on an empty vector is
  // undefined. The call is copied and erased before its callback runs, so a callback that sends
  // another request can change `pending` without touching the call being run.
  Call Take() {
    Call c = pending.front();
    pending.erase(pending.begin());
    return c;
  }
  // Returned by CanRequest; clearing it plays an API that is bound but not able to take requests.
  bool ready = true;
  std::vector<Call> pending;
};

// Reads into a default response, so members the text leaves out keep their defaults:
// {"countryCode":"TH"} gives an answer with no configuration and no country name.
ResponsePtr AnswerOf(const std::string& json) {
  auto r = std::make_shared<Response>();
  platform::JsonRead(platform::Json::parse(json), *r);
  return r;
}

// One run of the client; `resources` empty keeps the built-in resources of the source tree.
struct ClientRun {
  ClientRun(const fs::path& data, const std::string& resources = "") : scope(engine) {
    engine.environment().SetPersistentDataPath(data.string());
    engine.environment().SetVariable("ENCRYPTION_PASSWORD", "test-password");
    if (!resources.empty()) engine.environment().SetResourcesPath(resources);
    apiBinding.emplace(api.get());
  }
  // Declared before `scope`, which is built from it. Destruction goes the other way: the binding
  // ends first, then the API object, the scope and the engine.
  platform::Engine engine{platform::EngineOptions{"remote-config-test", true, -1}};
  platform::EngineScope scope;
  std::shared_ptr<FakeApi> api = std::make_shared<FakeApi>();
  // Optional so that a test can unbind the API with reset() while the run goes on.
  std::optional<platform::ServiceBinding<IMmoApiManager>> apiBinding;
};

// The three endings are counted apart, so total() == 1 shows that exactly one callback ran, and
// ran once.
struct Outcome {
  int completed = 0, errors = 0, timeouts = 0;
  ResponsePtr answer;
  int code = 0;
  std::string message;
  int total() const { return completed + errors + timeouts; }
};

// The callbacks hold `o` by reference, so it must outlive the request. The counters add up if the
// same Outcome is used for a second request.
void Request(Outcome& o) {
  DataVerifier::RequestRemoteConfig(
      [&o](const ResponsePtr& r) {
        ++o.completed;
        o.answer = r;
      },
      [&o](int code, const std::string& m) {
        ++o.errors;
        o.code = code;
        o.message = m;
      },
      [&o] { ++o.timeouts; });
}

TEST(RemoteConfigRecordTest, JsonFormAndDefaults) {
  KdrRemoteConfig c;
  // Only one member is given, so the other four must keep their defaults; a null region list is a
  // different state from an empty one.
  platform::JsonRead(platform::Json::parse(R"({"transmissionType":1})"), c);
  EXPECT_EQ(c.transmissionType, TransmissionType::TCP);
  EXPECT_TRUE(c.serverRegions.IsNull());
  EXPECT_EQ(c.minimumSupportVersion, "1.0.0");
  EXPECT_EQ(c.recomendedSupportVersion, "3.0.0");
  EXPECT_FALSE(c.manifest);

  platform::JsonRead(
      platform::Json::parse(
          R"({"serverRegions":[{"RegionId":"sea-1","ServerIp":"10.0.0.5",)"
          R"("RegionName":"Sea 1","isNew":true,"isHidden":false,"tcpPort":4001,"udpPort":4000}],)"
          R"("manifest":{"baseURL":"https://cdn.example.com/","files":[{"fileName":"Card.txt","currentVersion":2}]}})"),
      c);
  ASSERT_EQ(c.serverRegions.size(), 1u);
  EXPECT_EQ(c.serverRegions[0].RegionId, "sea-1");
  EXPECT_EQ(c.serverRegions[0].tcpPort, 4001);
  EXPECT_TRUE(c.serverRegions[0].isNew);
  ASSERT_TRUE(c.manifest);
  EXPECT_EQ(c.manifest->Get("Card.txt").currentVersion, 2);
  // Null members are written out as null instead of being dropped, and the transmission type is
  // written as its number.
  EXPECT_EQ(platform::ToJsonText(KdrRemoteConfig()),
            R"({"transmissionType":0,"serverRegions":null,"minimumSupportVersion":"1.0.0",)"
            R"("recomendedSupportVersion":"3.0.0","manifest":null})");
  // A port that does not fit is refused, not wrapped.
  KdrRemoteConfig bad;
  // Wrapped to 16 bits, 70000 would become 70000 - 65536 = 4464, which looks like a real port, so
  // the read has to throw.
  EXPECT_ANY_THROW(platform::JsonRead(platform::Json::parse(R"({"serverRegions":[{"tcpPort":70000}]})"), bad));
}

TEST(RemoteConfigRecordTest, DataManifestOperations) {
  auto m = DataManifest::BlankManifest();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->files.empty());
  // Two calls give two objects, so an entry added to one blank manifest cannot show up in another.
  EXPECT_NE(DataManifest::BlankManifest(), m);
  DataManifestEntry a{"a.txt", 1, 2, 3};
  m->Add(a);
  m->Add(DataManifestEntry{"a.txt", 9, 9, 9});  // the name exists: unchanged
  ASSERT_EQ(m->files.size(), 1u);
  EXPECT_EQ(m->Get("a.txt").currentVersion, 1);
  // The key decides only between replacing and appending. The entry is found later under its own
  // name, "other.txt".
  m->Set("b.txt", DataManifestEntry{"other.txt", 4, 0, 0});  // a new name appends the value as it is
  ASSERT_EQ(m->files.size(), 2u);
  EXPECT_EQ(m->files[1].fileName, "other.txt");
  m->Set("a.txt", DataManifestEntry{"a.txt", 7, 0, 0});
  EXPECT_EQ(m->Get("a.txt").currentVersion, 7);
  // Changing the copy to 100 leaves the stored 7 alone; an edit has to go back through Set.
  DataManifestEntry copy = m->Get("a.txt");
  copy.currentVersion = 100;
  EXPECT_EQ(m->Get("a.txt").currentVersion, 7);
  DataManifestEntry found;
  EXPECT_TRUE(m->TryGetValue("other.txt", found));
  EXPECT_EQ(found.currentVersion, 4);
  // `found` still holds other.txt with version 4 from the call before, so the next two checks show
  // that a miss blanks the output instead of leaving old values in it.
  EXPECT_FALSE(m->TryGetValue("none.txt", found));
  EXPECT_TRUE(found.fileName.IsNull());
  EXPECT_EQ(found.currentVersion, 0);
  EXPECT_TRUE(m->Get("none.txt").fileName.IsNull());
  // Pushed straight into the list, past the check for an existing name that Add makes. The list
  // now holds "a.txt" twice, with versions 7 and 8, and Remove must drop both.
  m->files.push_back(DataManifestEntry{"a.txt", 8, 0, 0});
  m->Remove("a.txt");
  EXPECT_FALSE(m->ContainsKey("a.txt"));
  EXPECT_TRUE(m->ContainsKey("other.txt"));
}

class RemoteConfigTest : public ::testing::Test {
 protected:
  // Belongs to the fixture, so it outlives the runs in a test body and a later run finds what an
  // earlier one stored.
  platform::testing::ScratchFolder data;
};

TEST_F(RemoteConfigTest, FirstStartWithoutNetworkUsesTheBuiltInConfiguration) {
  ClientRun run(data.path());
  EXPECT_FALSE(DataVerifier::IsDownloadingRemoteConfig());
  Outcome o;
  Request(o);
  EXPECT_TRUE(DataVerifier::IsDownloadingRemoteConfig());
  // The timeout callback runs inside this call, so the flag must be down again without an engine
  // tick.
  run.api->Timeout();
  EXPECT_EQ(o.timeouts, 1);
  EXPECT_EQ(o.total(), 1);
  EXPECT_FALSE(DataVerifier::IsDownloadingRemoteConfig());

  ConfigPtr config = DataVerifier::LocalRemoteConfig();
  ASSERT_TRUE(config);
  EXPECT_EQ(config, DataVerifier::LocalRemoteConfig());  // the same instance
  EXPECT_EQ(config->transmissionType, TransmissionType::UDP);
  ASSERT_FALSE(config->serverRegions.empty());
  EXPECT_EQ(config->serverRegions[0].RegionId, "LocalServer");
  EXPECT_EQ(config->serverRegions[0].ServerIp, "localhost");
  EXPECT_EQ(config->serverRegions[0].udpPort, 3000);
  EXPECT_TRUE(platform::RecordEquals(*config, *DataVerifier::DefaultRemoteConfig()));
  EXPECT_NE(DataVerifier::DefaultRemoteConfig(), DataVerifier::DefaultRemoteConfig());  // read afresh
  EXPECT_FALSE(DataVerifier::LocalRemoteConfigResponse());
  EXPECT_FALSE(DataVerifier::LastLocalRemoteConfigRequestResult());
}

TEST_F(RemoteConfigTest, PrecedenceThisRunThenStoredThenBuiltIn) {
  {
    ClientRun run(data.path());
    // Reading the configuration here puts the built-in one in use, so the answer below has to
    // replace it and not just fill an empty place.
    EXPECT_EQ(DataVerifier::LocalRemoteConfig()->serverRegions.size(), 1u);  // built-in
    Outcome o;
    Request(o);
    run.api->Answer(AnswerOf(R"({"config":{"transmissionType":1},"countryCode":"VN","countryName":"Viet Nam"})"));
    EXPECT_EQ(o.completed, 1);
    EXPECT_EQ(o.total(), 1);
    ASSERT_TRUE(o.answer);
    EXPECT_EQ(o.answer->countryCode, "VN");
    ConfigPtr inUse = DataVerifier::LocalRemoteConfig();
    EXPECT_EQ(inUse->transmissionType, TransmissionType::TCP);
    // The answer replaces the configuration as a whole. It gave only the transmission type, so the
    // built-in region is not merged in, and the two versions come from the record's defaults.
    EXPECT_TRUE(inUse->serverRegions.IsNull());
    EXPECT_EQ(inUse->minimumSupportVersion, "1.0.0");
    EXPECT_EQ(inUse->recomendedSupportVersion, "3.0.0");
    EXPECT_TRUE(DataVerifier::LastLocalRemoteConfigRequestResult());
    auto stored = LocalPrefs::Load<ConfigPtr>(RemoteConfigVerifier::LOCAL_REMOTECONFIG_SAVE_KEY);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(platform::RecordEquals(*stored, *inUse));
    EXPECT_EQ(LocalPrefs::Load<platform::Str>("Country-Code"), "VN");
    EXPECT_EQ(LocalPrefs::Load<platform::Str>("Country-Name"), "Viet Nam");
  }
  {
    ClientRun later(data.path());  // a later run with no network
    Outcome o;
    Request(o);
    // This run gets no configuration of its own, so the one in use must come from the first run's
    // store (TCP) and not from the built-in resource (UDP).
    later.api->Error(-999, "Cannot parse response to json");
    EXPECT_EQ(o.errors, 1);
    EXPECT_EQ(o.code, -999);
    EXPECT_FALSE(DataVerifier::LastLocalRemoteConfigRequestResult());
    EXPECT_EQ(DataVerifier::LocalRemoteConfig()->transmissionType, TransmissionType::TCP);  // the stored one
    ASSERT_TRUE(DataVerifier::LocalRemoteConfigResponse());
    EXPECT_EQ(DataVerifier::LocalRemoteConfigResponse()->countryName, "Viet Nam");

    // An answer without a country name keeps the stored one; one without a configuration keeps the
    // configuration in use and stores it again.
    Request(o);
    later.api->Answer(AnswerOf(R"({"countryCode":"TH"})"));
    EXPECT_EQ(LocalPrefs::Load<platform::Str>("Country-Code"), "TH");
    EXPECT_EQ(LocalPrefs::Load<platform::Str>("Country-Name"), "Viet Nam");
    EXPECT_EQ(DataVerifier::LocalRemoteConfig()->transmissionType, TransmissionType::TCP);
    // True again although the answer held no configuration: the flag tells how the last request
    // ended, and the one before ended in an error.
    EXPECT_TRUE(DataVerifier::LastLocalRemoteConfigRequestResult());
  }
}

TEST_F(RemoteConfigTest, ErrorsChangeNothingAndTheFlagCoversEveryRequest) {
  ClientRun run(data.path());
  // Loaded before the requests, so the pointer comparison at the end shows that neither failure
  // replaced the instance.
  ConfigPtr before = DataVerifier::LocalRemoteConfig();
  Outcome a, b;
  Request(a);
  Request(b);
  // Goes to `a`, the older call. A plain on/off flag would be cleared by this first ending, while
  // `b` is still waiting.
  run.api->Error(3, "Maintenance");
  EXPECT_TRUE(DataVerifier::IsDownloadingRemoteConfig());  // the second is still in flight
  run.api->Timeout();
  EXPECT_FALSE(DataVerifier::IsDownloadingRemoteConfig());
  EXPECT_EQ(a.errors, 1);
  EXPECT_EQ(a.message, "Maintenance");
  EXPECT_EQ(b.timeouts, 1);
  EXPECT_EQ(DataVerifier::LocalRemoteConfig(), before);
  EXPECT_FALSE(DataVerifier::LocalRemoteConfigResponse());
  EXPECT_FALSE(LocalPrefs::KeyExists(RemoteConfigVerifier::LOCAL_REMOTECONFIG_SAVE_KEY));
}

TEST_F(RemoteConfigTest, RawRequestAndMissingApi) {
  ClientRun run(data.path());
  int completed = 0;
  // The raw request only passes the reply on: it raises no flag, stores nothing and leaves the
  // configuration in use alone. The answer says TCP, yet UDP stays in use.
  DataVerifier::RequestRemoteConfig_Raw([&](const ResponsePtr&) { ++completed; }, nullptr, nullptr);
  EXPECT_FALSE(DataVerifier::IsDownloadingRemoteConfig());
  run.api->Answer(AnswerOf(R"({"config":{"transmissionType":1}})"));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(DataVerifier::LocalRemoteConfig()->transmissionType, TransmissionType::UDP);
  EXPECT_FALSE(LocalPrefs::KeyExists(RemoteConfigVerifier::LOCAL_REMOTECONFIG_RESPOND_SAVE_KEY));

  EXPECT_TRUE(RemoteConfigVerifier::CanRequestRemoteConfig());
  run.api->ready = false;
  EXPECT_FALSE(RemoteConfigVerifier::CanRequestRemoteConfig());
  run.apiBinding.reset();
  EXPECT_FALSE(RemoteConfigVerifier::CanRequestRemoteConfig());
  Outcome o;
  Request(o);
  EXPECT_EQ(o.total(), 0);  // never inside the call
  // With no API bound there is nobody to answer, so the error arrives on a later tick. The caller
  // thus sees its callback after the request has returned, as with a real reply.
  ASSERT_TRUE(platform::testing::TickUntil(run.engine, [&] { return o.total() == 1; }));
  EXPECT_EQ(o.errors, 1);
  EXPECT_EQ(o.code, -2);
  EXPECT_EQ(o.message, "API Manager has not been initialized");
  EXPECT_FALSE(DataVerifier::IsDownloadingRemoteConfig());
}

TEST_F(RemoteConfigTest, SavingAConfigurationMakesItTheOneInUse) {
  {
    ClientRun run(data.path());
    auto c = std::make_shared<KdrRemoteConfig>();
    c->minimumSupportVersion = "2.1.0";
    // Must change both the instance in use and the store: the pointer check proves the first, and
    // the later run proves the second.
    DataVerifier::SaveLocalRemoteConfig(c);
    EXPECT_EQ(DataVerifier::LocalRemoteConfig(), c);
  }
  ClientRun later(data.path());
  EXPECT_EQ(DataVerifier::LocalRemoteConfig()->minimumSupportVersion, "2.1.0");
}

TEST_F(RemoteConfigTest, BuiltInResourceMissingOrBroken) {
  platform::testing::ScratchFolder resources;
  {
    // The resources folder is still empty, so the file is missing. That gives the record's
    // defaults and a log line of level Error.
    ClientRun run(data.path(), resources.str());
    platform::LogCapture log;
    ConfigPtr c = DataVerifier::DefaultRemoteConfig();
    EXPECT_TRUE(platform::RecordEquals(*c, KdrRemoteConfig()));
    EXPECT_TRUE(log.Contains("Could not load file RemoteConfig for the default RemoteConfig"));
    EXPECT_EQ(log.Lines().back().level, platform::LogLevel::Error);
  }
  fs::create_directories(resources.path() / "Data");
  // The text breaks off before its closing brace, so parsing fails; this case is logged at level
  // Info. The stream is a temporary that closes at the end of the statement, so the text is on
  // disk before the run reads it.
  std::ofstream(resources.path() / "Data" / "RemoteConfig.txt") << "{\"transmissionType\": \"fast\"";
  {
    ClientRun run(data.path(), resources.str());
    platform::LogCapture log;
    EXPECT_TRUE(platform::RecordEquals(*DataVerifier::DefaultRemoteConfig(), KdrRemoteConfig()));
    EXPECT_TRUE(log.Contains("Invalid parse data from RemoteConfig.txt - "));
    EXPECT_EQ(log.Lines().back().level, platform::LogLevel::Info);
  }
}

}  // namespace download_remote_config_test
