// The teleport windows' trips and their courtesy checks, and the ship land's destination list:
// its request id, deadline, fallback to the local list and cache, and the price of a move.
#include <gtest/gtest.h>

#include "CardTestSupport.h"
#include "MapTestSupport.h"
#include "ViewTestSupport.h"
#include "data/model/BaseItem.h"
#include "data/records/Equipment.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullClientQuestManager.h"
#include "hud/map/ObjectSelection.h"
#include "hud/map/ShipLandView.h"
#include "hud/map/TeleportBackToCenterLandView.h"
#include "hud/map/TeleportUI.h"
#include "hud/map/TeleportUndeadView.h"
#include "hud/map/TeleportView.h"
#include "platform/engine/Instantiate.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "session/ClientManager.h"
#include "ui/TabButtonUI.h"
#include "ui/assets/AssetManager.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IFactionWarHudWindow.h"
#include "ui/ports/IItemUI.h"
#include "ui/testing/NullFactionWarHudWindow.h"
#include "ui/testing/NullItemUI.h"

namespace travel_windows_test {

using hudtest::D;
namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using BM::ServerType;
using Request = ShipLandView::TransferServerListRequest;

class TeleportWindowsTest : public maptest::MapWindowTest {};

// Three refused taps give three equal notices, send nothing and leave the window open. The
// rewarded state sends the trip and closes it.
TEST_F(TeleportWindowsTest, CentreLandOnlyOnceTheBeginnerQuestIsRewarded) {
  auto* view = Open(MakeView<TeleportView>("TeleportView"));
  for (const auto state : {BM::QuestState::None, BM::QuestState::Inprogress}) {
    mapSession.character->beginnerQuestData->questState = state;
    view->OnClickTeleToCenterLand();
  }
  // A character without any beginner quest record is treated like one that has not finished it.
  mapSession.character->beginnerQuestData = nullptr;
  view->OnClickTeleToCenterLand();
  EXPECT_EQ(mapNotices.shown, (std::vector<std::string>(3, D(0))));
  EXPECT_TRUE(hero.requests.empty());
  EXPECT_TRUE(view->IsOpen());

  mapSession.character->beginnerQuestData = std::make_shared<BM::QuestData>();
  mapSession.character->beginnerQuestData->questState = BM::QuestState::Rewarded;
  view->OnClickTeleToCenterLand();
  EXPECT_EQ(hero.requests, (std::vector<std::string>{"center 77"}));
  EXPECT_FALSE(view->IsOpen());
}

// The quest manager's record, which follows each claim, decides over the session's login record;
// the line's last step (reached by the trip itself) lets the character go.
TEST_F(TeleportWindowsTest, CentreLandOnceTheQuestManagersLineStandsAtItsLastStep) {
  // Hands out whatever record the test puts in, so a new quest state needs no more than swapping
  // the pointer.
  struct Quests : NullClientQuestManager {
    std::shared_ptr<BM::QuestData> record;
    std::shared_ptr<BM::QuestData> beginnerQuestData() const override { return record; }
  } quests;
  // Declared after quests, so the binding is destroyed first and never refers to a dead object.
  platform::ServiceBinding<IClientQuestManager> bound(&quests);
  auto& data = BM::DataHolder::Instance();
  // A beginner quest with no next quest is the end of the line; isNextQuest is therefore the
  // opposite of last.
  const auto define = [&data](bool last) {
    auto quest = data.AddData<BM::Quest>();
    quest->questCategory = BM::QuestCategory::Beginner;
    quest->isNextQuest = !last;
    return quest->id;
  };
  const int32_t middle = define(false), last = define(true);
  const auto record = [](int32_t id, BM::QuestState state) {
    auto q = std::make_shared<BM::QuestData>();
    q->questId = id;
    q->questState = state;
    return q;
  };
  // The session's login record says paid out; the quest manager knows better.
  mapSession.character->beginnerQuestData->questState = BM::QuestState::Rewarded;
  auto* view = Open(MakeView<TeleportView>("TeleportView"));
  // The refused cases: no record at all, the middle quest in progress, and the last quest not yet
  // begun. The session's Rewarded state does not rescue any of them.
  for (const auto& held : {std::shared_ptr<BM::QuestData>(), record(middle, BM::QuestState::Inprogress),
                           record(last, BM::QuestState::None)}) {
    quests.record = held;
    view->OnClickTeleToCenterLand();
  }
  EXPECT_EQ(mapNotices.shown, (std::vector<std::string>(3, D(0))));
  EXPECT_TRUE(hero.requests.empty());
  // The last quest needs to be in progress and no more. Waiting for its reward would lock the
  // character out, since the trip itself completes the step.
  quests.record = record(last, BM::QuestState::Inprogress);
  view->OnClickTeleToCenterLand();
  EXPECT_EQ(hero.requests, (std::vector<std::string>{"center 77"}));
  EXPECT_FALSE(view->IsOpen());
}

TEST_F(TeleportWindowsTest, UndeadTeleportSendsEachTripAndClosesAndThePrizeViewHidesTheUndeadTrip) {
  auto* view = MakeView<TeleportUndeadView>("TeleportUndeadView");
  view->buttonTeleUndeadLand = ObjectSelection::MakeMarker(&view->gameObject(), "UndeadZone");
  Open(view);
  view->OnClickTeleUndeadLand();
  EXPECT_FALSE(view->IsOpen());
  // Every trip closes the window, so it has to be loaded again before the next button is tried.
  view->Load();
  view->OnClickTeleWarLand();
  view->Load();
  view->OnClickTeleSurvival();
  EXPECT_EQ(hero.requests, (std::vector<std::string>{"undead 77 0", "war 77 0", "survival 77 0"}));

  // Opens the same window in a back view that lacks the undead button. Closing must reset the
  // flag, or the next ordinary load would still hide that button.
  view->ViewUndeadLandPrize();
  EXPECT_TRUE(view->IsOpen());
  EXPECT_TRUE(view->isBackView);
  EXPECT_FALSE(view->buttonTeleUndeadLand->gameObject().activeSelf());
  view->Close();
  EXPECT_FALSE(view->isBackView);
  view->Load();
  EXPECT_TRUE(view->buttonTeleUndeadLand->gameObject().activeSelf());
}

TEST_F(TeleportWindowsTest, RegisteredSurvivalMembersStayAndOthersReturn) {
  auto* view = MakeView<TeleportBackToCenterLandView>("TeleportBattleModeView");
  view->isBattleMode = true;
  view->buttonTele = ObjectSelection::MakeMarker(&view->gameObject(), "Teleport");
  hero.landKind = LandKind::Survival;
  // The hero is the second row, so the check has to search the list by name. Its queued entry
  // stops the return with a notice and leaves the window open.
  arenas.members = {{"someone", BM::TeamState::InQueue, 0}, {"hero", BM::TeamState::InQueue, 0}};
  Open(view);
  // Tapping through the button's own event also proves that opening the window connected the right
  // action.
  view->buttonTele->uiButton->onClick.Invoke();
  EXPECT_EQ(mapNotices.shown, (std::vector<std::string>{D(1005)}));
  EXPECT_TRUE(hero.requests.empty());
  EXPECT_TRUE(view->IsOpen());

  // Once the arena's registry entry is gone the same tap sends the return.
  arenas.hasProxy = false;
  view->buttonTele->uiButton->onClick.Invoke();
  EXPECT_EQ(hero.requests, (std::vector<std::string>{"survival-return 77"}));
  EXPECT_FALSE(view->IsOpen());

  // A character that has already left sends nothing.
  hero.requests.clear();
  hero.landKind = LandKind::Center;
  view->OnClickBattleReturn(TeleportBackToCenterLandView::kSurvivalArena);
  EXPECT_TRUE(hero.requests.empty());

  // The land is read again on each load: the window is still in battle mode, yet the tap now sends
  // the undead return. A single request also shows that the actions connected by the earlier load
  // did not stay on the button.
  hero.landKind = LandKind::Undead;
  view->Load();
  view->buttonTele->uiButton->onClick.Invoke();
  EXPECT_EQ(hero.requests, (std::vector<std::string>{"undead-return 77"}));
}

// Follows one window through four loads: no configuration, season 3, the same season and event
// again, then season 4 with another event. Icons are drawn again when the season or event differs
// from the remembered pair.
TEST_F(TeleportWindowsTest, TheUndeadReturnShowsItsRewardsOncePerSeasonAndEvent) {
  // Doubles as the sign for "no picture": an icon equal to this sprite was not given one of its
  // own.
  const platform::SpriteRef fallback = platform::Sprite::CreateEmpty("Default", {4, 4});
  auto db = std::make_shared<UIResourceDatabase>();
  db->defaultIcon = fallback;
  UIRes::SetDB(db);
  // A fresh data holder starts its ids at 0, so the order of the two AddData<BM::Box> calls below
  // decides which box is 0 and which is 1. The view is given these ids further down.
  auto& data = BM::DataHolder::CreateInstance();
  // An empty season list means that the item belongs to every season.
  auto pack = [](int32_t item, std::vector<int32_t> seasons) {
    auto p = std::make_shared<BM::RandomPack>();
    p->itemId = item;
    p->seasonIDs = seasons;
    return p;
  };
  auto horses = data.AddData<BM::Box>();  // id 0: a horse of its own per season
  horses->isSeason = true;
  // The null entry must be skipped. After it, season 3 selects item 701, Storm, and season 4
  // selects 702, Thunder.
  horses->randomPacks = {nullptr, pack(701, {3}), pack(702, {4})};
  auto pets = data.AddData<BM::Box>();  // id 1: the same pet in every season
  pets->randomPacks = {pack(703, {})};
  hudtest::FakeCards cards;
  cards.Add(701, "Storm")->equipmentType = BM::EquipmentType::Horse;
  cards.Add(702, "Thunder")->equipmentType = BM::EquipmentType::Horse;
  cards.Add(703, "Kitty")->equipmentType = BM::EquipmentType::Pet;
  auto* assets = platform::GameObject::Create("Assets")->AddComponent<AssetManager>();
  std::map<std::string, platform::SpriteRef> pictures;
  // A horse's picture is found by its name plus a rarity ending, a pet's by its name alone. Storm
  // has no Rare and Thunder no Common picture, which leaves gaps for the default icon to fill.
  for (const char* name : {"Storm_Common", "Storm_Epic", "Thunder_Rare", "Kitty"})
    pictures[name] = platform::Sprite::CreateEmpty(name, {4, 4});
  // Kitty is left out on purpose: its picture is added later to tell a remembered load from a
  // fresh one.
  for (const char* name : {"Storm_Common", "Storm_Epic", "Thunder_Rare"}) assets->sprites[name] = pictures[name];
  assets->sprites["Thunder_Legendary"] = fallback;  // the default icon is no picture of its own

  auto* view = MakeView<TeleportBackToCenterLandView>("TeleportBackToCenterLandView");
  view->horseRewardBoxId = 0;
  view->petRewardBoxId = 1;
  auto image = [&] {
    return platform::GameObject::Create("Icon", &view->gameObject())->AddComponent<platform::Image>();
  };
  // The horse icons stand for one rarity each, with Common, Rare and Epic in the first three
  // places. Both pet icons show the same pet.
  for (int i = 0; i < 4; ++i) view->horseRewardIcons.emplace_back(image());
  for (int i = 0; i < 2; ++i) view->petRewardIcons.emplace_back(image());
  auto shown = [](const std::vector<platform::Ref<platform::Image>>& list) {
    std::vector<platform::SpriteRef> out;
    for (const auto& ref : list) out.push_back(ref->sprite());
    return out;
  };
  hero.landKind = LandKind::Undead;

  // Without the server's configuration: default icons, and nothing remembered.
  Open(view);
  EXPECT_EQ(shown(view->horseRewardIcons), std::vector<platform::SpriteRef>(4, fallback));
  // Nothing may be remembered from a load without configuration, or the defaults would stay once
  // the configuration arrives.
  EXPECT_FALSE(view->hasLoadedUndeadRewardIcons);
  view->Close();

  // The season comes from the server configuration and the season event from the game data
  // configuration, so the test supplies both before loading.
  mapHub.serverConfig = std::make_shared<BM::ServerConfig>();
  mapHub.serverConfig->seasonId = 3;
  mapHub.config = std::make_shared<BM::GameDataConfig>();
  view->Load();
  // Season 3 draws Storm: Common in the first place and Epic in the third. The places without a
  // picture keep the default instead of moving the others up.
  EXPECT_EQ(shown(view->horseRewardIcons),
            (std::vector<platform::SpriteRef>{pictures["Storm_Common"], fallback, pictures["Storm_Epic"], fallback}));
  // The pet has no picture: its icons stay at the default.
  EXPECT_EQ(shown(view->petRewardIcons), std::vector<platform::SpriteRef>(2, fallback));
  view->Close();

  // The same season and event again: nothing is redrawn, even though the pet's picture came.
  assets->sprites["Kitty"] = pictures["Kitty"];
  // Season 3 and its event are already remembered, so the new Kitty picture must not appear yet.
  view->Load();
  EXPECT_EQ(shown(view->petRewardIcons), std::vector<platform::SpriteRef>(2, fallback));
  view->Close();
  // Another season event draws again; another season takes its own horse.
  mapHub.config->seasonEventType = BM::SeasonEventType::Halloween;
  // Event and season change together before a single load. The new event alone would be enough to
  // redraw the pets, and the new season picks the other horse.
  mapHub.serverConfig->seasonId = 4;
  view->Load();
  EXPECT_EQ(shown(view->petRewardIcons), std::vector<platform::SpriteRef>(2, pictures["Kitty"]));
  // Thunder has its own picture for Rare alone. The Legendary entry exists but holds the default
  // icon, so the last place looks the same as a missing one.
  EXPECT_EQ(shown(view->horseRewardIcons),
            (std::vector<platform::SpriteRef>{fallback, pictures["Thunder_Rare"], fallback, fallback}));
  EXPECT_EQ(view->loadedUndeadSeasonId, 4);
  // The icon database is shared by the whole process, so it is taken away again for the tests that
  // follow.
  UIRes::SetDB(nullptr);
}

// Both an ordinary window that can be open or closed and an implementation of the faction war
// interface, so code that looks for that interface among the views can find and close it.
class FactionWarHud : public BaseView, public NullFactionWarHudWindow {};

TEST_F(TeleportWindowsTest, TheWarLandReturnClosesTheFactionWarHud) {
  auto* hud = Open(MakeView<FactionWarHud>("FactionWarHUDView"));
  // The HUD is listed among the views of the bound UI manager, which gives the return a place to
  // find it.
  hudtest::ViewsUI views;
  views.views.emplace_back(hud);
  platform::ServiceBinding<IUIManager> viewsBinding{&views};
  auto* view = MakeView<TeleportBackToCenterLandView>("TeleportBattleModeView");
  view->isBattleMode = true;
  view->buttonTele = ObjectSelection::MakeMarker(&view->gameObject(), "Teleport");
  // Without the registry entry the survival return is not held back by the registration check.
  arenas.hasProxy = false;

  // The survival return leaves it alone; the war land's closes it.
  hero.landKind = LandKind::Survival;
  Open(view);
  view->buttonTele->uiButton->onClick.Invoke();
  EXPECT_TRUE(hud->IsOpen());
  hero.landKind = LandKind::War;
  // The first return closed the window. Loading it again also reads the new land, so the same
  // button now sends the war return.
  view->Load();
  view->buttonTele->uiButton->onClick.Invoke();
  EXPECT_EQ(hero.requests, (std::vector<std::string>{"survival-return 77", "war-return 77"}));
  EXPECT_FALSE(hud->IsOpen());
  EXPECT_FALSE(view->IsOpen());
}

TEST_F(TeleportWindowsTest, TheTeleportCardShowsItsPictureAndTapsIntoItsAction) {
  platform::GameObject* card = platform::GameObject::Create("TeleportCard");
  auto* ui = card->AddComponent<TeleportUI>();
  ui->screenshot = platform::GameObject::Create("Screenshot", card)->AddComponent<platform::Image>();
  ui->teleButton = platform::GameObject::Create("Teleport", card)->AddComponent<platform::Button>();
  const platform::SpriteRef first = platform::Sprite::CreateEmpty("Undead", {4, 4});
  // Counts the taps that reach the action, which shows how many times the first action is still
  // connected later on.
  int trips = 0;
  ui->Init([&] { ++trips; }, first);
  EXPECT_EQ(ui->screenshot->sprite(), first);
  EXPECT_TRUE(ui->teleButton->Click());
  EXPECT_EQ(trips, 1);
  // Without a picture the one shown stays; each action given is added.
  int others = 0;
  ui->Init([&] { ++others; });
  EXPECT_EQ(ui->screenshot->sprite(), first);
  // One tap runs both actions: trips goes from 1 to 2 and others from 0 to 1.
  ui->teleButton->Click();
  EXPECT_EQ(trips, 2);
  EXPECT_EQ(others, 1);
  // A card without its widgets takes the call and does nothing.
  auto* bare = platform::GameObject::Create("Bare")->AddComponent<TeleportUI>();
  bare->Init([&] { ++trips; }, first);
  EXPECT_EQ(trips, 2);
}

// A request begun at 100 can be answered before 105. A reply counts when its id, its source server
// and its time all fit, and a finished request takes no second one.
TEST(TransferServerListRequestTest, DeadlineIdAndSourceDecideWhichReplyCounts) {
  Request request;
  const int32_t id = request.Begin("S1", 100.0);
  EXPECT_EQ(id, 1);
  struct Case {
    int32_t id;
    const char* source;
    double now;
    bool taken;
  };
  // The limit itself is too late: 105.0 is refused and 104.999 is taken. The other rows have
  // either a wrong id or a wrong source with a good time.
  const Case cases[] = {
      {2, "S1", 101, false}, {1, "S2", 101, false},    {1, "S1", 105.0, false},
      {1, "S1", 106, false}, {1, "S1", 104.999, true},
  };
  for (const Case& c : cases) {
    // A fresh request for every row, because an accepted reply ends the request and would spoil
    // the next case.
    Request r;
    r.Begin("S1", 100.0);
    EXPECT_EQ(r.TryComplete(c.id, c.source, c.now), c.taken) << c.id << " " << c.source << " " << c.now;
    // A refused reply leaves the request waiting, even a late one, so the timeout can still end it
    // and start the fallback.
    EXPECT_EQ(r.Pending(), !c.taken);
  }
  // The timeout begins at exactly 105, the first moment at which replies are refused, so there is
  // neither a gap nor an overlap between the two.
  EXPECT_FALSE(request.TryTimeout(104.9));
  EXPECT_TRUE(request.TryTimeout(105.0));
  EXPECT_FALSE(request.Pending());
  EXPECT_FALSE(request.TryComplete(1, "S1", 101));  // no longer pending

  // The argument is the last id used. The next is 2147483647, the largest 32-bit value, after
  // which the ids start over at 1 instead of overflowing. Begin may also be called while an
  // earlier request is pending.
  Request wrapping(2147483646);
  EXPECT_EQ(wrapping.Begin("S1", 0), 2147483647);
  EXPECT_EQ(wrapping.Begin("S1", 0), 1);
  EXPECT_EQ(wrapping.Begin("S1", 0), 2);
}

// Fixture with a ship land window whose local list holds one server, L1. The window is built but
// not opened, so a test can change the session, the land or the connection before the first load.
class ShipLandViewTest : public maptest::MapWindowTest {
 protected:
  ShipLandViewTest() {
    // The server list belongs to the ship land; with the centre land set, opening the same window
    // asks for no list.
    hero.landKind = LandKind::Ship;
    mapSession.last = "S0";
    mapHub.localList = maptest::List("S1", {"L1"});
    ship = MakeView<ShipLandView>("ShipLandView");
    platform::GameObject& root = ship->gameObject();
    ship->serverUI = ServerUI::Create(platform::GameObject::Create("ServerList", &root));
    ship->teleCenter = ObjectSelection::MakeMarker(&root, "Center");
    ship->iconDiscount = platform::GameObject::Create("Discount", &root);
    ship->serverTransferButton = platform::GameObject::Create("Move", &root)->AddComponent<platform::Button>();
    for (auto* text : {&ship->serverName, &ship->costServerTransfer, &ship->buttonTransferName, &ship->ruleTransfer})
      *text = platform::GameObject::Create("Text", &root)->AddComponent<platform::Text>();
    ship->iconCurrency = platform::GameObject::Create("Icon", &root)->AddComponent<platform::Image>();
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    // The buttons are reused and not destroyed, so the hidden ones left by a longer list have to
    // be passed over.
    for (ServerUI* b : ship->serverButtons()->Elements())
      if (b->gameObject().activeSelf()) out.push_back(b->regionName->text());
    return out;
  }
  std::size_t ListRequests() const {
    // Other requests such as trips and moves land in the same list, so just the entries that begin
    // with "list " are counted.
    return std::count_if(hero.requests.begin(), hero.requests.end(),
                         [](const std::string& r) { return r.rfind("list ", 0) == 0; });
  }

  ShipLandView* ship = nullptr;
};

TEST_F(ShipLandViewTest, AnAnswerInTimeIsShownAndKeptForTheSamePlayerAndServer) {
  Open(ship);
  EXPECT_EQ(hero.requests, (std::vector<std::string>{"list 1"}));
  // Another request's answer changes nothing.
  hero.Reply(2, maptest::List("S1", {"X"}));
  EXPECT_TRUE(Shown().empty());
  // Half a second before the limit of five, so the reply still counts.
  Run(4.5f);
  hero.Reply(1, maptest::List("S1", {"A", "B"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Server A", "Server B"}));
  EXPECT_TRUE(ship->HasCachedServerList());
  // The reply listener is removed once the answer is taken, so a second answer has nothing to
  // reach.
  EXPECT_TRUE(hero.listeners.empty());
  // The total is now 5.5 seconds, past the deadline. An answered request must not report a timeout
  // or replace the list with the local one.
  Run(1.0f);
  EXPECT_EQ(Logged("Reason:Timeout"), 0u);

  // Reopened: the kept list, no request.
  ship->Close();
  ship->Load();
  EXPECT_EQ(ListRequests(), 1u);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Server A", "Server B"}));

  // After a reload of the UI it is asked for again.
  ship->OnManagerReload();
  EXPECT_FALSE(ship->HasCachedServerList());
  ship->Load();
  // The ids go on from 1 to 2 after a reload. Starting over would let a late answer to the first
  // request pass as one to the new request.
  EXPECT_EQ(hero.requests.back(), "list 2");
}

TEST_F(ShipLandViewTest, NoAnswerWithinFiveSecondsFallsBackToTheLocalList) {
  Open(ship);
  // Stops 0.1 seconds short of the deadline; the 0.2 seconds run below then cross it at 5.1.
  Run(4.9f);
  EXPECT_EQ(Logged("Reason:Timeout"), 0u);
  EXPECT_TRUE(Shown().empty());
  Run(0.2f);
  EXPECT_EQ(Logged("[ShipLand][ServerList] Player:hero|RequestId:1|Source:S1|Stage:Fallback|Reason:Timeout|"
                   "TimeoutSeconds:5"),
            1u);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Server L1"}));
  // The fallback asks once, with the current server S1 and the session's last server S0.
  EXPECT_EQ(mapHub.localAsked, (std::vector<std::string>{"S1|S0"}));
  // The late answer is refused, and a local list is not kept.
  hero.Reply(1, maptest::List("S1", {"A"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Server L1"}));
  EXPECT_FALSE(ship->HasCachedServerList());
}

TEST_F(ShipLandViewTest, InvalidUnsentOrStrayListsUseTheLocalList) {
  // The reply has the right id, source and time, but the hub judges its content invalid, so the
  // window turns to the local list as it does after a timeout.
  mapHub.valid = false;
  Open(ship);
  hero.Reply(1, maptest::List("S1", {"A"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Server L1"}));

  // Not connected: nothing pending, the local list at once.
  hero.connected = false;
  mapHub.valid = true;
  ship->LoadServerListPage();
  // A request that could not be sent must not stay pending, or it would later time out and fall
  // back a second time. Its listener is taken off as well.
  EXPECT_FALSE(ship->serverListRequest.Pending());
  EXPECT_TRUE(hero.listeners.empty());
  EXPECT_EQ(mapHub.localAsked.size(), 2u);

  // Two page loads in a row: consecutive ids; the first one's answer is ignored.
  hero.connected = true;
  ship->LoadServerListPage();
  ship->LoadServerListPage();
  // Opening used id 1 and the unconnected load used 2 without sending it, so the two loads here
  // are 3 and 4.
  EXPECT_EQ(hero.requests.back(), "list 4");
  hero.Reply(3, maptest::List("S1", {"Old"}));
  // The page was emptied when the load began, so the earlier local list does not stand in while
  // the answer is awaited.
  EXPECT_TRUE(Shown().empty());
  hero.Reply(4, maptest::List("S1", {"New"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Server New"}));

  // No list at all: an empty page from a normal server.
  mapHub.localList = nullptr;
  mapSession.region = "S9";
  // The unsent request leads straight to the local list, which is null here. The window must
  // accept that and treat the source server as a normal one.
  hero.connected = false;
  ship->LoadServerListPage();
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(ship->sourceServerType, ServerType::Normal);
}

// Each case sets the source server, the target, the tickets and the cost, selects the target and
// compares every part of the details that depends on them.
TEST_F(ShipLandViewTest, ThePriceOfAMove) {
  const platform::SpriteRef fang = platform::Sprite::CreateEmpty("fang", {8, 8});
  const platform::SpriteRef gem = platform::Sprite::CreateEmpty("gem", {8, 8});
  const platform::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  auto db = std::make_shared<UIResourceDatabase>();
  // Just two currencies have an icon and a colour, with different values, so the sprite and colour
  // shown tell which currency was chosen.
  db->currencyIcons.Icons = platform::List<GenericUIElement<CurrencyID, platform::SpriteRef>>{
      {"fang", CurrencyID::RexFang, fang}, {"gem", CurrencyID::QMCoin, gem}};
  db->currencyColors.Icons = platform::List<GenericUIElement<CurrencyID, platform::Color>>{
      {"fang", CurrencyID::RexFang, red}, {"gem", CurrencyID::QMCoin, blue}};
  UIRes::SetDB(db);
  Open(ship);
  BM::ServerInfo normal;
  normal.ServerId = "N1";
  normal.GroupName = "Normal one";
  // A copy that differs in the server type alone, so any difference in the result comes from that
  // type.
  BM::ServerInfo finalWar = normal;
  finalWar.serverType = ServerType::FinalWar;
  struct Case {
    const char* name;
    ServerType source;
    const BM::ServerInfo* target;
    int32_t tickets;
    std::vector<BM::CurrencyData> cost;
    std::string price, button, rule;
    bool discount, ticket;
    platform::SpriteRef icon;
    platform::Color colour;
  };
  // The source is looked at first: leaving a final war gives the same result as leaving a
  // tournament, even with a final war as target. Otherwise a final war target costs "1 Fang" with
  // an empty cost list. For normal moves an entry of 0 is passed over, so {0 coins, 3 fangs} shows
  // 3 in fangs, and the ticket entry gives way to the 500 coins.
  const Case cases[] = {
      {"from a tournament", ServerType::Tournament, &normal, 0, {}, D(725), D(1086), "", false, false, fang, red},
      {"from a final war", ServerType::FinalWar, &finalWar, 0, {}, D(725), D(1086), "", false, false, fang, red},
      {"to a final war",
       ServerType::Normal,
       &finalWar,
       0,
       {},
       "1 Fang",
       D(1087),
       "Final War: Rex, Legend or Mythic Fang required. All Fangs are removed on entry.",
       false,
       false,
       fang,
       red},
      {"with a ticket",
       ServerType::Normal,
       &normal,
       1,
       {{1, CurrencyID::BonusV3TransferTicket}, {500, CurrencyID::QMCoin}},
       "500",
       D(1086),
       D(1084),
       true,
       true,
       gem,
       blue},
      {"in fangs",
       ServerType::Normal,
       &normal,
       0,
       {{0, CurrencyID::QMCoin}, {3, CurrencyID::RexFang}},
       "3",
       D(1087),
       D(1220),
       false,
       false,
       fang,
       red},
      // Nothing qualifies: the icon and colour stay as they were.
      {"nothing to pay",
       ServerType::Normal,
       &normal,
       0,
       {{0, CurrencyID::QMCoin}},
       "",
       "",
       "",
       false,
       false,
       nullptr,
       platform::Color::white()},
  };
  for (const Case& c : cases) {
    // Texts, icon and colour are reset so that nothing from the case before can pass a check. The
    // last case depends on it, as it expects the values set here to remain.
    for (auto* text : {&ship->costServerTransfer, &ship->buttonTransferName, &ship->ruleTransfer}) (*text)->SetText("");
    ship->iconCurrency->SetSprite(nullptr);
    ship->costServerTransfer->SetColor(platform::Color::white());
    // Set directly, in place of the type that loading the page found.
    ship->sourceServerType = c.source;
    mapSession.character->bonusV3TransferTicket = c.tickets;
    hero.cost = c.cost;
    ship->OnClickServerClusterButton(*c.target);
    EXPECT_EQ(ship->costServerTransfer->text(), c.price) << c.name;
    EXPECT_EQ(ship->buttonTransferName->text(), c.button) << c.name;
    EXPECT_EQ(ship->ruleTransfer->text(), c.rule) << c.name;
    EXPECT_EQ(ship->iconDiscount->activeSelf(), c.discount) << c.name;
    EXPECT_EQ(ship->useTicket(), c.ticket) << c.name;
    EXPECT_EQ(ship->iconCurrency->sprite(), c.icon) << c.name;
    EXPECT_EQ(ship->costServerTransfer->color(), c.colour) << c.name;
  }
  // Releases the shared icon database; the rest of the test looks at the notice and the request
  // alone.
  UIRes::SetDB(nullptr);

  // The move asks first; OK sends it with the ticket flag of the details.
  mapSession.character->bonusV3TransferTicket = 1;
  // The cost has no ticket entry this time, yet the request ends in "ticket": the flag follows
  // from the ticket the character holds.
  hero.cost = {{500, CurrencyID::QMCoin}};
  ship->OnClickServerClusterButton(normal);
  // The tap opens a question and sends nothing. The request must wait until the notice is
  // confirmed.
  ship->serverTransferButton->onClick.Invoke();
  EXPECT_EQ(mapNotices.shown.back(), D(1089));
  EXPECT_NE(hero.requests.back(), "move N1 ticket");
  mapNotices.ConfirmLast();
  EXPECT_EQ(hero.requests.back(), "move N1 ticket");
}

// An item widget that can be copied and shows the id of its item.
class ItemSlot : public platform::Component, public NullItemUI {
 public:
  // The id of the item loaded last, or an empty string after a null item.
  std::string shows;
  void SetFocus(platform::Image*) override {}
  void LoadData(const std::shared_ptr<BM::Equipment>& item) override { shows = item ? item->id.str() : ""; }
  // Adds a new slot without taking over its text; a copy gets its content when an item is loaded
  // into it.
  static Component* Copy(const Component&, platform::GameObject& target, platform::CloneMap&) {
    return target.AddComponent<ItemSlot>();
  }
};
// The variable exists for its initialiser, which registers the copy function under the slot's type
// before the tests run. Without that entry the template could not be cloned into further slots.
[[maybe_unused]] const bool kItemSlotCopies = platform::ComponentCopies::Register(typeid(ItemSlot), &ItemSlot::Copy);

TEST_F(ShipLandViewTest, TheDetailsListWhatMovesWithTheCharacter) {
  platform::GameObject* list = platform::GameObject::Create("Items", &ship->gameObject());
  // Set before the window opens, as the template from which the item widgets are copied.
  ship->itemUI = platform::GameObject::Create("ItemUI", list)->AddComponent<ItemSlot>();
  Open(ship);
  auto item = [](const char* id, BM::EquipmentType type = BM::EquipmentType::Item) {
    auto e = std::make_shared<BM::Equipment>();
    e->id = id;
    e->equipmentType = type;
    return e;
  };
  using Container = ILocalPlayer::ItemContainer;
  // Hair, face hair, body and eyes are part of the character's looks and are left out. The null
  // entry is skipped too, so the sword is all that remains of the six.
  hero.containers[Container::Equipped] = {
      item("hair", BM::EquipmentType::Hair),      item("sword", BM::EquipmentType::Weapons),
      item("beard", BM::EquipmentType::FaceHair), item("body", BM::EquipmentType::Body),
      item("eye", BM::EquipmentType::Eye),        nullptr};
  hero.containers[Container::Inventory] = {item("potion")};
  hero.containers[Container::Ingredient] = {item("ore")};
  hero.containers[Container::Collection] = {item("statue")};
  // Created before the session is bound again below. In the other order the client manager would
  // end up as the session and the window would not see the test's character.
  auto* client = platform::GameObject::Create("Client")->AddComponent<ClientManager>();
  client->myWalletData = std::make_shared<BM::WalletData>();
  client->myWalletData->nfts = {item("ring")};
  client->myWalletData->ingredients = {item("gem")};
  // The client manager stands in for the session once it wakes; the test's session comes back on top.
  platform::ServiceBinding<ISession> sessionAgain{&mapSession};
  BM::ServerInfo normal;
  normal.ServerId = "N1";
  auto shown = [&] {
    std::vector<std::string> out;
    // Goes through the reused widgets in order and leaves out hidden ones, so the result is what a
    // player would see.
    for (platform::Component* slot : ship->itemSlots()->Elements())
      if (slot && slot->gameObject().activeSelf()) out.push_back(static_cast<ItemSlot*>(slot)->shows);
    return out;
  };
  ship->OnClickServerClusterButton(normal);
  // The order is fixed: equipped items, inventory, ingredients, the wallet's nfts, the wallet's
  // ingredients and the collection last.
  EXPECT_EQ(shown(), (std::vector<std::string>{"sword", "potion", "ore", "ring", "gem", "statue"}));
  EXPECT_FALSE(ship->itemUI->gameObject().activeSelf());  // the template itself stays hidden
  // The copies are placed under the parent of the template, so they take part in the same list.
  EXPECT_EQ(ship->itemSlots()->Elements()[0]->gameObject().parent(), list);

  // Fewer items hide the widgets past them; without a character nothing is listed.
  hero.containers.clear();
  // The wallet may be missing altogether; its two groups are then left out and the potion is still
  // listed.
  client->myWalletData = nullptr;
  hero.containers[Container::Inventory] = {item("potion")};
  ship->OnClickServerClusterButton(normal);
  EXPECT_EQ(shown(), (std::vector<std::string>{"potion"}));
  // The inventory still holds the potion, so the empty result comes from the missing player. The
  // widget used a moment ago has to be hidden as well.
  mapSession.player = nullptr;
  ship->OnClickServerClusterButton(normal);
  EXPECT_TRUE(shown().empty());
}

TEST_F(ShipLandViewTest, TheCentreLandOffersOnlyTheTrip) {
  // Replaces the ship land of the fixture before opening, since loading the window decides between
  // the server list and the trip.
  hero.landKind = LandKind::Center;
  Open(ship);
  EXPECT_EQ(ship->teleCenter->text->text(), D(1054));
  EXPECT_EQ(ListRequests(), 0u);
  // From the centre land the same marker leads to the ship: it sends the trip with the token 77
  // and closes the window.
  ship->teleCenter->uiButton->onClick.Invoke();
  EXPECT_EQ(hero.requests, (std::vector<std::string>{"ship 77 0"}));
  EXPECT_FALSE(ship->IsOpen());
}

}  // namespace travel_windows_test
