// The server's mail store: filing, adding and replacing mails, the throttled batch save to the
// file store, mails read back after a restart and a failed write that keeps its batch.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/persistence/LocalDataStorage.h"
#include "data/tests/StoreFilesTestSupport.h"
#include "server/datahub/ServerMailManager.h"
#include "server/tests/ServerTestSupport.h"

namespace server_mail_test {

using namespace server_test;
namespace BM = KDR::DataModels::BaseModels;
using KDR::Persistence::LocalDataStorage;

std::shared_ptr<BM::MailData> Mail(std::string id, std::string receiver) {
  auto mail = std::make_shared<BM::MailData>();
  mail->id = std::move(id);
  mail->receiver = std::move(receiver);
  return mail;
}

// A file store that counts its mail writes and can be made to fail or to stay busy.
class MailTest : public ::testing::Test {
 protected:
  class Store : public LocalDataStorage {
   public:
    using LocalDataStorage::LocalDataStorage;
    bool busy = false;
    int mailWrites = 0;
    bool IsSavingMails() override { return busy; }
    void SaveMails(const std::vector<std::shared_ptr<const BM::BaseModel>>& mails) override {
      ++mailWrites;
      LocalDataStorage::SaveMails(mails);
    }
  };

  MailTest() { UseStore(); }
  void UseStore() {
    LocalDataStorage::Options options;
    options.folder = context.DataFolder();
    options.secretIterations = 1;
    options.files = disk;
    options.onSaveComplete = [](const std::string& saveType, int32_t count, bool success) {
      if (auto* database = KDR::Persistence::Database::singleton(); database && database->OnSaveComplete)
        database->OnSaveComplete(saveType, count, success);
    };
    store = std::make_shared<Store>(std::move(options));
    KDR::Persistence::AdapterStorage::ResetSingleton(store);
  }
  ServerMailManager* MakeManager() {
    auto* manager = platform::GameObject::Create("Mail")->AddComponent<ServerMailManager>();
    context.engine.Tick(0);  // its start files the stored mails
    return manager;
  }

  ScratchContext context{"mail"};
  platform::LogCapture log;
  DateTime clock = Noon();
  BattleManager* hub = MakeHub(&clock);
  std::shared_ptr<store_test::FullDiskFiles> disk = std::make_shared<store_test::FullDiskFiles>();
  std::shared_ptr<Store> store;
};

TEST_F(MailTest, MailsAreFiledByReceiverAndChangedOnesWaitOnce) {
  ServerMailManager* mail = MakeManager();
  auto first = Mail("m1", "bob");
  mail->InitLoadAllMailDatas({first, Mail("m2", "carol"), Mail("", "dan"), nullptr}, nullptr);
  bool done = false;
  mail->InitLoadAllMailDatas({first}, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(mail->GetPlayerMailCount("bob"), 2) << "filing the same mails twice lists them twice";
  EXPECT_EQ(mail->GetPlayerMailCount("dan"), 0);
  EXPECT_EQ(mail->GetPlayerMails("dan"), nullptr);
  EXPECT_TRUE(mail->saveMailDatas.empty()) << "filed mails are stored already";

  auto edit = Mail("e1", "erin");
  mail->CreateOrEditMailData("erin", edit);
  mail->CreateOrEditMailData("erin", edit);
  EXPECT_EQ(mail->GetPlayerMailCount("erin"), 1);
  EXPECT_EQ(mail->saveMailDatas.size(), 1u);
  auto replacement = Mail("e1", "erin");
  replacement->title = "read";
  mail->CreateOrEditMailData("erin", replacement);
  EXPECT_EQ(mail->GetPlayerMailCount("erin"), 1);
  EXPECT_EQ(mail->GetMailData("erin", "e1"), replacement);
  EXPECT_EQ(mail->GetMailData("erin", "e2"), nullptr);
}

TEST_F(MailTest, BatchesAreAtLeastASecondApartAndWaitForABusyStore) {
  ServerMailManager* mail = MakeManager();
  mail->CreateMail({"bob"}, "", "System", "t", "d");
  mail->timeSaveMail = 1;
  mail->SaveMailDatas();
  EXPECT_EQ(store->mailWrites, 0) << "not more than a second yet";
  mail->timeSaveMail = 1.01f;
  mail->SaveMailDatas();
  EXPECT_EQ(store->mailWrites, 1);
  EXPECT_EQ(mail->timeSaveMail, 0);
  EXPECT_TRUE(mail->saveMailDatas.empty());

  mail->CreateMail({"bob"}, "", "System", "t2", "d");
  store->busy = true;
  mail->timeSaveMail = 299;
  mail->SaveMailDatas();
  EXPECT_EQ(store->mailWrites, 1) << "the store is still writing";
  mail->timeSaveMail = 300.5f;
  mail->SaveMailDatas();
  EXPECT_EQ(store->mailWrites, 2) << "a busy store holds a batch back 300 seconds at most";
}

TEST_F(MailTest, DeliveredMailsSurviveARestart) {
  hub->CreateMail({"bob", "carol"}, R"([{"itemClass":4,"itemId":1,"number":50,"rareType":0,"level":0}])", "System",
                  "Leaderboard Reward", "sent");
  ServerMailManager* mail = ServerMailManager::Instance();
  ASSERT_TRUE(mail) << "the hub delivers through the mail store";
  // The store may sit on the hub's own object: only the component goes, with what it still held
  // written.
  platform::Destroy(static_cast<platform::Component*>(mail));
  context.engine.Tick(0);
  EXPECT_EQ(store->mailWrites, 1);
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(context.DataFolder()) / "store.journal"));

  UseStore();  // a new process reads the file
  ServerMailManager* restarted = MakeManager();
  ASSERT_EQ(restarted->GetPlayerMailCount("bob"), 1);
  const auto& read = *(*restarted->GetPlayerMails("bob"))[0];
  EXPECT_EQ(read.title.str(), "Leaderboard Reward");
  ASSERT_EQ(read.itemPacks.size(), 1u);
  EXPECT_EQ(read.itemPacks[0]->number, 50);
  EXPECT_EQ(restarted->GetPlayerMailCount("carol"), 1);
  EXPECT_EQ(hub->GetPlayerMails("bob"), restarted->GetPlayerMails("bob"));
}

TEST_F(MailTest, AFailedWriteKeepsTheBatchForTheNextSave) {
  ServerMailManager* mail = MakeManager();
  mail->CreateMail({"bob"}, "", "System", "t", "d");
  disk->full = true;
  mail->timeSaveMail = 2;
  mail->SaveMailDatas();
  hub->SaveDueQueues(0);  // the hub's commit answers the batch
  ASSERT_EQ(mail->saveMailDatas.size(), 1u);
  EXPECT_TRUE(log.Contains("Saving mails failed; 1 mails wait for the next save"));
  disk->full = false;
  mail->timeSaveMail = 2;
  mail->SaveMailDatas();
  hub->SaveDueQueues(0);
  EXPECT_TRUE(mail->saveMailDatas.empty());
  KDR::Persistence::JsonTexts stored;
  LocalDataStorage::Options options;
  options.folder = context.DataFolder();
  LocalDataStorage(std::move(options)).LoadAllAvailableMails([&](auto list) { stored = std::move(list); });
  EXPECT_EQ(stored.size(), 1u);
}

// A character's transfer: the mails it moves are written first and then leave this server's hands;
// one sent while it moved stays here, to be stored; a character that came here takes its stored
// mails once, but for those deleted.
TEST_F(MailTest, ATransferMovesTheMailsItWasGivenAndAnArrivalTakesItsStoredOnes) {
  ServerMailManager* mail = MakeManager();
  mail->InitLoadAllMailDatas({Mail("m1", "bob"), Mail("m2", "carol")}, nullptr);
  mail->CreateOrEditMailData("bob", Mail("m3", "bob"));
  const int writes = store->mailWrites;
  EXPECT_EQ(mail->MailsToMove("bob").size(), 2u);
  EXPECT_EQ(store->mailWrites, writes + 1) << "the waiting mail is written before it moves";
  EXPECT_TRUE(mail->saveMailDatas.empty());
  mail->CreateOrEditMailData("bob", Mail("m4", "bob"));  // sent while it moves
  mail->ForgetMails("bob");
  ASSERT_EQ(mail->GetPlayerMailCount("bob"), 1);
  EXPECT_EQ(mail->GetPlayerMails("bob")->front()->id, "m4");
  ASSERT_EQ(mail->saveMailDatas.size(), 1u) << "still to be stored";
  EXPECT_EQ(mail->GetPlayerMailCount("carol"), 1);
  mail->ForgetMails("carol");
  EXPECT_EQ(mail->GetPlayerMailCount("carol"), 1) << "no transfer of it was under way";

  // Dan's mails as the store holds them, one of them deleted, and none of them in hand.
  auto deleted = Mail("d1", "dan");
  deleted->mailState = BM::MailState::Deleted;
  ASSERT_TRUE(mail->SaveMailData("dan", Mail("k1", "dan")));
  ASSERT_TRUE(mail->SaveMailData("dan", deleted));
  mail->mailDatas.erase("dan");
  mail->CreateOrEditMailData("dan", Mail("k2", "dan"));  // one it holds already
  mail->TakeStoredMails("dan");
  mail->TakeStoredMails("dan");
  std::vector<std::string> ids;
  for (const auto& m : *mail->GetPlayerMails("dan")) ids.push_back(m->id.str());
  EXPECT_EQ(ids, (std::vector<std::string>{"k2", "k1"}));
}

}  // namespace server_mail_test
