// The mailbox between a real server and its clients: a new mail's push, a claim that pays once and
// stays claimed, commands that name another player acting only on the caller's own mails, delete
// all, and leaderboard reward claims.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/model/ItemPack.h"
#include "data/ports/IDataHub.h"
#include "data/records/ServerConfig.h"
#include "data/static/DataHolder.h"
#include "events/ClientMailManager.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"
#include "platform/widgets/Selectable.h"
#include "server/tests/EconomyTestSupport.h"
#include "session/ClientManager.h"
#include "social/mail/LeaderboardRewardClaims.h"
#include "social/mail/MailBoxView.h"
#include "social/mail/MailCellView.h"
#include "social/mail/MailCommands.h"
#include "social/tests/SocialLoopbackWorld.h"

namespace mail_loopback_test {

using namespace social_loopback;
using BM::ErrorCode;
using BM::MailState;

// Builds the attachment text of a mail: a JSON list holding a single pack. For a pack of class
// Currency, itemId holds the currency's id and number the amount.
std::string GoldPacks(int32_t amount) {
  platform::List<std::shared_ptr<BM::ItemPack>> packs{};
  auto pack = std::make_shared<BM::ItemPack>();
  pack->itemClass = BM::ItemClass::Currency;
  pack->itemId = static_cast<int32_t>(BM::CurrencyID::Gold);
  pack->number = amount;
  packs.push_back(pack);
  return platform::ToJsonText(packs);
}

class MailLoopback : public SocialLoopback {
 protected:
  // A gold mail from the system to the player, as its client was told of it; its id.
  std::string SendGoldMail(SocialPlayer& to, int32_t gold, const std::string& title = "Gift") {
    // Counted before sending, so the check holds however many mails the player was told of
    // earlier.
    const std::size_t before = to.seen.created.size();
    OnServer([&] { world.hub->CreateMail({to.account}, GoldPacks(gold), "System", title, "for you"); });
    // The push has to reach the client before its record of created mails is read.
    Settle();
    EXPECT_EQ(to.seen.created.size(), before + 1) << "an online receiver hears of a new mail";
    // The expectation above doesn't stop the helper, so a missing push gives an empty id instead
    // of a read from an empty list. Tests that depend on the id can assert that it isn't empty.
    return to.seen.created.empty() || !to.seen.created.back().MailData ? std::string()
                                                                       : to.seen.created.back().MailData->id.str();
  }
  int32_t Gold(const SocialPlayer& p) { return Record(p)->gold; }
  // Looks the mail up in the server's own mailbox, not in the client's copy. None stands for both
  // a missing mailbox and an id not found in it, which is how the tests recognise a deleted mail.
  MailState StateOnServer(const SocialPlayer& p, const std::string& id) {
    return OnServer([&] {
      const auto* mails = world.hub->GetPlayerMails(p.account);
      if (mails)
        for (const auto& m : *mails)
          if (m && m->id.str() == id) return m->mailState;
      return MailState::None;
    });
  }
  // Sends the command from this player's client with the token OnClient supplies, then waits for
  // the reply. With isClaim false the same command only marks the mail as read.
  void Update(SocialPlayer& p, const std::string& id, bool isClaim) {
    OnClient(p, [&](PlayerBehavior& player, int32_t token) {
      MailCommands::RequestUpdateStateMail(player, id, isClaim, token);
    });
    Settle();
  }
};

TEST_F(MailLoopback, AClaimPaysOnceAndAReadAfterItLeavesItClaimed) {
  SocialPlayer& ann = Join("ann");
  const std::string id = SendGoldMail(ann, 70);
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(StateOnServer(ann, id), MailState::New);
  // Payments are checked against this starting amount, so the tests don't depend on how much gold
  // a new player gets.
  const int32_t gold = Gold(ann);

  Update(ann, id, true);
  EXPECT_EQ(Gold(ann), gold + 70);
  ASSERT_EQ(ann.seen.updated.size(), 1u);
  // The event's mail is a pointer, so the test stops here rather than read through null on the
  // next line.
  ASSERT_NE(ann.seen.updated[0].MailData, nullptr);
  EXPECT_EQ(ann.seen.updated[0].MailData->mailState, MailState::Claimed);

  // The mailbox marks a confirmed mail read after claiming it: that must not undo the claim.
  Update(ann, id, false);
  EXPECT_EQ(StateOnServer(ann, id), MailState::Claimed);
  ASSERT_EQ(ann.seen.updated.size(), 2u);
  EXPECT_EQ(ann.seen.updated[1].MailData->mailState, MailState::Claimed);

  // A second claim pays nothing, and its refusal is a notice, never an event.
  ann.notices().clear();
  // The event count stays at 2, from the claim and the read before it, while one notice appears
  // because the notices were cleared just above.
  Update(ann, id, true);
  EXPECT_EQ(Gold(ann), gold + 70);
  EXPECT_EQ(ann.seen.updated.size(), 2u);
  EXPECT_EQ(ann.notices().size(), 1u);

  // What the reply confirmed is what a restarted server reads back.
  world.WithRestartedHub([&](BattleManager& hub) {
    // Reads the record through the restarted hub, so the gold must have been saved and not merely
    // held in the running server's memory.
    auto record = hub.GetCharacterData(ann.account);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->gold, gold + 70);
  });
}

// Bob tries three ways to reach Ann's mail: claim all with her account, a claim with her mail's
// id, and delete all with her account. Her mail must stay New, and neither player's gold may
// change.
TEST_F(MailLoopback, CommandsNamingAnotherPlayerTouchOnlyTheCallersMail) {
  SocialPlayer& ann = Join("ann");
  SocialPlayer& bob = Join("bob");
  const std::string annMail = SendGoldMail(ann, 40);
  const int32_t annGold = Gold(ann), bobGold = Gold(bob);

  OnClient(bob, [&](PlayerBehavior& player, int32_t token) {
    MailCommands::RequestClaimAllMail(player, ann.account, token);
  });
  Settle();
  // This command carries a mail id instead of an account, so the refusal here has to come from the
  // mail not being Bob's.
  Update(bob, annMail, true);
  OnClient(bob, [&](PlayerBehavior& player, int32_t token) {
    MailCommands::RequestDeleteAllMail(player, ann.account, token);
  });
  Settle();
  EXPECT_EQ(StateOnServer(ann, annMail), MailState::New);
  EXPECT_EQ(Gold(ann), annGold);
  EXPECT_EQ(Gold(bob), bobGold);
  EXPECT_TRUE(bob.seen.claimedAll.empty() && bob.seen.updated.empty() && bob.seen.deletedAll.empty())
      << "refusals raise no event";
  EXPECT_EQ(bob.notices().size(), 3u) << "each refusal is a notice";

  // Claim all and delete all on the owner's own mailbox.
  OnClient(ann, [&](PlayerBehavior& player, int32_t token) {
    // The account passed here isn't Ann's, yet her own mail is claimed: the server goes by the
    // caller and not by the name in the command.
    MailCommands::RequestClaimAllMail(player, "someone_else", token);
  });
  Settle();
  ASSERT_EQ(ann.seen.claimedAll.size(), 1u);
  ASSERT_EQ(ann.seen.claimedAll[0].MailDatas.size(), 1u);
  // The full 40 is paid now, which also shows that Bob's attempts hadn't used up the mail.
  EXPECT_EQ(Gold(ann), annGold + 40);
  OnClient(ann, [&](PlayerBehavior& player, int32_t token) {
    MailCommands::RequestDeleteAllMail(player, ann.account, token);
  });
  Settle();
  ASSERT_EQ(ann.seen.deletedAll.size(), 1u);
  ASSERT_EQ(ann.seen.deletedAll[0].MailDatas.size(), 1u);
  // The reply lists the mails that were removed, so the client can tell which ones to drop.
  EXPECT_EQ(ann.seen.deletedAll[0].MailDatas[0]->id, annMail);
  EXPECT_EQ(StateOnServer(ann, annMail), MailState::None) << "a deleted mail leaves the mailbox";
}

TEST_F(MailLoopback, TheMailboxWindowClaimsAndDeletesThroughTheServer) {
  SocialPlayer& ann = Join("ann");
  const std::string first = SendGoldMail(ann, 30);
  const std::string second = SendGoldMail(ann, 5);
  ASSERT_FALSE(first.empty());
  const int32_t gold = Gold(ann);
  // Declared outside the client blocks because the window is built in one block and used in later
  // ones, with server time passing between them.
  MailBoxView* box = nullptr;
  MailCellView* row = nullptr;
  InClient(ann, [&] {
    box = platform::GameObject::Create("MailBox")->AddComponent<MailBoxView>();
    box->detailMailPanel = platform::GameObject::Create("Detail", &box->gameObject());
    box->claimAllButton =
        platform::GameObject::Create("ClaimAll", &box->gameObject())->AddComponent<platform::Button>();
    box->deleteAllButton =
        platform::GameObject::Create("DeleteAll", &box->gameObject())->AddComponent<platform::Button>();
    box->claimRewardButton =
        platform::GameObject::Create("Claim", &box->gameObject())->AddComponent<platform::Button>();
    row = platform::GameObject::Create("Row", &box->gameObject())->AddComponent<MailCellView>();
    box->mailCellViews.emplace_back(row);
    // Started only after the panel, the buttons and the row are in place, since the initialisation
    // works on the window's own fields.
    box->StartCoroutine(box->InitializeInternal(nullptr));
  });
  // The initialisation is a coroutine, so the world has to tick before the window can be used.
  world.Tick(30);
  InClient(ann, [&] {
    // The row shows the mail as the client was told of it: new, with its gold.
    row->LoadDataUI(ann.seen.created.front().MailData);
    // Opening the row selects the mail that the claim button then acts on. It is the first one
    // sent, with 30 gold.
    row->OnClickOpenMail();
    EXPECT_TRUE(box->IsDetailPanelOpen());
    box->claimRewardButton->Click();
    EXPECT_TRUE(box->IsDetailPanelOpen()) << "a mail with attachments waits for the reply";
  });
  Settle();
  EXPECT_EQ(StateOnServer(ann, first), MailState::Claimed);
  // Only the opened mail is paid at this point; the second mail's 5 gold is still waiting.
  EXPECT_EQ(Gold(ann), gold + 30);
  InClient(ann, [&] { box->claimAllButton->Click(); });
  Settle();
  EXPECT_EQ(StateOnServer(ann, second), MailState::Claimed);
  // The total is 30 + 5 = 35 above the start: claim all pays the second mail and doesn't pay the
  // first one again.
  EXPECT_EQ(Gold(ann), gold + 35);
  InClient(ann, [&] { box->deleteAllButton->Click(); });
  Settle();
  // Both mails were claimed before delete all was clicked, so nothing with an unclaimed reward is
  // at stake here.
  EXPECT_EQ(StateOnServer(ann, first), MailState::None);
  EXPECT_EQ(StateOnServer(ann, second), MailState::None);
}

TEST_F(MailLoopback, TheMailboxPagesWhatTheServerHoldsNewestFirst) {
  // Eleven mails on pages of the default five.
  SocialPlayer& ann = Join("ann");
  // The number in each title records the order of sending, so the expected pages can be read
  // straight from the titles.
  for (int i = 1; i <= 11; ++i) SendGoldMail(ann, i, "mail " + std::to_string(i));
  // Copies the titles out while still in the client's context, because the manager is reached
  // through that client's Instance. A page that comes back null gives an empty list, which fails
  // the comparison instead of crashing.
  const auto titlesOnPage = [&](int32_t page) {
    return InClient(ann, [&] {
      std::vector<std::string> out;
      if (const auto shown = ClientMailManager::Instance()->GetMailDatasByPageIndex(page))
        for (const auto& mail : *shown) out.push_back(mail->title.str());
      return out;
    });
  };
  using Titles = std::vector<std::string>;
  // Eleven mails at five to a page make three pages of 5, 5 and 1. Pages count from 1 and the
  // newest mail comes first, so page 1 holds mails 11 to 7 and page 3 only mail 1.
  const auto expectPages = [&](const char* when) {
    EXPECT_EQ(InClient(ann, [] { return ClientMailManager::Instance()->GetMailPageCount(); }), 3) << when;
    EXPECT_EQ(titlesOnPage(1), (Titles{"mail 11", "mail 10", "mail 9", "mail 8", "mail 7"})) << when;
    EXPECT_EQ(titlesOnPage(3), (Titles{"mail 1"})) << when;
  };
  expectPages("as the mails arrived");

  // The mailbox as the server holds it: a fresh load pages the same way.
  InClient(ann, [&] {
    ClientMailManager* mails = ClientMailManager::Instance();
    // Empties the client's list first; otherwise the second check could pass on the mails that
    // were pushed earlier, without the load bringing anything.
    mails->SetMailDatas(std::make_shared<ClientMailManager::MailList>());
    mails->RequestInitGetMailDatas(ClientManager::Instance()->myCharacter());
  });
  Settle();
  expectPages("after a fresh load");
}

TEST(MailRewardSource, TheTitleComesBeforeTheSender) {
  struct Case {
    const char* title;
    const char* sender;
    int32_t source;
  };
  // The dialog title gives 29 whoever the sender is, so the title is decided first. Only with
  // another title does the sender count, and its case matters: "System" gives 13 while "system"
  // gives 0, the same as a player's name.
  for (const Case& c : {Case{"{DialogId=1277}", "System", 29}, Case{"{DialogId=1277}", "ann", 29},
                        Case{"Gift", "System", 13}, Case{"Gift", "system", 0}, Case{"Gift", "ann", 0}}) {
    BM::MailData mail;
    mail.title = c.title;
    mail.sender = c.sender;
    EXPECT_EQ(static_cast<int32_t>(MailCommands::GetMailRewardSourceType(&mail)), c.source) << c.title << c.sender;
  }
  // A null mail is accepted and gives 0, the same value as a mail with neither a known title nor a
  // known sender.
  EXPECT_EQ(static_cast<int32_t>(MailCommands::GetMailRewardSourceType(nullptr)), 0);
}

// Runs the claim as the wrong player, then as the owner, then as the owner again, and checks the
// money, the entry's status and the events after each. The last part checks that the login's mail
// step sends the entries only to their owner.
TEST_F(MailLoopback, ALeaderboardRewardIsPaidOnceAndOnlyToItsOwner) {
  SocialPlayer& ann = Join("ann");
  SocialPlayer& bob = Join("bob");
  const int32_t boxId = 3;
  OnServer([&] {
    // A box of 30 gold, sure to pay.
    economy_test::InstallTable<BM::Box>(
        "Box", {economy_test::MakeBox(boxId, BM::RandomType::CheckBox,
                                      {economy_test::Pack(BM::ItemClass::Currency,
                                                          static_cast<int32_t>(BM::CurrencyID::Gold), 100, 30, 30)})});
  });
  // Confirms that the server can find the box by its id, so that a later failure to pay can't be
  // blamed on a missing table row.
  ASSERT_NE(OnServer([&] { return BM::DataHolder::Instance().GetData<BM::Box>(boxId); }), nullptr);
  OnServer([&] {
    auto entry = std::make_shared<BM::LeaderboardRewardEntry>();
    entry->id = "reward-1";
    entry->userId = ann.account;
    entry->boxId = boxId;
    entry->status = BM::RewardStatus::Pending;
    // The entry carries the season from the server's current configuration, so it belongs to the
    // running season.
    entry->seasonId = platform::Service<BM::IDataHub>::Get()->GetServerConfig()->seasonId;
    // The entry is put straight into Ann's record on the server; no client is told of it until a
    // claim or a login sends it.
    Record(ann)->leaderboardRewards.push_back(entry);
  });
  // What the claims could have paid into the record.
  const auto holdings = [&](const SocialPlayer& p) {
    auto r = Record(p);
    // The inventory counts by its size next to the three currencies, so a payment of either kind
    // changes the list. The size needs its cast because braces refuse a narrowing conversion.
    return std::vector<int64_t>{static_cast<int64_t>(r->inventory.size()), r->gold, r->diamond, r->shard};
  };
  // The id is fixed, so whoever claims asks for Ann's entry, and only the caller differs between
  // the runs.
  const auto claim = [&](SocialPlayer& p) {
    OnClient(p, [&](PlayerBehavior& player, int32_t token) {
      player.LocalPlayer().RequestClaimLeaderboardReward(token, "reward-1");
    });
    Settle();
  };

  claim(bob);
  EXPECT_TRUE(bob.seen.rewardClaims.empty()) << "another player's entry is refused";
  // Bob's refused attempt must leave the entry Pending, or Ann's own claim below would find it
  // already used.
  EXPECT_EQ(Record(ann)->leaderboardRewards[0]->status, BM::RewardStatus::Pending);

  const auto before = holdings(ann);
  claim(ann);
  ASSERT_EQ(ann.seen.rewardClaims.size(), 1u);
  const BM::ClaimLeaderboardRewardResponse& paid = ann.seen.rewardClaims[0];
  // Fails only when both lists are empty; currency or equipment alone is enough.
  EXPECT_FALSE(paid.currencyDatas.empty() && paid.equipment.empty()) << "the box paid something";
  ASSERT_EQ(ann.seen.rewardEntries.size(), 1u);
  EXPECT_EQ(ann.seen.rewardEntries[0].rewardEntry->status, BM::RewardStatus::Claimed);
  EXPECT_EQ(Record(ann)->leaderboardRewards[0]->status, BM::RewardStatus::Claimed);
  const auto after = holdings(ann);
  EXPECT_NE(after, before);

  claim(ann);
  EXPECT_EQ(ann.seen.rewardClaims.size(), 1u) << "a second claim pays nothing";
  EXPECT_EQ(holdings(ann), after);
  // A repeated claim still answers with the entry, so this count goes from 1 to 2 while the count
  // of paid claims stays at 1.
  EXPECT_EQ(ann.seen.rewardEntries.size(), 2u) << "the entry is sent again as it stands";

  // The login's mail step brings the entries along; a bad token brings nothing.
  const auto initMails = [&](SocialPlayer& p, bool goodToken) {
    OnClient(p, [&](PlayerBehavior& player, int32_t token) {
      player.RequestInitGetMailDatas(p.account, goodToken ? token : token + 1);
    });
    Settle();
  };
  initMails(ann, false);
  // Still 2, both from the claims above: the request with the bad token added nothing.
  EXPECT_EQ(ann.seen.rewardEntries.size(), 2u);
  initMails(ann, true);
  // The valid login adds exactly one entry, at index 2, although the reward was already claimed:
  // claimed entries are sent as well.
  ASSERT_EQ(ann.seen.rewardEntries.size(), 3u);
  EXPECT_EQ(ann.seen.rewardEntries[2].rewardEntry->id.str(), "reward-1");
  initMails(bob, true);
  EXPECT_TRUE(bob.seen.rewardEntries.empty()) << "only the caller's own entries";
}

}  // namespace mail_loopback_test
