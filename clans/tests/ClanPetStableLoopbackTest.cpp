// The pet stable over a real server and a client on the loopback transport: an egg is put in, fed,
// sped up (a wrong PIN refused and charging nothing, a second speed-up refused) and hatched with
// the server's draws, the pet arrives once and is taken out; an outsider is refused; the clan hears
// of each egg put in, fed, hatched or failing to hatch, and a meta whose egg left is dropped.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/ports/ICharacterItems.h"
#include "clans/BuildingEquipmentCache.h"
#include "clans/protocol/ClanPetStableCommands.h"
#include "clans/protocol/ClanStorageCommands.h"
#include "clans/tests/ClanVillageLoopback.h"
#include "clans/tests/ScriptedPetStableDraws.h"
#include "clans/ui/BuildingPetStableTabUI.h"
#include "clans/ui/BuildingStorageTabUI.h"
#include "data/records/ChatRecords.h"
#include "data/records/WalletData.h"
#include "net/ports/IChatService.h"
#include "social/chat/ChatNetworkBehavior.h"

namespace clan_pet_stable_loopback_test {

using namespace clan_village_loopback;
using Kind = ItemContainerKind;
using Type = BM::ClanPetStableResponseType;

constexpr int32_t kEgg = 4001;
constexpr int32_t kPet = 4002;
constexpr int32_t kFood = 4003;
constexpr int32_t kSpeedUpPrice = 10;
constexpr const char* kPin = "2468";

// The stable replies one client's event bus carried.
class HeardStable {
 public:
  std::vector<BM::ClanPetStableResponse> replies;
  void On(const BM::ClanPetStableResponse& r) { replies.push_back(r); }
};

class ClanPetStableLoopback : public ClanVillageLoopback {
 protected:
  ClanPetStableLoopback() {
    ClanPetStableCommands::ServeClanPetStableCalls();
    ClanStorageCommands::ServeClanStorageCalls();
    OnServer([&] {
      MakeStableCards();
      config->clanPetStableCareDurationSeconds = 100;
      config->clanPetStableSpeedUpDurationSeconds = 100;
      config->clanPetStableHatchWaitDurationSeconds = 0;
      config->clanPetStableMaxCareStandard = 0;
      config->clanPetStableSpeedUpCostQM = kSpeedUpPrice;
      draws_ = std::make_unique<platform::ServiceBinding<PetStableDraws>>(&scripted);
      auto wallet = world.hub->GetOrCreateWalletData(ann.account);
      world.hub->AddToken(*wallet, 100, "test", "");
      world.hub->SetWalletPassCodeLater(ann.account, world.hub->GenWalletPassCode(kPin),
                                        [&](BM::IDataHub::SecretOutcome o) { pinSet = o == Outcome::Done; });
      // Online as the session service registers a logged-in player.
      for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
        if (auto* p = identity ? identity->GetComponent<PlayerBehavior>() : nullptr)
          if (p->GetUserName() == ann.account || p->GetUserName() == bob.account)
            world.hub->RegisterPlayerBehavior(p->GetUserName(), p);
    });
    EXPECT_TRUE(world.TickUntil([&] { return pinSet; }));
    for (Member* m : {&ann, &bob})
      In(*m, [&] {
        MakeStableCards();
        EventDispatcher::Register(GAME_EVENT_HANDLER(&heard[m == &bob], &HeardStable::On));
      });
    Create(ann, kPetStable, kVillage, 14, 14, Token(ann));
    EXPECT_TRUE(Created(ann, 1));
    stable = IdAt(14, 14);
  }
  ~ClanPetStableLoopback() override {
    for (Member* m : {&ann, &bob})
      In(*m, [&] { EventDispatcher::Unregister(GAME_EVENT_HANDLER(&heard[m == &bob], &HeardStable::On)); });
    OnServer([&] { draws_.reset(); });
  }

  static void MakeStableCards() {
    clan_test::PutCard(kEgg, BM::EquipmentType::Egg, "Egg")->craftOutputIds = {kFood, kPet};
    clan_test::PutCard(kPet, BM::EquipmentType::Pet, "Pet");
    clan_test::PutCard(kFood, BM::EquipmentType::Ingredient, "Food")->cost.push_back(clan_test::Cost(5));
  }

  PlayerBehavior& ServerObject(const std::string& name) {
    auto* player = dynamic_cast<PlayerBehavior*>(world.hub->GetOnlinePlayer(name));
    if (!player) throw std::runtime_error("no server object of " + name);
    return *player;
  }
  void Give(const std::string& owner, int32_t card, BM::EquipmentType type, const std::string& id) {
    OnServer([&] {
      auto item = std::make_shared<BM::Equipment>();
      item->id = id;
      item->itemId = card;
      item->equipmentType = type;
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
  bool Holds(const std::string& owner, Kind kind, const std::string& id) {
    return OnServer([&] { return ServerObject(owner).GetItemContainer(kind)->FindEquipment(id) != nullptr; });
  }
  int32_t Qm() {
    return OnServer([&] { return world.hub->GetWalletData(ann.account)->token; });
  }
  int32_t SpeedUpsLeft(const std::string& egg) {
    return OnServer([&] {
      for (const auto& meta : world.hub->GetCharacterData(stable)->boxSuggestions)
        if (meta && meta->guId.str() == egg) return meta->count;
      return -1;
    });
  }
  // Sends a stable command from the member's client and waits for its one reply.
  BM::ClanPetStableResponse Ask(Member& m, const std::function<void(PlayerBehavior&, int32_t)>& send) {
    HeardStable& h = heard[&m == &bob];
    const std::size_t before = h.replies.size();
    const int32_t token = Token(m);
    In(m, [&] { send(Local(m), token); });
    EXPECT_TRUE(world.TickUntil([&] { return In(m, [&] { return h.replies.size() > before; }); }, 600));
    world.Tick(10);
    EXPECT_EQ(In(m, [&] { return h.replies.size(); }), before + 1) << "one reply a command";
    return In(m, [&] { return h.replies.empty() ? BM::ClanPetStableResponse{} : h.replies.back(); });
  }

  using Outcome = BM::IDataHub::SecretOutcome;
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

  auto put = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestPutEggToClanPetStable(p, stable, "egg", t); });
  EXPECT_EQ(put.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(put.Type, Type::PutEgg);
  ASSERT_EQ(put.Eggs.size(), 1u);
  ASSERT_EQ(put.EggMetas.size(), 1u);
  EXPECT_EQ(put.EggMetas[0]->guId.str(), "egg");
  EXPECT_FALSE(Holds(ann.account, Kind::Inventory, "egg"));
  EXPECT_TRUE(Holds(stable, Kind::Inventory, "egg"));

  auto fed = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestFeedClanPetEgg(p, stable, "egg", {"food"}, t); });
  EXPECT_EQ(fed.ErrorCode, ErrorCode::Success);
  ASSERT_NE(fed.UpdatedEgg, nullptr);
  ASSERT_EQ(fed.UpdatedEgg->stats.size(), 1u) << "the food's stat joins the egg";
  EXPECT_EQ(fed.UpdatedEgg->stats[0]->statType, BM::StatType::Damage);
  EXPECT_FALSE(Holds(ann.account, Kind::Ingredient, "food")) << "the food is eaten";

  const int32_t qm = Qm();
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
  auto again = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestSpeedUpClanPetEgg(p, stable, "egg", t, kPin); });
  EXPECT_EQ(again.ErrorCode, ErrorCode::InvalidState) << "one speed-up an egg";
  EXPECT_EQ(Qm(), qm - kSpeedUpPrice);

  scripted.floats = scripted.integers = 0;
  auto hatched = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestHatchClanPetEgg(p, stable, "egg", t); });
  EXPECT_EQ(hatched.ErrorCode, ErrorCode::Success);
  ASSERT_NE(hatched.HatchedPet, nullptr);
  EXPECT_EQ(hatched.HatchedPet->itemId, kPet) << "the one pet card among the egg's outputs";
  EXPECT_GT(scripted.integers, 0) << "the server's draws were used";
  EXPECT_TRUE(hatched.Eggs.empty());
  ASSERT_EQ(hatched.Pets.size(), 1u);
  EXPECT_TRUE(hatched.EggMetas.empty());
  const std::string petId = hatched.HatchedPet->id.str();
  auto twice = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestHatchClanPetEgg(p, stable, "egg", t); });
  EXPECT_NE(twice.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(OnServer([&] { return ServerObject(stable).GetItemContainer(Kind::Inventory)->ItemCount(); }), 1)
      << "the pet arrives once";

  const int32_t token = Token(ann);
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
  EXPECT_EQ(outsider.ErrorCode, ErrorCode::ClanNotJoin);
  EXPECT_TRUE(Holds(bob.account, Kind::Inventory, "bobs-egg"));
  EXPECT_FALSE(Holds(stable, Kind::Inventory, "bobs-egg"));

  OnServer([&] { config->clanPetStableHatchWaitDurationSeconds = 86400; });
  Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestPutEggToClanPetStable(p, stable, "egg", t); });
  auto early = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestHatchClanPetEgg(p, stable, "egg", t); });
  EXPECT_EQ(early.ErrorCode, ErrorCode::InvalidState) << "still in care";
  EXPECT_TRUE(Holds(stable, Kind::Inventory, "egg"));
  auto token = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestHatchClanPetEgg(p, stable, "egg", t + 5); });
  EXPECT_EQ(token.ErrorCode, ErrorCode::InvalidParams) << "a wrong request token";
}

// The clan's chat object runs on the server, which keeps the clan's lines.
class ClanPetStableLinesLoopback : public ClanPetStableLoopback {
 protected:
  ClanPetStableLinesLoopback() {
    OnServer([&] { EXPECT_TRUE(platform::NetworkServer::Spawn(ChatNetworkBehavior::Template().create())); });
    world.Tick();
  }
  // The kinds of the clan's lines, oldest first, and the text of the last.
  std::vector<BM::ChatID> Lines(std::string* lastText = nullptr) {
    return OnServer([&] {
      std::vector<BM::ChatID> kinds;
      IChatService* chat = platform::Service<IChatService>::Get();
      const std::string clan = world.hub->GetCharacterData(ann.account)->clanId.str();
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
  OnServer([&] { config->clanPetStableCareDurationSeconds = 0; });
  const std::string name = OnServer([&] { return world.hub->GetCharacterData(ann.account)->characterName.str(); });
  std::string text;

  Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestPutEggToClanPetStable(p, stable, "egg", t); });
  world.Tick(10);
  EXPECT_EQ(Lines(&text), (std::vector<K>{K::PutEggToPetStable}));
  EXPECT_EQ(text, name + " put {PetStableItem} in the pet stable");
  Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestFeedClanPetEgg(p, stable, "egg", {"food"}, t); });
  Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestHatchClanPetEgg(p, stable, "egg", t); });
  world.Tick(10);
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
  auto read = Ask(ann, [&](PlayerBehavior& p, int32_t t) { C::RequestGetClanPetStable(p, stable, t); });
  EXPECT_EQ(read.ErrorCode, ErrorCode::Success);
  EXPECT_TRUE(read.EggMetas.empty());
  EXPECT_EQ(OnServer([&] { return world.hub->GetCharacterData(stable)->boxSuggestions.size(); }), 0u)
      << "dropped from the record too";
}

TEST_F(ClanPetStableLoopback, TheTabPutsAnEggInAndFeedsItAndRedrawsFromTheReplies) {
  Give(ann.account, kEgg, BM::EquipmentType::Egg, "egg");
  Give(ann.account, kFood, BM::EquipmentType::Ingredient, "food");
  auto bagHolds = [&](Kind kind, const std::string& id) {
    return In(ann, [&] {
      for (const auto& item : BuildingStorageTabUI::ItemsOf(&Local(ann), kind))
        if (item->id.str() == id) return true;
      return false;
    });
  };
  ASSERT_TRUE(world.TickUntil([&] { return bagHolds(Kind::Inventory, "egg") && bagHolds(Kind::Ingredient, "food"); }));
  PlayerBehavior* copy = ClientCopy(ann, stable);
  ASSERT_NE(copy, nullptr);
  BuildingPetStableTabUI* tab = In(ann, [&] {
    // The stable's parts as the client clan manager caches them once asked: a few slots.
    auto wall = std::make_shared<BM::Equipment>();
    wall->id = "wall";
    wall->equipmentType = BM::EquipmentType::BuildingPart;
    auto slots = std::make_shared<BM::StatValue>();
    slots->statType = BM::StatType::InventorySlot;
    slots->value = 3;
    wall->stats.push_back(slots);
    BuildingEquipmentCache::Set(stable, {wall});
    auto* t = platform::GameObject::Create("StableTab")->AddComponent<BuildingPetStableTabUI>();
    t->Initialize(nullptr);
    return t;
  });
  // The client clan manager hands the tab every reply for the building it shows.
  auto shown = [&](const BM::ClanPetStableResponse& reply) {
    return In(ann, [&] {
      tab->ReloadPetStableSlot(reply);
      std::vector<std::string> ids;
      for (const auto& slot : tab->slots) ids.push_back(slot.item ? slot.item->id.str() : "");
      return ids;
    });
  };

  auto opened = Ask(ann, [&](PlayerBehavior& p, int32_t) { tab->Load(&p, copy, nullptr); });
  EXPECT_EQ(opened.Type, Type::Get);
  EXPECT_EQ(shown(opened), (std::vector<std::string>{"", "", ""}));

  auto put = Ask(ann, [&](PlayerBehavior&, int32_t) {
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
    tab->LoadFeedPanel(tab->slots[0].item);
    for (const auto& item : tab->GetIngredient())
      if (item->id.str() == "food") tab->PutIngredientToFeed(item);
    tab->FeedEgg();
  });
  EXPECT_EQ(fed.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(fed.Type, Type::FeedEgg);
  shown(fed);
  EXPECT_TRUE(In(ann, [&] { return tab->isShowingCareResult; })) << "the feed's result is shown";
  EXPECT_FALSE(Holds(ann.account, Kind::Ingredient, "food")) << "the food is eaten";
}

}  // namespace clan_pet_stable_loopback_test
