// Admin task processing against a fake admin API on a local HTTP server: the real admin API client
// fetches the task lists, each executor changes the stored record (or the online player) and the
// task is reported Completed or Failed with its reason; a task runs once however often it comes.
#include <gtest/gtest.h>

#include <map>

#include "backend/testing/WebApiTestServer.h"
#include "backend/webapi/admin/MmoAdminApiManagerHost.h"
#include "core/time/DataUtilsTime.h"
#include "data/persistence/SecretHash.h"
#include "data/records/AccountInfo.h"
#include "data/records/Clan.h"
#include "data/records/MailRecords.h"
#include "data/records/ServerInfo.h"
#include "data/static/DataHolder.h"
#include "platform/records/Json.h"
#include "server/admin/ExecutedTaskLog.h"
#include "server/admin/TaskManagement.h"
#include "server/services/TournamentManager.h"
#include "server/tests/EconomyTestSupport.h"
#include "server/tests/LateStore.h"

namespace admin_task_test {

using namespace economy_test;
using server::admin::ExecutedTaskLog;
using server::admin::TaskManagement;
using Host = KDR::Mmo::Manager::Admin::MmoAdminApiManagerHost;

// Currency id 1 is what ends up in a character's `gold`, the field the tests compare after a
// grant.
constexpr int32_t kGold = 1;

// One row of the list the fake API serves. Status 0 is pending and gets executed; a row with
// status 1 is skipped without a report.
struct Task {
  int32_t id;
  std::string user, name, detail;
  int32_t status = 0;
};

// Runs the real task component and API client against a local HTTP server. A test serves a task
// list, triggers one poll and ticks the engine until the completion reports arrive, then compares
// the reports, the log and the hub's records. Server "3" and the player ann, with a wallet and an
// account, are there from the start.
class AdminTaskTest : public EconomyTest {
 protected:
  AdminTaskTest() {
    hub->serverConfig->serverIndex = "3";
    hub->isDataServerInitialized = true;
    std::vector<std::shared_ptr<BM::Currency>> currencies;
    // Ids 0 to 9 make 9 the highest valid currency, which the refusal of id 10 quotes as its
    // maximum.
    for (int32_t id = 0; id < 10; ++id) {
      currencies.push_back(std::make_shared<BM::Currency>());
      currencies.back()->id = id;
    }
    InstallTable<BM::Currency>("Currency", currencies);
    // Box 5 gives 40 gold. Box 6 holds currency 4, which the box executor refuses to hand out.
    // Boxes 733 and 735 are the two possible ad rewards and give the same 7 gold, so the ad tests
    // do not depend on the season day.
    InstallTable<BM::Box>("Box",
                          {MakeBox(5, BM::RandomType::CheckBox, {Pack(ItemClass::Currency, kGold, 100, 40, 40)}),
                           MakeBox(6, BM::RandomType::CheckBox, {Pack(ItemClass::Currency, 4, 100, 1, 1)}),
                           MakeBox(733, BM::RandomType::CheckBox, {Pack(ItemClass::Currency, kGold, 100, 7, 7)}),
                           MakeBox(735, BM::RandomType::CheckBox, {Pack(ItemClass::Currency, kGold, 100, 7, 7)})});
    // The token count of 10 is the base for later sums. The slot count of 10 is deliberately under
    // 24, the lowest count the slot executor starts from.
    AddWallet("ann", 10)->slotInventory = 10;
    AddAccount("ann");
    deviceBinding.emplace(&device);
    host = platform::GameObject::Create("AdminApi")->AddComponent<Host>();
    host->apiUrl = api.Url();
    host->apiVersion = "v2";
    host->apiSecretKey = "admin-secret";
    host->timeOut = 5;
    tasks = platform::GameObject::Create("TaskManagement")->AddComponent<TaskManagement>();
    // The log of executed tasks goes to the test's own data folder, where the restart test opens
    // it a second time.
    tasks->executedLogFolder = context.DataFolder();
    // With the timer off, a fetch happens when a test triggers it, so the expected number of
    // reports stays exact.
    tasks->enableTaskPolling = false;
    // The settings above are in place before this first frame runs.
    context.engine.Tick(1.0f / 60);
    api.On("GetAdminTasks", [this](const httplib::Request&, httplib::Response& res) {
      // The HTTP server answers on its own thread while the test replaces the list, so both sides
      // take this lock around `listJson_`.
      std::lock_guard lock(served_);
      res.set_content(backend::testing::WebApiTestServer::Envelope(0, "", listJson_), "application/json");
    });
  }

  // The hub holds the same object that is returned, so a test can still change the account after
  // adding it.
  std::shared_ptr<BM::AccountInfo> AddAccount(const std::string& user) {
    auto account = std::make_shared<BM::AccountInfo>();
    account->username = user;
    hub->accountInfos[user] = account;
    return account;
  }
  // The list stays in place until it is replaced, so a second poll delivers the same tasks again.
  // Tests of repeated delivery rely on that.
  void Serve(const std::vector<Task>& list) {
    platform::Json json = {{"tasks", platform::Json::array()}};
    for (const auto& t : list)
      json["tasks"].push_back(
          {{"id", t.id}, {"username", t.user}, {"taskName", t.name}, {"taskDetail", t.detail}, {"status", t.status}});
    std::lock_guard lock(served_);
    listJson_ = json.dump();
  }
  // One fetch, run until `reports` more completion reports have arrived.
  void Poll(std::size_t reports) {
    const std::size_t before = Reports().size();
    tasks->TriggerTaskPoll();
    ASSERT_TRUE(platform::testing::TickUntil(
        context.engine, [&] { return !tasks->IsPolling() && Reports().size() >= before + reports; }, 20));
    for (int i = 0; i < 5; ++i) context.engine.Tick(1.0f / 60);
  }
  // Task id -> the statuses reported for it, in order.
  std::map<int32_t, std::vector<int32_t>> Reports() const {
    std::map<int32_t, std::vector<int32_t>> out;
    for (const auto& r : api.Requests())
      if (r.path == "/v2/CompleteAdminTask") {
        auto body = platform::Json::parse(r.body);
        out[body["taskId"].get<int32_t>()].push_back(body["taskStatus"].get<int32_t>());
      }
    return out;
  }
  // Counts single reports, not task ids. A task reported twice is one key in Reports() but two
  // here, as with {4: [1, 1]}, which lets PollAll wait for repeated reports too.
  std::size_t ReportCount() const {
    std::size_t n = 0;
    for (const auto& [id, statuses] : Reports()) n += statuses.size();
    return n;
  }
  // The follow-up tasks this server has asked the API to create, in the order the requests
  // arrived.
  std::vector<platform::Json> Created() const {
    std::vector<platform::Json> out;
    for (const auto& r : api.Requests())
      if (r.path == "/v2/CreateAdminTask") out.push_back(platform::Json::parse(r.body));
    return out;
  }
  // Waits for `reports` further reports beyond those already there, and for the poll itself to
  // end. With 0 expected, the end of the poll alone decides. A failed ASSERT leaves this helper
  // but not the calling test, which then goes on to its own checks.
  void PollAll(const std::vector<Task>& list, std::size_t reports) {
    Serve(list);
    // Taken before the trigger, so a report that arrives quickly is still counted as new.
    const std::size_t before = ReportCount();
    tasks->TriggerTaskPoll();
    ASSERT_TRUE(platform::testing::TickUntil(
        context.engine, [&] { return !tasks->IsPolling() && ReportCount() >= before + reports; }, 20));
    // A few more frames give surplus work a chance to show up before the test looks at the
    // results.
    for (int i = 0; i < 5; ++i) context.engine.Tick(1.0f / 60);
  }
  // The reason is logged once the admin API has confirmed the Failed status.
  bool Failed(int32_t id, const std::string& reason) {
    // The word after the number keeps task 1 from matching the line of task 11. The line is
    // searched for as a part of the log, so a reason may be given by its beginning alone.
    const std::string line = "[TaskManagement] Task " + std::to_string(id) + " marked as failed: " + reason;
    return platform::testing::TickUntil(
        context.engine, [&] { return log.Contains(line); }, 5);
  }
  // Looks at the last status reported, where 1 means completed. It does not tick the engine, so
  // call it after PollAll or inside a TickUntil condition.
  bool Completed(int32_t id) const {
    auto reports = Reports();
    return reports.count(id) && reports.at(id).back() == 1;
  }

  backend::testing::WebApiTestServer api;
  backend::testing::FixedDevice device{"server-device"};
  // Declared after the device it refers to, so it is destroyed first.
  std::optional<platform::ServiceBinding<IDevice>> deviceBinding;
  Host* host = nullptr;
  TaskManagement* tasks = nullptr;
  std::mutex served_;
  std::string listJson_ = R"({"tasks":[]})";
};

TEST_F(AdminTaskTest, TheRequesterIsTheServerIndexAndAnEmptyListRunsNothing) {
  // No report will come, so this returns when the fetch has finished.
  PollAll({}, 0);
  ASSERT_FALSE(api.Requests().empty());
  auto body = platform::Json::parse(api.Requests().front().body);
  EXPECT_EQ(body["requester"], "3");
  EXPECT_EQ(ReportCount(), 0u);
  EXPECT_FALSE(tasks->IsPolling());
}

TEST_F(AdminTaskTest, GrantExecutorsChangeTheRecordAndReportEachOutcome) {
  auto ann = hub->GetCharacterData("ann");
  // Forty is less than the hundred that task 18 takes away, so the result has to be held at zero.
  ann->jailTime = 40;
  // Tasks 1 to 19 are pending and 20 is not, so 19 reports are due: 7 completed and 12 failed.
  // Task 2 names a player that does not exist and still gets the currency refusal, so the currency
  // is checked before the character. Task 13 has two blank receivers and ends as one mail to ann.
  // Task 14 has a valid first pack and a bad second one, and nothing is sent.
  const std::vector<Task> list = {
      {1, "ann", "ADD_CURRENCY", R"({"currencyId":1,"value":50})"},
      {2, "nobody", "ADD_CURRENCY", R"({"currencyId":4,"value":5})"},
      {3, "nobody", "ADD_CURRENCY", R"({"currencyId":1,"value":5})"},
      {4, "ann", "ADD_CURRENCY", R"({"currencyId":10,"value":5})"},
      {5, "ann", "ADD_QM", R"({"value":30})"},
      {6, "ann", "ADD_QM", R"({"value":"lots"})"},  // throws while reading: the batch goes on
      {7, "ann", "ADD_BOX", R"({"boxId":"5","quantity":2})"},
      {8, "ann", "ADD_BOX", R"({"boxId":"5","quantity":0})"},
      {9, "ann", "ADD_BOX", R"({"boxId":"9999","quantity":1})"},
      {10, "ann", "ADD_BOX", R"({"boxId":"6","quantity":1})"},
      {11, "ann", "ADD_ITEM", R"({"itemId":1,"rarity":0,"quantity":3})"},
      {12, "ann", "ADD_ITEM", R"({"itemId":1,"quantity":0})"},
      {13, "ann", "SEND_MAIL", R"({"receiver":["",""],"title":"Hi","itemPacks":[{"itemId":1,"quantity":2}]})"},
      {14, "ann", "SEND_MAIL", R"({"itemPacks":[{"itemId":1,"quantity":1},{"itemId":1,"quantity":0}]})"},
      {15, "", "SEND_MAIL", R"({"receiver":[]})"},
      {16, "ann", "ADD_WALLET_INVENTORY_SLOT", R"({"inventorySlot":5})"},
      {17, "ann", "ADD_WALLET_INGREDIENT_SLOT", R"({"ingredientSlot":0})"},
      {18, "ann", "ADD_JAIL_TIME", R"({"duration":-100})"},
      {19, "ann", "NO_SUCH_TASK", "{}"},
      {20, "ann", "ADD_CURRENCY", R"({"currencyId":1,"value":50})", 1},  // not pending: left alone
  };
  // Recording has to start before the poll, or the grants would run without being seen.
  auto* audits = RecordAudits();
  PollAll(list, 19);

  for (int32_t id : {1, 5, 7, 11, 13, 16, 18}) EXPECT_TRUE(Completed(id)) << id;
  const struct {
    int32_t id;
    const char* reason;
  } failures[] = {{2, "Cannot add QM via ADD_CURRENCY. Use ADD_QM instead."},
                  {3, "Character not found"},
                  {4, "Invalid currency ID: 10 (max: 9)"},
                  {6, "the value of 'value' is not a whole number"},
                  {8, "Invalid box quantity: 0"},
                  {9, "Box ID not found: 9999"},
                  {10, "AdminBoxContainsQM"},
                  {12, "Failed to create equipment from item"},
                  {14, "Invalid item quantity: 0"},
                  {15, "receiver is required"},
                  {17, "ingredientSlot must be > 0"},
                  {19, "Unknown task name: NO_SUCH_TASK"}};
  for (const auto& f : failures) EXPECT_TRUE(Failed(f.id, f.reason)) << f.id << ": " << f.reason;
  // A task that is not pending gets no report at all, not even a failed one.
  EXPECT_EQ(Reports().count(20), 0u);

  EXPECT_EQ(ann->gold, 50 + 80) << "currency and two boxes";
  // The wallet starts with 10 and task 5 adds 30. Task 10, refused for its box content, must not
  // have added to this.
  EXPECT_EQ(hub->GetWalletData("ann")->token, 40);
  EXPECT_EQ(audits->Count(BM::LogAction::AdminGrantItem), 3u) << "one line per item";
  // Task 11 asked for three pieces. They are counted over both lists, so it does not matter which
  // one an item went to.
  EXPECT_EQ(ann->inventory.size() + ann->equipments.size(), 3u);
  const auto* mails = hub->GetPlayerMails("ann");
  ASSERT_NE(mails, nullptr);
  EXPECT_EQ(mails->size(), 1u) << "only the mail that passed its checks";
  EXPECT_EQ(hub->GetWalletData("ann")->slotInventory, 29) << "24 + 5: a stored count below 24 counts as 24";
  EXPECT_EQ(ann->jailTime, 0) << "never below zero";
}

TEST_F(AdminTaskTest, GrantsWaitDuringMaintenanceAndRunAfterIt) {
  hub->SetIsMaintenance(true, "test");
  const std::vector<Task> list = {{1, "ann", "ADD_CURRENCY", R"({"currencyId":1,"value":50})"},
                                  {2, "ann", "ADD_QM", R"({"value":30})"},
                                  {3, "ann", "ADD_LEADERBOARD", R"({"leaderboardId":1,"score":3})"},
                                  {4, "ann", "ADD_WALLET_INVENTORY_SLOT", R"({"inventorySlot":1})"}};
  // One report is expected from four tasks, because the other three are held back during
  // maintenance.
  PollAll(list, 1);
  EXPECT_TRUE(Completed(4)) << "not a grant of currency or score";
  // A held task is neither completed nor failed. Reporting it either way would close a grant that
  // was not made.
  for (int32_t id : {1, 2, 3}) EXPECT_EQ(Reports().count(id), 0u) << id;
  EXPECT_EQ(hub->GetCharacterData("ann")->gold, 0);
  EXPECT_EQ(hub->GetWalletData("ann")->token, 10);

  hub->SetIsMaintenance(false, "test");
  // Four reports are due now: the three held tasks run, and task 4, still in the list, is reported
  // a second time.
  PollAll(list, 4);
  EXPECT_TRUE(Completed(1));
  EXPECT_TRUE(Completed(2));
  EXPECT_EQ(hub->GetCharacterData("ann")->gold, 50);
  EXPECT_EQ(hub->GetWalletData("ann")->token, 40);
  EXPECT_EQ(Reports().at(4).size(), 2u) << "the task run before is only reported again";
  // 24 + 1. Running the slot task twice would give 26.
  EXPECT_EQ(hub->GetWalletData("ann")->slotInventory, 25);
}

TEST_F(AdminTaskTest, ATaskDeliveredAgainRunsOnceEvenAfterARestart) {
  const std::vector<Task> list = {{7, "ann", "ADD_CURRENCY", R"({"currencyId":1,"value":50})"}};
  PollAll(list, 1);
  // The second delivery is answered with a report as well, so the admin API learns the result even
  // if the first report got lost. The gold must still stand at 50, not 100.
  PollAll(list, 1);
  EXPECT_EQ(hub->GetCharacterData("ann")->gold, 50);
  EXPECT_EQ(Reports().at(7), (std::vector<int32_t>{1, 1}));

  // A new process reads what the last one ran.
  ExecutedTaskLog reread(context.DataFolder());
  ASSERT_TRUE(reread.Find(7).has_value());
  EXPECT_EQ(*reread.Find(7), 1);
  // The grant was written to the store before the task counted as run.
  auto stored = KDR::Persistence::AdapterStorage::singleton().GetCharacterData("ann");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->gold, 50);
}

TEST_F(AdminTaskTest, BanAndUnbanCreateTheirFollowUpTasksAndUnbanSavesTheCounter) {
  auto ann = hub->GetCharacterData("ann");
  // A nonzero counter, so that the unban has something to clear.
  ann->wrongCode = 4;
  PollAll({{1, "ann", std::string(TaskManagement::kBanTask), ""}}, 1);
  // The follow-up task is a request of its own. PollAll waits for completion reports and not for
  // this one, so it is awaited separately.
  ASSERT_TRUE(platform::testing::TickUntil(
      context.engine, [&] { return Created().size() >= 1; }, 20));
  EXPECT_TRUE(hub->GetAccountInfo("ann")->banned);
  // Sent in a second poll, so the banned state can be checked before the unban removes it.
  PollAll({{2, "ann", std::string(TaskManagement::kUnbanTask), ""}}, 1);
  ASSERT_TRUE(platform::testing::TickUntil(
      context.engine, [&] { return Created().size() >= 2; }, 20));
  EXPECT_FALSE(hub->GetAccountInfo("ann")->banned);
  const auto created = Created();
  EXPECT_EQ(created[0]["taskName"], "COMPLETE_BAN_ACCOUNT");
  EXPECT_EQ(created[0]["username"], "ann");
  EXPECT_EQ(created[1]["taskName"], "COMPLETE_UNBAN_ACCOUNT");
  EXPECT_EQ(created[1]["requester"], "3");
  auto stored = KDR::Persistence::AdapterStorage::singleton().GetCharacterData("ann");
  // The cleared counter is checked in the store, because a change to the hub's record alone would
  // be lost at a restart.
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->wrongCode, 0) << "the cleared counter reached the store";
}

TEST_F(AdminTaskTest, AccountAndModerationExecutorsReportExactReasons) {
  auto ann = hub->GetCharacterData("ann");
  // Ann is online here, so the changes to her record also have to reach the connected player.
  auto* player = Connect("ann");
  // The order of the tasks matters. Task 6 makes ann a moderator, the refused task 7 leaves that
  // role in place, and task 8 is turned down because of it. Task 9 meets the same moderator but
  // fails on its reason, so the text is checked before the role; the \n in its JSON is read as a
  // real line break.
  const std::vector<Task> list = {
      {1, "ann", "UPDATE_ACCOUNT_STATE", R"({"accountState":"3","currentServer":"4"})"},
      {2, "ann", "UPDATE_ACCOUNT_STATE", R"({"accountState":"x","currentServer":"4"})"},
      {3, "ann", "UPDATE_ACCOUNT_STATE", R"({"accountState":"1","currentServer":"4"})"},
      {4, "ghost", "UPDATE_DELETE_STATUS", R"({"deleted":true})"},
      {5, "ghost", "NOTIFY", R"({"notifyType":"TRANSFER_COMPLETED","targetServer":"4"})"},
      {6, "ann", "SET_ROLE", R"({"characterRole":3})"},
      {7, "ann", "SET_ROLE", R"({"characterRole":9})"},
      {8, "ann", "ADD_JAIL_TIME", R"({"duration":60})"},  // a moderator now: refused
      {9, "ann", "ADD_JAIL_TIME", R"({"duration":60,"reason":"line\nbreak"})"},
      {10, "ann", "MUTE_CHAT", R"({"addition":false,"duration":0})"},
      {11, "ann", "MUTE_CHAT", R"({"addition":false,"duration":600})"},
      {12, "ann", std::string(TaskManagement::kChangePlayerNameTask), R"({"newCharacterName":"Annie"})"},
  };
  PollAll(list, 12);
  // "3" reads as a number but names no accepted state, while "x" cannot be read at all. The two
  // cases get different reasons.
  EXPECT_TRUE(Failed(1, "Invalid accountState value: 3"));
  EXPECT_TRUE(Failed(2, "Invalid task detail: accountState has wrong format"));
  EXPECT_TRUE(Completed(3));
  EXPECT_EQ(hub->GetAccountInfo("ann")->accountState, BM::AccountInfo::AccountState::TRANSFER_PENDING);
  EXPECT_EQ(hub->GetAccountInfo("ann")->currentServer.str(), "4");
  // For the same missing player the delete task looks for a character and the notify task for an
  // account, so their reasons differ.
  EXPECT_TRUE(Failed(4, "Character not found"));
  EXPECT_TRUE(Failed(5, "Account not found"));
  EXPECT_TRUE(Completed(6));
  EXPECT_EQ(ann->characterRole, BM::CharacterRole::Mod);
  EXPECT_TRUE(Failed(7, "Invalid characterRole value: 9"));
  EXPECT_TRUE(Failed(8, "Jail refused: player may be admin/mod or in beginner land"));
  EXPECT_TRUE(Failed(9, "Invalid jail reason: expected text up to 200 characters without control characters"));
  EXPECT_TRUE(Failed(10, "Mute duration must be greater than zero seconds."));
  EXPECT_TRUE(Completed(11));
  EXPECT_FALSE(ann->endMuteTime.empty());
  EXPECT_TRUE(Completed(12));
  EXPECT_EQ(ann->characterName.str(), "Annie");
  EXPECT_GE(player->reloads, 2) << "the online player follows its record";
}

TEST_F(AdminTaskTest, AccountRecordsChangeAndTheLockFollowsItsTime) {
  auto ann = hub->GetCharacterData("ann");
  auto* player = Connect("ann");
  // Task 7 carries a notify type that no one knows and still completes. Task 4 is the one failure,
  // on an account that does not exist.
  const std::vector<Task> list = {
      {1, "ann", std::string(TaskManagement::kEditEmailTask), R"({"email":"ann@example.com"})"},
      {2, "ann", std::string(TaskManagement::kEditPhoneTask), R"({"phoneNumber":"+84900"})"},
      {3, "ann", std::string(TaskManagement::kChangePasswordTask), R"({"newPassword":"pw2"})"},
      {4, "ghost", std::string(TaskManagement::kEditEmailTask), R"({"email":"x@y.z"})"},
      {5, "ann", std::string(TaskManagement::kUpdateLockStatusTask), R"({"locked":true})"},
      {6, "ann", "NOTIFY", R"({"notifyType":"TRANSFER_COMPLETED","sourceServer":"3","targetServer":"9"})"},
      {7, "ann", "NOTIFY", R"({"notifyType":"SOMETHING_ELSE"})"},
      {8, "ann", "UPDATE_DELETE_STATUS", R"({"deleted":true})"},
  };
  PollAll(list, 8);
  for (int32_t id : {1, 2, 3, 5, 6, 7, 8}) EXPECT_TRUE(Completed(id)) << id;
  EXPECT_TRUE(Failed(4, "Account not found"));
  auto account = hub->GetAccountInfo("ann");
  EXPECT_EQ(account->email.str(), "ann@example.com");
  EXPECT_EQ(account->phoneNumber.str(), "+84900");
  // The stored secret is a hash made over the MD5 of the user name followed by the password, here
  // "ann" and "pw2". It can be verified but not compared as text.
  EXPECT_TRUE(
      KDR::Persistence::VerifySecret(account->password.str(), KDR::DataModel::Utils::DataUtils::Md5Sum("annpw2")));
  EXPECT_FALSE(log.Contains("pw2")) << "the password reaches no log line";
  // The lock is a point in time, not a flag: the fixture's clock plus 3600 seconds.
  EXPECT_EQ(ann->lockTime.str(), Stamp(clock.AddSeconds(3600))) << "an hour without a lockTime";
  EXPECT_EQ(account->accountState, BM::AccountInfo::AccountState::InActive);
  // Server 9 comes from the transfer notice in task 6 and is stored although no such server is in
  // a table here.
  EXPECT_EQ(account->currentServer.str(), "9");
  EXPECT_TRUE(account->deleted);
  (void)player;

  // Unlocking needs its own poll. In the same list it would clear the lock time before the check
  // above could see it.
  PollAll({{9, "ann", std::string(TaskManagement::kUpdateLockStatusTask), R"({"locked":false})"}}, 1);
  EXPECT_TRUE(ann->lockTime.empty());
}

TEST_F(AdminTaskTest, ServerOperationsStartTheirSequencesOnce) {
  // The three tasks act on each other in list order. The restart starts a sequence, the deploy is
  // refused because that sequence is running, and the last task stops it. A delay that is not a
  // number does not fail the restart; it falls back to 10 seconds.
  PollAll({{1, "", "SERVER_RESTART_REQUEST", R"({"delaySeconds":"soon"})"},
           {2, "", "SERVER_DEPLOY_REQUEST", ""},
           {3, "", "SERVER_MAINTENANCE_OFF", ""}},
          3);
  EXPECT_TRUE(
      log.Contains("[TaskManagement] Executing restart request - preparing server for restart after 10 "
                   "seconds"));
  EXPECT_TRUE(Completed(1));
  EXPECT_TRUE(Failed(2, "Failed to prepare for deploy: a maintenance sequence is already running"));
  EXPECT_TRUE(Completed(3));
  EXPECT_FALSE(hub->IsMaintenanceSequenceRunning()) << "maintenance off stops the sequence";

  // This can start a new sequence because the earlier one was stopped. Otherwise it would be
  // refused like the deploy.
  PollAll({{4, "", "SERVER_MAINTENANCE_ON", R"({"message":"Back soon"})"}}, 1);
  EXPECT_TRUE(Completed(4));
  EXPECT_TRUE(log.Contains("[TaskManagement] Enabling maintenance mode. Message: Back soon"));
  EXPECT_TRUE(hub->IsMaintenanceSequenceRunning());
}

TEST_F(AdminTaskTest, AnOperatorsTransferThatNoServerCanTakeIsRefusedAsEveryOtherAndChangesNothing) {
  auto& data = BM::DataHolder::Instance();
  // Servers 3 and 4 are in the static table and 9 is not, which gives the case of an unknown
  // target.
  for (const char* id : {"3", "4"}) data.AddData<BM::ServerInfo>()->ServerId = id;
  // The other accounts each bring one obstacle: a name in quick-login form, a transfer already
  // pending, and an account without a character.
  AddWallet("Guest_a_b");
  AddAccount("Guest_a_b");
  AddWallet("bob");
  AddAccount("bob")->accountState = BM::AccountInfo::AccountState::TRANSFER_PENDING;
  AddAccount("nochar");
  auto ann = hub->GetCharacterData("ann");
  // Set to a value no task mentions, so that a transfer that got as far as changing the record
  // would show.
  ann->lastServer = "1";
  const std::string kind(TaskManagement::kTransferAccountTask);
  const std::string toFour = R"({"sourceServer":"3","targetServer":"4"})";
  const struct {
    Task task;
    const char* reason;  // none: completed
  } cases[] = {
      {{1, "ann", kind, "not json"}, "Invalid task detail"},
      {{2, "ann", kind, R"({"sourceServer":"3"})"}, "Invalid task detail: sourceServer or targetServer is missing"},
      {{3, "ann", kind, R"({"sourceServer":"4","targetServer":"3"})"}, "Source server is not this server"},
      {{4, "ann", kind, R"({"sourceServer":"3","targetServer":"3"})"}, "Target server is the source server"},
      {{5, "ann", kind, R"({"sourceServer":"3","targetServer":"9"})"}, "Target server not found"},
      {{6, "ghost", kind, toFour}, "Account not found"},
      {{7, "Guest_a_b", kind, toFour}, "A quick-login account cannot transfer"},
      {{8, "bob", kind, toFour}, "Account is not active"},
      {{9, "nochar", kind, toFour}, "Character not found"},
      {{10, "ann", kind, toFour}, "Target server cannot take characters from here"},  // a file store
  };
  std::vector<Task> list;
  for (const auto& c : cases) list.push_back(c.task);
  PollAll(list, list.size());
  for (const auto& c : cases) {
    if (c.reason)
      EXPECT_TRUE(Failed(c.task.id, c.reason)) << c.task.id;
    else
      EXPECT_TRUE(Completed(c.task.id)) << c.task.id;
  }
  using AccountState = BM::AccountInfo::AccountState;
  // All ten tasks were refused, so the accounts that could have been marked as transferring must
  // still be active.
  EXPECT_EQ(hub->GetAccountInfo("ann")->accountState, AccountState::Active);
  EXPECT_EQ(ann->lastServer.str(), "1");
  EXPECT_EQ(hub->GetAccountInfo("Guest_a_b")->accountState, AccountState::Active);
  EXPECT_EQ(hub->GetAccountInfo("nochar")->accountState, AccountState::Active);
  EXPECT_FALSE(log.Contains("FORCE_TRANSFER_SERVER task 10"));
}

// A task on an account the hub does not hold asks the store for it off the frame and runs once it
// answered; one the store could not be asked for fails, changing nothing, and so does a transfer
// whose destination the store could not be asked about.
TEST_F(AdminTaskTest, AnAccountTaskWaitsForTheStoresAnswerAndFailsWhenTheStoreCannotBeAsked) {
  // This store can hold back its answers or fail a chosen kind of question, which a plain file
  // store does not let a test do.
  auto store = server_test::UseFileStore<login_test::LateStore>(context.DataFolder() + "/late");
  auto zoe = std::make_shared<BM::AccountInfo>();
  zoe->username = "zoe";
  zoe->email = "old@example.com";
  // The account goes into the store and not into the hub, so the task has to ask for it.
  store->SaveAccounts({zoe});
  store->Commit({});
  auto& data = BM::DataHolder::Instance();
  for (const char* id : {"3", "4"}) data.AddData<BM::ServerInfo>()->ServerId = id;
  // Marks server 4 as running, so the transfer case further down has a target the store would
  // know.
  store->running.insert("4");
  const auto tick = [&](int frames) {
    for (int i = 0; i < frames; ++i) context.engine.Tick(1.0f / 60);
  };
  const std::string email(TaskManagement::kEditEmailTask);

  // Held before the task is served, so the account question cannot be answered too early.
  store->hold = true;
  Serve({{1, "zoe", email, R"({"email":"new@example.com"})"}});
  tasks->TriggerTaskPoll();
  ASSERT_TRUE(platform::testing::TickUntil(
      context.engine, [&] { return store->Waits("account"); }, 20));
  // Thirty more frames with the answer still held. A task that went ahead without it would have
  // reported by now.
  tick(30);
  EXPECT_FALSE(Reports().count(1)) << "not run before the store answered";
  // Looks into the map directly, so the check itself does not go through a hub lookup.
  EXPECT_EQ(hub->accountInfos.count("zoe"), 0u);
  // Releasing the answer is what lets the task finish. From here the report can arrive in any
  // later frame, so it is awaited.
  store->hold = false;
  ASSERT_TRUE(platform::testing::TickUntil(
      context.engine, [&] { return Completed(1); }, 20));
  EXPECT_EQ(hub->accountInfos.at("zoe")->email.str(), "new@example.com");
  EXPECT_TRUE(store->atOnce.empty()) << "the frame never waited on the store";

  // Removed from the hub again, so that the next task depends on the store once more.
  hub->accountInfos.erase("zoe");
  const struct {
    Task task;
    const char* failing;
    const char* reason;
  } cases[] = {
      {{2, "zoe", email, R"({"email":"lost@example.com"})"}, "account", "The store could not be asked for the account"},
      {{3, "ann", std::string(TaskManagement::kTransferAccountTask), R"({"sourceServer":"3","targetServer":"4"})"},
       "transfer",
       "The store could not be asked whether the target server runs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task.id);
    // Names the kind of question that fails: first the account lookup, then the check on the
    // transfer target.
    store->failing = c.failing;
    PollAll({c.task}, 1);
    EXPECT_TRUE(Failed(c.task.id, c.reason));
  }
  // An empty account created here would stand in for the real one and could later overwrite it.
  EXPECT_EQ(hub->accountInfos.count("zoe"), 0u) << "no account made in place of the stored one";
  // The qualified call goes straight to the file store's own method and bypasses any override in
  // LateStore, so the check reads what is stored without being held or failed.
  EXPECT_EQ(store->LocalDataStorage::GetAccount("zoe")->email.str(), "new@example.com");
  // The state must not stay half changed: ann is still active and no transfer is open for her.
  EXPECT_EQ(hub->GetAccountInfo("ann")->accountState, BM::AccountInfo::AccountState::Active);
  EXPECT_FALSE(hub->IsTransferring("ann"));
}

TEST_F(AdminTaskTest, TheTournamentEndsNowOnlyOnATournamentServerWithADayRunning) {
  // No tournament manager exists yet, and that is how the executor tells that this is not a
  // tournament server.
  PollAll({{1, "", "COMPLETE_TOURNAMENT", ""}}, 1);
  EXPECT_TRUE(Failed(1, "Not a tournament server"));

  // The manager is added without a day. Its time texts are empty, so EndNow has nothing to end and
  // returns false.
  auto* tournament = platform::GameObject::Create("Tournament")->AddComponent<TournamentManager>();
  PollAll({{2, "", "COMPLETE_TOURNAMENT", ""}}, 1);
  EXPECT_TRUE(Failed(2, "No tournament is running")) << "no day set";

  const platform::DateTime now = BattleManager::ServerNow();
  tournament->SetupTime(now.Day());
  // The times are built from the date and passed in, so this part does not depend on the hour the
  // fixture's clock shows.
  const platform::DateTime tenAm = now.Date().AddHours(10);
  ASSERT_TRUE(tournament->IsPvE(tenAm));
  ASSERT_TRUE(tournament->EndNow(tenAm));
  EXPECT_FALSE(tournament->IsPvE(tenAm));
  // 16:00 lies inside the planned PvP part, 15:00 to 21:00. It must not count any more, because
  // that part was cut to nothing at 10:00.
  EXPECT_FALSE(tournament->IsPvP(now.Date().AddHours(16)));
  EXPECT_TRUE(tournament->IsTournamentEnded(tenAm));
  // The send-back moves to half an hour after the early end. 10:29 is too soon and 10:30 is due.
  EXPECT_FALSE(tournament->ShouldForceToOriginalServer(tenAm.AddMinutes(29)));
  EXPECT_TRUE(tournament->ShouldForceToOriginalServer(tenAm.AddMinutes(30)));
  EXPECT_FALSE(tournament->EndNow(tenAm.AddHours(1))) << "ended already";

  // Setting up the same day again restores the planned hours, which the call above had cut short.
  tournament->SetupTime(now.Day());
  const platform::DateTime nineFortyFivePm = now.Date().AddMinutes(21 * 60 + 45);
  EXPECT_FALSE(tournament->EndNow(nineFortyFivePm)) << "the day is over";
  tournament->SetupTime(now.Day());
  // A precondition for what follows: after 21:00 the task would be refused because the day is
  // already over.
  ASSERT_FALSE(tournament->IsTournamentEnded(now)) << "the fixture's clock stands before 21:00";
  PollAll({{3, "", "COMPLETE_TOURNAMENT", ""}}, 1);
  EXPECT_TRUE(Completed(3));
  // The end was cut to the moment the task ran, and a time equal to the end already counts as
  // ended.
  EXPECT_TRUE(tournament->IsTournamentEnded(now));
  EXPECT_TRUE(log.Contains("[TaskManagement] Tournament ended by task 3 at "));
}

TEST_F(AdminTaskTest, ClanExecutorsMoveMembersAndRoles) {
  auto clan = std::make_shared<BM::ClanData>();
  clan->clanName = "Wolves";
  clan->leader = "ann";
  clan->AddClanMember(std::make_shared<BM::ClanMember>("ann", BM::MemberRole::Leader));
  hub->clanDatas["Wolves"] = clan;
  hub->GetCharacterData("ann")->clanId = "Wolves";
  auto bo = AddCharacter(*hub, "bo", 0);
  // Bo joins first, so the clan has a second member when ann tries to leave and the leader rule
  // applies. Role 0 then hands the lead to bo, and ann steps down to co-leader instead of losing
  // her place.
  PollAll({{1, "bo", "JOIN_CLAN", R"({"clanId":"Wolves"})"},
           {2, "ann", "LEAVE_CLAN", ""},
           {3, "bo", "ADD_ROLE_CLAN", R"({"roleClan":0})"}},
          3);
  EXPECT_TRUE(Completed(1));
  EXPECT_EQ(bo->clanId.str(), "Wolves");
  EXPECT_TRUE(Failed(2, "Leader cannot leave clan while clan still has other members"));
  EXPECT_TRUE(Completed(3));
  EXPECT_EQ(clan->leader.str(), "bo");
  ASSERT_NE(clan->GetClanMember("ann"), nullptr);
  EXPECT_EQ(clan->GetClanMember("ann")->memberRole, BM::MemberRole::Coleader);
  // The role is kept twice, in the clan's member entry and on the character. Both have to change
  // or they would disagree.
  EXPECT_EQ(hub->GetCharacterData("ann")->memberRole, BM::MemberRole::Coleader);

  // The same request as task 2, now with a different result because ann no longer leads.
  PollAll({{4, "ann", "LEAVE_CLAN", ""}, {5, "bo", "JOIN_CLAN", R"({"clanId":"Nobody"})"}}, 2);
  EXPECT_TRUE(Completed(4)) << "no longer the leader";
  EXPECT_EQ(clan->GetClanMember("ann"), nullptr);
  EXPECT_TRUE(hub->GetCharacterData("ann")->clanId.empty());
  EXPECT_TRUE(Failed(5, "Clan not found: Nobody"));
  EXPECT_EQ(bo->clanId.str(), "Wolves") << "a refused join leaves the player in its clan";
}

TEST_F(AdminTaskTest, ClanToolsRunOnlyOnADevelopmentServerWithinTheirLimitsAndAreAudited) {
  auto clan = std::make_shared<BM::ClanData>();
  // The starting values differ from those sent, so both a change and a refusal can be seen in the
  // fields.
  clan->clanName = "Wolves";
  clan->score = 5;
  clan->diamond = 70;
  clan->villageId = "10_10";
  hub->clanDatas["Wolves"] = clan;
  AuditRecorder* audits = RecordAudits();
  // Removed explicitly, so a value inherited from the environment cannot turn the tools on.
  context.engine.environment().UnsetVariable("GAME_SERVER_CLAN_TOOLS");
  // The request itself is acceptable, so the setting alone is what refuses it.
  PollAll({{1, "ann", "SET_CLAN_CURRENCY", R"({"clanId":"Wolves","currency":"score","value":900})"}}, 1);
  EXPECT_TRUE(Failed(1, "clan tools are off on this server (GAME_SERVER_CLAN_TOOLS=1 turns them on)"));
  EXPECT_EQ(clan->score, 5);

  context.engine.environment().SetVariable("GAME_SERVER_CLAN_TOOLS", "1");
  struct Case {
    int32_t id;
    const char* name;
    const char* detail;
    const char* refusal;  // null: completed
  };
  // Spaces and capitals in a currency name are accepted. 100000001 is one above the limit. For the
  // protection window, 31 is out of range, 0 is within the range but opens nothing, and 10 is
  // accepted. A null refusal marks a row that must complete.
  const Case cases[] = {
      {2, "SET_CLAN_CURRENCY", R"({"clanId":"Wolves","currency":" ClanScore ","value":900})", nullptr},
      {3, "SET_CLAN_CURRENCY", R"({"clanId":"Wolves","currency":"diamond","value":100000001})",
       "value out of range 0-100000000"},
      {4, "SET_CLAN_CURRENCY", R"({"clanId":"Wolves","currency":"gold","value":1})", "unknown currency gold"},
      {5, "SET_CLAN_CURRENCY", R"({"clanId":"Bears","currency":"trophy","value":1})", "Clan not found: Bears"},
      {6, "OPEN_VILLAGE_PROTECTION", R"({"clanId":"Wolves","minutes":31})", "minutes out of range 0-30"},
      {7, "OPEN_VILLAGE_PROTECTION", R"({"clanId":"Wolves","minutes":0})", "minutes must be 1-30 to open a window"},
      {8, "OPEN_VILLAGE_PROTECTION", R"({"clanId":"Wolves","minutes":10})", nullptr},
  };
  std::vector<Task> list;
  for (const Case& c : cases) list.push_back({c.id, "ann", c.name, c.detail});
  PollAll(list, std::size(cases));
  for (const Case& c : cases) {
    if (c.refusal) {
      EXPECT_TRUE(Failed(c.id, c.refusal)) << c.id;
    } else {
      EXPECT_TRUE(Completed(c.id)) << c.id;
    }
  }
  EXPECT_EQ(clan->score, 900);
  EXPECT_EQ(clan->diamond, 70) << "a refused value changes nothing";
  // The window ends ten minutes from now and is stored as UTC text, so the expected value is built
  // the same way.
  EXPECT_EQ(clan->protectionTime.str(),
            KDR::DataModel::Utils::DataUtils::TimeToString(BattleManager::Now().ToUniversalTime().AddMinutes(10)));
  // Tasks 2 and 8 are the two that completed. The refused ones leave no audit entry.
  ASSERT_EQ(audits->entries.size(), 2u) << "one audit a change";
  EXPECT_EQ(audits->entries[0].Scope, LogScope::Clan);
  // The audit keeps the score from before the change, 5, so the old value can be traced.
  EXPECT_NE(audits->entries[0].Description.str().find("From:5"), std::string::npos);
}

// ---- LINK_ACCOUNT

class LinkAccountTaskTest : public AdminTaskTest {
 protected:
  LinkAccountTaskTest() {
    auto account = AddAccount(kGuest);
    account->authenticateMethod = BM::AuthenticateMethod::QuickLogin;
    guest = AddCharacter(*hub, kGuest, 0);
    guest->clanId = "Wolves";
    guest->lockTime = "";
    wallet = AddWallet(kGuest, 50);
    item = AddItem(*wallet, kSword);
    // A known id lets the tests follow this item into the new wallet, even when it sits there as a
    // different object.
    item->id = "sword-1";
    clan = std::make_shared<BM::ClanData>();
    clan->clanName = "Wolves";
    clan->leader = kGuest;
    clan->AddClanMember(std::make_shared<BM::ClanMember>(kGuest, BM::MemberRole::Leader));
    hub->clanDatas["Wolves"] = clan;
  }
  static constexpr const char* kGuest = "Guest_abc_3";
  std::shared_ptr<BM::CharacterData> guest;
  std::shared_ptr<BM::WalletData> wallet;
  std::shared_ptr<BM::Equipment> item;
  std::shared_ptr<BM::ClanData> clan;
};

TEST_F(LinkAccountTaskTest, MovesTheGuestToTheNewNameWithItsWalletAndClanPlace) {
  PollAll({{1, kGuest, "LINK_ACCOUNT", R"({"newUsername":"neo_3","newPassword":"pw"})"}}, 1);
  ASSERT_TRUE(Completed(1));
  auto account = hub->GetAccountInfo("neo_3");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->authenticateMethod, BM::AuthenticateMethod::Corvane);
  // The hash is taken over "neo" and "pw". The "_3" at the end of the new user name is not part of
  // it.
  EXPECT_TRUE(
      KDR::Persistence::VerifySecret(account->password.str(), KDR::DataModel::Utils::DataUtils::Md5Sum("neopw")));
  auto moved = hub->GetCharacterData("neo_3");
  // The character object itself is carried over under the new name, so references to it stay good
  // and its id is changed to match.
  ASSERT_EQ(moved, guest);
  EXPECT_EQ(moved->id.str(), "neo_3");
  EXPECT_TRUE(moved->lockTime.empty());
  // The clan refers to its people by name. The leader and the member entry must both follow, or
  // the clan would point at a name that has started over.
  EXPECT_EQ(clan->leader.str(), "neo_3");
  EXPECT_NE(clan->GetClanMember("neo_3"), nullptr);
  EXPECT_EQ(clan->GetClanMember(kGuest), nullptr);

  auto newWallet = hub->GetWalletData("neo_3");
  ASSERT_TRUE(newWallet);
  EXPECT_EQ(newWallet->token, 50);
  ASSERT_EQ(newWallet->nfts.size(), 1u);
  EXPECT_EQ(newWallet->nfts[0]->id.str(), "sword-1");
  EXPECT_NE(newWallet->nfts[0], item) << "the new wallet shares no item object";
  // The old wallet is emptied because it still exists under the guest name. Leaving the tokens or
  // the item there would double them.
  EXPECT_EQ(wallet->token, 0) << "moved, not copied";
  EXPECT_TRUE(wallet->nfts.empty());

  auto fresh = hub->GetCharacterData(kGuest);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, guest) << "the guest name starts over";
  EXPECT_TRUE(fresh->lockTime.empty());
}

TEST_F(LinkAccountTaskTest, RefusalsLeaveNothingBehind) {
  AddAccount("taken_3");
  // A full clan that does not list the guest.
  clan->RemoveClanMember(kGuest);
  clan->leader = "";
  // Fills up to the limit the clan itself reports, so the test does not depend on a fixed clan
  // size.
  for (int i = 0; clan->GetNumberMember() < clan->GetMaxMember(); ++i)
    clan->AddClanMember(std::make_shared<BM::ClanMember>("m" + std::to_string(i), BM::MemberRole::Member));
  // A recognisable lock time. If a refused link had locked the guest for the move, or cleared the
  // lock afterwards, this text would be gone.
  guest->lockTime = "2020-01-01T00:00:00.000Z";
  // The tasks fail on a taken name, a blank name, a source that is no quick-login account, and
  // finally the clan. Task 4 has an acceptable name and password, so it shows that the clan is
  // checked before the new account is kept.
  const std::vector<Task> list = {
      {1, kGuest, "LINK_ACCOUNT", R"({"newUsername":"taken_3","newPassword":"pw"})"},
      {2, kGuest, "LINK_ACCOUNT", R"({"newUsername":" ","newPassword":"pw"})"},
      {3, "ann", "LINK_ACCOUNT", R"({"newUsername":"x_3","newPassword":"pw"})"},
      {4, kGuest, "LINK_ACCOUNT", R"({"newUsername":"neo_3","newPassword":"pw"})"},
  };
  PollAll(list, 4);
  EXPECT_TRUE(Failed(1, "Target account already exists"));
  EXPECT_TRUE(Failed(2, "newUsername and newPassword are required"));
  EXPECT_TRUE(Failed(3, "Source account is not a quick-login account"));
  EXPECT_TRUE(Failed(4, "Clan is full: Wolves"));
  EXPECT_EQ(hub->GetAccountInfo("neo_3"), nullptr) << "no orphan account";
  EXPECT_EQ(hub->GetCharacterData(kGuest), guest);
  EXPECT_EQ(guest->lockTime.str(), "2020-01-01T00:00:00.000Z");
  EXPECT_EQ(wallet->token, 50);
}

// The new name is asked of the store off the frame: one stored there that the hub does not hold is
// taken, and one the store could not be asked about is refused; either way the guest stays whole.
TEST_F(LinkAccountTaskTest, ANewNameStoredOnlyInTheStoreOrNotAskableIsRefused) {
  auto store = server_test::UseFileStore<login_test::LateStore>(context.DataFolder() + "/late");
  auto kept = std::make_shared<BM::AccountInfo>();
  kept->username = "kept_3";
  // The name is taken in the store while the hub knows nothing of it. A check against the hub
  // alone would let the link go ahead over a stored account.
  store->SaveAccounts({kept});
  store->Commit({});
  PollAll({{1, kGuest, "LINK_ACCOUNT", R"({"newUsername":"kept_3","newPassword":"pw"})"}}, 1);
  EXPECT_TRUE(Failed(1, "Target account already exists"));
  // From here the store cannot answer, so whether neo_3 is free stays unknown. Unknown is treated
  // as a refusal and not as free.
  store->failing = "account";
  PollAll({{2, kGuest, "LINK_ACCOUNT", R"({"newUsername":"neo_3","newPassword":"pw"})"}}, 1);
  EXPECT_TRUE(Failed(2, "The store could not be asked for the target account"));
  EXPECT_EQ(hub->accountInfos.count("neo_3"), 0u) << "no orphan account";
  EXPECT_EQ(hub->GetCharacterData(kGuest), guest);
  EXPECT_EQ(wallet->token, 50);
  EXPECT_TRUE(store->atOnce.empty()) << "the frame never waited on the store";
}

TEST(QuickLoginAccountTest, AGuestNameOfThreePartsPassesWhateverTheMethod) {
  BM::AccountInfo account;
  account.authenticateMethod = BM::AuthenticateMethod::Corvane;
  const struct {
    const char* name;
    bool quick;
  } cases[] = {
      {"Guest_abc_3", true}, {"Guest_abc", false}, {"Guest__3", false}, {"guest_abc_3", false}, {"Guest_a_b_c", false}};
  for (const auto& c : cases) EXPECT_EQ(TaskManagement::IsQuickLoginAccount(account, c.name), c.quick) << c.name;
  // The method alone is enough too, whatever the name looks like.
  account.authenticateMethod = BM::AuthenticateMethod::QuickLogin;
  EXPECT_TRUE(TaskManagement::IsQuickLoginAccount(account, "anything"));
}

// ---- AD_REWARD

TEST_F(AdminTaskTest, AnAdRewardIsGrantedOnceAndAFailureIsReportedFailed) {
  const std::string txId = hub->CreateAdRewardCustomData("ann").txId;
  const std::string detail = R"({"txId":")" + txId + R"(","adTransactionId":"ad-1"})";
  // Two tasks with different ids carry the same transaction, so the log of executed tasks does not
  // stop the second. The transaction's own state has to.
  PollAll({{1, "ann", "AD_REWARD", detail}, {2, "ann", "AD_REWARD", detail}}, 2);
  EXPECT_TRUE(Completed(1));
  EXPECT_EQ(hub->GetCharacterData("ann")->gold, 7);
  EXPECT_TRUE(Failed(2, "txId already processed: " + txId + ", state: Rewarded")) << "the second one grants nothing";
  EXPECT_EQ(hub->GetCharacterData("ann")->gold, 7);

  // A new transaction is used after this, so the refusal comes from the jail and not from a spent
  // id.
  hub->GetCharacterData("ann")->jailTime = 30;
  const std::string next = hub->CreateAdRewardCustomData("ann").txId;
  PollAll({{3, "ann", "AD_REWARD", R"({"txId":")" + next + R"(","adTransactionId":"ad-2"})"}}, 1);
  EXPECT_TRUE(Failed(3, "Character is jailed"));
  EXPECT_EQ(hub->GetCharacterData("ann")->gold, 7);
}

TEST_F(AdminTaskTest, PollingLogsItsSwitchAndATriggerBeforeInitialisationDoesNothing) {
  // The fixture leaves polling off, so this call is a real change of the switch.
  tasks->SetTaskPollingEnabled(true);
  EXPECT_TRUE(log.Contains("[TaskManagement] Task polling enabled"));
  tasks->SetTaskPollingEnabled(false);
  EXPECT_TRUE(log.Contains("[TaskManagement] Task polling disabled"));
  // Cleared by hand to put the component back to its state before start-up, where a trigger must
  // not begin a fetch.
  tasks->isInitialized = false;
  tasks->TriggerTaskPoll();
  EXPECT_FALSE(tasks->IsPolling());
  EXPECT_TRUE(api.Requests().empty());
}

TEST_F(AdminTaskTest, ASecondInstanceDestroysItself) {
  // Added while the fixture's own component is already the instance. The frame that follows lets
  // the removal take place, and the first one must still be in charge.
  auto* second = platform::GameObject::Create("Again")->AddComponent<TaskManagement>();
  (void)second;
  context.engine.Tick(1.0f / 60);
  EXPECT_EQ(TaskManagement::Instance(), tasks);
}

}  // namespace admin_task_test
