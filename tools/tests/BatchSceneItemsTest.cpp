// The item windows of the client's scene on a real server, in the batch client as the program builds
// it: the character window's equipment-set panel saves a worn item into a set and greys the stats of
// a collection not yet full, the cosmetic shop hears the server and chooses a skin through its own
// detail, and the shop windows are found under their openers' names and draw the server's shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "appearance/LookCommands.h"
#include "appearance/PlayerLookParts.h"
#include "appearance/ui/CosmeticShopView.h"
#include "appearance/ui/EquipmentSetUI.h"
#include "appearance/ui/SkinSetUI.h"
#include "apps/common/ClientComposition.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ShopRecords.h"
#include "events/ports/ISession.h"
#include "hud/windows/MyCharacterInfoView.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/ItemInfoUI.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemView.h"
#include "items/ui/ItemWidgetServices.h"
#include "items/ui/StatUI.h"
#include "market/CharacterWallet.h"
#include "market/ShopUI.h"
#include "market/ShopV2View.h"
#include "market/ShopView.h"
#include "platform/engine/Service.h"
#include "platform/media/Material.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "server/tests/LoginTestWorld.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "tools/e2e/BatchClientScene.h"
#include "tools/e2e/BatchSessionJourney.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/ICosmeticShopWindow.h"
#include "ui/ports/IItemShopWindow.h"
#include "ui/ports/IItemWindow.h"
#include "ui/ports/IShopWindow.h"
#include "ui/widgets/BoxUI.h"
#include "ui/widgets/TabsUI.h"

namespace batch_scene_items_test {

using namespace login_test;
using Corvane::Testing::BatchClientParts;
using Corvane::Testing::BatchSessionJourney;
namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

// The player object as the programs make it on both sides: its looks and its vault beside its item
// parts (the vault carries the premium balance the shops read).
platform::SpawnTemplate PlayerTemplate() {
  platform::SpawnTemplate player = PlayerLookParts::PlayerTemplate();
  // The new create function captures the old one by value before it replaces it, so the call
  // inside reaches the base maker and not itself. A base that makes nothing gives null, which is
  // passed on without adding a vault to it.
  player.create = [makeBase = player.create]() -> platform::GameObject* {
    platform::GameObject* made = makeBase ? makeBase() : nullptr;
    if (made) made->AddComponent<CharacterWallet>();
    return made;
  };
  return player;
}

// A server and one batch client logged in and held before its logout, driven frame by frame.
class BatchSceneItemsTest : public ::testing::Test {
 protected:
  BatchSceneItemsTest() {
    // The server's tuning values, which the rolls and prices read.
    LogicWorld::In(*world.server, [&] {
      // Both settings go in before the server starts, so the player it spawns for a login already
      // has the vault part. A config the hub already holds is kept.
      world.serverNetwork->playerPrefab = PlayerTemplate();
      if (!world.hub->gameDataConfig()) world.hub->SetGameDataConfig(std::make_shared<BM::GameDataConfig>());
    });
    world.StartServer();
  }
  ~BatchSceneItemsTest() override {
    // Runs while the members are still alive, and inside the client's context, so that the engine
    // shut down is the client's own. With no client made there is nothing to shut down.
    if (client) LogicWorld::In(*client, [] { platform::Engine::Current().Shutdown(); });
  }

  // Logs a new client in and returns with its session parked just before the logout. The checks
  // that follow rely on that state, so a session that ends early fails here with its summary. It
  // has to come before OnClient and Tick, which use the client it makes.
  void StartClientAndHold(const std::string& user) {
    client = std::make_unique<ScratchContext>("batch-scene-items");
    LogicWorld::In(*client, [&] {
      platform::Engine& engine = platform::Engine::Current();
      engine.SetBatchMode(true);
      engine.environment().SetCommandLineArgs(
          {"game-client", "-e2eAutoLogin", "-username=" + user, "-password=pw-" + user});
      Corvane::Testing::BatchClientOptions options;
      // The transport is built on the server world's own loopback, which is how the two engines in
      // this process reach each other.
      options.transport = std::make_shared<platform::LoopbackTransport>(world.loopback());
      options.playerTemplate = PlayerTemplate();
      options.spawnTemplates = {ChatNetworkBehavior::Template()};
      options.address = "localhost";
      options.port = world.port;
      options.timeLimit = 300;
      parts = app::ComposeBatchClient(options);
      ASSERT_NE(parts.journey, nullptr);
      // The test decides when the client ends: the journey is told not to quit when done and to
      // hold its logout, which Finish() releases.
      parts.journey->quitWhenDone = false;
      parts.journey->mineTiles = 0;
      parts.journey->holdBeforeLogout = true;
    });
    // Stops on either state, so a session that fails early does not use up the 60 * 300 = 18000
    // frames; the next check tells the two apart.
    ASSERT_TRUE(TickUntil([&] { return parts.journey->Holding() || parts.journey->Finished(); }, 60 * 300));
    ASSERT_TRUE(parts.journey->Holding()) << parts.journey->Summary();
  }
  // Steps the server and then the client in every frame. Both have to advance, since what one side
  // sends is handled when the other ticks.
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Tick();
      client->engine.Tick(LoginWorld::kDt);
    }
  }
  // The condition is tested before the first frame, so one that already holds costs none, and once
  // more after the last frame. It reports the outcome and fails nothing by itself, so callers that
  // depend on it assert on it.
  bool TickUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Tick(1);
    }
    return done();
  }
  // The logout the journey held back, and a clean end.
  void Finish() {
    parts.journey->ReleaseLogout();
    TickUntil([&] { return parts.journey->Finished(); }, 60 * 300);
    EXPECT_EQ(parts.journey->ExitCode(), BatchSessionJourney::kSucceeded) << parts.journey->Summary();
  }
  template <class F>
  auto OnServer(F f) {
    // Engine and service lookups depend on the current context, so server objects are touched
    // through here and client objects through OnClient. What f returns is handed back to the test.
    return LogicWorld::In(*world.server, f);
  }
  template <class F>
  auto OnClient(F f) {
    return LogicWorld::In(*client, f);
  }
  // The server's object of the one connected player.
  PlayerBehavior* ServerPlayer() {
    return OnServer([&]() -> PlayerBehavior* {
      // Connections without an identity, or whose object has no PlayerBehavior, are passed over;
      // the first match is enough with one client. Null means that no player was found.
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections())
        if (auto* player = connection->identity() ? connection->identity()->GetComponent<PlayerBehavior>() : nullptr)
          return player;
      return nullptr;
    });
  }
  std::string Account() {
    // ServerPlayer() enters the server's context by itself; reading the account from the player
    // needs a second entry. No player gives an empty name.
    PlayerBehavior* player = ServerPlayer();
    return player ? OnServer([&] { return player->authenticatedAccount(); }) : std::string();
  }
  int32_t Coins() {
    return OnServer([&] {
      const auto wallet = world.hub->GetWalletData(Account());
      return wallet ? wallet->token : -1;
    });
  }
  // Members are destroyed in reverse order, parts first and the world last, so the client goes
  // before the loopback and the server it is connected to.
  LoginWorld world{"loopback"};
  std::unique_ptr<ScratchContext> client;
  BatchClientParts parts;
};

TEST_F(BatchSceneItemsTest, TheCharacterWindowsSetPanelSavesAWornItemIntoASetOnTheServer) {
  StartClientAndHold("ivy");
  const std::string boots = "scene-boots";
  // The boots are put straight into the server's worn container, with no command from the client,
  // and reach the client by replication. The 30 frames after this block give them time to arrive.
  OnServer([&] {
    auto item = std::make_shared<BM::Equipment>();
    item->id = boots;
    item->itemId = 4;
    item->equipmentType = EquipmentType::Boot;
    item->state = BM::EquipmentState::Character;
    ServerPlayer()->GetItemContainer(ItemContainerKind::Equipment)->AddEquipment(item);
  });
  Tick(30);
  MyCharacterInfoView* window = nullptr;
  EquipmentSetUI* sets = nullptr;
  OnClient([&] {
    window = dynamic_cast<MyCharacterInfoView*>(parts.ui->FindBaseViewWith<ICharacterInfoWindow>());
    ASSERT_NE(window, nullptr);
    sets = dynamic_cast<EquipmentSetUI*>(window->equipmentSetUI.get());
    ASSERT_NE(sets, nullptr);
    // A slot of every set type, each its own cell, and three tabs with a save button each.
    std::vector<EquipmentType> types;
    for (const auto& slot : sets->setSlots) {
      EXPECT_NE(slot.cell.get(), nullptr);
      EXPECT_TRUE(LookCommands::IsSetType(slot.type)) << static_cast<int>(slot.type);
      types.push_back(slot.type);
    }
    // std::unique finds neighbours only, so the types are sorted first. It returns the end when no
    // type repeats, and then the size below counts 14 different types.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(std::unique(types.begin(), types.end()), types.end()) << "one slot a type";
    EXPECT_EQ(types.size(), 14u);
    ASSERT_NE(sets->equipmentSetTabs.get(), nullptr);
    EXPECT_EQ(sets->equipmentSetTabs->buttons.size(), 3u);
    for (const auto& save : sets->saveButtons) EXPECT_NE(save.get(), nullptr);
    for (auto* part : std::initializer_list<const void*>{sets->equipmentSetPreview.get(), sets->statUiHolder.get(),
                                                         sets->itemCraftOutputUI.get(), sets->itemView.get(),
                                                         sets->equippedUI.get(), sets->inventoryUI.get()})
      EXPECT_NE(part, nullptr);
    auto* skins = dynamic_cast<SkinSetUI*>(window->skinSetUI.get());
    ASSERT_NE(skins, nullptr);
    for (const auto& set : skins->skinSetSlots) EXPECT_EQ(set.size(), 4u);
    // The panels' own details are not the bag's item window.
    EXPECT_NE(static_cast<BaseView*>(sets->itemView.get()), parts.ui->FindBaseViewWith<IItemWindow>());
  });
  // The login asked for the sets; the server made the three.
  ASSERT_TRUE(TickUntil([&] {
    return OnClient([&] {
      const ISession* session = platform::Service<ISession>::Get();
      return session && session->equipmentSetDatas().size() == 3;
    });
  }));

  OnClient([&] {
    ASSERT_EQ(parts.ui->OpenView<BaseView>(window), window);
    window->MoveToCorrectEquipmentSetTab(0);
    EXPECT_EQ(window->currentTab(), MyCharacterInfoView::TAB_EQUIPMENT_SET);
    EXPECT_EQ(sets->CurrentSetTab(), 0);
    EquipmentPtr worn;
    // The item is taken from the panel's own grid and not from the server block above, whose
    // object lives in the other context.
    for (const auto& e : sets->equippedUI->GetEquipments())
      if (e && e->equipmentType == EquipmentType::Boot) worn = e;
    ASSERT_NE(worn, nullptr) << "the worn boots are in the panel's worn grid";
    EXPECT_EQ(worn->id.str(), boots);
    // With nothing changed there is nothing to save. The double click puts the boots in their slot
    // on the client; that difference enables the button, and the click on it sends the set to the
    // server.
    EXPECT_FALSE(sets->saveButtons[0]->uiButton->interactable());
    sets->equippedUI->OnDoubleClick(worn, 0);
    EXPECT_TRUE(sets->HasChangeInEquipment());
    for (const auto& slot : sets->setSlots)
      if (slot.type == EquipmentType::Boot) {
        ASSERT_NE(slot.cell->Cache, nullptr);
        EXPECT_EQ(slot.cell->Cache->id.str(), boots) << "the boots' slot shows them";
      }
    ASSERT_TRUE(sets->saveButtons[0]->uiButton->interactable());
    sets->saveButtons[0]->uiButton->onClick.Invoke();
  });
  // Looks in the first set, the one edited above, and skips null entries. The client's session and
  // the server's record are both tested with it, the record's list being copied into a vector
  // first.
  const auto holds = [&](const std::vector<std::shared_ptr<BM::EquipmentSetData>>& stored) {
    if (stored.empty() || !stored[0]) return false;
    for (const auto& entry : stored[0]->equipmentInSets)
      if (entry && entry->id.str() == boots) return true;
    return false;
  };
  ASSERT_TRUE(TickUntil([&] {
    return OnClient([&] {
      const ISession* session = platform::Service<ISession>::Get();
      return session && holds(session->equipmentSetDatas());
    });
  })) << "the server's reply confirms the save";
  EXPECT_TRUE(OnServer([&] {
    const auto record = world.hub->GetCharacterData(Account());
    return record && holds({record->equipmentSets.begin(), record->equipmentSets.end()});
  })) << "the set is stored";
  // The confirmed set now equals what the panel shows, so there is no difference left and the
  // button is off again.
  OnClient([&] {
    EXPECT_FALSE(sets->HasChangeInEquipment());
    EXPECT_FALSE(sets->saveButtons[0]->uiButton->interactable());
  });

  // A mount look of a collection not yet full: its line counts the looks, its stats are greyed.
  const std::string runLook = "scene-run-look";
  // The look goes into the collection container and not the bag, because the grid of the
  // collection tab is what must show it.
  OnServer([&] {
    auto item = std::make_shared<BM::Equipment>();
    item->id = runLook;
    item->itemId = 900;
    item->equipmentType = EquipmentType::SkinRun;
    item->state = BM::EquipmentState::Collection;
    ServerPlayer()->GetItemContainer(ItemContainerKind::Collection)->AddEquipment(item);
  });
  Tick(30);
  OnClient([&] {
    parts.ui->greyMaterial = platform::Material::Create("UI/Grey");
    sets->OnCollectionTabChangeCompleted(1);
    EquipmentPtr look;
    for (const auto& e : sets->collectionGrids[1]->GetEquipments())
      if (e && e->id.str() == runLook) look = e;
    ASSERT_NE(look, nullptr) << "the run looks' grid shows it; the panel found " << sets->currentCollections.size()
                             << ", the grid holds " << sets->collectionGrids[1]->GetEquipments().size() << " of "
                             << sets->collectionGrids[1]->itemUIs.size() << " cells";
    sets->collectionGrids[1]->OnClick(look);
    EXPECT_EQ(sets->textCollection->text(), UIManager::GetDialog(520) + " 0/3");
    ItemInfoUI* info = sets->itemView->itemInfoUi.get();
    ASSERT_NE(info, nullptr);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(info->statUIs.empty());
    for (const auto& row : info->statUIs) EXPECT_EQ(row->icon->material(), parts.ui->greyMaterial);
    window->Close();
  });
  Finish();
}

// The shop's requests reach the server and its replies the scene's shop: the roll counters and the
// bag with a crafted skin. A tap shows the skin in the shop's own detail, and choosing it fills the
// slot to roll from and brings the roll button.
TEST_F(BatchSceneItemsTest, TheCosmeticShopHearsTheServerAndChoosesASkinFromItsOwnDetail) {
  StartClientAndHold("ode");
  const std::string account = Account();
  ASSERT_FALSE(account.empty());
  const std::string hair = "scene-hair";
  OnServer([&] {
    auto item = std::make_shared<BM::Equipment>();
    item->id = hair;
    item->itemId = 101;
    // The item is marked as made by this player's own account, which is why the name is read from
    // the server first.
    item->madeBy = account;
    item->equipmentType = EquipmentType::Hair;
    item->state = BM::EquipmentState::Inventory;
    ServerPlayer()->GetItemContainer(ItemContainerKind::Inventory)->AddEquipment(item);
  });
  // The shop draws the bag the client holds when it opens: the skin must have reached it first.
  ASSERT_TRUE(TickUntil([&] {
    // Until the player object has spawned on the client there is no bag to look in; that counts as
    // not yet, not as a failure.
    return OnClient([&] {
      const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
      const ICharacterItems* bag = player ? player->GetItemContainer(ItemContainerKind::Inventory) : nullptr;
      if (!bag) return false;
      const auto& items = bag->GetEquipments();
      return std::any_of(items.begin(), items.end(), [&](const EquipmentPtr& e) { return e && e->id.str() == hair; });
    });
  })) << "the skin reached the client's bag";

  CosmeticShopView* shop = nullptr;
  OnClient([&] {
    shop = dynamic_cast<CosmeticShopView*>(parts.ui->FindBaseViewWith<ICosmeticShopWindow>());
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->rollResults.size(), 3u);
    for (const auto& cell : shop->rollResults) {
      ASSERT_NE(cell.get(), nullptr);
      EXPECT_NE(cell->exchangeButton.get(), nullptr);
      EXPECT_NE(cell->watchButton.get(), nullptr);
      EXPECT_FALSE(cell->gameObject().activeSelf()) << "no roll yet";
    }
    for (const auto& toggle : shop->previewVisibilityButtons) EXPECT_NE(toggle.get(), nullptr);
    ASSERT_NE(shop->cosmeticPreview.get(), nullptr);
    ASSERT_EQ(parts.ui->OpenView<BaseView>(shop), shop);
    EXPECT_FALSE(shop->closePreviewButton->gameObject().activeSelf()) << "no preview on opening";
    EXPECT_FALSE(shop->itemViewGlow->activeSelf());
  });
  // Both conditions have to hold in the same frame, in whichever order they came true: the
  // counters have arrived and the bag grid shows the skin.
  ASSERT_TRUE(TickUntil([&] {
    return OnClient([&] {
      if (!shop->rollInfoReceived || !shop->inventoryUI) return false;
      const auto& bag = shop->inventoryUI->GetEquipments();
      return std::any_of(bag.begin(), bag.end(), [&](const EquipmentPtr& e) { return e && e->id.str() == hair; });
    });
  })) << "the shop heard the roll counters and draws the bag";

  OnClient([&] {
    EquipmentPtr skin;
    // The click is given the grid's own object: chosenSkin is compared with it by pointer further
    // down, so an equal copy would not do.
    for (const auto& e : shop->inventoryUI->GetEquipments())
      if (e && e->id.str() == hair) skin = e;
    ASSERT_NE(skin, nullptr);
    shop->inventoryUI->OnClick(skin);
    ASSERT_TRUE(shop->itemView->IsOpen()) << "the shop's own detail";
    EXPECT_NE(static_cast<BaseView*>(shop->itemView.get()), parts.ui->FindBaseViewWith<IItemWindow>());
    // The detail serves two moments with two buttons: use, while the skin is still in the bag, and
    // sell, which here takes the chosen skin out of the slot again.
    EXPECT_TRUE(shop->useButton->gameObject().activeSelf());
    EXPECT_FALSE(shop->sellButton->gameObject().activeSelf());
    shop->useButton->onClick.Invoke();
    EXPECT_FALSE(shop->itemView->IsOpen());
    ASSERT_EQ(shop->chosenSkin, skin);
    ASSERT_NE(shop->skinToExchange->Cache, nullptr);
    EXPECT_EQ(shop->skinToExchange->Cache->id.str(), hair);
    EXPECT_TRUE(shop->rollButton->gameObject().activeSelf());
    // The chosen skin's own tap offers to take it out again.
    shop->HandleSkinClick_SkinToExchange(skin);
    EXPECT_TRUE(shop->sellButton->gameObject().activeSelf());
    shop->sellButton->onClick.Invoke();
    EXPECT_EQ(shop->chosenSkin, nullptr);
    shop->Close();
  });
  Finish();
}

TEST_F(BatchSceneItemsTest, TheShopWindowsAreFoundByTheirOpenersNamesAndDrawTheServersShop) {
  StartClientAndHold("pia");
  struct Opened {
    const char* name;
    BM::ShopId shopId;
  };
  // Both windows are opened through IItemShopWindow, so the interface alone cannot tell them
  // apart: the name picks the window, and the shop id proves that the right one came.
  for (const Opened& o : {Opened{"ShopView", BM::ShopId::Mirra}, Opened{"HealerShopView", BM::ShopId::Healer}}) {
    SCOPED_TRACE(o.name);
    ShopV2View* window = nullptr;
    OnClient([&] {
      window = dynamic_cast<ShopV2View*>(parts.ui->OpenViewWith<IItemShopWindow>(o.name));
      ASSERT_NE(window, nullptr);
      ASSERT_NE(window->shopUI.get(), nullptr);
      EXPECT_EQ(window->shopUI->shopId_, o.shopId);
    });
    // An ASSERT in the lambda above ends the lambda only; this one ends the test before the
    // pointer is used.
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(TickUntil([&] { return OnClient([&] { return window->shopUI->IsLoaded(); }); }))
        << "the server's shop arrived";
    OnClient([&] {
      const auto& data = window->shopUI->CurrentData();
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(data->shopId, o.shopId);
      // There may be more cells than entries, with the spare ones inactive. For a shop of 5
      // entries at least 5 cells must exist and at most 5 may be active.
      std::size_t shown = 0;
      for (const auto& cell : window->shopUI->boxUIs)
        if (cell && cell->gameObject().activeSelf()) ++shown;
      EXPECT_LE(shown, data->items.size()) << "no cell beyond the shop's entries";
      EXPECT_GE(window->shopUI->boxUIs.size(), data->items.size()) << "a cell for every entry";
      window->Close();
    });
  }
  OnClient([&] {
    // These two are ShopView windows behind IShopWindow, another class and interface than the two
    // above, and again told apart by name.
    for (const char* name : {"PremiumShopView", "ArenaShopView"}) {
      auto* window = dynamic_cast<ShopView*>(parts.ui->OpenViewWith<IShopWindow>(name));
      ASSERT_NE(window, nullptr) << name;
      EXPECT_TRUE(window->IsOpen()) << name;
      window->Close();
    }
    // The window was closed in the loop; it is looked up here and not opened, so its parts are
    // checked while it stays closed.
    auto* premium = dynamic_cast<ShopView*>(parts.ui->FindBaseViewWith<IShopWindow>("PremiumShopView"));
    ASSERT_NE(premium, nullptr);
    ASSERT_NE(premium->tabsUI.get(), nullptr);
    // kQMCoinTab counts as an index into the tabs, so that tab exists only if there are more
    // buttons than this number.
    EXPECT_GT(premium->tabsUI->buttons.size(), static_cast<std::size_t>(ShopView::kQMCoinTab));
    EXPECT_NE(premium->scrollRectQM.get(), nullptr);
  });
  Tick(5);
  Finish();
}

}  // namespace batch_scene_items_test
