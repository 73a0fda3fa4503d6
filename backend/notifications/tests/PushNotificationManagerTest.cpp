/*
 * Runs a real PushNotificationManager component from dependency check to destruction, with
 * recorders in place of the platform check and the messaging SDK. Tests move the flow by hand:
 * BeginInitialization opens the check, dependencies.Complete ends it, then sdk.RaiseToken and
 * sdk.RaiseMessage deliver events. Results are read back from the status text, the log, the
 * encrypted store and a fake session. What is raised on the test's own thread takes effect at
 * once, while what is raised on another thread shows only after ctx.engine.Tick.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "backend/notifications/PushNotificationManager.h"
#include "backend/testing/WebApiTestServer.h"
#include "core/storage/EncryptedStoreHelper.h"
#include "core/storage/LocalPrefKeys.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/services/testing/RecordingPlatformDependencies.h"
#include "platform/services/testing/RecordingPushMessagingSdk.h"
#include "session/ports/IPushNotificationManager.h"

namespace push_notification_manager_test {

using platform::DependencyStatus;
using platform::testing::RecordingPlatformDependencies;

// Member order matters: ctx is built first and destroyed last, so the engine context exists for
// the whole life of the recorders and the log capture.
class PushNotificationTest : public ::testing::Test {
 protected:
  PushNotificationManager& Make() {
    // Repeated calls return the same component. The fixture neither owns it nor clears the pointer
    // when its game object is destroyed, so Make must not be called after platform::Destroy.
    if (!manager_) manager_ = platform::GameObject::Create("Push")->AddComponent<PushNotificationManager>();
    return *manager_;
  }
  // Started, with every dependency available.
  PushNotificationManager& MakeReady() {
    PushNotificationManager& m = Make();
    m.BeginInitialization();
    dependencies.Complete(DependencyStatus::Available);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a reference.
    EXPECT_EQ(m.InitializationStatus(), "ReadyWaitingToken");
    return m;
  }
  static std::string StoredToken() { return LocalPrefKeys::PushToken().Load(); }

  backend::testing::WebApiContext ctx;  // its own data folder and settings password
  RecordingPlatformDependencies dependencies;
  platform::testing::RecordingPushMessagingSdk sdk;
  platform::LogCapture log;

 private:
  PushNotificationManager* manager_ = nullptr;
};

TEST_F(PushNotificationTest, TheBootViewAndTheComponentsOwnStartMakeOneFlow) {
  PushNotificationManager& m = Make();
  m.BeginInitialization();
  ctx.engine.Tick(0.1f);  // Start calls it again
  EXPECT_EQ(m.InitializationStatus(), "CheckingPlatformDependencies");
  EXPECT_FALSE(m.IsInitializationCompleted());
  dependencies.Complete(DependencyStatus::Available);
  // Initialization was requested twice, by the test and by Start. A second flow would show here as
  // a second check, or below as more than two subscriptions.
  EXPECT_EQ(dependencies.checks, 1);
  EXPECT_EQ(sdk.Subscriptions(), 2u);
  EXPECT_TRUE(m.IsPlatformDependencyAvailable());
  EXPECT_TRUE(log.Contains("[PushNotificationManager] ✅ Platform Messaging initialized successfully"));
}

// One way for the dependency check to end badly: `end` triggers it on the recorder, `status` and
// `warning` are the texts the manager must then show, and `name` becomes the suffix of the test's
// name.
struct CheckCase {
  const char* name;
  std::function<void(RecordingPlatformDependencies&)> end;
  const char* status;
  const char* warning;
};

class PushDependencyTest : public PushNotificationTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PushDependencyTest, AnUnusableSdkFamilyEndsTheFlowWithoutSubscriptions) {
  PushNotificationManager& m = Make();
  m.BeginInitialization();
  std::thread sdkThread([&] { GetParam().end(dependencies); });
  // Joining first makes the next check deterministic: the outcome has already been reported, so a
  // flow that is still incomplete is waiting for a tick, not for the thread.
  sdkThread.join();
  EXPECT_FALSE(m.IsInitializationCompleted());  // taken on the main thread
  ctx.engine.Tick(0.1f);
  // Completed means that the flow has ended, not that push messaging works; availability is a
  // separate answer.
  EXPECT_TRUE(m.IsInitializationCompleted());
  EXPECT_EQ(m.InitializationStatus(), GetParam().status);
  EXPECT_FALSE(m.IsPlatformDependencyAvailable());
  EXPECT_EQ(sdk.Subscriptions(), 0u);
  EXPECT_TRUE(log.Contains(GetParam().warning));
}

// A check that completes with a bad status carries its reason into the text: UnavailableMissing
// gives "DependencyUnavailable:UnavailableMissing". A failed or cancelled check has no status to
// report, so both end in the same "DependencyCheckFailed".
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PushDependencyTest,
    ::testing::Values(CheckCase{"Missing", [](auto& d) { d.Complete(DependencyStatus::UnavailableMissing); },
                                "DependencyUnavailable:UnavailableMissing",
                                "[PushNotificationManager] Platform dependency not available: UnavailableMissing"},
                      CheckCase{"Failed", [](auto& d) { d.Fail(); }, "DependencyCheckFailed",
                                "[PushNotificationManager] Platform dependency check failed."},
                      CheckCase{"Cancelled", [](auto& d) { d.Cancel(); }, "DependencyCheckFailed",
                                "[PushNotificationManager] Platform dependency check failed."}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST, since the fixture would bring in the dependency and SDK recorders. The flow then
// ends inside BeginInitialization itself, with no tick needed.
TEST(PushNotificationPlatformTest, WithoutTheSdkFamilyPushMessagingIsDisabled) {
  backend::testing::WebApiContext ctx;
  auto* m = platform::GameObject::Create("Push")->AddComponent<PushNotificationManager>();
  m->BeginInitialization();
  EXPECT_EQ(m->InitializationStatus(), "DisabledInMacEditor");
  EXPECT_TRUE(m->IsInitializationCompleted());
  EXPECT_FALSE(m->IsPlatformDependencyAvailable());
}

TEST_F(PushNotificationTest, ATokenIsStoredAndHandedToTheSessionButNeverLogged) {
  backend::testing::FakeSession session;
  // Declared after the session, so the binding is released before the object it points to is
  // destroyed.
  platform::ServiceBinding<ISession> bound(&session);
  PushNotificationManager& m = MakeReady();

  sdk.RaiseToken("token-abc");
  EXPECT_EQ(m.InitializationStatus(), "ReadyTokenReceived");
  EXPECT_TRUE(m.HasReceivedToken());
  EXPECT_EQ(session.pushTokenId, "token-abc");
  EXPECT_EQ(StoredToken(), "token-abc");
  EXPECT_TRUE(EncryptedStoreHelper::KeyExists("PushToken"));
  EXPECT_TRUE(log.Contains("Received Registration Token"));
  // The log may tell that a token came, but must not contain its value.
  EXPECT_FALSE(log.Contains("token-abc"));

  // A later token replaces the earlier one in both places; the manager does not stop at the first.
  sdk.RaiseToken("token-renewed");
  EXPECT_EQ(StoredToken(), "token-renewed");
  EXPECT_EQ(session.pushTokenId, "token-renewed");
}

TEST_F(PushNotificationTest, ATokenBeforeTheSessionExistsIsKeptForIt) {
  MakeReady();
  sdk.RaiseToken("early-token");
  EXPECT_TRUE(
      log.Contains("[PushNotificationManager] ClientManager not ready, token cached to storage for later use."));
  EXPECT_EQ(StoredToken(), "early-token");  // what the session reads when it is created
}

TEST_F(PushNotificationTest, AnEmptyOrMissingTokenChangesNothing) {
  PushNotificationManager& m = MakeReady();
  // A good token goes in first, so that an overwrite by one of the bad ones would be seen in the
  // store.
  sdk.RaiseToken("kept");
  for (const platform::Str& bad : {platform::Str(""), platform::Str::Null()}) sdk.RaiseToken(bad);
  EXPECT_EQ(log.Count("[PushNotificationManager] Received empty registration token."), 2u);
  EXPECT_EQ(StoredToken(), "kept");

  EXPECT_EQ(m.InitializationStatus(), "ReadyTokenReceived");
}

TEST_F(PushNotificationTest, ASecondComponentRemovesItself) {
  PushNotificationManager& m = MakeReady();
  platform::GameObject::Create("Other")->AddComponent<PushNotificationManager>();
  ctx.engine.Tick(0.1f);
  // The duplicate takes its whole game object with it, and the unchanged check count below shows
  // that it started no flow of its own.
  EXPECT_EQ(platform::GameObject::Find("Other"), nullptr);
  EXPECT_EQ(PushNotificationManager::Instance(), &m);
  EXPECT_EQ(dependencies.checks, 1);
}

TEST_F(PushNotificationTest, TheBootPortIsTheRegisteredComponentUntilItGoes) {
  PushNotificationManager& m = Make();
  // No tick has run yet, so the port is taken as the component is added, without waiting for
  // Start.
  EXPECT_EQ(platform::Service<IPushNotificationManager>::Get(), &m);
  platform::GameObject::Create("Other")->AddComponent<PushNotificationManager>();
  ctx.engine.Tick(0.1f);
  EXPECT_EQ(platform::Service<IPushNotificationManager>::Get(), &m) << "a removed duplicate never takes the port";
  // Called through the port but observed on m, which proves that both lead to the same component.
  platform::Service<IPushNotificationManager>::Get()->BeginInitialization();
  EXPECT_EQ(m.InitializationStatus(), "CheckingPlatformDependencies");
  platform::Destroy(&m.gameObject());
  ctx.engine.Tick(0.1f);
  EXPECT_EQ(platform::Service<IPushNotificationManager>::Get(), nullptr);
}

TEST(PushNotificationStoreTest, ATokenThatCannotBeStoredStillReachesTheSession) {
  backend::testing::WebApiContext ctx;
  ctx.engine.environment().SetVariable("ENCRYPTION_PASSWORD", "");  // the settings file cannot be written
  RecordingPlatformDependencies dependencies;
  platform::testing::RecordingPushMessagingSdk sdk;
  backend::testing::FakeSession session;
  platform::ServiceBinding<ISession> bound(&session);
  platform::LogCapture log;
  auto* m = platform::GameObject::Create("Push")->AddComponent<PushNotificationManager>();
  m->BeginInitialization();
  dependencies.Complete(DependencyStatus::Available);
  sdk.RaiseToken("unstorable");
  // A failed write is reported and does not stop the handover: the session still gets the token
  // and the manager counts it as received. The failure message must not reveal the token either.
  EXPECT_TRUE(log.Contains("[PushNotificationManager] The registration token could not be stored."));
  EXPECT_EQ(session.pushTokenId, "unstorable");
  EXPECT_TRUE(m->HasReceivedToken());
  EXPECT_FALSE(log.Contains("unstorable"));
}

TEST_F(PushNotificationTest, AnEmptyFirstTokenLeavesTheManagerWaiting) {
  PushNotificationManager& m = MakeReady();
  sdk.RaiseToken("");
  EXPECT_EQ(m.InitializationStatus(), "ReadyWaitingToken");
  EXPECT_FALSE(m.HasReceivedToken());
  // The key is absent altogether, so an empty token is not written even when nothing was stored
  // before.
  EXPECT_FALSE(EncryptedStoreHelper::KeyExists("PushToken"));
}

TEST_F(PushNotificationTest, ATokenFromAnotherThreadIsTakenOnTheMainThread) {
  backend::testing::FakeSession session;
  platform::ServiceBinding<ISession> bound(&session);
  MakeReady();
  std::thread sdkThread([&] { sdk.RaiseToken("threaded"); });
  sdkThread.join();
  // The token has been raised by now, yet the session has none: the handover waits for the tick,
  // which keeps session calls on the main thread.
  EXPECT_FALSE(session.pushTokenId);
  ctx.engine.Tick(0.1f);
  EXPECT_EQ(session.pushTokenId, "threaded");
}

TEST_F(PushNotificationTest, MessagesAreLoggedByTheirSenderAndDestroyUnsubscribes) {
  PushNotificationManager& m = MakeReady();
  sdk.RaiseMessage(platform::PushMessage{"studio-sender", "m1"});
  EXPECT_TRUE(log.Contains("Received a new message from: studio-sender"));
  platform::Destroy(&m.gameObject());
  ctx.engine.Tick(0.1f);
  // The recorder outlives the component, so a subscription left behind could call into a destroyed
  // object. From here on m must not be used.
  EXPECT_EQ(sdk.Subscriptions(), 0u);
  EXPECT_EQ(PushNotificationManager::Instance(), nullptr);
}

}  // namespace push_notification_manager_test
