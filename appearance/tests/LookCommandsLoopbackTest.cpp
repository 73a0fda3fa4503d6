// The look commands over a real server and clients on the loopback transport: a cosmetic roll the
// client reproduces and a change to one of its candidates, the skin sets with the skin exchange and
// the paid switch behind the wallet PIN, an equipment set saved and worn that another client sees,
// and refusals that leave every item and balance as it was.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "appearance/CharacterVisual.h"
#include "appearance/LookCommands.h"
#include "appearance/PlayerLookParts.h"
#include "appearance/ui/CosmeticShopView.h"
#include "appearance/ui/EquipmentSetUI.h"
#include "appearance/ui/SkinSetUI.h"
#include "characters/CosmeticSkinRoll.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterItems.h"
#include "data/ports/INoticeManager.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/testing/NullDataHub.h"
#include "data/testing/NullNoticeManager.h"
#include "events/CharacterEvents.h"
#include "events/ClientCurrencyManager.h"
#include "events/EventDispatcher.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "hud/main/HUDView.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/ItemView.h"
#include "platform/widgets/UIBuilder.h"
#include "server/tests/LoginTestWorld.h"
#include "ui/UIManager.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/ICosmeticShopWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IPowerAnimation.h"
#include "ui/ports/IStatBlock.h"
#include "ui/testing/NullCharacterInfoWindow.h"
#include "ui/testing/NullCosmeticShopWindow.h"
#include "ui/testing/NullHudWindow.h"
#include "ui/testing/NullPowerAnimation.h"
#include "ui/testing/NullStatBlock.h"

namespace look_commands_loopback_test {

using namespace login_test;
namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentState;
using BM::EquipmentType;

constexpr const char* kSalt = "Lk3#pW9q";
// Both sides draw from this one list: the tests write it into the server's pool, and the client
// side passes it to the draw or gets it from ClientLookHub. It holds eight ids so that a roll of
// three from 101 leaves at least four that were neither drawn nor worn, which the refused change
// needs.
const std::vector<int32_t> kHairPool = {101, 102, 103, 104, 105, 106, 107, 108};

// The character window, the cosmetic shop and the HUD as the look replies reach them, one line per
// call, and the UI port that finds them.
class LookWindowsRecorder : public NullUIManager,
                            public NullCharacterInfoWindow,
                            public NullCosmeticShopWindow,
                            public NullHudWindow {
 public:
  // One list for all three windows, so a test also sees the order between them: a skin set reply
  // gives "window.skins" and then "shop.skins".
  std::vector<std::string> calls;
  // Answers for the character window and the cosmetic shop together; setting it to false closes
  // both at once.
  bool open = true;

  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t) override { return {}; }
  void ReloadAll(const std::shared_ptr<BM::Equipment>&) override {}
  bool IsCharacterWindowOpen() const override { return open; }
  void LoadSkinSets(const std::shared_ptr<BM::SkinSetsResponse>& data) override {
    // A reply without data is written as a line of its own, so it cannot pass for a loaded one.
    calls.push_back(data ? "window.skins" : "window.skins none");
  }
  void UpdateSkinSetData(int32_t setIndex) override { calls.push_back("window.set " + std::to_string(setIndex)); }
  void OnSkinSetSwitched(int32_t newSetIndex) override {
    calls.push_back("window.switched " + std::to_string(newSetIndex));
  }
  void LoadEquipmentSets(const std::vector<std::shared_ptr<BM::EquipmentSetData>>& sets) override {
    calls.push_back("window.equipmentSets " + std::to_string(sets.size()));
  }
  void UpdateEquipmentSetData(int32_t index) override {
    calls.push_back("window.equipmentSet " + std::to_string(index));
  }
  bool IsCosmeticShopOpen() const override { return open; }
  void ReloadSkinSets() override { calls.push_back("shop.skins"); }
  void OnCosmeticSkinRollInfoSynced() override { calls.push_back("shop.counters"); }
  void DisplayRollCost(int32_t numberRoll) override { calls.push_back("shop.cost " + std::to_string(numberRoll)); }
  void OnClientRollCosmeticSkin(int32_t count, int32_t day) override {
    calls.push_back("shop.roll " + std::to_string(count) + " day " + std::to_string(day));
  }
  void OnChangeSkinCosmeticSuccess(const std::shared_ptr<BM::Equipment>& e, BM::SkinCosmeticSource source,
                                   int32_t setIndex) override {
    // A missing item is written as -1 and the source as its enum number, so a bag skin changed to
    // 105 reads "shop.changed 105 from 0 -1".
    calls.push_back("shop.changed " + std::to_string(e ? e->itemId : -1) + " from " +
                    std::to_string(static_cast<int>(source)) + " " + std::to_string(setIndex));
  }
  void OnActionCosmeticSkinFailure() override { calls.push_back("shop.failure"); }
  bool IsMinimizeMode() const override { return false; }
  void ApplyLayoutMode(int) override {}
  bool IsMenuPanelOpen() const override { return false; }
  void SetSwitchSetPendingTime(float seconds) override {
    // Kept in tenths of a second and cut to a whole number: 2.0 seconds is written as "hud.pending
    // 20".
    calls.push_back("hud.pending " + std::to_string(static_cast<int>(seconds * 10)));
  }
  // The calls since the last look, and a fresh list.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

 protected:
  // The result travels as a void pointer, so it is first cast to the very interface that was asked
  // for. With several base classes each base part can have its own address, and a bare this would
  // be read as the wrong one. A type outside these three gives null, as if no such view existed.
  void* FindViewAs(std::type_index type, Cast, std::string_view) override {
    if (type == typeid(ICharacterInfoWindow)) return static_cast<ICharacterInfoWindow*>(this);
    if (type == typeid(ICosmeticShopWindow)) return static_cast<ICosmeticShopWindow*>(this);
    if (type == typeid(IHudWindow)) return static_cast<IHudWindow*>(this);
    return nullptr;
  }
};

// The HUD's stat rows and power number, as the HUD drives them.
class HudStatRecorder : public platform::Component, public NullStatBlock {
 public:
  int inits = 0, withStats = 0;
  void Init() override { ++inits; }
  // Adds 1 for a call that carries stats and 0 for one with null, so the count tells that real
  // stats arrived and not merely that the rows were drawn.
  void Display(const BM::StatData* stats, float, float) override { withStats += stats != nullptr; }
};
// Feeds its own result back: a run leaves its target as the shown text, and the HUD reads that
// text as the start of the next run. From the initial "100" a power of 250 gives "100>250", and a
// second update at the same power gives "250>250".
class HudPowerRecorder : public platform::Component, public NullPowerAnimation {
 public:
  std::vector<std::string> runs;
  std::string shown = "100";
  void InitializePower() override {}
  void OnStartAnimation(float oldPower, float currentPower) override {
    runs.push_back(std::to_string(static_cast<int>(oldPower)) + ">" + std::to_string(static_cast<int>(currentPower)));
    shown = std::to_string(static_cast<int>(currentPower));
  }
  std::string ShownPowerText() const override { return shown; }
};

// The shared world of the tests. Accounts are named after the user with "_s1" added, and the
// helpers that look into the server take that account name, while Join takes the plain user name.
class LookCommandsLoopback : public ::testing::Test {
 protected:
  LookCommandsLoopback() {
    LookCommands::ServeLookCalls();
    LogicWorld::In(*world.server, [&] {
      // The salt and the iteration count are in place before SetPin asks the hub to make a code.
      world.server->engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, kSalt);
      world.hub->walletPassCodeIterations = 1;
      world.serverNetwork->playerPrefab = PlayerLookParts::PlayerTemplate();
      auto config = std::make_shared<BM::GameDataConfig>();
      // The balances in the tests follow from these values: 500 coins less a roll at 10 is 490,
      // and less a change at 100 is 390; 100 coins less one skin exchange at 30 is 70, and less a
      // second is 40. ClientLookHub repeats the same five values, and the two must stay equal, or
      // the client would announce and check prices the server does not charge.
      config->ResultRollSkinCosmeticCount = 3;
      config->RollSkinCosmeticCostQMPermanent = 10;
      config->ChangeSkinCosmeticCostQM = 100;
      config->MaxNumberRollSkinCosmeticInDay = 5;
      config->CostQMBuyExchangeSkinSet = 30;
      world.hub->SetGameDataConfig(config);
    });
    // Comes after the configuration and the player template are set and before the pool is
    // written, because the start builds the pools anew and would replace a list written earlier.
    world.StartServer();
    // The hub builds its pools from the cards as it starts.
    LogicWorld::In(*world.server, [&] { world.hub->cosmeticSkinPool.Skin[EquipmentType::Hair] = kHairPool; });
  }

  template <class F>
  auto OnServer(F f) {
    // Hands back whatever the function returns, so a test can fetch a value in one line. Helpers
    // such as Give and WhereIs call ServerPlayer, which enters the server context again from
    // inside it, so this has to keep working when nested.
    return LogicWorld::In(*world.server, f);
  }
  static int32_t Api(Client& c) {
    // The token stays 0 until the client has been given one, which is what Join waits for; the
    // requests in these tests carry it.
    return LogicWorld::In(*c.context, [&] { return c.session->GetApiToken(); });
  }
  template <class F>
  void InClient(Client& c, F f) {
    // Needs a client that has already joined, since the local player is dereferenced. The ticks
    // come after the context is left, and they are what lets the request reach the server and the
    // reply come back, so a test can check the outcome on the next line.
    LogicWorld::In(*c.context, [&] { f(*LoginWorld::LocalPlayer(c)); });
    world.Tick(40);
  }
  Client& Join(const std::string& user, int32_t coins, const std::string& device) {
    Client& c = world.AddClient(device, false);
    // The client needs the same player template as the server, and needs it before the login makes
    // its player appear.
    LogicWorld::In(*c.context, [&] { c.network->playerPrefab = PlayerLookParts::PlayerTemplate(); });
    world.Login(c, user, "secret", BM::LoginType::Register);
    // EXPECT is used here since ASSERT needs a function returning void. A failed login is
    // therefore reported, but the helper still goes on and returns the client.
    EXPECT_TRUE(world.JoinedAs(c, user + "_s1"));
    EXPECT_TRUE(world.TickUntil([&] { return Api(c) != 0; }));
    OnServer([&] {
      // Finds the server's body for this account among the open connections and registers it with
      // the hub. ServerPlayer asks the hub for it, so without this step Give and the lookups would
      // have no player to work on. Connections that have no identity or no player on it yet are
      // passed over.
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
        auto* player = connection->identity() ? connection->identity()->GetComponent<PlayerBehavior>() : nullptr;
        if (player && player->authenticatedAccount() == user + "_s1")
          world.hub->RegisterPlayerBehavior(user + "_s1", player);
      }
      // The coins are added and not set, so the balances expected later count on a new wallet
      // being empty.
      if (auto wallet = world.hub->GetWalletData(user + "_s1")) world.hub->AddToken(*wallet, coins, "test", "");
    });
    return c;
  }
  PlayerBehavior* ServerPlayer(const std::string& account) {
    // Null for an account the hub has no player for. The helpers below use the result unchecked,
    // so the account must have gone through Join first.
    return OnServer([&] { return dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior(account)); });
  }
  std::shared_ptr<BM::CharacterData> Record(const std::string& account) {
    return OnServer([&] { return world.hub->GetCharacterData(account); });
  }
  std::string Give(const std::string& account, int32_t itemId, EquipmentType type,
                   ItemContainerKind kind = ItemContainerKind::Inventory, const std::string& madeBy = "") {
    // The counter is shared by all accounts of a test, giving "look1", "look2" and so on, so an
    // item of Ann's and one of Bob's can never have the same id.
    const std::string id = "look" + std::to_string(++items_);
    OnServer([&] {
      auto item = std::make_shared<BM::Equipment>();
      item->id = id;
      item->itemId = itemId;
      item->madeBy = madeBy;
      item->equipmentType = type;
      // Only an item put among the worn ones is marked as worn by the character; one in the
      // collection gets the inventory state, like one in the bag.
      item->state = kind == ItemContainerKind::Equipment ? EquipmentState::Character : EquipmentState::Inventory;
      // Goes straight into the server's container and not through a command, so no request is
      // counted or charged. The client learns of the item in later ticks, which is why tests that
      // read it there tick first.
      ServerPlayer(account)->GetItemContainer(kind)->AddEquipment(item);
    });
    return id;
  }
  // Where the server holds an item: "bag", "worn", "collection", "set0", "set1" (several joined).
  std::string WhereIs(const std::string& account, const std::string& id) {
    // Places are joined in a fixed order: bag, worn, collection, then the sets by number. A skin
    // of the active set is both worn and listed in its set and reads "worn+set0"; an id found
    // nowhere gives an empty text.
    return OnServer([&] {
      std::string at;
      PlayerBehavior* p = ServerPlayer(account);
      for (auto [kind, name] :
           {std::pair{ItemContainerKind::Inventory, "bag"}, std::pair{ItemContainerKind::Equipment, "worn"},
            std::pair{ItemContainerKind::Collection, "collection"}})
        if (ICharacterItems* c = p->GetItemContainer(kind); c && c->FindEquipment(id))
          at += std::string(at.empty() ? "" : "+") + name;
      const auto record = world.hub->GetCharacterData(account);
      for (int32_t i = 0; i < BM::CharacterData::MAX_SKIN_SETS; ++i)
        if (record->GetSkinSet(i))
          for (const auto& skin : *record->GetSkinSet(i))
            if (skin && skin->id.str() == id) at += (at.empty() ? "set" : "+set") + std::to_string(i);
      return at;
    });
  }
  int32_t Coins(const std::string& account) {
    return OnServer([&] { return world.hub->GetWalletData(account)->token; });
  }
  // Every item the account holds anywhere (by id, with its item id), and its coins and counters.
  std::string Holdings(const std::string& account) {
    return OnServer([&] {
      // Keyed by id, so a skin that is both worn and in a set counts once, and sorted, so two
      // texts can be compared directly. The text has the form "look1:101 look2:700 coins 20
      // exchanges 0 rolls 5". It tells what is held and as which item id, not in which container;
      // WhereIs answers that.
      std::map<std::string, int32_t> items;
      PlayerBehavior* p = ServerPlayer(account);
      for (auto kind : {ItemContainerKind::Inventory, ItemContainerKind::Equipment, ItemContainerKind::Collection})
        if (ICharacterItems* c = p->GetItemContainer(kind))
          for (const auto& e : c->GetEquipments()) items[e->id.str()] = e->itemId;
      const auto record = world.hub->GetCharacterData(account);
      for (const auto& set : record->skinSets)
        for (const auto& e : set) items[e->id.str()] = e->itemId;
      std::string text;
      for (const auto& [id, itemId] : items) text += id + ":" + std::to_string(itemId) + " ";
      return text + "coins " + std::to_string(world.hub->GetWalletData(account)->token) + " exchanges " +
             std::to_string(record->skinExchange) + " rolls " + std::to_string(record->numberRollSkinCosmeticToday);
    });
  }
  void SetPin(const std::string& account, const std::string& pin) {
    // The hub answers through a callback, so the test ticks until it has come. An outcome other
    // than Done leaves the flag false, and the wait then fails instead of going on without a PIN.
    bool done = false;
    OnServer([&] {
      world.hub->SetWalletPassCodeLater(account, world.hub->GenWalletPassCode(pin), [&](BM::IDataHub::SecretOutcome o) {
        done = o == BM::IDataHub::SecretOutcome::Done;
      });
    });
    ASSERT_TRUE(world.TickUntil([&] { return done; }));
  }

  // The recorder answers the client's UI port from now on.
  void WatchWindows(Client& c) {
    // The binding belongs to the client's context, so it is made there and later dropped there.
    // Only one client is remembered, so a test watches one client at most.
    LogicWorld::In(*c.context, [&] { windowsBinding_.emplace(&windows); });
    watched_ = &c;
    world.Tick(40);
    windows.Take();  // what the login itself asked for
  }
  void TearDown() override {
    // Done here because the members are destroyed only after TearDown, when the client's context
    // is no longer the current one.
    if (watched_) LogicWorld::In(*watched_->context, [&] { windowsBinding_.reset(); });
  }

  // Declared before the world, so it is already capturing while the server starts and players log
  // in, and it outlives both.
  platform::LogCapture log;
  LoginWorld world{"loopback"};
  int items_ = 0;
  // Declared before the binding that points at it, so the binding is destroyed first.
  LookWindowsRecorder windows;
  std::optional<platform::ServiceBinding<IUIManager>> windowsBinding_;
  Client* watched_ = nullptr;
};

TEST_F(LookCommandsLoopback, ARollTheClientReproducesAndAChangeOnlyToOneOfItsCandidates) {
  Client& ann = Join("ann", 500, "device-1");
  WatchWindows(ann);
  const std::string hair = Give("ann_s1", 101, EquipmentType::Hair);
  // The hub fills its pools from its cards once they load; this server has none of the hair cards.
  OnServer([&] { world.hub->cosmeticSkinPool.Skin[EquipmentType::Hair] = kHairPool; });
  // Brings the server's day and the roll counters into the client session. The client needs both
  // to repeat the draw, and the rolls are refilled to the configured 5 along the way.
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestGetCosmeticSkinRollInfo(p, Api(ann)); });
  const int32_t day = LogicWorld::In(*ann.context, [&] { return ann.session->cosmeticSkinRollInfo->serverDay; });
  EXPECT_EQ(day, OnServer([] { return LookCommands::GetCosmeticSkinServerDay(); }));
  EXPECT_EQ(Record("ann_s1")->numberRollSkinCosmeticToday, 5) << "a new day refills the rolls";
  EXPECT_EQ(windows.Take(), std::vector<std::string>{"shop.counters"});

  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestRollSkinCosmetic(p, hair, 4, "", Api(ann)); });
  const int32_t count =
      LogicWorld::In(*ann.context, [&] { return ann.session->cosmeticSkinRollInfo->cosmeticHairRollCount; });
  // The count goes into the seed, so the test stops here if the roll did not arrive. This one roll
  // took 500 coins to 490 and the rolls left from 5 to 4.
  ASSERT_EQ(count, 1);
  EXPECT_EQ(Coins("ann_s1"), 490);
  EXPECT_EQ(Record("ann_s1")->numberRollSkinCosmeticToday, 4);
  EXPECT_EQ(windows.Take(), (std::vector<std::string>{"shop.cost 4", "shop.roll 1 day 0"}));

  // The client draws from the same pool, seed and generator as the server.
  const std::vector<int32_t> onClient = LogicWorld::In(*ann.context, [&] {
    const std::string name = LoginWorld::LocalPlayer(ann)->userName.Value().str();
    // The seed mixes the roll count, the item type, the server day and a hash of the player's
    // name. All four have to agree on both sides: the name synced to the client has to match the
    // account name the server uses, or the two lists would differ.
    const int32_t seed = CosmeticSkinRoll::Seed(count, EquipmentType::Hair, day, CosmeticSkinRoll::HashUserName(name));
    // 101 is the id the skin has now, and 3 is the number of candidates in the configuration.
    return CosmeticSkinRoll::DrawCandidates(kHairPool, 101, 3, seed);
  });
  const std::vector<int32_t> onServer =
      OnServer([&] { return LookCommands::RollCandidates(count, EquipmentType::Hair, day, "ann_s1", 101); });
  ASSERT_EQ(onClient.size(), 3u);
  EXPECT_EQ(onClient, onServer);

  std::set<int32_t> offered(onClient.begin(), onClient.end());
  int32_t other = 0;
  // Picks an id from the pool that was not offered. With at most three drawn and 101 left out,
  // four or more of the eight remain, so the initial 0 never survives; the loop keeps the last
  // one.
  for (int32_t id : kHairPool)
    if (id != 101 && !offered.count(id)) other = id;
  InClient(ann, [&](PlayerBehavior& p) {
    // Only the wanted id is wrong here; the old id, item, count and day are those of the real
    // roll. The PIN is empty because this account has none.
    LookCommands::RequestChangeSkinCosmetic(p, 101, other, hair, count, day, "", Api(ann));
  });
  EXPECT_EQ(
      OnServer([&] {
        return ServerPlayer("ann_s1")->GetItemContainer(ItemContainerKind::Inventory)->FindEquipment(hair)->itemId;
      }),
      101)
      << "an id that was not drawn is refused";
  EXPECT_EQ(Coins("ann_s1"), 490);
  EXPECT_EQ(windows.Take(), std::vector<std::string>{"shop.failure"});
  InClient(ann, [&](PlayerBehavior& p) {
    // The same request with a drawn id goes through: the item keeps its own id, its item id
    // becomes the candidate, and 490 coins less 100 leave 390.
    LookCommands::RequestChangeSkinCosmetic(p, 101, onClient[1], hair, count, day, "", Api(ann));
  });
  EXPECT_EQ(
      OnServer([&] {
        return ServerPlayer("ann_s1")->GetItemContainer(ItemContainerKind::Inventory)->FindEquipment(hair)->itemId;
      }),
      onClient[1]);
  EXPECT_EQ(Coins("ann_s1"), 390);
  EXPECT_EQ(windows.Take(), std::vector<std::string>{"shop.changed " + std::to_string(onClient[1]) + " from 0 -1"});
}

TEST_F(LookCommandsLoopback, SkinSetsAddSwitchWithAnExchangeAndBuyAndApplyBehindThePin) {
  Client& ann = Join("ann", 100, "device-1");
  WatchWindows(ann);
  const std::string first = Give("ann_s1", 101, EquipmentType::Hair);
  const std::string second = Give("ann_s1", 102, EquipmentType::Hair);
  // Set 0 is the active one, so adding to it also puts the skin on; adding to set 1 below only
  // stores it. Either way the skin leaves the bag, which is why neither place reads "bag".
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestAddSkinToSet(p, first, 0, Api(ann), ""); });
  EXPECT_EQ(windows.Take(), std::vector<std::string>{"window.set 0"});
  windows.open = false;  // a closed window hears nothing of the next add
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestAddSkinToSet(p, second, 1, Api(ann), ""); });
  EXPECT_TRUE(windows.Take().empty());
  windows.open = true;
  EXPECT_EQ(WhereIs("ann_s1", first), "worn+set0") << "the active set is worn";
  EXPECT_EQ(WhereIs("ann_s1", second), "set1");
  // The client session takes the reply even though the window was closed, so the window can show
  // the set when it opens later.
  EXPECT_EQ(LogicWorld::In(*ann.context, [&] { return ann.session->skinSetData->skinSets[1].size(); }), 1u);

  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestSwitchSkinSet(p, 1, Api(ann)); });
  EXPECT_EQ(WhereIs("ann_s1", second), "set1") << "no exchange owned: no switch";
  // Adds one exchange straight in the hub. The same switch that was just refused now passes and
  // uses it up, leaving 0.
  OnServer(
      [&] { world.hub->AddCurrencyData("ann_s1", BM::CurrencyData(1, BM::CurrencyID::SkinExchange), false, false); });
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestSwitchSkinSet(p, 1, Api(ann)); });
  EXPECT_EQ(WhereIs("ann_s1", second), "worn+set1");
  EXPECT_EQ(WhereIs("ann_s1", first), "set0");
  EXPECT_EQ(Record("ann_s1")->skinExchange, 0);
  // Holds for both switch requests: the refused one told no window anything.
  EXPECT_EQ(windows.Take(), std::vector<std::string>{"window.switched 1"});
  // One reply serves both windows, the character window first.
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestGetSkinSets(p, Api(ann)); });
  EXPECT_EQ(windows.Take(), (std::vector<std::string>{"window.skins", "shop.skins"}));

  SetPin("ann_s1", "2468");
  // The wrong PIN is tried first, so the unchanged set and the 100 coins can only come from this
  // request. It leaves no line with the windows either, as the single entry checked after the
  // right PIN shows.
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestBuyExchangeAndApplySkinSet(p, 0, Api(ann), "1111"); });
  EXPECT_EQ(Record("ann_s1")->activeSkinSetIndex, 1);
  EXPECT_EQ(Coins("ann_s1"), 100);
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestBuyExchangeAndApplySkinSet(p, 0, Api(ann), "2468"); });
  EXPECT_EQ(Record("ann_s1")->activeSkinSetIndex, 0);
  EXPECT_EQ(WhereIs("ann_s1", first), "worn+set0");
  // The paid switch costs one exchange at 30 and uses it at once: the check that follows the next
  // request still finds no exchange in stock.
  EXPECT_EQ(Coins("ann_s1"), 70);
  EXPECT_EQ(windows.Take(), std::vector<std::string>{"window.switched 0"});

  // An exchange bought on its own: only behind the PIN, at its price.
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestBuySkinExchange(p, Api(ann), "1111"); });
  EXPECT_EQ(Record("ann_s1")->skinExchange, 0);
  EXPECT_EQ(Coins("ann_s1"), 70);
  // Bought on its own, the exchange stays in stock: one more exchange and 30 coins fewer.
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestBuySkinExchange(p, Api(ann), "2468"); });
  EXPECT_EQ(Record("ann_s1")->skinExchange, 1);
  EXPECT_EQ(Coins("ann_s1"), 40);
  EXPECT_FALSE(log.Contains("2468")) << "the code is never logged";
}

TEST_F(LookCommandsLoopback, AnEquipmentSetSavedAndWornShowsOnTheSecondClient) {
  Client& ann = Join("ann", 0, "device-1");
  Client& bob = Join("bob", 0, "device-2");
  WatchWindows(ann);
  const std::string cap = Give("ann_s1", 700, EquipmentType::Helmet);
  const std::string old = Give("ann_s1", 701, EquipmentType::Helmet, ItemContainerKind::Equipment);
  OnServer([&] {
    auto record = world.hub->GetCharacterData("ann_s1");
    record->playerVipStats.push_back(std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::EquipmentSet, 1, 1));
  });
  // The sets have to be fetched first, since saving and switching name a set by the id the server
  // gave it.
  InClient(ann, [&](PlayerBehavior& p) { p.RequestGetEquipmentSets(Api(ann)); });
  const std::string setId =
      LogicWorld::In(*ann.context, [&] { return ann.session->equipmentSetDatas.at(0)->id.str(); });
  EXPECT_EQ(windows.Take(), std::vector<std::string>{"window.equipmentSets 3"});
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestSaveEquipmentSet(p, {cap}, setId, Api(ann)); });
  EXPECT_EQ(windows.Take(), std::vector<std::string>{"window.equipmentSet 0"});
  // The reply also updates the session's own copy of the set, which the panels are loaded from.
  EXPECT_EQ(LogicWorld::In(*ann.context, [&] { return ann.session->equipmentSetDatas[0]->equipmentInSets.size(); }),
            1u);
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestSwitchEquipmentSet(p, setId, Api(ann)); });
  EXPECT_EQ(WhereIs("ann_s1", cap), "worn");
  EXPECT_EQ(WhereIs("ann_s1", old), "bag") << "what the set replaces goes back to the bag";
  EXPECT_EQ(LogicWorld::In(*ann.context, [&] { return ann.session->activeEquipmentSetId; }), setId);
  EXPECT_EQ(windows.Take(), std::vector<std::string>{"hud.pending 20"}) << "two seconds without a configuration";

  // Bob's copy of Ann's look carries the new helmet.
  const uint32_t annId = LogicWorld::In(*ann.context, [&] { return LoginWorld::LocalPlayer(ann)->netId(); });
  EXPECT_TRUE(world.TickUntil(
      [&] {
        return LogicWorld::In(*bob.context, [&] {
          auto* found = platform::NetworkClient::FindSpawned(annId);
          const auto* look = found ? found->GetComponent<CharacterVisual>() : nullptr;
          if (!look) return false;
          // The first helmet found decides. While Bob still sees the old 701, or does not have
          // Ann's body or look yet, the answer is false and the wait goes on.
          for (const auto& v : look->GetEquipments())
            if (v && v->equipmentType == EquipmentType::Helmet) return v->itemId == 700;
          return false;
        });
      },
      300));

  // An id held by both the bag and the collection leaves the bag first.
  OnServer([&] {
    PlayerBehavior* p = ServerPlayer("ann_s1");
    for (auto kind : {ItemContainerKind::Inventory, ItemContainerKind::Collection}) {
      auto item = std::make_shared<BM::Equipment>();
      item->id = platform::Str("twin");
      // The same id with two item ids tells the copies apart: getting 1 back shows that the bag's
      // copy was taken.
      item->itemId = kind == ItemContainerKind::Inventory ? 1 : 2;
      item->equipmentType = EquipmentType::SkinRun;
      p->GetItemContainer(kind)->AddEquipment(item);
    }
    const auto taken = LookCommands::RemoveEquipmentFromInventoryOrCollection(*p, "twin");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->itemId, 1);
    EXPECT_FALSE(LookCommands::RemoveEquipmentFromInventoryOrCollection(*p, "nothing"));
  });
  EXPECT_EQ(WhereIs("ann_s1", "twin"), "collection");
}

TEST_F(LookCommandsLoopback, TheItemWindowsHideButtonHidesAWornHelmetAndThenShowsItAgain) {
  Client& ann = Join("ann", 0, "device-1");
  const std::string cap = Give("ann_s1", 700, EquipmentType::Helmet, ItemContainerKind::Equipment);
  // Lets the worn helmet reach the client, whose hide request needs one to be worn.
  world.Tick(40);
  auto hiddenOnServer = [&] {
    return OnServer(
        [&] { return ServerPlayer("ann_s1")->GetComponentInChildren<CharacterVisual>(true)->hideHelmet.Value(); });
  };
  auto click = [&] {
    LogicWorld::In(*ann.context, [&] {
      // Each click makes a new item view with its own copy of the item, so nothing is remembered
      // from the click before. The second click can only know that the helmet is hidden from the
      // state of the player.
      auto* view = platform::GameObject::Create("ItemView")->AddComponent<ItemView>();
      auto worn = std::make_shared<BM::Equipment>();
      worn->id = cap;
      worn->itemId = 700;
      worn->equipmentType = EquipmentType::Helmet;
      worn->state = EquipmentState::Character;
      view->equipmentCache = worn;
      view->OnClickHidenHelmet();
    });
    world.Tick(40);
  };
  click();
  EXPECT_TRUE(hiddenOnServer());
  EXPECT_TRUE(LogicWorld::In(*ann.context,
                             [&] { return LoginWorld::LocalPlayer(ann)->IsEquipmentHidden(EquipmentType::Helmet); }));
  click();
  EXPECT_FALSE(hiddenOnServer()) << "a hidden helmet is shown again, not hidden once more";
}

// The wrappers keep back what the server would refuse: a skin set other than the two, and hiding a
// head item that is not worn. Sent past the wrappers, the same requests reach the server, which
// refuses them in its log: that line is what shows whether anything was sent.
TEST_F(LookCommandsLoopback, AWrapperSendsNothingTheServerWouldRefuse) {
  Client& ann = Join("ann", 0, "device-1");
  world.Tick(40);
  // Drops the lines of the login, so what is found below comes from these requests alone.
  log.Clear();
  InClient(ann, [&](PlayerBehavior& p) {
    LookCommands::RequestSwitchSkinSet(p, 2, Api(ann));
    LookCommands::RequestSwitchSkinSet(p, -1, Api(ann));
    p.RequestHideEquipment(true, EquipmentType::Helmet, Api(ann));
  });
  EXPECT_FALSE(log.Contains("[ItemCommands] CmdSwitchSkinSet of ")) << "sets 2 and -1 are not sent";
  EXPECT_FALSE(log.Contains("[ItemCommands] CmdHideEquipment of ")) << "no helmet is worn";

  InClient(ann, [&](PlayerBehavior& p) {
    // Gives the call's name, its signature and then the arguments in the order of that signature.
    // The two refusals found afterwards also show that the log would have caught the wrappers, had
    // they sent anything.
    p.SendRequest("System.Void PlayerBehavior::RequestSwitchSkinSet(System.Int32,System.Int32)",
                  PlayerCallRegistry::RequirePlayerSignature("CmdSwitchSkinSet"), int32_t{2}, Api(ann));
    p.SendRequest(
        "System.Void PlayerBehavior::RequestHideEquipment(System.Boolean,KDR.DataModels.BaseModels.EquipmentType,"
        "System.Int32)",
        PlayerCallRegistry::RequirePlayerSignature("CmdHideEquipment"), true, EquipmentType::Helmet, Api(ann));
  });
  EXPECT_TRUE(log.Contains("skin set 2 does not exist"));
  EXPECT_TRUE(log.Contains("nothing of that type is worn"));
}

TEST_F(LookCommandsLoopback, TheHudShowsTheLocalStatsAndCountsThePowerFromWhatItShowsOnAStatUpdate) {
  Client& ann = Join("ann", 0, "device-1");
  HudStatRecorder* rows = nullptr;
  HudPowerRecorder* power = nullptr;
  HUDView* hud = nullptr;
  std::string total;
  LogicWorld::In(*ann.context, [&] {
    hud = platform::GameObject::Create("HUD")->AddComponent<HUDView>();
    rows = platform::GameObject::Create("Stats")->AddComponent<HudStatRecorder>();
    power = platform::GameObject::Create("Power")->AddComponent<HudPowerRecorder>();
    // Both parts are attached before the first refresh, which reads the shown number from one of
    // them.
    hud->statUiHolder = rows;
    hud->powerStat = power;
    PlayerBehavior& p = *LoginWorld::LocalPlayer(ann);
    ASSERT_TRUE(p.statData);
    // Cut to a whole number just as the recorder does, so the two texts can be compared.
    total = std::to_string(static_cast<int>(ClientManager::GetTotalPower(*p.statData)));
    hud->RefreshPowerStat();
  });
  EXPECT_EQ(power->runs, std::vector<std::string>{"100>" + total}) << "from the number shown";
  // Gives the HUD time to refresh by itself. These ticks must not start a power run, or the count
  // of two below would be off.
  world.Tick(20);
  EXPECT_GT(rows->withStats, 0) << "the rows follow the local character on the HUD's refresh";
  LogicWorld::In(*ann.context, [&] { LoginWorld::LocalPlayer(ann)->OnUpdateStats(); });
  ASSERT_EQ(power->runs.size(), 2u) << "a stat update of the local body counts once";
  EXPECT_EQ(power->runs[1], total + ">" + total);
}

TEST_F(LookCommandsLoopback, RefusalsLeaveEveryItemAndBalanceAsTheyWere) {
  // 20 coins pay for a roll at 10, so the roll cases are not refused for want of money, but they
  // do not reach the 30 of the paid switch.
  Client& ann = Join("ann", 20, "device-1");
  Join("bob", 0, "device-2");
  const std::string hair = Give("ann_s1", 101, EquipmentType::Hair);
  const std::string helmet = Give("ann_s1", 700, EquipmentType::Helmet);
  const std::string foreign = Give("bob_s1", 102, EquipmentType::Hair);
  const std::string body = Give("ann_s1", LookCommands::kDefaultBodyItemId, EquipmentType::Body);
  // With a PIN set, the cases that send "2468" get past it and have to be refused for their own
  // reason.
  SetPin("ann_s1", "2468");
  // Fills the rolls to 5, so the roll cases before the one that empties them have rolls left.
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestGetCosmeticSkinRollInfo(p, Api(ann)); });
  const int32_t day = OnServer([] { return LookCommands::GetCosmeticSkinServerDay(); });

  // The before step, if there is one, prepares the server for its case and may be left empty.
  struct Case {
    const char* name;
    std::function<void(PlayerBehavior&, int32_t)> send;
    std::function<void()> before;
  };
  const Case cases[] = {
      {"a skin of another player",
       [&](PlayerBehavior& p, int32_t api) { LookCommands::RequestAddSkinToSet(p, foreign, 0, api, ""); },
       {}},
      {"a helmet is no skin",
       [&](PlayerBehavior& p, int32_t api) { LookCommands::RequestAddSkinToSet(p, helmet, 0, api, ""); },
       {}},
      {"a lock in set 5",
       [&](PlayerBehavior& p, int32_t api) {
         LookCommands::RequestLockSkinInSkinSets(p, 5, EquipmentType::Hair, true, api);
       },
       {}},
      {"a roll of the default body",
       [&](PlayerBehavior& p, int32_t api) { LookCommands::RequestRollSkinCosmetic(p, body, 4, "2468", api); },
       {}},
      {"a roll with the wrong PIN",
       [&](PlayerBehavior& p, int32_t api) { LookCommands::RequestRollSkinCosmetic(p, hair, 4, "1111", api); },
       {}},
      {"a roll with no roll left",
       [&](PlayerBehavior& p, int32_t api) { LookCommands::RequestRollSkinCosmetic(p, hair, 4, "2468", api); },
       [&] {
         OnServer([&] {
           // Takes all 5 rolls away and leaves 0. They stay away for the cases that follow, so a
           // new roll case that needs some has to stand before this one.
           world.hub->AddCurrencyData("ann_s1", BM::CurrencyData(-5, BM::CurrencyID::NumberRollSkinCosmeticToday),
                                      false, false);
         });
       }},
      {"a change never rolled",
       [&](PlayerBehavior& p, int32_t api) {
         LookCommands::RequestChangeSkinCosmetic(p, 101, 102, hair, 0, day, "2468", api);
       },
       {}},
      {"a paid switch beyond the coins",
       [&](PlayerBehavior& p, int32_t api) { LookCommands::RequestBuyExchangeAndApplySkinSet(p, 1, api, "2468"); },
       {}},
  };
  for (const Case& c : cases) {
    if (c.before) c.before();
    // Taken after the preparing step, so what that step changes is not held against the request,
    // and taken anew for each case, so one failure does not spread to the next. Bob is compared as
    // well, since the first case reaches for his skin.
    const std::string held = Holdings("ann_s1"), others = Holdings("bob_s1");
    InClient(ann, [&](PlayerBehavior& p) { c.send(p, Api(ann)); });
    EXPECT_EQ(Holdings("ann_s1"), held) << c.name;
    EXPECT_EQ(Holdings("bob_s1"), others) << c.name;
  }
}

// Notices as the set panels raise them; every confirmation is answered OK.
class AcceptingNotices : public NullNoticeManager {
 public:
  std::vector<std::string> shown;
  void Notify(const std::string& message, std::function<void()> onClickOk, std::function<void()>) override {
    shown.push_back(message);
    // The answer comes before Notify returns, so a confirmed request is sent within the same
    // click. The message is recorded first, which keeps a question ahead of any error its answer
    // leads to.
    if (onClickOk) onClickOk();
  }
  void NotifyErrorCode(BM::ErrorCode code, std::function<void()>) override {
    // Error codes are recorded in the same list as the questions, while toasts and middle notices
    // are left out, so the size of the list counts dialogs only.
    shown.push_back("error " + std::to_string(static_cast<int>(code)));
  }
  void Toast(const std::string&) override {}
  void ShowMiddleNotice(const std::string&) override {}
};

// The client's hub as the login leaves it: the game configuration the server sent and the cosmetic
// pool its cards give.
class ClientLookHub : public BM::NullDataHub {
 public:
  std::shared_ptr<BM::GameDataConfig> config = std::make_shared<BM::GameDataConfig>();
  ClientLookHub() {
    config->ResultRollSkinCosmeticCount = 3;
    config->RollSkinCosmeticCostQMPermanent = 10;
    config->ChangeSkinCosmeticCostQM = 100;
    config->MaxNumberRollSkinCosmeticInDay = 5;
    config->CostQMBuyExchangeSkinSet = 30;
  }
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config; }
  std::vector<int32_t> GetCosmeticSkinPool(EquipmentType type) const override {
    // Types other than hair have an empty pool on this client.
    return type == EquipmentType::Hair ? kHairPool : std::vector<int32_t>();
  }
};

// What the wallet sync tells the client's currency observers.
void SyncPremium(int32_t coins) {
  // Called for its effect alone: the currency manager has to be there before the event is raised,
  // or it would not hear it. The amount is the whole balance, not a change to it.
  KDR::Manager::Client::ClientCurrencyManager::Instance();
  EventDispatcher::Raise(CharacterInventoryEvents::CurrencyEventData{BM::CurrencyID::QMCoin, coins});
}

// A cosmetic shop with three candidate cells, made on the running client context with `premium`
// coins synced; the notices take every confirmation and the client's hub gives the tuning values.
struct ClientShop {
  // The notices and the hub stand before the bindings that point at them, so they outlive them.
  AcceptingNotices notices;
  ClientLookHub hub;
  // Optional because the struct is made outside the client's context: Open makes the bindings and
  // Close drops them, and both have to be called inside it, Close before the test ends.
  std::optional<platform::ServiceBinding<INoticeManager>> noticeBinding;
  std::optional<platform::ServiceBinding<BM::IDataHub>> hubBinding;
  CosmeticShopView* shop = nullptr;
  void Open(int32_t premium) {
    // The ports and the balance are set before the view is made, so the shop finds them from its
    // first step on.
    noticeBinding.emplace(&notices);
    hubBinding.emplace(&hub);
    SyncPremium(premium);
    platform::GameObject* go = platform::GameObject::Create("CosmeticShopView");
    shop = go->AddComponent<CosmeticShopView>();
    // Three cells, one for each candidate of a roll.
    for (int i = 0; i < 3; ++i)
      shop->rollResults.emplace_back(
          platform::UIBuilder::CreateRect("Candidate", go)->gameObject().AddComponent<SkinRollResultUI>());
  }
  void Close() {
    noticeBinding.reset();
    hubBinding.reset();
  }
};

TEST_F(LookCommandsLoopback, TheSetPanelsSaveASetAndBuyASwitchThroughTheServer) {
  // The coins run from 100 to 70 with the bought switch and to 10 after 60 are taken away, which
  // is less than the 30 of a further switch.
  Client& ann = Join("ann", 100, "device-1");
  WatchWindows(ann);
  const std::string cap = Give("ann_s1", 700, EquipmentType::Helmet);
  const std::string hair = Give("ann_s1", 101, EquipmentType::Hair);
  const std::string runLook = Give("ann_s1", 900, EquipmentType::SkinRun, ItemContainerKind::Collection);
  AcceptingNotices notices;
  std::optional<platform::ServiceBinding<INoticeManager>> noticeBinding;
  ClientLookHub clientHub;
  std::optional<platform::ServiceBinding<BM::IDataHub>> hubBinding;
  LogicWorld::In(*ann.context, [&] {
    noticeBinding.emplace(&notices);
    hubBinding.emplace(&clientHub);
    SyncPremium(100);
  });
  // The panel is loaded from the session below, so the server's sets have to be there first.
  InClient(ann, [&](PlayerBehavior& p) { p.RequestGetEquipmentSets(Api(ann)); });

  // The equipment-set panel puts the bag's helmet into set 1 and saves it; an entry no longer owned
  // is not sent, and a save of a fourth set sends nothing.
  EquipmentSetUI* sets = nullptr;
  ItemUI* helmetSlot = nullptr;
  LogicWorld::In(*ann.context, [&] {
    platform::GameObject* go = platform::GameObject::Create("EquipmentSets");
    sets = go->AddComponent<EquipmentSetUI>();
    helmetSlot = platform::UIBuilder::CreateRect("Helmet", go)->gameObject().AddComponent<ItemUI>();
    // The panel gets a helmet slot only, which is all this test fills.
    sets->setSlots = {{helmetSlot, EquipmentType::Helmet}};
    const auto grid = [&](const char* name, int cells) {
      platform::GameObject* holder = platform::GameObject::Create(name, go);
      auto* cellsGrid = holder->AddComponent<IngredientUI>();
      for (int i = 0; i < cells; ++i)
        cellsGrid->itemUIs.emplace_back(platform::GameObject::Create("Cell", holder)->AddComponent<ItemUI>());
      return cellsGrid;
    };
    sets->inventoryUI = grid("Bag", 12);
    sets->collectionGrids[1] = grid("RunLooks", 4);
    // Init comes after the slots and grids are attached and before any data is loaded.
    sets->Init({});
    sets->LoadData(ann.session->equipmentSetDatas, ann.session->activeEquipmentSetId);
    sets->OnLoadDataUI();
    EXPECT_EQ(sets->CurrentSetTab(), 0);
    EXPECT_TRUE(sets->inventoryUI->HaveEquipment(cap)) << "the bag side shows the bag";
    // Tab 1 is the one whose grid was attached above, and it lists the run look given to the
    // collection.
    sets->OnCollectionTabChangeCompleted(1);
    ASSERT_EQ(sets->currentCollections.size(), 1u);
    EXPECT_EQ(sets->currentCollections[0]->id.str(), runLook);
    EXPECT_TRUE(sets->collectionGrids[1]->HaveEquipment(runLook));
    // A mount look while no horse is worn: none of the three counts yet.
    sets->textCollection = platform::UIBuilder::CreateText("Collection", go, "");
    sets->ShowItem(sets->currentCollections[0], false);
    EXPECT_EQ(sets->textCollection->text(), UIManager::GetDialog(520) + " 0/3");
    EXPECT_TRUE(sets->textCollection->gameObject().activeSelf());
    // The equip button acts on the item shown last, so the cap has to be shown again after the
    // mount look.
    sets->ShowItem(EquipmentSetUI::FindOwned(cap), false);
    sets->OnClickEquip();
    auto gone = std::make_shared<BM::EquipmentInSet>();
    gone->id = platform::Str("gone");
    gone->equipmentType = EquipmentType::Weapons;
    // Put into the panel's own copy and not into the session's. The server ends up with the cap
    // alone, which shows that the save left this entry out.
    sets->equipmentSetDatas[0]->equipmentInSets.push_back(gone);
    // There are three sets, 0 to 2, so 3 is past the end. The change stays marked as unsaved,
    // since nothing went out.
    sets->OnClickSaveSet(3);
    EXPECT_TRUE(sets->HasChangeInEquipment());
    EXPECT_TRUE(ann.session->equipmentSetDatas[0]->equipmentInSets.empty()) << "the confirmed copy is untouched";
    sets->OnClickSaveSet(0);
    // The mark is cleared as the save is sent, without waiting for the reply.
    EXPECT_FALSE(sets->HasChangeInEquipment());
  });
  world.Tick(40);
  // A single "window.equipmentSet 0" means that just one save was answered.
  EXPECT_EQ(windows.Take(), (std::vector<std::string>{"window.equipmentSets 3", "window.equipmentSet 0"}));
  const auto stored = OnServer([&] {
    std::vector<std::string> ids;
    for (const auto& entry : world.hub->GetCharacterData("ann_s1")->equipmentSets.at(0)->equipmentInSets)
      ids.push_back(entry->id.str());
    return ids;
  });
  EXPECT_EQ(stored, std::vector<std::string>{cap});
  LogicWorld::In(*ann.context, [&] {
    sets->UpdateSetData(0);
    ASSERT_TRUE(helmetSlot->Cache);
    EXPECT_EQ(helmetSlot->Cache->id.str(), cap) << "the panel shows what the server stored";
    EXPECT_TRUE(sets->MissingDots().empty());
  });

  // The skin-set panel: an empty set is not applied; with no exchange the switch is bought.
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestAddSkinToSet(p, hair, 1, Api(ann), ""); });
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestGetSkinSets(p, Api(ann)); });
  SkinSetUI* skins = nullptr;
  std::string buyText;
  LogicWorld::In(*ann.context, [&] {
    skins = platform::GameObject::Create("SkinSets")->AddComponent<SkinSetUI>();
    skins->Init();
    skins->LoadData(ann.session->skinSetData);
    buyText = SkinSetUI::BuyExchangeText(30);
    // The panel starts on the active set 0, which is empty, so this click gives a notice and no
    // request.
    skins->OnClickApplySet();
    EXPECT_EQ(notices.shown, std::vector<std::string>{UIManager::GetDialog(SkinSetUI::kEmptySetDialog)});
    notices.shown.clear();
    skins->OnClickSet(1);
    // No exchange is owned, so the panel asks whether to buy one for 30; the notices accept at
    // once and the paid switch goes out.
    skins->OnClickApplySet();
  });
  world.Tick(40);
  EXPECT_EQ(notices.shown, std::vector<std::string>{buyText});
  EXPECT_EQ(Record("ann_s1")->activeSkinSetIndex, 1);
  EXPECT_EQ(Coins("ann_s1"), 70);
  EXPECT_EQ(WhereIs("ann_s1", hair), "worn+set1");

  // Short of coins the buy is refused on the client and nothing is sent.
  const std::string otherHair = Give("ann_s1", 102, EquipmentType::Hair);
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestAddSkinToSet(p, otherHair, 0, Api(ann), ""); });
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestGetSkinSets(p, Api(ann)); });
  // Takes the server's balance from 70 to 10. The client is then told separately, since its own
  // check uses the amount that was synced to it.
  OnServer([&] { world.hub->AddToken(*world.hub->GetWalletData("ann_s1"), -60, "test", ""); });
  LogicWorld::In(*ann.context, [&] { SyncPremium(10); });
  world.Tick(40);
  const std::string held = Holdings("ann_s1");
  notices.shown.clear();
  LogicWorld::In(*ann.context, [&] {
    skins->LoadData(ann.session->skinSetData);
    EXPECT_EQ(skins->currentActiveSetIndex, 1);
    skins->OnClickSet(0);
    skins->OnClickApplySet();
  });
  world.Tick(40);
  // The question comes first and is accepted; only then does the client find the coins short and
  // show the error.
  EXPECT_EQ(notices.shown, (std::vector<std::string>{buyText, "error 19"}));
  EXPECT_EQ(Holdings("ann_s1"), held);
  LogicWorld::In(*ann.context, [&] {
    // The bindings point at locals of this test, so they are dropped here, in the context they
    // were made in.
    noticeBinding.reset();
    hubBinding.reset();
  });
}

TEST_F(LookCommandsLoopback, TheCosmeticShopRollsAndExchangesThroughTheServerAndARefusedRollChangesNothing) {
  Client& ann = Join("ann", 500, "device-1");
  WatchWindows(ann);
  // The maker's name is what lets the shop accept this skin; one without it is turned away with a
  // notice.
  const std::string hair = Give("ann_s1", 101, EquipmentType::Hair, ItemContainerKind::Inventory, "ann");
  OnServer([&] { world.hub->cosmeticSkinPool.Skin[EquipmentType::Hair] = kHairPool; });
  ClientShop client;
  // A reference to the pointer, which is null until Open sets it.
  CosmeticShopView*& shop = client.shop;
  LogicWorld::In(*ann.context, [&] { client.Open(500); });
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestGetCosmeticSkinRollInfo(p, Api(ann)); });
  windows.Take();
  LogicWorld::In(*ann.context, [&] {
    auto body = std::make_shared<BM::Equipment>();
    body->id = platform::Str("body");
    body->itemId = LookCommands::kDefaultBodyItemId;
    body->equipmentType = EquipmentType::Body;
    EXPECT_FALSE(shop->ChooseSkin(body)) << "the default body is never rolled";
    const PlayerBehavior* me = LoginWorld::LocalPlayer(ann);
    ASSERT_TRUE(shop->ChooseSkin(me->GetItemContainer(ItemContainerKind::Inventory)->FindEquipment(hair)));
    // The roll asks for a confirmation, which the notices accept at once, so the request is out
    // when the click returns.
    shop->OnClickRoll();
  });
  world.Tick(40);
  EXPECT_EQ(Coins("ann_s1"), 490);
  EXPECT_EQ(windows.Take(), (std::vector<std::string>{"shop.cost 4", "shop.roll 1 day 0"}));
  const int32_t day = OnServer([] { return LookCommands::GetCosmeticSkinServerDay(); });
  const std::vector<int32_t> onServer =
      OnServer([&] { return LookCommands::RollCandidates(1, EquipmentType::Hair, day, "ann_s1", 101); });
  std::vector<int32_t> shown;
  LogicWorld::In(*ann.context, [&] {
    // On this client the recorder answers for the shop, so the reply went there and not to this
    // view. The test passes the same values on by hand.
    shop->OnClientRollCosmeticSkin(1, 0);  // as the reply reaches the open shop
    for (const auto& cell : shop->rollResults)
      if (cell->gameObject().activeSelf()) shown.push_back(cell->skinItemId);
    shop->OnClickExchange(999);  // not a candidate: the stale-roll notice, and nothing is sent
    EXPECT_EQ(shop->chosenSkin, nullptr) << "the roll was dropped";
    // Choosing the skin again is enough to get back to its roll: the exchange below succeeds with
    // the earlier candidates and no second roll is paid.
    EXPECT_TRUE(shop->ChooseSkin(
        LoginWorld::LocalPlayer(ann)->GetItemContainer(ItemContainerKind::Inventory)->FindEquipment(hair)));
  });
  world.Tick(40);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown, onServer) << "the shop shows the server's own candidates";
  EXPECT_EQ(Coins("ann_s1"), 490);
  // A drawn candidate is taken: 490 coins less 100 leave 390.
  LogicWorld::In(*ann.context, [&] { shop->OnClickExchange(shown[1]); });
  world.Tick(40);
  EXPECT_EQ(
      OnServer([&] {
        return ServerPlayer("ann_s1")->GetItemContainer(ItemContainerKind::Inventory)->FindEquipment(hair)->itemId;
      }),
      shown[1]);
  EXPECT_EQ(Coins("ann_s1"), 390);

  // A premium roll behind a PIN with a wrong code held: the server refuses and nothing changes.
  SetPin("ann_s1", "2468");
  LogicWorld::In(*ann.context, [&] {
    ann.session->isHaveDataWalletPassCode = true;
    // The shop sends the code the session holds, so a wrong one here reaches the server as if the
    // player had typed it. The 390 coins would pay for the roll, so only the PIN stands in the
    // way.
    ann.session->walletPassCode = "1111";
  });
  windows.Take();
  const std::string held = Holdings("ann_s1");
  LogicWorld::In(*ann.context, [&] {
    shop->ChooseSkin(LoginWorld::LocalPlayer(ann)->GetItemContainer(ItemContainerKind::Inventory)->FindEquipment(hair));
    shop->OnClickRoll();
  });
  world.Tick(40);
  EXPECT_EQ(Holdings("ann_s1"), held);
  EXPECT_EQ(windows.Take(), std::vector<std::string>{"shop.failure"});
  EXPECT_FALSE(log.Contains("1111"));
  LogicWorld::In(*ann.context, [&] { client.Close(); });
}

TEST_F(LookCommandsLoopback, TheCosmeticShopRefusesAStaleRollWithTheExpiredNoticeAndSendsNothing) {
  Client& ann = Join("ann", 500, "device-1");
  WatchWindows(ann);
  const std::string hair = Give("ann_s1", 101, EquipmentType::Hair, ItemContainerKind::Inventory, "ann");
  // No maker is given, so this skin serves as the one the shop will not choose.
  const std::string raw = Give("ann_s1", 102, EquipmentType::Hair);
  OnServer([&] { world.hub->cosmeticSkinPool.Skin[EquipmentType::Hair] = kHairPool; });
  ClientShop client;
  AcceptingNotices& notices = client.notices;
  CosmeticShopView*& shop = client.shop;
  const auto skin = [&](const std::string& id) {
    // Reads the client's own copy of the bag, so it has to be called inside the client's context.
    return LoginWorld::LocalPlayer(ann)->GetItemContainer(ItemContainerKind::Inventory)->FindEquipment(id);
  };
  LogicWorld::In(*ann.context, [&] { client.Open(500); });
  InClient(ann, [&](PlayerBehavior& p) { LookCommands::RequestGetCosmeticSkinRollInfo(p, Api(ann)); });
  world.Tick(40);
  LogicWorld::In(*ann.context, [&] {
    shop->HandleSkinDoubleClick_Inventory(skin(raw), 0);
    EXPECT_EQ(shop->chosenSkin, nullptr) << "a skin that was never crafted is not chosen";
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.shown.back(), CosmeticShopView::kNotCraftedNotice);
    shop->HandleSkinDoubleClick_Inventory(skin(hair), 0);
    ASSERT_NE(shop->chosenSkin, nullptr);
    shop->OnClickRoll();
  });
  world.Tick(40);
  // The cases below compare against this balance, so the test stops if the one real roll was not
  // paid.
  ASSERT_EQ(Coins("ann_s1"), 490);

  const auto info = [&] { return ann.session->cosmeticSkinRollInfo; };
  const int32_t serverDay = LogicWorld::In(*ann.context, [&] { return info() ? info()->serverDay : 0; });
  const struct {
    const char* why;
    std::function<void()> stale, restore;
    bool expired;  // the stale-roll notice drops the roll; else the tap does nothing
  } cases[] = {
      {"the server's roll count moved on", [&] { info()->cosmeticHairRollCount = 2; },
       [&] { info()->cosmeticHairRollCount = 1; }, true},
      {"the day turned", [&] { info()->serverDay = shop->rollContext.day + 1; }, [&] { info()->serverDay = serverDay; },
       true},
      {"a roll request is out", [&] { shop->isRollingSkinCosmetic = true; }, [] {}, false},
      {"another skin was chosen since", [&] { shop->chosenSkin = skin(raw); }, [] {}, true},
  };
  for (const auto& c : cases) {
    int32_t target = 0;
    std::size_t before = 0;
    LogicWorld::In(*ann.context, [&] {
      c.restore();
      ASSERT_TRUE(shop->ChooseSkin(skin(hair)));
      shop->OnClientRollCosmeticSkin(1, 0);  // the roll reply as it reaches the open shop
      ASSERT_EQ(shop->candidates.size(), 3u) << c.why;
      // A real candidate of the current roll, so a refusal can only come from what is made stale
      // next and not from the id.
      target = shop->candidates[1];
      c.stale();
      before = notices.shown.size();
      shop->OnClickExchange(target);
      // An expired roll adds exactly one notice; a confirmation on top of it would make two. A
      // click while a roll request is out adds none.
      EXPECT_EQ(notices.shown.size(), before + (c.expired ? 1 : 0)) << c.why << ": no confirmation";
      // An expired roll loses both the chosen skin and its candidates, so it cannot be tried
      // again; otherwise both stay as they were.
      EXPECT_EQ(shop->chosenSkin == nullptr, c.expired) << c.why;
      EXPECT_EQ(shop->candidates.empty(), c.expired) << c.why;
    });
    world.Tick(40);
    // A change that had gone through would have taken 100 coins and replaced the item id 101
    // checked next.
    EXPECT_EQ(Coins("ann_s1"), 490) << c.why;
    EXPECT_EQ(
        OnServer([&] {
          return ServerPlayer("ann_s1")->GetItemContainer(ItemContainerKind::Inventory)->FindEquipment(hair)->itemId;
        }),
        101)
        << c.why;
  }
  LogicWorld::In(*ann.context, [&] { client.Close(); });
}

TEST_F(LookCommandsLoopback, TheCosmeticShopShowsTheBagAndTheSkinSetsThatArrivedBeforeItWasReady) {
  Client& ann = Join("ann", 0, "device-1");
  WatchWindows(ann);
  const std::string hair = Give("ann_s1", 101, EquipmentType::Hair, ItemContainerKind::Inventory, "ann");
  // The shop reads the client's copy of the bag, so the item has to arrive there before the window
  // fills.
  world.Tick(20);
  ClientShop client;
  LogicWorld::In(*ann.context, [&] {
    client.Open(0);
    CosmeticShopView* shop = client.shop;
    const auto grid = [&](const char* name) {
      platform::GameObject* holder = platform::GameObject::Create(name, &shop->gameObject());
      auto* cells = holder->AddComponent<IngredientUI>();
      // Matches the number of cells made just below.
      cells->numberSlotConfig = 12;
      for (int i = 0; i < 12; ++i)
        cells->itemUIs.emplace_back(platform::GameObject::Create("Cell", holder)->AddComponent<ItemUI>());
      return cells;
    };
    shop->inventoryUI = grid("Bag");
    shop->skinSet1 = grid("Set1");
    shop->skinSet2 = grid("Set2");
    auto setSkin = std::make_shared<BM::Equipment>();
    setSkin->id = platform::Str("set-eye");
    setSkin->itemId = 301;
    setSkin->equipmentType = EquipmentType::Eye;
    auto sets = std::make_shared<BM::SkinSetsResponse>();
    sets->skinSets = {{setSkin}, {}};
    // Written straight into the session as if a reply had brought it; the server knows nothing of
    // this skin.
    ann.session->skinSetData = sets;
    shop->ReloadSkinSets();  // the sets arrive before the window is ready
    // The sets are only marked as waiting while the window is not ready, and filling them is left
    // to the end of its initialisation.
    EXPECT_TRUE(shop->skinSetDataPending);
    EXPECT_FALSE(shop->inventoryUI->HaveEquipment(hair));
    // Only starts the initialisation; it goes on in the ticks after this block, so the outcome is
    // checked in a second one.
    shop->StartCoroutine(shop->InitializeInternal(nullptr));
  });
  world.Tick(30);  // the window's initialisation takes a fifth of a second
  LogicWorld::In(*ann.context, [&] {
    CosmeticShopView* shop = client.shop;
    EXPECT_TRUE(shop->isUiInitialized);
    EXPECT_FALSE(shop->skinSetDataPending);
    EXPECT_TRUE(shop->inventoryUI->HaveEquipment(hair)) << "the bag";
    EXPECT_TRUE(shop->skinSet1->HaveEquipment("set-eye")) << "skin set 0";
    EXPECT_EQ(shop->skinSet2->GetEquipmentCount(), 0) << "an empty set is cleared";
    client.Close();
  });
}

}  // namespace look_commands_loopback_test
