// The free rewards over a real server and client on the loopback transport: a social reward is
// claimed once and only from the fixed keys, its diamonds come from the server, and the client
// follows the server's list of claimed keys. A formatted gift code is told by its length. The
// client keeps the daily rewards and the login pass it is sent, and records costs and rewards in
// its history. A daily reward is claimed once; the repeating one again after the server's day turns.
// The premium login track and an extra login day are paid in QM coins, the track once. A gift code
// grants its reward once per character; wrong codes lock the connection and then the account out.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterItems.h"
#include "core/time/DataUtilsTime.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterRecords.h"
#include "data/records/GameDataConfig.h"
#include "data/records/LootRecords.h"
#include "events/ports/ILocalPlayer.h"
#include "market/RewardCommands.h"
#include "market/tests/MarketLoopbackWorld.h"
#include "server/tests/ServerTestSupport.h"
#include "ui/ports/IGiftcodeWindow.h"
#include "ui/testing/NullGiftcodeWindow.h"

namespace reward_loopback_test {

using namespace market_loopback;
using namespace login_test;

// The length is counted in characters and not in bytes: the code that starts with Ä has twelve
// characters but takes thirteen bytes in UTF-8 and is still valid. Eleven and thirteen characters
// fail, and so do an empty and a null string. Only the form is judged here, so no server or client
// is needed, and a true result does not mean that the code exists.
TEST(RewardCodes, AFormattedCodeHasExactlyTwelveCharacters) {
  const struct {
    platform::Str code;
    bool valid;
  } cases[] = {{"ABCD1234EFGH", true},
               {"ABCD1234EFG", false},
               {"ABCD1234EFGHI", false},
               {"ÄBCD1234EFGH", true},
               {"", false},
               {platform::Str::Null(), false}};
  for (const auto& c : cases)
    EXPECT_EQ(RewardCommands::ValidateFromFormattedCode(c.code), c.valid) << std::string_view(c.code);
}

// Adds the social reward helpers to the market world. No player is joined here; each test joins
// its own, and the server's stored record and the client's copy are read by separate helpers
// because the client's follows later.
class RewardLoopback : public MarketLoopback {
 protected:
  int32_t Diamonds(const std::string& account) {
    return OnServer([&] { return world.hub->GetCharacterData(account)->diamond; });
  }
  // The keys are copied into plain strings inside the client's context, so the result can be
  // compared outside it. Their order is kept, and the tests rely on it.
  std::vector<std::string> ClientKeys(Client& c) {
    return LogicWorld::In(*c.context, [&] {
      std::vector<std::string> keys;
      for (const auto& key : LoginWorld::LocalPlayer(c)->claimedSocialRewards) keys.push_back(key.str());
      return keys;
    });
  }
  // Sends a valid token and lets enough ticks pass for the request and its answer, so a caller can
  // check the server's state straight after. It does not tell whether the claim was accepted.
  void Claim(Client& c, const std::string& key) {
    InClient(c, [&](PlayerBehavior& p) { RewardCommands::RequestClaimSocialReward(p, key, Api(c)); });
    world.Tick(30);
  }
};

TEST_F(RewardLoopback, ASocialRewardIsClaimedOnceAndOnlyForAKnownKey) {
  Client& ann = Join("ann", 0, "device-1");
  const int32_t before = Diamonds("ann_s1");
  Claim(ann, "Fanpage");
  // The request names only the key; the 20 diamonds are the server's own figure.
  EXPECT_EQ(Diamonds("ann_s1"), before + 20);
  // The client's list is changed by a message from the server, so it is waited for and not read at
  // once.
  ASSERT_TRUE(Until([&] { return ClientKeys(ann) == std::vector<std::string>{"Fanpage"}; }));

  Claim(ann, "Fanpage");
  Claim(ann, "Twitter");
  // Differs from a valid key only in its case, so keys are compared exactly.
  Claim(ann, "fanpage");
  EXPECT_EQ(Diamonds("ann_s1"), before + 20) << "a second claim and unknown keys give nothing";
  // Refused keys must not be stored either: after three more requests the record still holds the
  // one claimed key.
  EXPECT_EQ(OnServer([&] { return world.hub->GetCharacterData("ann_s1")->claimedSocialRewards.size(); }), 1u);

  // The key is valid and not yet claimed, so only the wrong token can cause the refusal.
  InClient(ann, [&](PlayerBehavior& p) { RewardCommands::RequestClaimSocialReward(p, "Rate Us", Api(ann) + 1); });
  world.Tick(30);
  EXPECT_EQ(Diamonds("ann_s1"), before + 20) << "a wrong request token is refused";
  // The same key now succeeds, which shows that the refused request did not use it up.
  Claim(ann, "Rate Us");
  EXPECT_EQ(Diamonds("ann_s1"), before + 40);
  EXPECT_TRUE(Until([&] { return ClientKeys(ann) == std::vector<std::string>{"Fanpage", "Rate Us"}; }));
}

TEST_F(RewardLoopback, TheClientKeepsItsDailyRewardsAndLoginPassAndRecordsCostsAndRewards) {
  Client& ann = Join("ann", 0, "device-1");
  std::unique_ptr<server_test::FakeNoticeUi> ui;
  LogicWorld::In(*ann.context, [&] { ui = std::make_unique<server_test::FakeNoticeUi>(); });
  // Sends any reply to the owner by name, as the server would. The arguments are passed on as they
  // are, so their types and order have to be those of the named reply; the ticks then deliver it.
  const auto send = [&](std::string_view reply, auto... args) {
    OnServer([&] { ServerPlayer("ann_s1")->SendToOwner(PlayerCallRegistry::RequirePlayerSignature(reply), args...); });
    world.Tick(10);
  };
  const auto history = [&] {
    return LogicWorld::In(*ann.context, [&] { return ann.session->localSettings.GetHistoryRewards().size(); });
  };

  auto reward = std::make_shared<BM::PlayerDailyReward>();
  reward->itemId = 7;
  // The reply carries three lists, the rewards and the items and amounts gained; the last two are
  // empty because only the kept reward list is of interest.
  send("RpcDailyReward", platform::List<std::shared_ptr<BM::PlayerDailyReward>>{reward},
       platform::List<std::shared_ptr<BM::Equipment>>{}, platform::List<std::shared_ptr<BM::CurrencyData>>{});
  EXPECT_EQ(LogicWorld::In(*ann.context, [&] { return ann.session->myDailyRewards.size(); }), 1u);

  const std::size_t before = history();
  // The value 0 lies just under the limit; the next call with 5 shows that the same reply does
  // make an entry.
  send("RpcHistoryCost", std::make_shared<BM::CurrencyData>(0, BM::CurrencyID::QMCoin), BM::BoxSourceType::Market);
  EXPECT_EQ(history(), before) << "a cost below 1 adds nothing";
  send("RpcHistoryCost", std::make_shared<BM::CurrencyData>(5, BM::CurrencyID::QMCoin), BM::BoxSourceType::Market);
  ASSERT_EQ(history(), before + 1);
  // The entry's data is copied out, so the checks below need not run in the client's context.
  const BM::NotifyData cost =
      LogicWorld::In(*ann.context, [&] { return ann.session->localSettings.GetHistoryRewards().back()->notifyData; });
  EXPECT_EQ(cost.ActionType, BM::HistoryLogActionType::Lost);
  // The amount is kept positive; that it was a loss is told by the action type alone.
  EXPECT_EQ(cost.IntParam, 5);
  EXPECT_TRUE(ui->richToasts.empty()) << "no toast for a cost";

  BM::NotifyData gained;
  gained.Source = BM::BoxSourceType::ActivationCode;
  gained.IntParam = 40;
  // An added amount, in contrast to the cost above, makes both a history entry and a toast.
  gained.ActionType = BM::HistoryLogActionType::Add;
  auto context = std::make_shared<BM::CharacterHistoryContext>();
  context->characterName = "Bob";
  send("RpcHistoryReward", gained, context);
  EXPECT_EQ(history(), before + 2);
  // Exactly one: neither of the two costs sent earlier left a toast behind.
  ASSERT_EQ(ui->richToasts.size(), 1u);
  EXPECT_EQ(ui->richToasts.back().IntParam, 40);
  // The window is a local variable, so it is released here, in the context it was made in and
  // before the fixture takes the client down.
  LogicWorld::In(*ann.context, [&] { ui.reset(); });
}

TEST_F(RewardLoopback, ADailyRewardIsClaimedOnceAndTheRepeatingOneAgainOnTheNextServerDay) {
  Client& ann = Join("ann", 0, "device-1");
  OnServer([&] {
    const int32_t box = AddHelmetBox();
    // Each reward opens the same box, which gives one helmet, so the bag's growth equals the
    // number of rewards claimed. A remaining of 1 means once, and -1 means repeating.
    const auto reward = [box](int32_t itemId, int32_t remaining) {
      auto r = std::make_shared<BM::PlayerDailyReward>();
      r->itemId = itemId;
      r->boxId = box;
      r->remaining = remaining;
      r->rewardState = BM::RewardState::Ready;
      return r;
    };
    // Only the server's record is filled. The client learns of the list through the answer to its
    // first claim, which is why its states are read after that.
    auto record = world.hub->GetCharacterData("ann_s1");
    // Item 7's once-only reward and its repeating one; item 8's repeating one.
    record->playerDailyRewards = {reward(7, 1), reward(7, -1), reward(8, -1)};
  });
  const auto bag = [&] {
    return OnServer(
        [&] { return ServerPlayer("ann_s1")->GetItemContainer(ItemContainerKind::Inventory)->GetEquipments().size(); });
  };
  const auto claim = [&](int32_t itemId) {
    InClient(ann, [&](PlayerBehavior& p) { p.LocalPlayer().RequestClaimDailyReward(Api(ann), itemId); });
    world.Tick(30);
  };
  // Reads the client's copy, in the order of the stored list, so the first two states belong to
  // item 7 and the third to item 8.
  const auto states = [&] {
    return LogicWorld::In(*ann.context, [&] {
      std::vector<BM::RewardState> out;
      for (const auto& r : ann.session->myDailyRewards) out.push_back(r->rewardState);
      return out;
    });
  };
  using S = BM::RewardState;
  const std::size_t start = bag();
  // A claim by item takes each ready reward of that item, here the once-only and the repeating
  // one, and leaves item 8's ready.
  claim(7);
  EXPECT_EQ(bag(), start + 2) << "both rewards of item 7";
  EXPECT_EQ(states(), (std::vector<S>{S::Rewarded, S::Rewarded, S::Ready}));
  claim(7);
  EXPECT_EQ(bag(), start + 2) << "a second claim the same day gives nothing";

  // The server's day turns: the repeating rewards come back, the once-only one does not.
  OnServer([&] {
    // The clock is not moved. The last reset is set back by a day instead, so the next claim finds
    // that a new day has begun.
    world.hub->GetCharacterData("ann_s1")->lastResetTime =
        KDR::DataModel::Utils::DataUtils::TimeToString(world.hub->ServerNow().AddDays(-1));
  });
  // An item id of -1 claims whatever is ready: item 7's repeating reward, made ready again by the
  // new day, and item 8's, ready since the start. With the two from before that makes four.
  claim(-1);
  EXPECT_EQ(bag(), start + 4) << "item 7's repeating reward and item 8's";
  EXPECT_EQ(states(), (std::vector<S>{S::Rewarded, S::Rewarded, S::Rewarded}));
  // The claim itself has recorded the new day, so a further claim finds no reward to make ready
  // again.
  claim(-1);
  EXPECT_EQ(bag(), start + 4);
}

TEST_F(RewardLoopback, ALoadOnANewServerDayMakesTheRepeatingRewardsClaimableAndSendsThem) {
  Client& ann = Join("ann", 0, "device-1");
  using S = BM::RewardState;
  OnServer([&] {
    auto record = world.hub->GetCharacterData("ann_s1");
    const auto reward = [](int32_t remaining) {
      auto r = std::make_shared<BM::PlayerDailyReward>();
      r->itemId = 7;
      r->remaining = remaining;
      // Both start as claimed, so a reward that is ready afterwards can only come from the day's
      // reset.
      r->rewardState = S::Rewarded;
      return r;
    };
    record->playerDailyRewards = {reward(1), reward(-1)};
    record->lastResetTime = KDR::DataModel::Utils::DataUtils::TimeToString(world.hub->ServerNow().AddDays(-1));
    // The load step is called directly and no claim is sent, so the list the client receives comes
    // from the load alone.
    RewardCommands::LogicLoadDailyReward(*ServerPlayer("ann_s1"), *record);
  });
  const auto states = [&] {
    return LogicWorld::In(*ann.context, [&] {
      std::vector<S> out;
      for (const auto& r : ann.session->myDailyRewards) out.push_back(r->rewardState);
      return out;
    });
  };
  // Only the reward with remaining -1 is ready again; the one with 1 keeps its claimed state.
  EXPECT_TRUE(Until([&] { return states() == std::vector<S>{S::Rewarded, S::Ready}; }));
  // The same day again changes nothing.
  OnServer([&] {
    auto record = world.hub->GetCharacterData("ann_s1");
    // Put back to claimed, as a claim would leave it. The second load must not make it ready
    // again, which depends on the first load having stored the new reset time.
    record->playerDailyRewards.back()->rewardState = S::Rewarded;
    RewardCommands::LogicLoadDailyReward(*ServerPlayer("ann_s1"), *record);
  });
  // The client last held Ready for the second reward, so this change also shows that a load on the
  // same day still sends the list.
  EXPECT_TRUE(Until([&] { return states() == std::vector<S>{S::Rewarded, S::Rewarded}; }));
}

// The client's gift code window as the replies see it: what it was told.
class GiftcodeUi : public server_test::FakeNoticeUi, public NullGiftcodeWindow {
 public:
  // In the order received, so a waiting test can tell a new answer from older ones by the size.
  std::vector<bool> answers;
  void OnSuccess() override { answers.push_back(true); }
  void OnFail() override { answers.push_back(false); }

 protected:
  void* FindViewAs(std::type_index type, Cast cast, std::string_view name) override {
    // The result is an untyped pointer, so it has to be converted to the asked interface first.
    // With two base classes the address of that part can differ from that of the whole object, and
    // a plain this would be read wrongly. Other views are left to the notice window.
    if (type == typeid(IGiftcodeWindow)) return static_cast<IGiftcodeWindow*>(this);
    return FakeNoticeUi::FindViewAs(type, cast, name);
  }
};

// Sets up the server's codes before a player joins: one with a bundle and coins, one that names a
// bundle the data lacks, and a beginner code whose reward is kept separately.
class GiftCodeLoopback : public RewardLoopback {
 protected:
  static constexpr const char* kCode = "SPRING2026AB";
  static constexpr const char* kBeginner = "QZ51-3B8D-0A2C";
  GiftCodeLoopback() {
    OnServer([&] {
      auto& data = BM::DataHolder::Instance();
      const auto box = data.GetData<BM::Box>(AddHelmetBox());
      auto bundle = data.AddData<BM::Bundle>();
      auto pack = std::make_shared<BM::ItemPack>();
      pack->itemClass = BM::ItemClass::Card;
      // The card of the box's helmet, so the bundle gives one item the bag can hold.
      pack->itemId = box->randomPacks.front()->itemId;
      pack->number = 1;
      bundle->itemPacks = platform::List<std::shared_ptr<BM::ItemPack>>{pack};
      bundleId = bundle->id;
      // Each code leads to a bundle id and an amount of coins. The second points to an id that was
      // not added, to test a code that is known but cannot be paid out.
      world.hub->giftCodes = {{kCode, {bundleId, 50}}, {"NOSUCHBUNDLE", {987654, 0}}};
      world.hub->codeBeginner = {kBeginner};
      // No bundle and 7 coins, so a beginner code changes the wallet but not the bag.
      world.hub->beginnerGiftReward = BattleManager::GiftCodeReward{-1, 7};
    });
  }
  // Includes the stored count of wrong codes, so each comparison also checks whether an attempt
  // was held against the account.
  struct Holding {
    int32_t coins;
    std::size_t bag;
    int32_t wrong;
    bool operator==(const Holding&) const = default;
  };
  // Needs the account's player to be online, because the bag is read from the live player object
  // while the coins and the count come from the stored records.
  Holding Held(const std::string& account) {
    return OnServer([&] {
      return Holding{world.hub->GetWalletData(account)->token,
                     ServerPlayer(account)->GetItemContainer(ItemContainerKind::Inventory)->GetEquipments().size(),
                     world.hub->GetCharacterData(account)->wrongCode};
    });
  }
  GiftcodeUi& Window(Client& c) {
    // One window for each client, made on first use in that client's context. The map owns it
    // through a pointer, so the returned reference stays good when other clients are added.
    auto& ui = windows_[&c];
    if (!ui) LogicWorld::In(*c.context, [&] { ui = std::make_unique<GiftcodeUi>(); });
    return *ui;
  }
  // Sends the code and waits for the window's answer.
  bool Enter(Client& c, const std::string& code) {
    // The window must exist before the code is sent, or the answer would find nobody to record it.
    GiftcodeUi& ui = Window(c);
    // Remembered before sending: an earlier answer must not be taken for the one to this code.
    const std::size_t before = ui.answers.size();
    InClient(c, [&](PlayerBehavior& p) { p.LocalPlayer().RequestInputCode(code, Api(c)); });
    EXPECT_TRUE(Until([&] { return ui.answers.size() > before; })) << code;
    // The failed expectation above does not end the function, so the size is checked again before
    // back is used; without an answer the result is false.
    return ui.answers.size() > before && ui.answers.back();
  }
  ~GiftCodeLoopback() override {
    // Each window is released in the context of the client it was made for, before the base class
    // takes the clients down.
    for (auto& [c, ui] : windows_) LogicWorld::In(*c->context, [&] { ui.reset(); });
  }
  int32_t bundleId = 0;
  std::map<Client*, std::unique_ptr<GiftcodeUi>> windows_;
};

TEST_F(GiftCodeLoopback, ACodeGrantsItsRewardOncePerCharacterAndIsNeverLogged) {
  Client& ann = Join("ann", 0, "device-1");
  Client& bob = Join("bob", 0, "device-2");
  const Holding start = Held("ann_s1");
  EXPECT_TRUE(Enter(ann, kCode));
  EXPECT_EQ(Held("ann_s1"), (Holding{start.coins + 50, start.bag + 1, 0})) << "the bundle's helmet and 50 coins";
  // A code already used by this character is refused but is not a wrong guess, so it leaves the
  // count at 0.
  EXPECT_FALSE(Enter(ann, kCode)) << "used before";
  EXPECT_FALSE(Enter(ann, "spring2026ab")) << "codes are held in upper case, as the window sends them";
  // Of the two refusals only the lower-case code was counted, hence 1.
  EXPECT_EQ(Held("ann_s1"), (Holding{start.coins + 50, start.bag + 1, 1}));

  // Another character redeems the same code; a beginner code grants the beginner reward.
  const Holding bobStart = Held("bob_s1");
  // Use is recorded for each character and not for the code, so ann's redemption does not stop
  // bob's.
  EXPECT_TRUE(Enter(bob, kCode));
  EXPECT_TRUE(Enter(bob, kBeginner));
  EXPECT_FALSE(Enter(bob, kBeginner));
  // The 57 coins are 50 from the code and 7 from the beginner reward, the single item comes from
  // the bundle, and the repeated beginner code is not counted as wrong.
  EXPECT_EQ(Held("bob_s1"), (Holding{bobStart.coins + 57, bobStart.bag + 1, 0}));

  // A code whose bundle the static data lacks grants nothing and is not counted as a guess; a wrong
  // request token is not answered and changes nothing.
  const Holding mid = Held("ann_s1");
  EXPECT_FALSE(Enter(ann, "NOSUCHBUNDLE"));
  // Sent without Enter, which waits for an answer, and this request gets none. The beginner code
  // is one ann has not used, so the token alone stops it.
  InClient(ann, [&](PlayerBehavior& p) { p.LocalPlayer().RequestInputCode(kBeginner, Api(ann) + 1); });
  world.Tick(30);
  // The count is part of the comparison and stays at 1 through both attempts.
  EXPECT_EQ(Held("ann_s1"), mid);
  // Only the code that paid out is stored; the refused ones, including the one with the missing
  // bundle, are not.
  EXPECT_EQ(OnServer([&] { return world.hub->GetCharacterData("ann_s1")->activationCodes.size(); }), 1u);
  for (const std::string code : {kCode, kBeginner, "spring2026ab"}) EXPECT_FALSE(log.Contains(code)) << code;
}

TEST_F(GiftCodeLoopback, WrongCodesLockTheConnectionAndThenTheAccountOut) {
  Client& ann = Join("ann", 0, "device-1");
  const Holding start = Held("ann_s1");
  // An empty code, a well-formed but unknown one, one a single character away from a real code, a
  // very long one and one cut short. There are five, and the check below expects the count to
  // equal the limit for a connection, so raising that limit calls for more entries here.
  const std::string wrong[] = {"", "AAAAAAAAAAAA", "QZ51-3B8D-0A2D", std::string(200, 'A'), "SPRING2026A"};
  for (const std::string& code : wrong) EXPECT_FALSE(Enter(ann, code)) << code;
  EXPECT_EQ(Held("ann_s1").wrong, RewardCommands::kMaxWrongCodesPerConnection) << "each wrong code is counted";
  // The code is valid and unused, so only the lockout can refuse it.
  EXPECT_FALSE(Enter(ann, kCode)) << "the connection tries no more codes";
  // The refused attempt pays nothing and does not raise the count past the limit.
  EXPECT_EQ(Held("ann_s1"), (Holding{start.coins, start.bag, RewardCommands::kMaxWrongCodesPerConnection}));

  // The account's count is stored: at its limit, a new connection of the account is refused too.
  Client& bob = Join("bob", 0, "device-2");
  // Written straight into the record, so bob's connection has no wrong attempts of its own and the
  // refusal can come only from the account's count.
  OnServer([&] { world.hub->GetCharacterData("bob_s1")->wrongCode = RewardCommands::kMaxWrongCodesPerAccount; });
  const Holding bobStart = Held("bob_s1");
  EXPECT_FALSE(Enter(bob, kCode));
  // At the limit a refused attempt leaves the count as it is, and the valid code is not used up,
  // since it still works below.
  EXPECT_EQ(Held("bob_s1"), bobStart);
  // Below the limit the code is taken, and the success starts the count again.
  OnServer([&] { world.hub->GetCharacterData("bob_s1")->wrongCode = RewardCommands::kMaxWrongCodesPerAccount - 1; });
  EXPECT_TRUE(Enter(bob, kCode));
  // The coins and the helmet arrive once, and the count drops to 0 instead of staying one short of
  // the limit.
  EXPECT_EQ(Held("bob_s1"), (Holding{bobStart.coins + 50, bobStart.bag + 1, 0}));
}

}  // namespace reward_loopback_test
