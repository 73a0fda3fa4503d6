/*
 * Checks traffic reports, the lookup of call names, ids and template names, and the single
 * profiler instance. The Tracker tests need no connection: they fill the tracker's tables directly
 * or through its sample functions and then compare the report text. TrackerOverNetwork puts a
 * tracker on the server of a world with clients a and b and reads the same tables after real
 * commands and RPCs. Where game objects are made outside that world, an Engine and an EngineScope
 * come first, and frames pass only where a test ticks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "net/NetworkInfoProvider.h"
#include "net/NetworkTracker.h"
#include "net/NetworkTransformStripped.h"
#include "net/ProfilerTracker.h"
#include "net/tests/NetTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/replication/NetworkIdentity.h"

namespace network_tracker_test {

using namespace nt;

// A newline at the end of the text adds no empty last element, since getline stops there. The line
// counts and comparisons below therefore hold with or without a closing newline, and empty text
// gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A regex fragment that fixes only the shape of the time stamp, so the tests don't depend on the
// clock.
const std::string kStamp = "\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}";

// Members are initialised in the order they are declared, and the initialiser of `tracker` already
// creates a game object, so it has to stay after `engine` and `scope`. The fixture holds a plain
// pointer and doesn't delete the tracker itself.
class Tracker : public ::testing::Test {
 protected:
  Engine engine{EngineOptions{"tracker", true, -1}};
  EngineScope scope{engine};
  LogCapture log;
  NetworkTracker* tracker = GameObject::Create("NetworkTracker")->AddComponent<NetworkTracker>();
};

// The five lines are the stamped title plus a heading and a total for each direction. The command,
// RPC, entity state and sample sections are left out entirely when their tables are empty.
TEST_F(Tracker, EmptyTablesGiveOnlyTheTwoHeadingsAndTheirTotals) {
  const auto lines = Lines(tracker->GetDetailedLog());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex("\\[" + kStamp + "\\] - NetworkTracker Detailed Log:")))
      << lines[0];
  // The title carries the time and is matched by pattern above, so the exact comparison starts at
  // the second line. The size assertion before it also guarantees that begin() + 1 is valid.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
            (std::vector<std::string>{"Incoming Messages:", "  Total In: 0 bytes (0.00 KB)",
                                      "Outgoing Messages:", "  Total Out: 0 bytes (0.00 KB)"}));
  const std::string simple = tracker->GetSimpleLog();
  // regex_match must cover the whole string, so text before or after the summary would fail too.
  EXPECT_TRUE(std::regex_match(
      simple,
      std::regex("\\[" + kStamp +
                 "\\] NetworkTracker: Total In = 0 bytes \\(~0\\.00 KB\\), Total Out = 0 bytes \\(~0\\.00 KB\\)")))
      << simple;
}

// Calls with the same name add up: 10 and 20 bytes under "abc" become a count of 2 and 30 bytes.
// Incoming samples leave the outgoing table untouched.
TEST_F(Tracker, SamplesCountMessagesAndBytesPerName) {
  tracker->AddInSampleMessage("abc", 10);
  tracker->AddInSampleMessage("abc", 20);
  EXPECT_EQ(tracker->_inSample.at("abc"), (NetworkTracker::CountAndBytes{2, 30}));
  EXPECT_TRUE(tracker->_outSample.empty());
  // The message itself is still counted, which is why the expected pair is {1, 0}.
  tracker->AddOutSampleMessage("x", -4);
  EXPECT_EQ(tracker->_outSample.at("x"), (NetworkTracker::CountAndBytes{1, 0})) << "a negative size adds no bytes";
}

// Each percentage is a share of its own section: 3072 of 4096 bytes is 75%, and 30 of 40 command
// bytes is 75%. Total In adds up only the message table, 1024 + 3072, without the command, entity
// state and sample bytes. Crate comes before Hero both by name and in the list given here, yet
// Hero is printed first because 3 bytes is more than 1. Sections without entries, such as incoming
// RPC, don't appear.
TEST_F(Tracker, DetailedReportSortsEachSectionLargestFirstWithShares) {
  tracker->_in = {{"SpawnMessage", 1024}, {"EntityStateMessage", 3072}};
  tracker->_inCmd = {{"Hero.CmdHeal", {3, 30}}, {"Hero.CmdShout", {1, 10}}};
  tracker->_inEntityStateTotal = {{"Hero", 5}};
  tracker->_out = {{"RpcMessage", 1}};
  tracker->_outRPC = {{"Hero.RpcAnnounce", {1, 1}}};
  tracker->_outEntityStateTotal = {{"Crate", 1}, {"Hero", 3}};
  tracker->AddOutSampleMessage("move", 7);
  tracker->AddInSampleMessage("hit", 2);
  const auto lines = Lines(tracker->GetDetailedLog());
  // The comparison is exact, including indentation and the wording "Sample Total" for incoming but
  // "Samples Total" for outgoing, so a change to the report text has to be made here as well.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
            (std::vector<std::string>{
                "Incoming Messages:",
                "  EntityStateMessage: 3072 bytes (~3.00 KB) [75.00%]",
                "  SpawnMessage: 1024 bytes (~1.00 KB) [25.00%]",
                "  Total In: 4096 bytes (4.00 KB)",
                "  - Incoming Command:",
                "    Hero.CmdHeal: 3 msg, 30 bytes [75.00%]",
                "    Hero.CmdShout: 1 msg, 10 bytes [25.00%]",
                "    Cmd Total: 40 bytes",
                "  - Incoming EntityState:",
                "    Hero: 5 bytes [100.00%]",
                "    EntityState Total: 5 bytes",
                "  - Incoming Samples:",
                "    hit: 1 msg, 2 bytes [100.00%]",
                "    Sample Total: 2 bytes",
                "Outgoing Messages:",
                "  RpcMessage: 1 bytes (~0.00 KB) [100.00%]",
                "  Total Out: 1 bytes (0.00 KB)",
                "  - Outgoing RPC:",
                "    Hero.RpcAnnounce: 1 msg, 1 bytes [100.00%]",
                "    RPC Total: 1 bytes",
                "  - Outgoing EntityState:",
                "    Hero: 3 bytes [75.00%]",
                "    Crate: 1 bytes [25.00%]",
                "    EntityState Total: 4 bytes",
                "  - Outgoing Samples:",
                "    move: 1 msg, 7 bytes [100.00%]",
                "    Samples Total: 7 bytes",
            }));
  // The short report uses the same two message totals as the detailed one, not those of the
  // subsections.
  const std::string simple = tracker->GetSimpleLog();
  EXPECT_NE(simple.find("Total In = 4096 bytes (~4.00 KB), Total Out = 1 bytes (~0.00 KB)"), std::string::npos);
}

// At 60 frames a second, 36000 frames are ten minutes, so an interval of 5 minutes gives reports
// at frames 18000 and 36000. An interval of zero or below gives none.
TEST_F(Tracker, PeriodicReportEveryIntervalOfFramesOnly) {
  struct Case {
    int32_t minutes;
    std::size_t reports;
  };
  for (const Case& c : {Case{5, 2}, Case{0, 0}, Case{-1, 0}}) {
    // Each case gets its own engine, scope and log capture, so frames and reports of one case
    // can't count towards the next.
    Engine e{EngineOptions{"periodic", true, -1}};
    EngineScope s(e);
    LogCapture capture;
    auto* t = GameObject::Create("NetworkTracker")->AddComponent<NetworkTracker>();
    t->logIntervalInMinutes = c.minutes;
    std::vector<int> at;
    for (int frame = 1; frame <= 36000; ++frame) {
      e.Tick(1.0f / 60);
      // The number of entries in `at` is the number of reports already seen. A frame is noted only
      // when the log holds more than that, and at most once per frame.
      if (capture.Count("NetworkTracker Detailed Log:") > at.size()) at.push_back(frame);
    }
    EXPECT_EQ(at.size(), c.reports) << c.minutes;
    if (c.reports == 2) {
      EXPECT_EQ(at, (std::vector<int>{18000, 36000}));
    }
  }
}

// The first half logs one report of each kind while the tracker exists. The second half removes it
// and expects each static function to log the null message instead of a report.
TEST_F(Tracker, ReportsWithoutATrackerSayIt) {
  tracker->TestSimple();
  tracker->TestDetail();
  EXPECT_EQ(log.Count("NetworkTracker: Total In = 0 bytes"), 1u);
  EXPECT_EQ(log.Count("NetworkTracker Detailed Log:"), 1u);
  Destroy(&tracker->gameObject());
  // The checks for a missing instance come after a frame has passed. From here on the test uses
  // only the static functions, because `tracker` no longer points to a usable object.
  engine.Tick(0.016f);
  EXPECT_EQ(NetworkTracker::Instance(), nullptr);
  NetworkTracker::LogSimpleTracking();
  NetworkTracker::LogDetailedTracking();
  EXPECT_EQ(log.Count("NetworkTracker.Instance is null."), 2u);
  // Still the one report from the first half, so the calls without an instance added none.
  EXPECT_EQ(log.Count("NetworkTracker: Total In"), 1u);
}

// The prefix is removed only at the very start of a name, so "XInvokeUserCode_Cmd" stays whole.
// Prefix and suffix needn't occur together: "InvokeUserCode_RpcLoot" has no suffix. A double
// underscore alone is not enough to cut a name, as "Cmd__lowercase" shows.
TEST(NetworkInfoProvider, MethodNamesLoseTheGeneratedPrefixAndSignatureSuffix) {
  using Trim = NetworkInfoProvider::MethodNameTrimmer;
  const std::pair<const char*, const char*> cases[] = {
      {"InvokeUserCode_CmdGetAccountInfo__Int32", "CmdGetAccountInfo"},
      {"InvokeUserCode_CmdClientToServerSync__Nullable`1", "CmdClientToServerSync"},
      {"CmdHeal", "CmdHeal"},
      {"InvokeUserCode_RpcLoot", "RpcLoot"},
      {"Cmd__lowercase", "Cmd__lowercase"},
      {"XInvokeUserCode_Cmd", "XInvokeUserCode_Cmd"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Trim::FixMethodName(in), out) << in;
}

TEST(NetworkInfoProvider, CallNamesComeFromTheHashAlone) {
  Engine engine{EngineOptions{"names", true, -1}};
  EngineScope scope(engine);
  GameObject::Create("T")->AddComponent<NetworkTransformStripped>();  // registers its calls when first made
  // The net id and component index differ between the two lookups and belong to no spawned object;
  // the 16-bit hash alone decides the name.
  EXPECT_EQ(NetworkInfoProvider::GetRpcName(1, 0, LowBits16(NetworkTransformStripped::kCmdClientToServerSyncHash)),
            "NetworkTransformStripped.CmdClientToServerSync");
  EXPECT_EQ(NetworkInfoProvider::GetRpcName(77, 3, LowBits16(NetworkTransformStripped::kRpcServerToClientSyncHash)),
            "NetworkTransformStripped.RpcServerToClientSync");
  // Searches for the first hash without a registered call instead of fixing a number that a later
  // call might take.
  uint16_t unused = 1;
  while (RemoteProcedureCalls::Find(unused)) ++unused;
  EXPECT_EQ(NetworkInfoProvider::GetRpcName(1, 0, unused), "Unidentified RPC name");
}

TEST(NetworkInfoProvider, NetIdsOfTheMessagesThatCarryOne) {
  // Packs a message and describes it as the tracker would receive it. The info only views the
  // bytes, so they are static to outlive the lambda. There is one buffer per message type: a
  // second call with the same type replaces the bytes behind the first result, so use a result
  // before making another of its type.
  auto info = [](auto message) {
    static std::vector<uint8_t> bytes;
    NetworkWriter w;
    NetworkMessages::Pack(message, w);
    bytes = w.ToArray();
    NetworkMessageInfo i;
    i.messageId = NetworkMessages::Id<decltype(message)>();
    i.message = bytes;
    return i;
  };
  EXPECT_EQ(NetworkInfoProvider::GetNetId(info(ObjectDestroyMessage{41})), 41u);
  EXPECT_EQ(NetworkInfoProvider::GetNetId(info(EntityStateMessage{42, {}})), 42u);
  EXPECT_EQ(NetworkInfoProvider::GetNetId(info(ChangeOwnerMessage{43, true, false})), 43u);
  EXPECT_EQ(NetworkInfoProvider::GetNetId(info(NetworkPingMessage{1.5})), std::nullopt);
  // With only four bytes left the id can't be read, and the result is nullopt rather than a
  // partial number. `cut` must not be used after the next ObjectHideMessage is packed below.
  NetworkMessageInfo cut = info(ObjectHideMessage{44});
  cut.message = cut.message.first(4);
  EXPECT_EQ(NetworkInfoProvider::GetNetId(cut), std::nullopt);
  // A message that is not a call has an empty call name, unlike an unknown hash, which gives
  // "Unidentified RPC name".
  EXPECT_EQ(NetworkInfoProvider::GetRpcName(info(ObjectHideMessage{44})), "");
  EXPECT_EQ(NetworkInfoProvider::GetNetworkIdentity(std::nullopt), nullptr);
  EXPECT_EQ(NetworkInfoProvider::GetNetworkIdentity(5u), nullptr) << "neither side runs";
}

TEST(NetworkInfoProvider, TemplateNamesByAssetId) {
  Engine engine{EngineOptions{"templates", true, -1}};
  EngineScope scope(engine);
  GameObject* made = rt::MakeCrate();
  // The object's name differs from its template's, so the checks can tell a template that was
  // found from the fallback to the object's own name.
  made->SetName("Crate (copy)");
  NetworkIdentity* identity = made->GetComponent<NetworkIdentity>();
  identity->assetId = NetworkManager::AssetIdFromName("Crate");
  EXPECT_EQ(NetworkInfoProvider::GetTemplateNameFromAssetId(identity), "Unknown") << "no network manager";
  auto* manager = GameObject::Create("NetworkManager")->AddComponent<NetworkManager>();
  EXPECT_EQ(NetworkInfoProvider::GetTemplateNameFromAssetId(nullptr), "Unknown");
  manager->playerPrefab = rt::HeroTemplate();
  // Box makes crates with the same factory as the object under test, yet its name must not be
  // returned: the asset id decides.
  manager->spawnPrefabs = {SpawnTemplate{"Crate", 0, nullptr}, SpawnTemplate{"Box", 0, &rt::MakeCrate},
                           rt::CrateTemplate()};
  EXPECT_EQ(NetworkInfoProvider::GetTemplateNameFromAssetId(identity), "Crate")
      << "the template without a factory is skipped, the matching one found";
  // Hero is not among the spawn templates, so this name can only come from playerPrefab.
  identity->assetId = NetworkManager::AssetIdFromName("Hero");
  EXPECT_EQ(NetworkInfoProvider::GetTemplateNameFromAssetId(identity), "Hero");
  // With a manager present, an id that no template has gives the object's own name instead of
  // "Unknown".
  identity->assetId = 12345;
  EXPECT_EQ(NetworkInfoProvider::GetTemplateNameFromAssetId(identity), "Crate (copy)");
}

class TrackerOverNetwork : public NetWorld {};

TEST_F(TrackerOverNetwork, TheServersTrackerCountsWhatCrossesTheWire) {
  // The tracker is created before the clients connect, so that the spawn and ready messages of
  // joining are counted too.
  NetworkTracker* tracker =
      world.server.In([] { return GameObject::Create("Tracker")->AddComponent<NetworkTracker>(); });
  ASSERT_TRUE(world.ConnectBoth());
  rt::Hero* heroA = World::LocalHero(world.a);
  world.a.In([&] { heroA->CmdHeal(5); });
  // Waits until the server has carried out the command, because only then has it certainly been
  // received.
  ASSERT_TRUE(world.TickUntil([&] { return world.ServerHero(heroA->netId())->health.Value() == 105; }));
  world.Tick(5);
  world.server.In([&] { world.ServerHero(heroA->netId())->RpcAnnounce(Str("hello"), true); });
  world.Tick(3);

  EXPECT_EQ(tracker->_inCmd.at("Hero.CmdHeal").count, 1u);
  EXPECT_GT(tracker->_inCmd.at("Hero.CmdHeal").bytes, 0u);
  EXPECT_EQ(tracker->_outRPC.at("Hero.RpcAnnounce").count, 2u) << "once for each observer";
  EXPECT_GT(tracker->_out.at("SpawnMessage"), 0u);
  EXPECT_GT(tracker->_in.at("ReadyMessage"), 0u);
  ASSERT_EQ(tracker->_outEntityStateTotal.size(), 1u);
  EXPECT_NE(tracker->_outEntityStateTotal.begin()->first.find("Hero"), std::string::npos);
  EXPECT_TRUE(tracker->_inRaw.empty()) << "raw records only when asked for";

  // Clients send this message while joining, so its total should stay the same through everything
  // that follows.
  const uint64_t before = tracker->_in.at("ReadyMessage");
  // Turning on raw records doesn't replace `tracking`: with that off, the next command leaves the
  // command table as it was.
  world.server.In([&] {
    tracker->tracking = false;
    tracker->trackingRaw = true;
  });
  world.a.In([&] { heroA->CmdHeal(1); });
  world.Tick(5);
  EXPECT_EQ(tracker->_inCmd.at("Hero.CmdHeal").count, 1u) << "tracking is off";
  world.server.In([&] { tracker->tracking = true; });
  world.a.In([&] { heroA->CmdHeal(1); });
  world.Tick(5);
  // Of three heals the second is missed for good: the count goes from 1 to 2, not to 3.
  EXPECT_EQ(tracker->_inCmd.at("Hero.CmdHeal").count, 2u);
  ASSERT_EQ(tracker->_inRaw.count("CommandMessage"), 1u);
  EXPECT_EQ(tracker->_inRaw.at("CommandMessage").front().channel, Channels::Reliable);
  EXPECT_EQ(tracker->_in.at("ReadyMessage"), before);
}

TEST(ProfilerTracker, OneInstanceNamedAfterItWithItsCaptureFileAndThreshold) {
  Engine engine{EngineOptions{"profiler", true, -1}};
  EngineScope scope(engine);
  LogCapture log;
  // The first request creates the instance on an object of its own; later requests return the same
  // pointer.
  ProfilerTracker* profiler = ProfilerTracker::Instance();
  ASSERT_NE(profiler, nullptr);
  EXPECT_EQ(profiler->gameObject().name(), "ProfilerTracker");
  EXPECT_EQ(profiler->maxUsedMemoryMB, 512);
  EXPECT_EQ(std::filesystem::path(profiler->captureFilePath), std::filesystem::current_path() / "server_profile.raw");
  EXPECT_EQ(ProfilerTracker::Instance(), profiler);

  GameObject::Create("Another")->AddComponent<ProfilerTracker>();
  engine.Tick(0.016f);
  EXPECT_EQ(ProfilerTracker::Instance(), profiler);
  // The search includes inactive objects, so a copy that was merely switched off would be found
  // and fail the check.
  EXPECT_EQ(GameObject::FindIncludingInactive("Another"), nullptr) << "a later copy destroys itself";
  profiler->StartCapture(5, true);
  profiler->StopCapture();
  profiler->EndCapture();
  // This also needs the working directory to be free of a file with that name before the test
  // starts.
  EXPECT_FALSE(std::filesystem::exists(profiler->captureFilePath)) << "the capture operations write nothing";
}

}  // namespace network_tracker_test
