// The pet stable over a real server and a client on the loopback transport: an egg is put in, fed,
// sped up (a wrong PIN refused and charging nothing, a second speed-up refused) and hatched with
// the server's draws, the pet arrives once and is taken out; an outsider is refused; the clan hears
// of each egg put in, fed, hatched or failing to hatch, and a meta whose egg left is dropped. The
// building window's stable tab does the same through the client clan manager, the speed-up paid
// with the held PIN.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "characters/ports/ICharacterItems.h"
#include "characters/ports/ICharacterWallet.h"
#include "characters/testing/NullCharacterWallet.h"
#include "clans/BuildingEquipmentCache.h"
#include "clans/client/ClientClanManager.h"
#include "clans/protocol/ClanMembershipCommands.h"
#include "clans/protocol/ClanPetStableCommands.h"
#include "clans/protocol/ClanStorageCommands.h"
#include "clans/tests/ClanVillageLoopback.h"
#include "clans/tests/ScriptedPetStableDraws.h"
#include "clans/ui/BuildingInfoUI.h"
#include "clans/ui/BuildingPetStableTabUI.h"
#include "clans/ui/BuildingStorageTabUI.h"
#include "clans/ui/BuildingView.h"
#include "data/ports/INoticeManager.h"
#include "data/records/ChatRecords.h"
#include "data/records/GameDataConfig.h"
#include "data/records/WalletData.h"
#include "data/testing/NullDataHub.h"
#include "data/testing/NullNoticeManager.h"
#include "events/ports/ILocalPlayer.h"
#include "net/ports/IChatService.h"
#include "platform/widgets/CanvasGroup.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IBuildingWindow.h"

namespace clan_pet_stable_loopback_test {

using namespace clan_village_loopback;
using Kind = ItemContainerKind;
using Type = BM::ClanPetStableResponseType;

// Card ids shared by the server's and the clients' tables, which MakeStableCards fills with the
// same three cards on each side.
constexpr int32_t kEgg = 4001;
constexpr int32_t kPet = 4002;
constexpr int32_t kFood = 4003;
// The wallet is given 100, so a second speed-up could be paid for and its refusal must come from
// the egg's state.
constexpr int32_t kSpeedUpPrice = 10;
constexpr const char* kPin = "2468";

// The stable replies one client's event bus carried.
class HeardStable {
 public:
  // Kept in order of arrival. Tests compare the size before and after a command, so entries are
  // never removed.
  std::vector<BM::ClanPetStableResponse> replies;
  void On(const BM::ClanPetStableResponse& r) { replies.push_back(r); }
};

// The fixture sets up the server's rules, wallet and draws first, then the clients' cards and
// listeners, and last lets Ann build the stable. Ann belongs to the clan and Bob does not, which
// makes him the outsider.
class ClanPetStableLoopback : public ClanVillageLoopback {
 protected:
  ClanPetStableLoopback() {
    // The server has to serve the stable and storage calls before a client sends its first
    // command.
    ClanPetStableCommands::ServeClanPetStableCalls();
    ClanStorageCommands::ServeClanStorageCalls();
    OnServer([&] {
      MakeStableCards();
      // Care and speed-up are equally long and there is no hatch wait, so one speed-up moves a
      // fresh egg's care end from 100 seconds ahead back to about the moment it was put in, and
      // the egg is ready. The required standard of 0 lets that happen without feeding.
      config->clanPetStableCareDurationSeconds = 100;
      config->clanPetStableSpeedUpDurationSeconds = 100;
      config->clanPetStableHatchWaitDurationSeconds = 0;
      config->clanPetStableMaxCareStandard = 0;
      config->clanPetStableSpeedUpCostQM = kSpeedUpPrice;
      // While this binding lives, the server's hatch draws come from the scripted generator, so a
      // hatch gives the same result on each run.
      draws_ = std::make_unique<platform::ServiceBinding<PetStableDraws>>(&scripted);
      auto wallet = world.hub->GetOrCreateWalletData(ann.account);
      world.hub->AddToken(*wallet, 100, "test", "");
      // The PIN is stored asynchronously and reports through the callback. The wait further down
      // keeps a test from paying before the server knows the PIN.
      world.hub->SetWalletPassCodeLater(ann.account, world.hub->GenWalletPassCode(kPin),
                                        [&](BM::IDataHub::SecretOutcome o) { pinSet = o == Outcome::Done; });
      // Online as the session service registers a logged-in player.
      for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
        if (auto* p = identity ? identity->GetComponent<PlayerBehavior>() : nullptr)
          if (p->GetUserName() == ann.account || p->GetUserName() == bob.account)
            world.hub->RegisterPlayerBehavior(p->GetUserName(), p);
    });
    EXPECT_TRUE(world.TickUntil([&] { return pinSet; }));
    // Ann's replies go to index 0 and Bob's to index 1. Each client also gets the cards in its own
    // context, because the server's were put in the server's.
    for (Member* m : {&ann, &bob})
      In(*m, [&] {
        MakeStableCards();
        EventDispatcher::Register(GAME_EVENT_HANDLER(&heard[m == &bob], &HeardStable::On));
      });
    Create(ann, kPetStable, kVillage, 14, 14, Token(ann));
    EXPECT_TRUE(Created(ann, 1));
    // The server chooses the stable's id, so it is looked up by the place where Ann built it.
    stable = IdAt(14, 14);
  }
  // The listeners point into this fixture's own array, so they have to be removed before its
  // members are destroyed.
  ~ClanPetStableLoopback() override {
    for (Member* m : {&ann, &bob})
      In(*m, [&] { EventDispatcher::Unregister(GAME_EVENT_HANDLER(&heard[m == &bob], &HeardStable::On)); });
    OnServer([&] { draws_.reset(); });
  }

  static void MakeStableCards() {
    // The egg lists the food before the pet on purpose: a hatch that took the first output without
    // checking its kind would return an ingredient.
    clan_test::PutCard(kEgg, BM::EquipmentType::Egg, "Egg")->craftOutputIds = {kFood, kPet};
    clan_test::PutCard(kPet, BM::EquipmentType::Pet, "Pet");
    clan_test::PutCard(kFood, BM::EquipmentType::Ingredient, "Food")->cost.push_back(clan_test::Cost(5));
  }

  // Finds the live server object by name. A building is registered under its id, so this serves
  // the stable as well as the players. It throws instead of returning null, which makes a missing
  // object end the test with its name.
  PlayerBehavior& ServerObject(const std::string& name) {
    auto* player = dynamic_cast<PlayerBehavior*>(world.hub->GetOnlinePlayer(name));
    if (!player) throw std::runtime_error("no server object of " + name);
    return *player;
  }
  // Puts an item straight into the owner's container on the server, without a command. The client
  // learns of it only later, so a test that works through the client's bag must wait for it to
  // arrive.
  void Give(const std::string& owner, int32_t card, BM::EquipmentType type, const std::string& id) {
    OnServer([&] {
      auto item = std::make_shared<BM::Equipment>();
      item->id = id;
      item->itemId = card;
      item->equipmentType = type;
      // Ingredients live in a container of their own, and the state has to agree with it. Only
      // they get a stat here, so an egg starts with none and feeding it one food leaves exactly
      // one.
      const bool ingredient = type == BM::EquipmentType::Ingredient;
      item->state = ingredient ? BM::EquipmentState::Ingredient : BM::EquipmentState::Inventory;
      if (ingredient) {
        auto stat = std::make_shared<BM::StatValue>();
        stat->statType = BM::StatType::Damage;
        stat->value = 5;
        item->stats.push_back(stat);
      }
      ServerObject(owner).GetItemContainer(ingredient ? Kind::Ingredient : Kind::Inventory)->AddEquipment(item);
    });
  }
  // Asks the server's container, not a client's copy, so the answer does not depend on whether the
  // change has reached the client.
  bool Holds(const std::string& owner, Kind kind, const std::string& id) {
    return OnServer([&] { return ServerObject(owner).GetItemContainer(kind)->FindEquipment(id) != nullptr; });
  }
  // Reads the server's own wallet record, which is the one a speed-up is charged to.
  int32_t Qm() {
    return OnServer([&] { return world.hub->GetWalletData(ann.account)->token; });
  }
  int32_t SpeedUpsLeft(const std::string& egg) {
    return OnServer([&] {
      for (const auto& meta : world.hub->GetCharacterData(stable)->boxSuggestions)
        if (meta && meta->guId.str() == egg) return meta->count;
      // No meta at all gives -1, which keeps an egg that is not in the stable apart from one whose
      // speed-up is spent.
      return -1;
    });
  }
  // Sends a stable command from the member's client and waits for its one reply.
  BM::ClanPetStableResponse Ask(Member& m, const std::function<void(PlayerBehavior&, int32_t)>& send) {
    HeardStable& h = heard[&m == &bob];
    // Counted before sending, so that only replies to this command are waited for.
    const std::size_t before = h.replies.size();
    const int32_t token = Token(m);
    In(m, [&] { send(Local(m), token); });
    EXPECT_TRUE(world.TickUntil([&] { return In(m, [&] { return h.replies.size() > before; }); }, 600));
    // The extra ticks give a surplus reply time to arrive. Without them the exact count below
    // would pass before a second reply could be seen.
    world.Tick(10);
    EXPECT_EQ(In(m, [&] { return h.replies.size(); }), before + 1) << "one reply a command";
    // After a timeout the list may be empty; a default response then lets the test go on to report
    // its own expectations instead of reading past the end.
    return In(m, [&] { return h.replies.empty() ? BM::ClanPetStableResponse{} : h.replies.back(); });
  }

  using Outcome = BM::IDataHub::SecretOutcome;
  // The binding below holds this object's address, so it is declared first and destroyed last.
  clan_scripted_draws::ScriptedDraws scripted;
  std::unique_ptr<platform::ServiceBinding<PetStableDraws>> draws_;
  bool pinSet = false;
  HeardStable heard[2];
  std::string stable;
};

TEST_F(ClanPetStableLoopback, AnEggIsPutFedSpedUpOnceWithTheRightPinAndHatchedIntoOnePet) {
  Give(ann.account, kEgg, BM::EquipmentType::Egg, "egg");
  Give(ann.account, kFood, BM::EquipmentType::Ingredient, "food");
  namespace C = ClanPetStableCommands;

  // The reply brings the stable's eggs and their metas together, so a client can redraw from it
  // alone.
  auto put = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestPutEggToClanPetStable(p, stable, "egg", t); });
  EXPECT_EQ(put.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(put.Type, Type::PutEgg);
  ASSERT_EQ(put.Eggs.size(), 1u);
  ASSERT_EQ(put.EggMetas.size(), 1u);
  EXPECT_EQ(put.EggMetas[0]->guId.str(), "egg");
  // The egg changes containers: it must be gone from Ann and present in the stable, or it would be
  // lost or doubled.
  EXPECT_FALSE(Holds(ann.account, Kind::Inventory, "egg"));
  EXPECT_TRUE(Holds(stable, Kind::Inventory, "egg"));

  // The food is named by id and taken from the feeder's own ingredients. The egg had no stats, so
  // the food's damage is the only one afterwards.
  auto fed = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestFeedClanPetEgg(p, stable, "egg", {"food"}, t); });
  EXPECT_EQ(fed.ErrorCode, ErrorCode::Success);
  ASSERT_NE(fed.UpdatedEgg, nullptr);
  ASSERT_EQ(fed.UpdatedEgg->stats.size(), 1u) << "the food's stat joins the egg";
  EXPECT_EQ(fed.UpdatedEgg->stats[0]->statType, BM::StatType::Damage);
  EXPECT_FALSE(Holds(ann.account, Kind::Ingredient, "food")) << "the food is eaten";

  const int32_t qm = Qm();
  // The PIN is checked before anything is spent, so a refusal leaves both the balance and the
  // egg's one speed-up as they were.
  auto wrong =
      Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestSpeedUpClanPetEgg(p, stable, "egg", t, "1111"); });
  EXPECT_EQ(wrong.ErrorCode, ErrorCode::InvalidPasscode);
  EXPECT_EQ(wrong.Type, Type::SpeedUpEgg);
  EXPECT_EQ(Qm(), qm) << "a wrong PIN charges nothing";
  EXPECT_EQ(SpeedUpsLeft("egg"), 1);

  auto sped = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestSpeedUpClanPetEgg(p, stable, "egg", t, kPin); });
  EXPECT_EQ(sped.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(Qm(), qm - kSpeedUpPrice);
  EXPECT_EQ(SpeedUpsLeft("egg"), 0);
  // The balance of 90 would still cover the price and the PIN is right, so the spent egg alone
  // causes the refusal.
  auto again = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestSpeedUpClanPetEgg(p, stable, "egg", t, kPin); });
  EXPECT_EQ(again.ErrorCode, ErrorCode::InvalidState) << "one speed-up an egg";
  EXPECT_EQ(Qm(), qm - kSpeedUpPrice);

  // Cleared here so that a count above 0 can come only from the hatch below.
  scripted.floats = scripted.integers = 0;
  auto hatched = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestHatchClanPetEgg(p, stable, "egg", t); });
  EXPECT_EQ(hatched.ErrorCode, ErrorCode::Success);
  ASSERT_NE(hatched.HatchedPet, nullptr);
  EXPECT_EQ(hatched.HatchedPet->itemId, kPet) << "the one pet card among the egg's outputs";
  EXPECT_GT(scripted.integers, 0) << "the server's draws were used";
  // One reply shows the whole exchange: the egg and its meta are gone and the pet has taken their
  // place.
  EXPECT_TRUE(hatched.Eggs.empty());
  ASSERT_EQ(hatched.Pets.size(), 1u);
  EXPECT_TRUE(hatched.EggMetas.empty());
  const std::string petId = hatched.HatchedPet->id.str();
  // A repeated request finds no egg any more. Which error it gets is left open; what matters is
  // that the stable still holds one item.
  auto twice = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestHatchClanPetEgg(p, stable, "egg", t); });
  EXPECT_NE(twice.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(OnServer([&] { return ServerObject(stable).GetItemContainer(Kind::Inventory)->ItemCount(); }), 1)
      << "the pet arrives once";

  const int32_t token = Token(ann);
  // The hatched pet is an ordinary item of the stable's inventory, so it leaves by the general
  // storage command and not by one of the stable's own.
  In(ann, [&] { ClanStorageCommands::RequestTakeEquipmentFromBuilding(Local(ann), stable, petId, token); });
  EXPECT_TRUE(world.TickUntil([&] { return Holds(ann.account, Kind::Inventory, petId); }));
  EXPECT_FALSE(Holds(stable, Kind::Inventory, petId));
}

TEST_F(ClanPetStableLoopback, AnOutsiderAndAnEggNotReadyAreRefusedAndNothingChanges) {
  Give(bob.account, kEgg, BM::EquipmentType::Egg, "bobs-egg");
  Give(ann.account, kEgg, BM::EquipmentType::Egg, "egg");
  namespace C = ClanPetStableCommands;
  auto outsider =
      Ask(bob, [&](PlayerBehavior& p, int32_t t) { C::RequestPutEggToClanPetStable(p, stable, "bobs-egg", t); });
  // Membership decides before the egg is touched: Bob really owns the egg he offers, and it stays
  // with him.
  EXPECT_EQ(outsider.ErrorCode, ErrorCode::ClanNotJoin);
  EXPECT_TRUE(Holds(bob.account, Kind::Inventory, "bobs-egg"));
  EXPECT_FALSE(Holds(stable, Kind::Inventory, "bobs-egg"));

  // With a wait of a day added to 100 seconds of care, the egg cannot become ready while the test
  // runs.
  OnServer([&] { config->clanPetStableHatchWaitDurationSeconds = 86400; });
  Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestPutEggToClanPetStable(p, stable, "egg", t); });
  auto early = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestHatchClanPetEgg(p, stable, "egg", t); });
  EXPECT_EQ(early.ErrorCode, ErrorCode::InvalidState) << "still in care";
  EXPECT_TRUE(Holds(stable, Kind::Inventory, "egg"));
  // The egg is also not ready, yet the answer is InvalidParams and not InvalidState, so the
  // request token is judged before the egg's phase.
  auto token = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestHatchClanPetEgg(p, stable, "egg", t + 5); });
  EXPECT_EQ(token.ErrorCode, ErrorCode::InvalidParams) << "a wrong request token";
}

// The clan's chat object runs on the server, which keeps the clan's lines.
class ClanPetStableLinesLoopback : public ClanPetStableLoopback {
 protected:
  ClanPetStableLinesLoopback() {
    // The chat object has to be spawned on the server before the first command, because a line is
    // kept only where a chat service exists to receive it.
    OnServer([&] { EXPECT_TRUE(platform::NetworkServer::Spawn(ChatNetworkBehavior::Template().create())); });
    world.Tick();
  }
  // The kinds of the clan's lines, oldest first, and the text of the last.
  std::vector<BM::ChatID> Lines(std::string* lastText = nullptr) {
    return OnServer([&] {
      std::vector<BM::ChatID> kinds;
      IChatService* chat = platform::Service<IChatService>::Get();
      const std::string clan = world.hub->GetCharacterData(ann.account)->clanId.str();
      // Without a chat service the result is an empty list, so a failed spawn shows as missing
      // lines and not as a crash. The text passed out is then left unchanged.
      for (const auto& line : chat ? chat->GetClanChatHistory(clan) : IChatService::ChatHistory()) {
        kinds.push_back(line->ChatId);
        if (lastText) *lastText = line->PlayerChat.str();
      }
      return kinds;
    });
  }
};

TEST_F(ClanPetStableLinesLoopback, PuttingFeedingAndHatchingAnEggEachTellTheClan) {
  Give(ann.account, kEgg, BM::EquipmentType::Egg, "egg");
  Give(ann.account, kFood, BM::EquipmentType::Ingredient, "food");
  Give(ann.account, kEgg, BM::EquipmentType::Egg, "weak-egg");
  namespace C = ClanPetStableCommands;
  using K = BM::ChatID;
  // With no care time and no wait, an egg is ready to hatch as soon as it is put in, so the test
  // needs no speed-up and no PIN.
  OnServer([&] { config->clanPetStableCareDurationSeconds = 0; });
  const std::string name = OnServer([&] { return world.hub->GetCharacterData(ann.account)->characterName.str(); });
  std::string text;

  Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestPutEggToClanPetStable(p, stable, "egg", t); });
  world.Tick(10);
  EXPECT_EQ(Lines(&text), (std::vector<K>{K::PutEggToPetStable}));
  // The stored text keeps the placeholder as it is. The item travels beside the text, which the
  // hatch line shows below with its equipment and card id.
  EXPECT_EQ(text, name + " put {PetStableItem} in the pet stable");
  Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestFeedClanPetEgg(p, stable, "egg", {"food"}, t); });
  Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestHatchClanPetEgg(p, stable, "egg", t); });
  world.Tick(10);
  // The comparison covers the whole history, so a line sent twice or one out of order fails here
  // too.
  EXPECT_EQ(Lines(&text), (std::vector<K>{K::PutEggToPetStable, K::CarePetStableEgg, K::HatchPetStableEgg}));
  EXPECT_EQ(text, name + " hatched {PetStableItem}");
  const auto hatchLine = OnServer([&] {
    const std::string clan = world.hub->GetCharacterData(ann.account)->clanId.str();
    return platform::Service<IChatService>::Get()->GetClanChatHistory(clan).back();
  });
  ASSERT_NE(hatchLine->Equipment, nullptr) << "the line shows the hatched pet";
  EXPECT_EQ(hatchLine->IndexDataHolder, kPet);

  // An egg short of its care standard fails to hatch, stays, and the clan hears of it.
  OnServer([&] { config->clanPetStableMaxCareStandard = 1000; });
  Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestPutEggToClanPetStable(p, stable, "weak-egg", t); });
  // The egg was never fed and the standard is now 1000, while its care is already over. The
  // refusal is therefore about the standard and not about the phase.
  auto failed = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestHatchClanPetEgg(p, stable, "weak-egg", t); });
  EXPECT_EQ(failed.ErrorCode, ErrorCode::NotEnoughStandardPointRequire);
  EXPECT_TRUE(Holds(stable, Kind::Inventory, "weak-egg"));
  world.Tick(10);
  const auto lines = Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), K::HatchPetStableEggFailed);
}

TEST_F(ClanPetStableLoopback, AMetaWhoseEggLeftTheStableIsDroppedWhenTheStableIsRead) {
  Give(ann.account, kEgg, BM::EquipmentType::Egg, "egg");
  namespace C = ClanPetStableCommands;
  Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestPutEggToClanPetStable(p, stable, "egg", t); });
  // The egg leaves without its meta, as loot of the fallen stable does.
  OnServer([&] { ServerObject(stable).GetItemContainer(Kind::Inventory)->RemoveEquipment("egg"); });
  // Reading the stable also cleans its list: the meta is missing from the reply and from the
  // server's record, so the next read does not meet it again.
  auto read = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestGetClanPetStable(p, stable, t); });
  EXPECT_EQ(read.ErrorCode, ErrorCode::Success);
  EXPECT_TRUE(read.EggMetas.empty());
  EXPECT_EQ(OnServer([&] { return world.hub->GetCharacterData(stable)->boxSuggestions.size(); }), 0u)
      << "dropped from the record too";
}

TEST_F(ClanPetStableLoopback, TheTabPutsAnEggInAndFeedsItAndRedrawsFromTheReplies) {
  Give(ann.account, kEgg, BM::EquipmentType::Egg, "egg");
  Give(ann.account, kFood, BM::EquipmentType::Ingredient, "food");
  // Looks at the client's bag as the tab lists it. The items were given on the server, so the tab
  // could offer neither before they arrive.
  auto bagHolds = [&](Kind kind, const std::string& id) {
    return In(ann, [&] {
      for (const auto& item : BuildingStorageTabUI::ItemsOf(&Local(ann), kind))
        if (item->id.str() == id) return true;
      return false;
    });
  };
  ASSERT_TRUE(world.TickUntil([&] { return bagHolds(Kind::Inventory, "egg") && bagHolds(Kind::Ingredient, "food"); }));
  // The tab is opened on the client's own copy of the building, not on the server's object.
  PlayerBehavior* copy = ClientCopy(ann, stable);
  ASSERT_NE(copy, nullptr);
  BuildingPetStableTabUI* tab = In(ann, [&] {
    // The stable's parts as the client clan manager caches them once asked: a few slots.
    auto wall = std::make_shared<BM::Equipment>();
    wall->id = "wall";
    wall->equipmentType = BM::EquipmentType::BuildingPart;
    auto slots = std::make_shared<BM::StatValue>();
    slots->statType = BM::StatType::InventorySlot;
    // The tab draws one slot for each inventory slot the building's parts add up to, so this one
    // part gives the three slots the checks below expect.
    slots->value = 3;
    wall->stats.push_back(slots);
    // The parts are put in the cache before the tab loads, since no clan manager runs in this test
    // to fetch them.
    BuildingEquipmentCache::Set(stable, {wall});
    auto* t = platform::GameObject::Create("StableTab")->AddComponent<BuildingPetStableTabUI>();
    t->Initialize(nullptr);
    return t;
  });
  // The client clan manager hands the tab every reply for the building it shows.
  auto shown = [&](const BM::ClanPetStableResponse& reply) {
    return In(ann, [&] {
      // Stands in for the clan manager by passing the reply on by hand, then reads back what each
      // slot shows. An empty slot gives an empty id.
      tab->ReloadPetStableSlot(reply);
      std::vector<std::string> ids;
      for (const auto& slot : tab->slots) ids.push_back(slot.item ? slot.item->id.str() : "");
      return ids;
    });
  };

  // Loading the tab sends the request by itself, so the token offered by Ask stays unused here and
  // in the taps that follow.
  auto opened = Ask(ann, [&](PlayerBehavior& p, int32_t) { tab->Load(&p, copy, nullptr); });
  EXPECT_EQ(opened.Type, Type::Get);
  EXPECT_EQ(shown(opened), (std::vector<std::string>{"", "", ""}));

  auto put = Ask(ann, [&](PlayerBehavior&, int32_t) {
    // The egg is taken from the list the tab offers, as a tap would take it, so the test fails if
    // the tab does not offer it.
    for (const auto& item : tab->GetInventory())
      if (item->id.str() == "egg") tab->PutEggToStable(item);
  });
  EXPECT_EQ(put.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(shown(put), (std::vector<std::string>{"egg", "", ""}));
  EXPECT_EQ(In(ann, [&] { return tab->slots[0].ownerName; }),
            OnServer([&] { return world.hub->GetCharacterData(ann.account)->characterName.str(); }))
      << "the egg shows who put it in";
  EXPECT_TRUE(world.TickUntil([&] { return !bagHolds(Kind::Inventory, "egg"); })) << "the egg left the bag";

  auto fed = Ask(ann, [&](PlayerBehavior&, int32_t) {
    // The order matters: the panel first has to know which egg is fed, then which food was chosen,
    // and only then can the command be sent.
    tab->LoadFeedPanel(tab->slots[0].item);
    for (const auto& item : tab->GetIngredient())
      if (item->id.str() == "food") tab->PutIngredientToFeed(item);
    tab->FeedEgg();
  });
  EXPECT_EQ(fed.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(fed.Type, Type::FeedEgg);
  // Called for its effect: the tab shows the care result once this reply has reached it.
  shown(fed);
  EXPECT_TRUE(In(ann, [&] { return tab->isShowingCareResult; })) << "the feed's result is shown";
  EXPECT_FALSE(Holds(ann.account, Kind::Ingredient, "food")) << "the food is eaten";
}

// A window that opens without the session's player rules, which the test world does not all meet.
class StableWindow : public BuildingView {
 public:
  bool RequiresPlayerForInput() const override { return false; }
  bool CanLoadBeforePlayer() const override { return true; }
};

// Ann's windows: the building window found by its port and opened as the UI manager opens a view.
class StableUi : public VillageUi {
 public:
  platform::Ref<BuildingView> building;
  // Loads the view at once and reports whether it really opened, so a view that refuses to open is
  // not taken for an open one. A component that is no view is refused.
  bool OpenView(platform::Component& view) override {
    auto* base = dynamic_cast<BaseView*>(&view);
    if (!base) return false;
    base->Load();
    return base->IsOpen();
  }

 protected:
  void* FindViewAs(std::type_index type, Cast as, std::string_view name) override {
    // The caller gets an untyped pointer and reads it as the port, so the window has to be
    // converted to the port type first. The address of the whole window may differ from that of
    // its port part.
    if (type == typeid(IBuildingWindow) && building.get()) return static_cast<IBuildingWindow*>(building.get());
    return VillageUi::FindViewAs(type, as, name);
  }
};

// The player taps OK on every confirmation.
class AcceptingNotices : public NullNoticeManager {
 public:
  std::vector<std::string> shown;
  // Each message is kept before the confirmation runs, so a test can count how often a price was
  // asked. The cancel action is never called.
  void Notify(const std::string& message, std::function<void()> onOk, std::function<void()>) override {
    shown.push_back(message);
    if (onOk) onOk();
  }
  void NotifyErrorCode(BM::ErrorCode code, std::function<void()>) override {
    // Error notices are marked with their number, so they cannot be mistaken for a price question
    // when the messages are counted.
    shown.push_back("error " + std::to_string(static_cast<int>(code)));
  }
  void Toast(const std::string&) override {}
  void ShowMiddleNotice(const std::string&) override {}
};

// The client's copy of the premium balance (the vault of the full client, which this world's player
// object lacks). The server charges from its own record.
class ShownBalance : public platform::Component, public NullCharacterWallet {
 public:
  // Set by the test from the server's record. The load and sync calls do nothing, so it keeps that
  // value even after a payment.
  int32_t token = 0;
  void LoadWalletRecord(const WalletData&) override {}
  void SyncWalletRecord(const WalletData&) override {}
  // No sync ever runs here, so it is reported as done from the start.
  bool IsWalletInitialSyncCompleted() const override { return true; }
  int32_t WalletToken() const override { return token; }
};

// The client's game data as the login leaves it: the server's configuration, and the server's time.
class ClientStableHub : public BM::NullDataHub {
 public:
  ClientStableHub(std::shared_ptr<BM::GameDataConfig> config, const platform::DateTime* serverClock)
      : config_(std::move(config)), clock_(serverClock) {}
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config_; }
  // Reads the server's clock each time through a pointer, so the client's idea of the phase moves
  // along with the server's. The clock has to outlive this hub.
  platform::DateTime CurrentTime() const override { return *clock_; }

 private:
  std::shared_ptr<BM::GameDataConfig> config_;
  const platform::DateTime* clock_;
  // Registers this object as the data hub for as long as it exists. It comes last, so the config
  // and the clock are already set when others can reach it.
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

// Ann's client as the program runs it: the real client clan manager holding her clan, and the
// building window with its own tabs, which only the manager feeds with the stable's replies.
class ClanPetStableWindowLoopback : public ClanPetStableLoopback {
 protected:
  // Brings up the client in the order its parts need each other: clan id and balance first, then
  // the data hub, the clan manager, the UI and the notices, then the window. The clan data is
  // asked for last.
  ClanPetStableWindowLoopback() {
    ClanMembershipCommands::ServeClanMembershipCalls();
    // Set on the server and then awaited on the client, because the client clan manager must find
    // the clan id on the local player when it asks for its clan.
    OnServer([&] { ServerObject(ann.account).NetworkclanId(platform::Str(kClan)); });
    EXPECT_TRUE(world.TickUntil([&] { return In(ann, [&] { return Local(ann).NetworkclanId().str() == kClan; }); }));
    const int32_t balance = Qm();
    In(ann, [&] {
      // The balance as the replicated vault shows it to the client before it offers to pay.
      Local(ann).gameObject().AddComponent<ShownBalance>()->token = balance;
      // The config is copied, so a later change on the server does not reach the client, just as
      // after a real login.
      hub = std::make_unique<ClientStableHub>(std::make_shared<BM::GameDataConfig>(*config), &world.clock());
      clans = platform::GameObject::Create("ClientClanManager")->AddComponent<ClientClanManager>();
      ui = std::make_unique<StableUi>();
      ui->window = ann.heard.get();
      notices = std::make_unique<AcceptingNotices>();
      noticeBinding = std::make_unique<platform::ServiceBinding<INoticeManager>>(notices.get());
      platform::GameObject* go = platform::GameObject::Create("BuildingView");
      window = go->AddComponent<StableWindow>();
      window->FadeGroup = go->AddComponent<platform::CanvasGroup>();
      // The window is initialised by a routine that would normally run over several frames.
      // Running it to its end here makes the tabs exist before anything uses them.
      platform::Routine init = window->InitializeInternal(nullptr);
      while (init.MoveNext()) {}
      // Closed again, so that each test opens it on a building itself.
      window->Close();
      ui->building = window;
      clans->RequestInitGetClanData();
    });
    EXPECT_TRUE(world.TickUntil([&] { return In(ann, [&] { return clans->clanData() != nullptr; }); }, 600));
  }
  ~ClanPetStableWindowLoopback() override {
    In(ann, [&] {
      // The window goes first, while the UI, the notices and the data hub it may use are still
      // there. All of this runs in Ann's context, where these services were set up, and before the
      // base fixture ends her session.
      if (window) platform::DestroyImmediate(&window->gameObject());
      noticeBinding.reset();
      ui.reset();
      hub.reset();
    });
  }

  BuildingPetStableTabUI& Tab() { return *window->buildingInfoUI->petStableUI.get(); }
  std::vector<std::string> SlotIds() {
    return In(ann, [&] {
      std::vector<std::string> ids;
      for (const auto& slot : Tab().slots) ids.push_back(slot.item ? slot.item->id.str() : "");
      return ids;
    });
  }
  std::size_t Heard() {
    return In(ann, [&] { return heard[0].replies.size(); });
  }
  // Ticks until no stable reply has come for a while: the window's opening asks more than once.
  void Settle() {
    // Every new reply sets the quiet count back to 0, so the wait ends only after 20 ticks in a
    // row without one. The limit of 600 keeps a steady stream of replies from holding the test for
    // ever.
    std::size_t heard = Heard();
    for (int quiet = 0, frames = 0; quiet < 20 && frames < 600; ++frames) {
      world.Tick();
      const std::size_t now = Heard();
      quiet = now == heard ? quiet + 1 : 0;
      heard = now;
    }
  }
  // The caller has to take the count before the tap. Taken after it, a reply that was already in
  // would be missed and the wait would run out.
  BM::ClanPetStableResponse AwaitReply(std::size_t before) {
    EXPECT_TRUE(world.TickUntil([&] { return Heard() > before; }, 600));
    world.Tick(10);
    EXPECT_EQ(Heard(), before + 1) << "one reply a tap";
    return In(ann, [&] { return heard[0].replies.empty() ? BM::ClanPetStableResponse{} : heard[0].replies.back(); });
  }

  std::unique_ptr<ClientStableHub> hub;
  ClientClanManager* clans = nullptr;
  StableWindow* window = nullptr;
  std::unique_ptr<StableUi> ui;
  std::unique_ptr<AcceptingNotices> notices;
  std::unique_ptr<platform::ServiceBinding<INoticeManager>> noticeBinding;
};

TEST_F(ClanPetStableWindowLoopback, TheTabsSpeedUpIsPaidWithTheHeldPinAndEveryReplyReachesItThroughTheClanManager) {
  Give(ann.account, kEgg, BM::EquipmentType::Egg, "egg");
  PlayerBehavior* copy = ClientCopy(ann, stable);
  ASSERT_NE(copy, nullptr);
  // The egg is given on the server, so the window is opened only once the client's bag holds it.
  ASSERT_TRUE(world.TickUntil([&] {
    return In(ann, [&] { return Local(ann).GetItemContainer(Kind::Inventory)->FindEquipment("egg") != nullptr; });
  }));

  // Opened on the stable as a tap opens it; its tab asks for the stable, and the parts the window
  // asked for give the slots.
  In(ann, [&] {
    EXPECT_TRUE(window->OpenOnBuilding(*copy));
    window->buildingInfoUI->OnTabChange(BuildingInfoUI::TAB_PET_STABLE);
  });
  // Three empty slots appear only when both answers are in: the stable's contents and the
  // building's parts, which give the number of slots.
  EXPECT_TRUE(world.TickUntil([&] { return SlotIds() == std::vector<std::string>{"", "", ""}; }, 600));
  // A late answer to the opening would otherwise be counted as the reply to the first tap.
  Settle();

  std::size_t before = Heard();
  In(ann, [&] {
    for (const auto& item : Tab().GetInventory())
      if (item->id.str() == "egg") Tab().PutEggToStable(item);
  });
  EXPECT_EQ(AwaitReply(before).ErrorCode, ErrorCode::Success);
  EXPECT_EQ(SlotIds(), (std::vector<std::string>{"egg", "", ""}));
  // The egg has to be selected first, because the speed-up button and its tap act on the selected
  // egg.
  In(ann, [&] { Tab().OnClickPetStableUIHolder(Tab().slots[0].item); });
  ASSERT_TRUE(In(ann, [&] { return Tab().speedUpButtonShown; })) << "an egg in care offers its one speed-up";

  // A wrong PIN held: the price is confirmed, the server refuses, nothing is charged, the tab
  // stops waiting and the held PIN is dropped.
  const int32_t qm = Qm();
  // The session is told that the wallet has a PIN and holds a wrong one, so the tab pays with it
  // without asking.
  In(ann, [&] {
    ann.client->session->isHaveDataWalletPassCode = true;
    ann.client->session->walletPassCode = "1111";
  });
  before = Heard();
  In(ann, [&] {
    Tab().OnClickSpeedUpEgg();
    // The tab marks itself as waiting in the same call that sends the request. The reply has to
    // clear the mark even on a refusal, or the egg could not be sped up again.
    EXPECT_TRUE(Tab().speedUpPending);
  });
  const auto wrong = AwaitReply(before);
  EXPECT_EQ(wrong.ErrorCode, ErrorCode::InvalidPasscode);
  EXPECT_EQ(Qm(), qm) << "a wrong PIN charges nothing";
  EXPECT_EQ(SpeedUpsLeft("egg"), 1);
  EXPECT_FALSE(In(ann, [&] { return Tab().speedUpPending; }));
  // Dropping the refused PIN matters for the next tap, which would otherwise send the same wrong
  // one again.
  EXPECT_TRUE(In(ann, [&] { return ann.client->session->walletPassCode.empty(); }));
  EXPECT_EQ(In(ann,
               [&] {
                 // The price question is recognised by its exact text among all the messages shown
                 // so far.
                 const std::string price = UIManager::GetDialog(BuildingPetStableTabUI::kSpeedUpDialog);
                 return std::count(notices->shown.begin(), notices->shown.end(), price);
               }),
            1)
      << "the price was confirmed once";

  // No PIN held: the tap waits for the PIN window and sends nothing.
  before = Heard();
  In(ann, [&] { Tab().OnClickSpeedUpEgg(); });
  // There is no event to wait for when nothing is sent, so a span of ticks is given in which a
  // reply would have arrived.
  world.Tick(30);
  EXPECT_EQ(Heard(), before);
  EXPECT_FALSE(In(ann, [&] { return Tab().speedUpPending; }));

  // The right PIN: charged once, and the redrawn egg offers no second speed-up.
  In(ann, [&] { ann.client->session->walletPassCode = kPin; });
  In(ann, [&] { Tab().OnClickSpeedUpEgg(); });
  // The count taken before the tap without a PIN still holds, since that tap brought no reply.
  const auto sped = AwaitReply(before);
  EXPECT_EQ(sped.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(sped.Type, Type::SpeedUpEgg);
  EXPECT_EQ(Qm(), qm - kSpeedUpPrice);
  EXPECT_EQ(SpeedUpsLeft("egg"), 0);
  In(ann, [&] {
    EXPECT_FALSE(Tab().speedUpPending);
    ASSERT_NE(Tab().FindMeta("egg"), nullptr);
    EXPECT_EQ(Tab().FindMeta("egg")->count, 0) << "the tab holds the server's meta";
    // Selecting the egg again makes the tab decide anew about the button, now from the meta with a
    // count of 0.
    Tab().OnClickPetStableUIHolder(Tab().slots[0].item);
    EXPECT_FALSE(Tab().speedUpButtonShown);
    // Taps although the button is hidden, so the tab itself has to hold the request back and not
    // rely on the button being out of sight.
    Tab().OnClickSpeedUpEgg();
  });
  world.Tick(30);
  EXPECT_EQ(Heard(), before + 1) << "a spent speed-up sends nothing";
  EXPECT_EQ(Qm(), qm - kSpeedUpPrice);
}

TEST_F(ClanPetStableWindowLoopback, AnUpgradeReplyReachesTheOpenWindowAndThePartsCacheThroughTheClanManager) {
  PlayerBehavior* copy = ClientCopy(ann, stable);
  ASSERT_NE(copy, nullptr);
  In(ann, [&] { EXPECT_TRUE(window->OpenOnBuilding(*copy)); });
  // Nothing in this test fills the cache. The parts can get there only because opening the window
  // asked for them and the clan manager stored the answer.
  ASSERT_TRUE(world.TickUntil(
      [&] {
        return In(ann, [&] {
          EquipmentRefList parts;
          return BuildingEquipmentCache::TryGet(stable, parts) && !parts.empty();
        });
      },
      600))
      << "the window asked for the building's parts";
  // The id and level come from the server's record, so the upgrade is measured against the
  // server's state and not against what the client shows.
  const auto [partId, level] = OnServer([&] {
    const auto part = world.hub->GetCharacterData(stable)->equipments[0];
    return std::pair{part->id.str(), part->level};
  });
  const int32_t diamonds = OnServer([&] { return clan->diamond; });

  const int32_t token = Token(ann);
  In(ann, [&] { Local(ann).LocalPlayer().RequestUpgradeBuildingEquipment(stable, partId, token); });
  // The first cached part is compared with the first part of the server's record, so the cache has
  // to keep the server's order.
  EXPECT_TRUE(world.TickUntil(
      [&] {
        return In(ann, [&] {
          EquipmentRefList parts;
          return BuildingEquipmentCache::TryGet(stable, parts) && !parts.empty() && parts[0]->level == level + 1;
        });
      },
      600))
      << "the cache holds the upgraded part";
  const int32_t left = OnServer([&] { return clan->diamond; });
  EXPECT_LT(left, diamonds) << "the clan paid";
  // Compared without a further wait: the clan's new funds have to be with the client by the time
  // the upgraded part is in the cache.
  EXPECT_EQ(In(ann, [&] { return clans->clanData()->diamond; }), left) << "the clan manager holds the clan's funds";
  // The reply refreshes the window and must not close it.
  EXPECT_TRUE(In(ann, [&] { return window->IsOpen(); }));
}

}  // namespace clan_pet_stable_loopback_test
