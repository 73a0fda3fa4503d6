// The batch end-to-end session in process: a server with its file store and a batch client built
// as the program builds it, over the loopback transport, driven frame by frame. The client logs
// in through the login view, registering its account on the first run; a second run finds it; a
// wrong password and a missing server end with their own exit codes and a clear reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "apps/common/ClientComposition.h"
#include "arenas/ui/SeasonViews.h"
#include "characters/AuthorativePlayerMovement.h"
#include "characters/CharacterBody.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "characters/ports/ICharacterItems.h"
#include "core/ports/ICharacterHealth.h"
#include "core/time/DataUtilsTime.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterRecords.h"
#include "data/records/GameDataConfig.h"
#include "data/records/MailRecords.h"
#include "data/records/Stat.h"
#include "data/static/DataHolder.h"
#include "data/static/SharedDataTables.h"
#include "events/ClientWindows.h"
#include "items/containers/PlayerItemParts.h"
#include "items/ui/ItemUI.h"
#include "items/ui/RewardPopUpUI.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Environment.h"
#include "platform/engine/Service.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/tests/QuestTestSupport.h"
#include "quests/ui/Achievement.h"
#include "quests/ui/DailyQuestPanel.h"
#include "quests/ui/DailyQuestUI.h"
#include "quests/ui/DailyQuestsView.h"
#include "quests/ui/LoginGiftPanel.h"
#include "quests/ui/LoginGiftUI.h"
#include "quests/ui/MainQuestPanel.h"
#include "quests/ui/QuestRewardPreview.h"
#include "server/tests/LoginTestWorld.h"
#include "session/LoginView.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "social/mail/MailBoxView.h"
#include "social/mail/MailCellView.h"
#include "tools/e2e/BatchChatProbe.h"
#include "tools/e2e/BatchClientScene.h"
#include "tools/e2e/BatchSessionJourney.h"
#include "tools/e2e/HeadlessE2EClientBootstrap.h"
#include "ui/UIManager.h"
#include "ui/ports/IAutomationWindow.h"
#include "ui/ports/ICharacterWindow.h"
#include "ui/ports/IChatWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/ILoginWindow.h"
#include "ui/ports/IPinWindow.h"
#include "ui/ports/IRewardPopUpWindow.h"
#include "ui/ports/ISeasonEventWindow.h"
#include "ui/ports/ISeasonWindows.h"
#include "ui/ports/ISettingWindow.h"
#include "ui/ports/IShopWindow.h"
#include "world/ServerWorld.h"
#include "world/generation/WorldHash.h"
#include "world/manager/LootRandom.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace batch_session_test {

using namespace login_test;
using Corvane::Testing::BatchClientParts;
using Corvane::Testing::BatchSessionJourney;
using Corvane::Testing::HeadlessE2EClientBootstrap;
using State = BatchSessionJourney::StepState;

class BatchSessionTest : public ::testing::Test {
 protected:
  BatchSessionTest() { world.StartServer(); }
  ~BatchSessionTest() override {
    for (auto* context : {&client, &partner})
      if (*context) LogicWorld::In(**context, [] { platform::Engine::Current().Shutdown(); });
  }

  // A fresh installation of the batch client with that command line, aimed at `port`.
  void StartClient(std::vector<std::string> args, uint16_t port,
                   platform::SpawnTemplate player = PlayerItemParts::PlayerTemplate()) {
    Install(client, parts, std::move(args), port, std::move(player));
  }
  void Install(std::unique_ptr<ScratchContext>& context, BatchClientParts& into, std::vector<std::string> args,
               uint16_t port, platform::SpawnTemplate player) {
    if (context) LogicWorld::In(*context, [] { platform::Engine::Current().Shutdown(); });
    context = std::make_unique<ScratchContext>("batch-client-" + std::to_string(++runs_));
    if (!builtInCards.empty())
      platform::testing::WriteFileBytes(context->scratch.path() / "resources" / "Data" / "Card.txt", builtInCards);
    args.insert(args.begin(), "game-client");
    LogicWorld::In(*context, [&] {
      platform::Engine& engine = platform::Engine::Current();
      engine.SetBatchMode(true);
      engine.environment().SetCommandLineArgs(args);
      Corvane::Testing::BatchClientOptions options;
      options.transport = std::make_shared<platform::LoopbackTransport>(world.loopback());
      options.playerTemplate = player;
      options.spawnTemplates = {ChatNetworkBehavior::Template()};
      options.address = "localhost";
      options.port = port;
      options.timeLimit = 300;
      options.partner = engine.environment().ArgValue("-e2ePartner=").value_or("");
      options.gameWindows = gameWindows;
      options.dataTables = dataTables;
      into = app::ComposeBatchClient(options);
      ASSERT_NE(into.journey, nullptr);
      into.journey->quitWhenDone = false;
      // The test lands give no tile loot: breaking tiles is the real programs' test.
      into.journey->mineTiles = 0;
    });
  }
  // A client logged in as `user` (password "pw-" and the name), held before its logout.
  void StartClientAndHold(const std::string& user) {
    StartClient({"-e2eAutoLogin", "-username=" + user, "-password=pw-" + user}, world.port);
    Journey().holdBeforeLogout = true;
    for (int i = 0; i < 60 * 300 && !Journey().Holding() && !Journey().Finished(); ++i) {
      world.Tick();
      client->engine.Tick(LoginWorld::kDt);
    }
  }
  void Run(int maxFrames = 60 * 300) {
    for (int i = 0; i < maxFrames && !Journey().Finished(); ++i) {
      world.Tick();
      client->engine.Tick(LoginWorld::kDt);
    }
    ASSERT_TRUE(Journey().Finished()) << Journey().Summary();
  }
  BatchSessionJourney& Journey() { return *parts.journey; }
  BatchSessionJourney& Bob() { return *partnerParts.journey; }
  // Ann and Bob, stored characters on a land of the world with its chat (out of the beginner land,
  // where no world line shows), in one run to the end: Bob comes later, Ann waits for him and stays
  // until he has seen her. Both pass, the walk, the meeting and the chat included.
  void RunAnnAndBob();
  const BatchSessionJourney::Step& StepOf(const char* name) { return *Journey().FindStep(name); }

  LoginWorld world{"loopback"};
  std::unique_ptr<ScratchContext> client;
  BatchClientParts parts;
  // The second player of a run of two.
  std::unique_ptr<ScratchContext> partner;
  BatchClientParts partnerParts;
  int runs_ = 0;
  // The scene the next clients get.
  bool gameWindows = true;
  std::shared_ptr<KDR::DataModels::BaseModels::SharedDataTables> dataTables;
  // The clients' built-in card table; empty: none.
  std::string builtInCards;
};

TEST_F(BatchSessionTest, TheFirstRunRegistersAndTheSecondFindsTheAccount) {
  platform::LogCapture log;
  StartClient({"-e2eAutoLogin", "-username=ann", "-password=first-secret"}, world.port);
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
  EXPECT_TRUE(Journey().Registered());
  EXPECT_EQ(StepOf("connect").state, State::Passed);
  EXPECT_EQ(StepOf("login").state, State::Passed);
  EXPECT_NE(StepOf("login").detail.find("registered ann"), std::string::npos) << StepOf("login").detail;
  // The login initialisation ran; this client builds no world and its player cannot walk.
  EXPECT_EQ(StepOf("character").state, State::Passed) << StepOf("character").detail;
  EXPECT_NE(StepOf("character").detail.find("login initialisation Completed for Hann at ("), std::string::npos)
      << StepOf("character").detail;
  const std::string firstCharacter = StepOf("character").detail;
  EXPECT_NE(firstCharacter.find(", made "), std::string::npos) << firstCharacter;
  EXPECT_EQ(StepOf("world").state, State::Skipped);
  EXPECT_EQ(StepOf("walk").state, State::Skipped);
  EXPECT_EQ(StepOf("logout").state, State::Passed);
  EXPECT_TRUE(log.Contains("[HeadlessE2E] Client configured for local Server at localhost."));
  EXPECT_TRUE(log.Contains("[HeadlessE2E] Auto-login requested through LoginView for the isolated identity."));
  EXPECT_FALSE(log.Contains("first-secret")) << "the password never reaches a log line";
  EXPECT_TRUE(world.TickUntil([&] { return world.ServerConnections() == 0; })) << "the client left";

  StartClient({"-e2eAutoLogin", "-username=ann", "-password=first-secret"}, world.port);
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
  EXPECT_FALSE(Journey().Registered());
  EXPECT_NE(StepOf("login").detail.find("logged in as ann"), std::string::npos) << StepOf("login").detail;
  EXPECT_EQ(StepOf("character").detail, firstCharacter) << "the same character, made at the same time";
  EXPECT_NE(Journey().Summary().find("result    passed (exit 0)"), std::string::npos) << Journey().Summary();
}

// The client's UI scene in the batch client: logged in to a real server, the UI manager knows a
// window for each kind the game's parts ask it for, and opens and closes every window of the scene
// through its own path with no exception and no error logged.
TEST_F(BatchSessionTest, TheClientSceneOpensEveryWindowWhileLoggedIn) {
  StartClientAndHold("una");
  ASSERT_TRUE(Journey().Holding()) << Journey().Summary();

  LogicWorld::In(*client, [&] {
    UIManager* ui = parts.ui;
    ASSERT_TRUE(ui->InitializedComplete());
    EXPECT_EQ(ui->ViewInitCompletedCount(), ui->ViewInitTotalCount());
    const struct {
      const char* kind;
      BaseView* found;
    } kinds[] = {
        {"login", ui->FindBaseViewWith<ILoginWindow>()},
        {"hud", ui->FindBaseViewWith<IHudWindow>()},
        {"chat", ui->FindBaseViewWith<IChatWindow>()},
        {"friends", ui->FindBaseViewWith<IFriendWindow>()},
        {"mailbox", ui->FindBaseViewWith<IMailBoxWindow>()},
        {"daily quests", ui->FindBaseViewWith<IDailyQuestsWindow>()},
        {"cyclic quest", ui->FindBaseViewWith<ICyclicQuestWindow>()},
        {"beginner quest", ui->FindBaseViewWith<IBeginnerQuestWindow>()},
        {"reward pop-up", ui->FindBaseViewWith<IRewardPopUpWindow>()},
        {"inventory", ui->FindBaseViewWith<IInventoryWindow>()},
        {"character", ui->FindBaseViewWith<ICharacterWindow>()},
        {"pin", ui->FindBaseViewWith<IPinWindow>()},
        {"shop", ui->FindBaseViewWith<IShopWindow>()},
        {"season info", ui->FindBaseViewWith<ISeasonInfoWindow>()},
        {"season progress", ui->FindBaseViewWith<ISeasonProgressWindow>()},
        {"leaderboard", ui->FindBaseViewWith<ILeaderboardWindow>()},
        {"season event", ui->FindBaseViewWith<ISeasonEventWindow>()},
        {"automation", ui->FindBaseViewWith<IAutomationWindow>()},
        {"setting", ui->FindBaseViewWith<ISettingWindow>()},
    };
    for (const auto& k : kinds) EXPECT_NE(k.found, nullptr) << k.kind;
    // The login told the season window the server's season (id 4: the fifth).
    auto* season = dynamic_cast<SeasonProgressView*>(ui->FindBaseViewWith<ISeasonProgressWindow>());
    ASSERT_NE(season, nullptr);
    EXPECT_EQ(season->seasonNumber, 5);
    // With the game windows the chat object hands its lines to the scene's own chat window, which
    // the session types in; no probe stands in for it.
    const BaseView* chatWindow = ui->FindBaseViewWith<IChatWindow>();
    ASSERT_NE(chatWindow, nullptr);
    EXPECT_EQ(chatWindow->gameObject().name(), "ChatView");
    EXPECT_EQ(parts.chat, nullptr);
  });

  // Opened bare, these refuse (staying closed) or say what they lack, since what their callers
  // hand them does not exist here; every other window opens with nothing logged.
  const struct Bare {
    const char* window;
    bool opens;
    const char* line;
  } bare[] = {
      {"LeaderboardV2View", false, nullptr},       // no running event has a leaderboard
      {"DailyQuestsView", false, nullptr},         // the test server has no achievements: "not ready"
      {"CharacterInfoView", false, nullptr},       // no character to show
      {"BuildingView", false, nullptr},            // no clan, no building
      {"BuildingListView", false, nullptr},        // no clan
      {"PackagePurchaseView", false, nullptr},     // no package
      {"WikiView", true, "WikiView: Data Null!"},  // no page
      {"WikipediaView", true, "WikiView: Data Null!"},
      {"FactionWarView", true, "[TeamBattleInfoView] - NewArena is null!"},  // no war arena runs
      {"LoginView", true, "Error: -2"},  // no game web API is set: its news request fails
  };
  std::vector<std::string> faults;
  platform::LogCapture log;
  const std::vector<platform::Ref<BaseView>> views = LogicWorld::In(*client, [&] { return parts.ui->Views(); });
  EXPECT_GE(views.size(), 70u);
  for (const platform::Ref<BaseView>& ref : views) {
    const std::string name = LogicWorld::In(*client, [&] { return ref ? ref->gameObject().name() : std::string("?"); });
    const bool opened = LogicWorld::In(*client, [&] {
      BaseView* view = ref.get();
      return view && parts.ui->OpenView<BaseView>(view) == view && view->IsOpen();
    });
    for (int frame = 0; frame < 5; ++frame) {
      world.Tick();
      client->engine.Tick(LoginWorld::kDt);
    }
    LogicWorld::In(*client, [&] {
      if (BaseView* view = ref.get(); view && view != parts.ui->FindBaseViewWith<IHudWindow>()) view->Close();
    });
    client->engine.Tick(LoginWorld::kDt);
    const Bare* expected = nullptr;
    for (const Bare& b : bare)
      if (name == b.window) expected = &b;
    if (opened != (expected ? expected->opens : true)) faults.push_back(name + (opened ? ": open" : ": not open"));
    for (const auto& line : log.Lines())
      if ((line.level == platform::LogLevel::Exception || line.level == platform::LogLevel::Error) &&
          !(expected && expected->line && line.text == expected->line))
        faults.push_back(name + ": " + line.text);
    log.Clear();
  }
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;

  Journey().ReleaseLogout();
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
}

// The scene's mailbox and quest window: each mail row, the mail detail panel and each quest row draw
// into a pop-up of their own; a mail with a box shows the box's sure contents with its own packs.
TEST_F(BatchSessionTest, TheSceneMailAndQuestRowsDrawTheirRewardsIntoTheirOwnPopUps) {
  namespace BM = KDR::DataModels::BaseModels;
  StartClientAndHold("mae");
  ASSERT_TRUE(Journey().Holding()) << Journey().Summary();

  LogicWorld::In(*client, [&] {
    auto* mail = dynamic_cast<MailBoxView*>(parts.ui->FindBaseViewWith<IMailBoxWindow>());
    ASSERT_NE(mail, nullptr);
    ASSERT_EQ(mail->mailCellViews.size(), static_cast<std::size_t>(BM::GameDataConfig().MaxMailInPage));
    std::vector<platform::Component*> popUps{mail->rewardPopUpUI.get()};
    for (const auto& row : mail->mailCellViews) {
      ASSERT_NE(row.get(), nullptr);
      popUps.push_back(row->rewardPopUpUI.get());
    }
    for (std::size_t i = 0; i < popUps.size(); ++i) {
      EXPECT_NE(dynamic_cast<RewardPopUpUI*>(popUps[i]), nullptr) << i;
      for (std::size_t j = 0; j < i; ++j) EXPECT_NE(popUps[i], popUps[j]) << i << " shares with " << j;
    }

    auto box = BM::DataHolder::Instance().AddData<BM::Box>();
    box->randomType = BM::RandomType::CheckBox;
    auto sure = std::make_shared<BM::RandomPack>();
    sure->itemClass = BM::ItemClass::Currency, sure->itemId = static_cast<int32_t>(BM::CurrencyID::Gold);
    sure->chance = 100, sure->minNumber = 7, sure->maxNumber = 7;
    box->randomPacks = {sure};
    auto letter = std::make_shared<BM::MailData>();
    letter->title = "Gift";
    letter->created = KDR::DataModel::Utils::DataUtils::TimeToString(platform::DateTime::Now());
    auto boxPack = std::make_shared<BM::ItemPack>();
    boxPack->itemClass = BM::ItemClass::Box, boxPack->itemId = box->id, boxPack->number = 1;
    auto gold = std::make_shared<BM::ItemPack>();
    gold->itemClass = BM::ItemClass::Currency, gold->itemId = static_cast<int32_t>(BM::CurrencyID::Gold);
    gold->number = 30;
    letter->itemPacks = {boxPack, gold};

    ASSERT_EQ(parts.ui->OpenView<BaseView>(mail), mail);
    MailCellView& row = *mail->mailCellViews[0];
    row.LoadDataUI(letter);
    // The shown amounts of a pop-up, in order.
    auto amounts = [](platform::Component* widget) {
      std::vector<std::string> out;
      auto* popUp = dynamic_cast<RewardPopUpUI*>(widget);
      if (!popUp || !popUp->currencyElements) return out;
      for (ItemUI* cell : popUp->currencyElements->Elements())
        if (auto* amount =
                cell && cell->gameObject().activeSelf() ? cell->gameObject().GetComponent<CurrencyRewardUi>() : nullptr)
          out.push_back(amount->value ? amount->value->text() : "?");
      return out;
    };
    EXPECT_TRUE(row.rewards->activeSelf());
    EXPECT_EQ(amounts(row.rewardPopUpUI.get()), std::vector<std::string>{"37"}) << "the box's 7 with the mail's 30";
    for (std::size_t i = 1; i < mail->mailCellViews.size(); ++i) {
      MailCellView& other = *mail->mailCellViews[i];
      EXPECT_FALSE(other.gameObject().activeSelf()) << "row " << i << " has no mail and is hidden";
      for (const std::string& shown : amounts(other.rewardPopUpUI.get()))
        EXPECT_EQ(shown, "") << "row " << i << " draws no amount";
    }

    mail->OnClickOpenDetailMail(row);
    EXPECT_TRUE(mail->IsDetailPanelOpen());
    EXPECT_EQ(amounts(mail->rewardPopUpUI.get()), std::vector<std::string>{"37"});
    mail->Close();

    // The quest window's rows and its current main quest preview into their own pop-ups too.
    auto* quests = dynamic_cast<DailyQuestsView*>(parts.ui->FindBaseViewWith<IDailyQuestsWindow>());
    ASSERT_NE(quests, nullptr);
    ASSERT_NE(quests->dailyQuest.get(), nullptr);
    ASSERT_NE(quests->mainQuestPanel.get(), nullptr);
    ASSERT_NE(quests->mainQuestPanel->currentQuestUI.get(), nullptr);
    std::vector<platform::Component*> previews{quests->mainQuestPanel->currentQuestUI->rewardPopUpUI.get()};
    for (const auto& questRow : quests->dailyQuest->GetDailyQuestUIs()) {
      ASSERT_NE(questRow.get(), nullptr);
      previews.push_back(questRow->rewardPopUpUI.get());
    }
    ASSERT_GE(previews.size(), 2u);
    for (std::size_t i = 0; i < previews.size(); ++i) {
      EXPECT_NE(dynamic_cast<RewardPopUpUI*>(previews[i]), nullptr) << i;
      for (std::size_t j = 0; j < i; ++j) EXPECT_NE(previews[i], previews[j]) << i << " shares with " << j;
      for (platform::Component* mailPopUp : popUps) EXPECT_NE(previews[i], mailPopUp) << i;
    }
    QuestRewardPreview::ShowBoxes(previews[1], {box->id}, false);
    EXPECT_EQ(amounts(previews[1]), std::vector<std::string>{"7"}) << "a daily row previews its box";
    for (const std::string& shown : amounts(previews[2])) EXPECT_EQ(shown, "") << "the next row draws nothing";

    // Every login day (its free and its VIP reward) and every achievement row has a pop-up of its own.
    LoginGiftPanel* login = quests->loginGift.get();
    Achievement* achievement = quests->achievement.get();
    ASSERT_NE(login, nullptr);
    ASSERT_NE(achievement, nullptr);
    ASSERT_EQ(login->cells.size(), static_cast<std::size_t>(LoginGiftPanel::kDays));
    EXPECT_EQ(login->questPointUis.size(), static_cast<std::size_t>(LoginGiftPanel::kQuestPointSlots));
    ASSERT_FALSE(achievement->achievementUis.empty());
    EXPECT_FALSE(achievement->achievementProgressUIs.empty());
    std::set<platform::Component*> seen(previews.begin(), previews.end());
    seen.insert(popUps.begin(), popUps.end());
    const auto own = [&](platform::Component* popUp, const std::string& what) {
      EXPECT_NE(dynamic_cast<RewardPopUpUI*>(popUp), nullptr) << what;
      EXPECT_TRUE(seen.insert(popUp).second) << what << " shares a pop-up";
    };
    for (std::size_t day = 0; day < login->cells.size(); ++day) {
      ASSERT_NE(login->cells[day].get(), nullptr) << day;
      own(login->cells[day]->rewardsFree.popUp.get(), std::string("free reward of day ") + std::to_string(day));
      own(login->cells[day]->rewardsPay.popUp.get(), std::string("VIP reward of day ") + std::to_string(day));
    }
    for (const auto& row : achievement->achievementUis) {
      ASSERT_NE(row.get(), nullptr);
      own(row->rewardPopUpUI.get(), "achievement row");
    }
    LoginGiftUI& day2 = *login->cells[1];
    day2.rewardsFree.ShowBoxes({box->id});
    EXPECT_EQ(amounts(day2.rewardsFree.popUp.get()), std::vector<std::string>{"7"}) << "a login day previews its box";
    // A day the data holds no level for is drawn locked, with no reward.
    LoginGiftUI& last = *login->cells.back();
    login->LoadCell(last, LoginGiftPanel::kDays - 1);
    EXPECT_TRUE(last.rewardsFree.locks[0]->activeSelf());
    EXPECT_TRUE(last.rewardsFree.boxIds.empty());

    // The tab bar shows one panel at a time, in the tabs' order.
    ASSERT_NE(quests->tabsUI.get(), nullptr);
    ASSERT_EQ(quests->tabsUI->buttons.size(), 4u);
    const std::pair<DailyQuestsView::DailyQuestTab, platform::GameObject*> tabs[] = {
        {DailyQuestsView::DailyQuestTab::MainQuest, &quests->mainQuestPanel->gameObject()},
        {DailyQuestsView::DailyQuestTab::DailyQuest, &quests->dailyQuest->gameObject()},
        {DailyQuestsView::DailyQuestTab::Login, &login->gameObject()},
        {DailyQuestsView::DailyQuestTab::Achievement, &achievement->gameObject()}};
    for (const auto& [tab, panel] : tabs) {
      quests->tabsUI->SetTabDefault(static_cast<int32_t>(tab));
      EXPECT_EQ(quests->TabIndex(), static_cast<int32_t>(tab));
      for (const auto& [other, otherPanel] : tabs)
        EXPECT_EQ(otherPanel->activeSelf(), other == tab) << static_cast<int>(tab) << " " << static_cast<int>(other);
    }
    quests->tabsUI->SetTabDefault(0);
  });
  Journey().ReleaseLogout();
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
}

// A player object that walks: the game's player with its movement, on a land both sides generate.
platform::GameObject* MakeWalker() {
  platform::GameObject* go = platform::GameObject::Create("Player");
  go->AddComponent<platform::NetworkIdentity>();
  go->AddComponent<PlayerBehavior>()->speed = 5;
  go->AddComponent<PlayerMap>();
  auto* movement = go->AddComponent<AuthorativePlayerMovement>();
  PlayerItemParts::AddTo(*go);
  platform::GameObject* body = platform::GameObject::Create("Body");
  body->SetParent(go);
  movement->body = platform::Ref<platform::GameObject>(body);
  return go;
}

// A walker with the character body the programs give a player (no figure is pooled for it): its
// client follows its own player, its falls among them.
platform::GameObject* MakeBodiedWalker() {
  platform::GameObject* go = MakeWalker();
  go->GetComponent<AuthorativePlayerMovement>()->body->AddComponent<CharacterBody>();
  return go;
}

// The stored character of `user` (on the batch client's own server) holds a long buff of `value` of
// the stat.
void GiveStat(LoginWorld& world, const std::string& user, BM::StatType type, float value) {
  LogicWorld::In(*world.server, [&] {
    bool isNew = false;
    const std::shared_ptr<BM::CharacterData> record =
        world.hub->LoadOrCreateCharacterData(user + "_LocalServer", isNew);
    ASSERT_TRUE(record);
    auto stat = std::make_shared<BM::Stat>();
    stat->statType = type;
    stat->value = value;
    auto buff = std::make_shared<BM::Buff>();
    buff->buffId = static_cast<int32_t>(record->buffs.size()) + 1;
    buff->remaninngTime = 24 * 3600;
    buff->stats.push_back(stat);
    record->buffs.push_back(buff);
  });
}

// A player walks at the speed its stats give, and a new character wears nothing that gives one.
void GiveWalkingSpeed(LoginWorld& world, const std::string& user) { GiveStat(world, user, BM::StatType::Speed, 3); }

// The server's world: one land from its configuration, which the client receives during its login
// initialisation and generates for the same season; with `areas`, the land holds them.
std::string GenerateServerWorld(std::vector<BM::LandAreaConfigStruct> areas = {}) {
  WorldManager* world = WorldManager::Instance();
  BM::LandConfigStruct field = world_test::Land("Field", {0, 0}, 10, 30, 30, 20, 10);
  field.areaConfigs = std::move(areas);
  world->SetDefaultWorldConfig(world_test::World({field}));
  world->InitializeMapData(false, 4);
  std::vector<const RuntimeLandData*> lands;
  for (const auto& land : world->Lands()) lands.push_back(land.get());
  return WorldHash::ToText(WorldHash::OfWorld(lands));
}

TEST_F(BatchSessionTest, TheWorldMatchesTheServersAndTheWalkEndsAlikeOnBothSides) {
  const platform::SpawnTemplate walker{"Player", platform::NetworkManager::AssetIdFromName("Player"), &MakeWalker};
  const std::string serverHash = LogicWorld::In(*world.server, [&] {
    world.serverNetwork->playerPrefab = walker;
    return GenerateServerWorld();
  });
  GiveWalkingSpeed(world, "gus");
  platform::LogCapture log;
  StartClient({"-e2eAutoLogin", "-username=gus", "-password=pw-gus"}, world.port, walker);
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
  EXPECT_EQ(StepOf("character").state, State::Passed) << StepOf("character").detail;
  EXPECT_EQ(StepOf("world").state, State::Passed);
  const std::size_t lands = LogicWorld::In(*world.server, [] { return WorldManager::Instance()->Lands().size(); });
  EXPECT_TRUE(log.Contains("[E2E] World hash " + serverHash + " over " + std::to_string(lands) + " lands"))
      << serverHash;
  EXPECT_EQ(StepOf("walk").state, State::Passed) << StepOf("walk").detail;
  EXPECT_NE(StepOf("walk").detail.find("units right on the server"), std::string::npos);
  EXPECT_EQ(StepOf("logout").state, State::Passed);
}

// The cards of the starter outfit on the server: sandals that give walking speed and a sword.
void AddStarterCards() {
  auto& data = BM::DataHolder::Instance();
  while (data.GetDataCount<BM::Card>() <= 138) data.AddData<BM::Card>();
  auto speed = std::make_shared<BM::Stat>();
  speed->statType = BM::StatType::Speed;
  speed->minValue = 2;
  speed->maxValue = 4;
  for (const auto& [id, type] : {std::pair{54, BM::EquipmentType::Boot}, std::pair{138, BM::EquipmentType::Weapons}}) {
    auto card = data.GetData<BM::Card>(id);
    card->equipmentType = type;
    card->canEquip = true;
    card->isAvailable = true;
    if (type != BM::EquipmentType::Boot) continue;
    card->stats = {speed};
    card->canUpgrade = true;
    auto price = std::make_shared<BM::CurrencyData>();
    price->currencyId = static_cast<int32_t>(BM::CurrencyID::Gold);
    price->value = 200;
    card->upgradeCost = {price};
  }
}

// The starter swords (card 138) sell for gold, on the side that runs this.
void MakeSwordsSellable() {
  auto sword = BM::DataHolder::Instance().GetData<BM::Card>(138);
  sword->canSell = true;
  auto cost = std::make_shared<BM::CurrencyData>();
  cost->currencyId = static_cast<int32_t>(BM::CurrencyID::Gold);
  cost->value = 50;
  sword->cost = {cost};
}

// A new character walks on its starter sandals; taking them off through the item commands stops it
// (the server's speed), and putting them on again gives the speed back. Its login-streak quest is
// claimed once.
TEST_F(BatchSessionTest, ANewCharacterWalksOnItsSandalsAndClaimsItsLoginQuestOnce) {
  const platform::SpawnTemplate walker{"Player", platform::NetworkManager::AssetIdFromName("Player"), &MakeWalker};
  LogicWorld::In(*world.server, [&] {
    world.serverNetwork->playerPrefab = walker;
    GenerateServerWorld();
    AddStarterCards();
    quest_test::AddDailyQuestTable(3, 50);
  });
  // The client has the same tables: its windows price the upgrade before they send it, and its
  // login tab judges the claim by the quest's goal.
  const auto clientTables = [] {
    AddStarterCards();
    quest_test::AddDailyQuestTable(3, 50);
  };
  StartClient({"-e2eAutoLogin", "-username=eve", "-password=pw-eve"}, world.port, walker);
  LogicWorld::In(*client, clientTables);
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
  EXPECT_EQ(StepOf("walk").state, State::Passed) << StepOf("walk").detail;
  EXPECT_EQ(StepOf("upgrade").state, State::Passed) << StepOf("upgrade").detail;
  EXPECT_NE(StepOf("upgrade").detail.find("from level 0 to 1, gold 500 -> 300"), std::string::npos)
      << StepOf("upgrade").detail;
  ASSERT_EQ(StepOf("equip").state, State::Passed) << Journey().Summary();
  EXPECT_NE(StepOf("equip").detail.find("-> 0.00 ->"), std::string::npos)
      << "no boots, no speed: " << StepOf("equip").detail;
  LogicWorld::In(*world.server, [&] {
    const auto record = world.hub->GetCharacterData("eve_LocalServer");
    ASSERT_TRUE(record);
    ASSERT_EQ(record->equipments.size(), 4u) << "the sandals are worn again, beside the rest of the outfit";
    EXPECT_TRUE(record->inventory.empty());
    ASSERT_EQ(record->continuousLogin.size(), 1u);
    EXPECT_EQ(record->continuousLogin[0]->questState, BM::QuestState::Rewarded) << "the claim is kept";
  });
  EXPECT_EQ(StepOf("quest").state, State::Passed) << StepOf("quest").detail;

  // The next run finds the claim kept and claims nothing twice.
  const std::string leftWith = StepOf("logout").detail.substr(StepOf("logout").detail.find("left with ") + 10);
  StartClient({"-e2eAutoLogin", "-username=eve", "-password=pw-eve"}, world.port, walker);
  LogicWorld::In(*client, clientTables);
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
  EXPECT_NE(StepOf("character").detail.find(leftWith), std::string::npos)
      << "the gold and the boots' level are as the first run left them: " << leftWith << "\n"
      << Journey().Summary();
  EXPECT_NE(StepOf("quest").detail.find("is kept as rewarded"), std::string::npos) << StepOf("quest").detail;

  // Sandals at the highest level are not offered for an upgrade, as a player's window offers none:
  // the server would refuse it.
  const int32_t cap = BM::GameDataConfig().maxLevel;
  platform::LogCapture log;
  LogicWorld::In(*world.server, [&] {
    const auto record = world.hub->GetCharacterData("eve_LocalServer");
    ASSERT_TRUE(record);
    for (const auto& worn : record->equipments)
      if (worn && worn->itemId == 54) worn->level = cap;
  });
  StartClient({"-e2eAutoLogin", "-username=eve", "-password=pw-eve"}, world.port, walker);
  LogicWorld::In(*client, [] { AddStarterCards(); });
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
  EXPECT_EQ(StepOf("upgrade").state, State::Skipped) << StepOf("upgrade").detail;
  EXPECT_NE(StepOf("upgrade").detail.find("at the highest level, " + std::to_string(cap)), std::string::npos)
      << StepOf("upgrade").detail;
  EXPECT_FALSE(log.Contains("CmdUpgradeItem of eve_LocalServer refused"));
}

// Kill loot is not held to the bag's size, so a bag can hold more than it has slots: the boots
// come off only once enough of it is sold, and one sale is not always enough.
TEST_F(BatchSessionTest, ABagAboveItsSizeIsSoldDownUntilTheBootsFit) {
  const platform::SpawnTemplate walker{"Player", platform::NetworkManager::AssetIdFromName("Player"), &MakeWalker};
  const auto sellableSwords = [] {
    AddStarterCards();
    MakeSwordsSellable();
  };
  int32_t slots = 0;
  LogicWorld::In(*world.server, [&] {
    world.serverNetwork->playerPrefab = walker;
    GenerateServerWorld();
    sellableSwords();
    bool isNew = false;
    const auto record = world.hub->LoadOrCreateCharacterData("bo_LocalServer", isNew);
    ASSERT_TRUE(record && isNew);
    slots = BM::GameDataConfig().basicInventorySlot;
    for (int32_t i = 0; i < slots + 2; ++i) {
      auto sword = std::make_shared<BM::Equipment>(138, BM::RareType::Common, true);
      sword->state = BM::EquipmentState::Inventory;
      record->inventory.push_back(sword);
    }
  });
  platform::LogCapture log;
  StartClient({"-e2eAutoLogin", "-username=bo", "-password=pw-bo"}, world.port, walker);
  LogicWorld::In(*client, sellableSwords);
  Run();
  const auto& equip = StepOf("equip");
  ASSERT_EQ(equip.state, State::Passed) << Journey().Summary();
  ASSERT_EQ(equip.detail.rfind("sold ", 0), 0u) << equip.detail;
  const std::string sold = equip.detail.substr(5, equip.detail.find(" to make room") - 5);
  EXPECT_EQ(std::count(sold.begin(), sold.end(), ','), 2) << "three sales leave one slot free: " << sold;
  EXPECT_FALSE(log.Contains("CmdUnEquipItem of bo_LocalServer refused"));
}

// A character the server fells in the field (a monster, where it breaks tiles and then stands for
// the steps after them) asks to come back as the revive button does and goes on with the step it
// was in: it stands again before it logs out, and the run passes. Before, only a fall in a fight
// was seen: a character felled elsewhere walked on dead, every tile "out of reach", and left dead.
TEST_F(BatchSessionTest, ACharacterFelledInTheFieldIsRevivedAndGoesOn) {
  const platform::SpawnTemplate walker{"Player", platform::NetworkManager::AssetIdFromName("Player"),
                                       &MakeBodiedWalker};
  LogicWorld::In(*world.server, [&] {
    world.serverNetwork->playerPrefab = walker;
    GenerateServerWorld();
    AddStarterCards();
  });
  // A revive gives the health the stats give, and the test outfit gives none.
  GiveStat(world, "fay", BM::StatType::Health, 100);
  StartClient({"-e2eAutoLogin", "-username=fay", "-password=pw-fay"}, world.port, walker);
  LogicWorld::In(*client, [] { AddStarterCards(); });
  Journey().holdBeforeLogout = true;
  platform::LogCapture log;
  const auto journeyLog = [&log] {
    std::string lines;
    for (const std::string& line : log.Texts())
      if (line.find("[E2E]") != std::string::npos) lines += line + "\n";
    return lines;
  };
  const auto serverPlayer = [&]() -> PlayerBehavior* {
    return dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior("fay_LocalServer"));
  };
  bool felled = false;
  for (int i = 0; i < 60 * 300 && !Journey().Holding() && !Journey().Finished(); ++i) {
    world.Tick();
    client->engine.Tick(LoginWorld::kDt);
    // While the market step waits for the linked e-mail (the test lands have no tile to break).
    if (!felled && StepOf("email").state != State::Pending && StepOf("market").state == State::Pending) {
      felled = true;
      LogicWorld::In(*world.server, [&] {
        PlayerBehavior* player = serverPlayer();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->GetComponent<ICharacterHealth>(), nullptr);
        ASSERT_GT(player->GetComponent<ICharacterHealth>()->GetMaxValue(), 0) << "a revive gives the full health";
        player->GetComponent<ICharacterHealth>()->SetValue(0);
        player->Dead();
      });
    }
  }
  ASSERT_TRUE(felled) << "the run never reached the market step: " << Journey().Summary();
  ASSERT_TRUE(Journey().Holding()) << Journey().Summary() << journeyLog();
  EXPECT_TRUE(log.Contains("asking to revive")) << journeyLog();
  // The way back is the HUD's revive button, which the client shows on its own once it sees the fall.
  EXPECT_TRUE(log.Contains("Tapped the HUD's revive button")) << journeyLog();
  EXPECT_EQ(StepOf("revive").state, State::Passed) << StepOf("revive").detail;
  EXPECT_NE(StepOf("revive").detail.find("through the HUD's revive button"), std::string::npos)
      << StepOf("revive").detail;
  EXPECT_EQ(StepOf("market").state, State::Skipped) << "judged after the revive: " << StepOf("market").detail;
  LogicWorld::In(*world.server, [&] {
    PlayerBehavior* player = serverPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsAlive()) << "revived before the logout, health " << player->GetHealth();
  });
  Journey().holdBeforeLogout = false;
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
}

TEST_F(BatchSessionTest, ALoadBotOnlyWalksThenRoamsAwayUntilReleased) {
  const platform::SpawnTemplate walker{"Player", platform::NetworkManager::AssetIdFromName("Player"), &MakeWalker};
  LogicWorld::In(*world.server, [&] {
    world.serverNetwork->playerPrefab = walker;
    GenerateServerWorld();
  });
  GiveWalkingSpeed(world, "bot_7");
  gameWindows = false;
  StartClient({"-e2eAutoLogin", "-username=bot_7", "-password=pw-bot_7"}, world.port, walker);
  Journey().walkOnly = true;
  Journey().holdBeforeLogout = true;
  Journey().roam = true;
  Journey().roamHeading = 1.5707964f;  // up
  Journey().roamOutSeconds = 600;
  const auto serverAt = [&] {
    return LogicWorld::In(*world.server, [&] {
      auto* player = dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior("bot_7_LocalServer"));
      return player ? player->Position2D() : platform::Vector2{-1000, -1000};
    });
  };
  int frames = 0;
  for (; frames < 60 * 300 && !Journey().Holding() && !Journey().Finished(); ++frames) {
    world.Tick();
    client->engine.Tick(LoginWorld::kDt);
  }
  ASSERT_TRUE(Journey().Holding()) << Journey().Summary();
  EXPECT_LT(frames, 60 * 30) << "no step of the game waited for an answer";
  EXPECT_EQ(StepOf("walk").state, State::Passed) << Journey().Summary();
  for (const char* step : {"meet", "chat", "equip", "upgrade", "quest", "beginner", "mine", "fight", "vault", "craft",
                           "email", "market", "mail"}) {
    EXPECT_EQ(StepOf(step).state, State::Skipped) << step;
    EXPECT_EQ(StepOf(step).detail, "a load bot only walks") << step;
  }
  EXPECT_EQ(StepOf("logout").state, State::Pending);
  const platform::Vector2 held = serverAt();
  for (int i = 0; i < 60 * 3; ++i) {
    world.Tick();
    client->engine.Tick(LoginWorld::kDt);
  }
  const platform::Vector2 roamed = serverAt();
  EXPECT_GT(roamed.y - held.y, 1.0f) << "the server moved the bot along its heading: (" << held.x << ", " << held.y
                                     << ") -> (" << roamed.x << ", " << roamed.y << ")";
  Journey().ReleaseLogout();
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
  EXPECT_EQ(StepOf("logout").state, State::Passed) << Journey().Summary();
}

void BatchSessionTest::RunAnnAndBob() {
  const platform::SpawnTemplate walker{"Player", platform::NetworkManager::AssetIdFromName("Player"), &MakeWalker};
  LogicWorld::In(*world.server, [&] {
    world.serverNetwork->playerPrefab = walker;
    GenerateServerWorld();
    ASSERT_TRUE(platform::NetworkServer::Spawn(ChatNetworkBehavior::Template().create()));
  });
  GiveWalkingSpeed(world, "ann");
  GiveWalkingSpeed(world, "bob");
  StartClient({"-e2eAutoLogin", "-username=ann", "-password=ann-secret", "-e2ePartner=bob"}, world.port, walker);
  Install(partner, partnerParts, {"-e2eAutoLogin", "-username=bob", "-password=bob-secret", "-e2ePartner=ann"},
          world.port, walker);
  for (int i = 0; i < 60 * 300 && !(Journey().Finished() && Bob().Finished()); ++i) {
    world.Tick();
    client->engine.Tick(LoginWorld::kDt);
    if (i >= 120) partner->engine.Tick(LoginWorld::kDt);
  }
  ASSERT_TRUE(Journey().Finished() && Bob().Finished()) << Journey().Summary() << Bob().Summary();
  for (BatchSessionJourney* j : {&Journey(), &Bob()}) {
    EXPECT_EQ(j->ExitCode(), BatchSessionJourney::kSucceeded) << j->Summary();
    for (const char* step : {"character", "walk", "meet", "chat", "logout"})
      EXPECT_EQ(j->FindStep(step)->state, State::Passed) << step << "\n" << j->Summary();
  }
}

TEST_F(BatchSessionTest, TwoPlayersOfOneRunMeetAndChatBeforeEitherLeaves) {
  ASSERT_NO_FATAL_FAILURE(RunAnnAndBob());
  BatchSessionJourney& bob = Bob();
  EXPECT_NE(StepOf("meet").detail.find("sees bob"), std::string::npos) << StepOf("meet").detail;
  EXPECT_NE(bob.FindStep("meet")->detail.find("sees ann"), std::string::npos) << bob.FindStep("meet")->detail;
  // Each types its line into the chat window's world tab and reads the other's in its list, as the
  // server broadcast it.
  EXPECT_EQ(StepOf("chat").detail,
            "said 'hello bob, from ann' and heard 'hello ann, from bob' (from Hbob) in the chat window's world tab")
      << Journey().Summary();
  EXPECT_EQ(bob.FindStep("chat")->detail,
            "said 'hello ann, from bob' and heard 'hello bob, from ann' (from Hann) in the chat window's world tab")
      << bob.Summary();
}

// A load run's bots: two clients without the game windows, reading one copy of the static data,
// still meet and chat, and each asks the server for its automation settings as a client with the
// automation window does.
TEST_F(BatchSessionTest, LeanClientsSharingTheirTablesPlayTheSessionAndAskWhatTheWindowsAsk) {
  platform::LogCapture log;
  gameWindows = false;
  dataTables = std::make_shared<KDR::DataModels::BaseModels::SharedDataTables>();
  builtInCards = R"([{"id":0,"languageItem":[{"Name":"Club","Description":""}]}])";
  ASSERT_NO_FATAL_FAILURE(RunAnnAndBob());
  auto cards = [](ScratchContext& context) {
    return LogicWorld::In(context, [] {
      return KDR::DataModels::BaseModels::DataHolder::Instance().GetDatas<KDR::DataModels::BaseModels::Card>();
    });
  };
  ASSERT_TRUE(cards(*client));
  EXPECT_EQ(cards(*client)->size(), 1u);
  EXPECT_EQ(cards(*client), cards(*partner)) << "one card table for both";
  EXPECT_EQ(dataTables->Count(), 1u);
  LogicWorld::In(*client, [] {
    EXPECT_EQ(UIManager::instance()->FindViewWith<IInventoryWindow>(), nullptr) << "no game window";
    EXPECT_NE(UIManager::instance()->FindViewWith<IAutomationWindow>(), nullptr);
  });
  int snapshots = 0;
  for (const auto& line : log.Lines())
    if (line.text.find("[AutomationV2] Received snapshot") == 0) ++snapshots;
  EXPECT_GE(snapshots, 2) << "the server answered each player's request for its automation settings";
}

TEST_F(BatchSessionTest, InTheBeginnerLandTheWorldChatIsSkipped) {
  // New characters begin in the beginner land where the world has one.
  const size_t lands = LogicWorld::In(*world.server, [] {
    WorldManager* world = WorldManager::Instance();
    world->SetDefaultWorldConfig(world_test::World(
        {world_test::Land(std::string(WorldManager::BEGINNER_LAND_NAME), {0, 0}, 10, 30, 30, 20, 10)}));
    world->InitializeMapData(false, 4);
    return world->Lands().size();
  });
  ASSERT_EQ(lands, 1u);
  GiveWalkingSpeed(world, "ann");
  GiveWalkingSpeed(world, "bob");
  LogicWorld::In(*world.server,
                 [] { ASSERT_TRUE(platform::NetworkServer::Spawn(ChatNetworkBehavior::Template().create())); });
  StartClient({"-e2eAutoLogin", "-username=ann", "-password=ann-secret", "-e2ePartner=bob"}, world.port);
  Install(partner, partnerParts, {"-e2eAutoLogin", "-username=bob", "-password=bob-secret", "-e2ePartner=ann"},
          world.port, PlayerItemParts::PlayerTemplate());
  BatchSessionJourney& bob = *partnerParts.journey;
  for (int i = 0; i < 60 * 300 && !(Journey().Finished() && bob.Finished()); ++i) {
    world.Tick();
    client->engine.Tick(LoginWorld::kDt);
    partner->engine.Tick(LoginWorld::kDt);
  }
  for (BatchSessionJourney* j : {&Journey(), &bob}) {
    EXPECT_EQ(j->ExitCode(), BatchSessionJourney::kSucceeded) << j->Summary();
    EXPECT_EQ(j->FindStep("chat")->state, State::Skipped) << j->Summary();
    EXPECT_EQ(j->FindStep("chat")->detail,
              "the game shows no world chat in the beginner land, which this player did not leave");
  }
}

TEST_F(BatchSessionTest, APartnerWhoNeverComesFailsTheMeetingAlone) {
  StartClient({"-e2eAutoLogin", "-username=ann", "-password=ann-secret", "-e2ePartner=nobody"}, world.port);
  parts.journey->meetSeconds = 2;
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kStepFailed) << Journey().Summary();
  EXPECT_EQ(StepOf("meet").state, State::Failed);
  EXPECT_NE(StepOf("meet").detail.find("did not see nobody within 2 s"), std::string::npos) << StepOf("meet").detail;
}

// A later run's players start apart: the session walks toward the meeting point while its partner
// is out of sight.
TEST_F(BatchSessionTest, APartnerOutOfSightIsSoughtAtTheMeetingPoint) {
  const platform::SpawnTemplate walker{"Player", platform::NetworkManager::AssetIdFromName("Player"), &MakeWalker};
  LogicWorld::In(*world.server, [&] {
    world.serverNetwork->playerPrefab = walker;
    GenerateServerWorld();
  });
  GiveWalkingSpeed(world, "ann");
  StartClient({"-e2eAutoLogin", "-username=ann", "-password=ann-secret", "-e2ePartner=nobody"}, world.port, walker);
  const auto serverAt = [&] {
    return LogicWorld::In(*world.server, [&] {
      auto* player = dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior("ann_LocalServer"));
      return player ? player->Position2D() : platform::Vector2{-1000, -1000};
    });
  };
  for (int i = 0; i < 60 * 300 && StepOf("walk").state == State::Pending; ++i) {
    world.Tick();
    client->engine.Tick(LoginWorld::kDt);
  }
  ASSERT_EQ(StepOf("walk").state, State::Passed) << Journey().Summary();
  const platform::Vector2 from = serverAt();
  Journey().meetSeconds = 6;
  Journey().meetAt = from + platform::Vector2{0, 4};
  for (int i = 0; i < 60 * 30 && StepOf("meet").state == State::Pending; ++i) {
    world.Tick();
    client->engine.Tick(LoginWorld::kDt);
  }
  EXPECT_EQ(StepOf("meet").state, State::Failed) << Journey().Summary();
  const platform::Vector2 to = serverAt();
  Run();
  EXPECT_GT(to.y - from.y, 2.0f) << "walked from (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y
                                 << ")";
}

// The session's time spent once the character is loaded: the steps left are skipped, saying so,
// and the session still logs out and passes; spent before that, the run has failed.
TEST_F(BatchSessionTest, ASessionOutOfTimeSkipsWhatIsLeftSayingSoAndStillLogsOut) {
  StartClient({"-e2eAutoLogin", "-username=ann", "-password=ann-secret", "-e2ePartner=nobody"}, world.port);
  parts.journey->meetSeconds = 600;
  for (int i = 0; i < 60 * 300 && StepOf("character").state == State::Pending; ++i) {
    world.Tick();
    client->engine.Tick(LoginWorld::kDt);
  }
  ASSERT_EQ(StepOf("character").state, State::Passed) << Journey().Summary();
  Journey().timeLimit = 0;
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
  EXPECT_EQ(StepOf("meet").state, State::Skipped) << "it waited for a partner who never came";
  EXPECT_EQ(StepOf("meet").detail.rfind("the session's time ran out", 0), 0u) << StepOf("meet").detail;
  for (const char* step : {"market", "clan", "farrevive"}) EXPECT_EQ(StepOf(step).state, State::Skipped) << step;
  EXPECT_EQ(StepOf("logout").state, State::Passed) << Journey().Summary();

  StartClient({"-e2eAutoLogin", "-username=ann", "-password=ann-secret"}, world.port);
  Journey().timeLimit = 0;
  Run();
  EXPECT_NE(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
  const auto* failed = Journey().FindStep("connect")->state == State::Failed ? Journey().FindStep("connect")
                                                                             : Journey().FindStep("login");
  EXPECT_EQ(failed->state, State::Failed) << Journey().Summary();
  EXPECT_NE(failed->detail.find("no result within 0 s"), std::string::npos) << failed->detail;
}

// The server's world as the program serves it: the built-in configuration behind the world port.
std::string ServeBuiltInWorld(int32_t season) {
  std::string error;
  const auto config = ServerWorld::ReadConfig(
      platform::Environment().resourcesPath() + "/" + std::string(ServerWorld::kConfigFile), error);
  EXPECT_NE(config, nullptr) << error;
  if (!config) return {};
  ServerWorld* served = ServerWorld::Create(config);
  served->InitializeMapData(false, season);
  return served->WorldHashText();
}

// The hub goes, writing what it has queued, and a new one reads the store: a server restart.
void ReloadHub(LoginWorld& world) {
  LogicWorld::In(*world.server, [&] { platform::Destroy(&world.hub->gameObject()); });
  world.server->engine.Tick(LoginWorld::kDt);
  LogicWorld::In(*world.server, [&] {
    world.store = UseFileStore(world.server->DataFolder());
    BattleManager* hub = MakeHub(&world.clock());
    hub->serverConfig->serverIndex = "s1";
    hub->serverConfig->seasonId = 4;
    hub->secretIterations = 1;
    hub->LoadStoredData();
    world.hub = world.servers.front()->hub = hub;
  });
}

// "(x, y)" after `marker` in a step's detail; empty when the detail names no position there.
std::string PositionAfter(const std::string& detail, const std::string& marker) {
  const std::size_t at = detail.find(marker);
  if (at == std::string::npos) return {};
  const std::size_t open = at + marker.size() - 1, close = detail.find(')', open);
  return close == std::string::npos ? std::string() : detail.substr(open, close - open + 1);
}

TEST_F(BatchSessionTest, TheProgramsPlayerWalksTheServersWorldAndTheNextRunStartsWhereItStopped) {
  const std::string serverHash = LogicWorld::In(*world.server, [&] { return ServeBuiltInWorld(4); });
  ASSERT_EQ(serverHash.size(), 16u);
  GiveWalkingSpeed(world, "hal");
  platform::LogCapture log;
  StartClient({"-e2eAutoLogin", "-username=hal", "-password=pw-hal"}, world.port);
  Run();
  ASSERT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
  const std::size_t lands = LogicWorld::In(*world.server, [] { return WorldManager::Instance()->Lands().size(); });
  EXPECT_TRUE(log.Contains("[E2E] World hash " + serverHash + " over " + std::to_string(lands) + " lands"))
      << serverHash;
  ASSERT_EQ(StepOf("walk").state, State::Passed) << StepOf("walk").detail;
  const std::string start = PositionAfter(StepOf("character").detail, " at (");
  const std::string end = PositionAfter(StepOf("walk").detail, ", to (");
  ASSERT_FALSE(start.empty()) << StepOf("character").detail;
  ASSERT_FALSE(end.empty()) << StepOf("walk").detail;
  EXPECT_NE(start, end) << "the walk moved the player";
  EXPECT_TRUE(world.TickUntil([&] { return world.ServerConnections() == 0; })) << "the client left";

  ReloadHub(world);
  StartClient({"-e2eAutoLogin", "-username=hal", "-password=pw-hal"}, world.port);
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
  EXPECT_FALSE(Journey().Registered()) << "the stored account";
  EXPECT_EQ(PositionAfter(StepOf("character").detail, " at ("), end)
      << "the second run starts where the first one's walk ended";
  EXPECT_EQ(StepOf("walk").state, State::Passed) << StepOf("walk").detail;
}

// The craft cards on one side: the starter sandals may be crafted (or not, on the server of a
// case that refuses) for `price` gold, and card 65 is an ingredient.
void AddCraftCards(bool craftable, int32_t price) {
  AddStarterCards();
  auto& data = BM::DataHolder::Instance();
  while (data.GetDataCount<BM::Card>() <= 65) data.AddData<BM::Card>();
  auto sandals = data.GetData<BM::Card>(54);
  sandals->craftable = craftable;
  sandals->useForCraft = true;
  auto cost = std::make_shared<BM::CurrencyData>();
  cost->currencyId = static_cast<int32_t>(BM::CurrencyID::Gold);
  cost->value = price / 5;  // a common item's craft costs five times its card's cost
  sandals->cost = {cost};
  auto ingredient = data.GetData<BM::Card>(65);
  ingredient->equipmentType = BM::EquipmentType::Ingredient;
  ingredient->isAvailable = true;
}

// The server's craft roll: every draw its lowest (the roll succeeds) or its highest (it fails).
class FixedCraftRoll : public ILootRandom {
 public:
  explicit FixedCraftRoll(bool succeed) : succeed_(succeed) {}
  int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive; }
  float Range(float minInclusive, float maxInclusive) override { return succeed_ ? minInclusive : maxInclusive; }
  platform::RandomGenerator& ItemGenerator() override { return items_; }

 private:
  bool succeed_;
  platform::RandomGenerator items_;
};

// A character walks into the fire craft nearby, taps the HUD's craft button and crafts its sandals
// with one ingredient in the craft window that opens. The server's verdict, as the window shows
// it, and its records decide the step: a craft made or a failed roll passes once the
// ingredient is spent, the price paid and the craft counted; nothing to craft with, or a price
// the gold does not cover, is skipped with its reason; a craft the server refuses fails the run.
// The next run, after a server restart, finds the crafted sandals and the count kept.
// A fire craft a few steps from where the walk ends.
BM::LandAreaConfigStruct FireCraftNearby() {
  BM::LandAreaConfigStruct fire = world_test::SingleRule("Forge", {9, 4}, {3, 3});
  fire.type = BM::RuntimeAreaType::FireCraft;
  fire.isCircle = true;
  fire.priority = 3;
  return fire;
}

TEST_F(BatchSessionTest, TheCraftMadeAtAFireCraftPassesOnTheServersRecordsOrSaysWhyNot) {
  // The body the programs give a player: the client follows the area its player stands in.
  const platform::SpawnTemplate walker{"Player", platform::NetworkManager::AssetIdFromName("Player"),
                                       &MakeBodiedWalker};
  LogicWorld::In(*world.server, [&] {
    world.serverNetwork->playerPrefab = walker;
    GenerateServerWorld({FireCraftNearby()});
    // Every case registers an account from the one loopback address.
    world.hub->maxDeviceSameIP = 10;
  });
  const struct Case {
    const char* user;
    bool serverCraftable;
    bool ingredient;
    int32_t price;
    bool rollSucceeds;
    State state;
    const char* detail;
    // Spare sandals in the bag: of two alike the bag's are crafted, and the worn ones kept.
    bool spare = false;
    // The bag fills beyond its size on the way to the fire craft (loot picked up): the window
    // finds it full, and more is sold before the craft is tried anew.
    bool fillOnTheWay = false;
  } cases[] = {
      {"cara", true, true, 100, true, State::Passed, "crafted "},
      {"cato", true, true, 100, false, State::Passed, "the server's roll failed: "},
      {"cole", true, false, 100, true, State::Skipped, "no ingredient in the server's ingredient bag to craft "},
      {"cyd", true, true, 1000, true, State::Skipped, " costs 1000 of currency 1; the character has 300"},
      {"cruz", false, true, 100, true, State::Failed, "the server refused the craft of "},
      {"cleo", true, true, 100, true, State::Passed, "crafted ", true},
      {"cody", true, true, 100, true, State::Passed, "crafted ", false, true},
  };

  std::string caraLeft;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    const std::string account = std::string(c.user) + "_LocalServer";
    std::string sandalsBefore, spareBefore;
    LogicWorld::In(*world.server, [&] {
      AddCraftCards(c.serverCraftable, c.price);
      bool isNew = false;
      const auto record = world.hub->LoadOrCreateCharacterData(account, isNew);
      ASSERT_TRUE(record && isNew);
      for (const auto& worn : record->equipments)
        if (worn && worn->itemId == 54) sandalsBefore = worn->id.str();
      if (c.spare) {
        auto spare = std::make_shared<BM::Equipment>(54, BM::RareType::Common, true);
        spare->state = BM::EquipmentState::Inventory;
        spareBefore = spare->id.str();
        record->inventory.push_back(spare);
      }
      if (!c.ingredient) return;
      auto herb = std::make_shared<BM::Equipment>(65, BM::RareType::Common, true);
      herb->state = BM::EquipmentState::Ingredient;
      herb->equipmentType = BM::EquipmentType::Ingredient;
      record->ingredients.push_back(herb);
    });
    ASSERT_FALSE(sandalsBefore.empty());
    FixedCraftRoll roll(c.rollSucceeds);
    auto binding =
        LogicWorld::In(*world.server, [&] { return std::make_unique<platform::ServiceBinding<ILootRandom>>(&roll); });
    // The client's cards let the sandals be crafted: its window would send the craft.
    StartClient({"-e2eAutoLogin", "-username=" + std::string(c.user), "-password=pw-" + std::string(c.user)},
                world.port, walker);
    LogicWorld::In(*client, [&] {
      AddCraftCards(true, c.price);
      if (c.fillOnTheWay) MakeSwordsSellable();
    });
    if (c.fillOnTheWay) {
      LogicWorld::In(*world.server, [&] {
        AddCraftCards(c.serverCraftable, c.price);
        MakeSwordsSellable();
      });
      platform::LogCapture log;
      bool filled = false;
      for (int i = 0; i < 60 * 300 && !Journey().Finished(); ++i) {
        world.Tick();
        client->engine.Tick(LoginWorld::kDt);
        if (filled || !log.Contains("[E2E] Walking into fire craft")) continue;
        filled = true;
        LogicWorld::In(*world.server, [&] {
          auto* player = dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior(account));
          ASSERT_NE(player, nullptr);
          ICharacterItems* bag = player->GetItemContainer(ItemContainerKind::Inventory);
          ASSERT_NE(bag, nullptr);
          while (player->InventoryCount() <= player->GetFinalInventorySlot()) {
            auto sword = std::make_shared<BM::Equipment>(138, BM::RareType::Common, true);
            sword->state = BM::EquipmentState::Inventory;
            bag->AddEquipment(sword);
          }
        });
      }
      ASSERT_TRUE(filled) << Journey().Summary();
      EXPECT_TRUE(log.Contains("[E2E] The craft window's notice")) << "the window found the bag full";
    } else {
      Run();
    }
    const auto& step = StepOf("craft");
    EXPECT_EQ(step.state, c.state) << Journey().Summary();
    EXPECT_NE(step.detail.find(c.detail), std::string::npos) << step.detail;
    EXPECT_EQ(Journey().ExitCode(),
              c.state == State::Failed ? BatchSessionJourney::kStepFailed : BatchSessionJourney::kSucceeded)
        << Journey().Summary();
    EXPECT_EQ(StepOf("upgrade").state, State::Passed) << StepOf("upgrade").detail;
    EXPECT_TRUE(world.TickUntil([&] { return world.ServerConnections() == 0; })) << "the client left";
    LogicWorld::In(*world.server, [&] {
      const auto record = world.hub->GetCharacterData(account);
      ASSERT_TRUE(record);
      const bool made = c.state == State::Passed;
      EXPECT_EQ(record->craftNumber, made ? 1 : 0);
      if (!c.fillOnTheWay) {
        EXPECT_EQ(record->gold, made ? 200 : 300) << "the upgrade's 200, and the craft's price once made";
      }
      EXPECT_EQ(record->ingredients.empty(), c.ingredient ? made : true);
      std::shared_ptr<BM::Equipment> sandals;
      for (const auto& worn : record->equipments)
        if (worn && worn->itemId == 54) sandals = worn;
      ASSERT_TRUE(sandals);
      if (c.spare) {
        EXPECT_EQ(sandals->id.str(), sandalsBefore) << "the worn sandals are not crafted";
        ASSERT_EQ(record->inventory.size(), 1u);
        sandals = record->inventory.front();
        ASSERT_TRUE(sandals);
        sandalsBefore = spareBefore;
      }
      const bool replaced = made && c.rollSucceeds;
      EXPECT_EQ(sandals->id.str() != sandalsBefore, replaced);
      EXPECT_EQ(sandals->madeBy.str(), replaced ? "H" + std::string(c.user) : std::string()) << "the named character";
      if (replaced) {
        EXPECT_NE(step.detail.find("into " + sandals->id.str() + " (card 54), made by H" + c.user), std::string::npos)
            << step.detail;
      }
    });
    if (std::string(c.user) == "cara")
      caraLeft = StepOf("logout").detail.substr(StepOf("logout").detail.find("left with ") + 10);
  }

  // After a restart the crafted sandals are kept, made by the crafter: the window offers them no
  // more, and the character starts with what the craft left.
  ReloadHub(world);
  StartClient({"-e2eAutoLogin", "-username=cara", "-password=pw-cara"}, world.port, walker);
  LogicWorld::In(*client, [&] { AddCraftCards(true, 100); });
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
  EXPECT_NE(StepOf("character").detail.find(caraLeft), std::string::npos) << caraLeft << "\n" << Journey().Summary();
  EXPECT_EQ(StepOf("craft").state, State::Passed) << StepOf("craft").detail;
  EXPECT_NE(StepOf("craft").detail.find(", made by Hcara, is kept"), std::string::npos) << StepOf("craft").detail;
  LogicWorld::In(*world.server, [&] {
    const auto record = world.hub->GetCharacterData("cara_LocalServer");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->craftNumber, 1) << "the stored count of crafts";
  });
}

TEST_F(BatchSessionTest, AWrongPasswordIsRefusedWithItsOwnExitCode) {
  StartClient({"-e2eAutoLogin", "-username=bob", "-password=right-one"}, world.port);
  Run();
  ASSERT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();

  StartClient({"-e2eAutoLogin", "-username=bob", "-password=wrong-one"}, world.port);
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kLoginRefused) << Journey().Summary();
  EXPECT_FALSE(Journey().Registered()) << "a refused password never turns into a registration";
  EXPECT_EQ(StepOf("connect").state, State::Passed);
  EXPECT_EQ(StepOf("login").state, State::Failed);
  EXPECT_NE(StepOf("login").detail.find("the server refused the login: "), std::string::npos);
  EXPECT_EQ(StepOf("logout").state, State::Pending);
  EXPECT_NE(Journey().Summary().find("result    FAILED (exit 3)"), std::string::npos) << Journey().Summary();
}

TEST_F(BatchSessionTest, NoServerEndsWithItsOwnExitCode) {
  const uint16_t nobody = static_cast<uint16_t>(world.port + 1);
  StartClient({"-e2eAutoLogin", "-username=cat", "-password=pw"}, nobody);
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kNoServer) << Journey().Summary();
  EXPECT_EQ(StepOf("connect").state, State::Failed);
  EXPECT_NE(StepOf("connect").detail.find("localhost:" + std::to_string(nobody)), std::string::npos)
      << StepOf("connect").detail;
  EXPECT_EQ(StepOf("login").state, State::Pending);
}

TEST_F(BatchSessionTest, ALoginTheViewRefusesFailsAtOnce) {
  StartClient({"-e2eAutoLogin", "-password=pw"}, world.port);  // no user name: the view's notice 34
  Run(60 * 5);
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kStepFailed) << Journey().Summary();
  EXPECT_EQ(StepOf("connect").state, State::Pending);
  EXPECT_EQ(StepOf("login").state, State::Failed);
  EXPECT_EQ(StepOf("login").detail, "the login view did not start an attempt");
}

TEST_F(BatchSessionTest, ThePasswordMayComeFromAFileOrTheEnvironment) {
  const std::string file = (world.keys_.path() / "password.txt").string();
  std::ofstream(file) << "from-file\r\n";
  StartClient({"-e2eAutoLogin", "-username=dan", "-passwordFile=" + file}, world.port);
  LogicWorld::In(*client, [] { EXPECT_EQ(HeadlessE2EClientBootstrap::ReadPassword(), "from-file"); });
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();

  // The same account from the environment: the file's password was the one registered.
  StartClient({"-e2eAutoLogin", "-username=dan"}, world.port);
  LogicWorld::In(*client, [] {
    platform::Engine::Current().environment().SetVariable(HeadlessE2EClientBootstrap::kPasswordVariable, "from-file");
    EXPECT_EQ(HeadlessE2EClientBootstrap::ReadPassword(), "from-file");
  });
  Run();
  EXPECT_EQ(Journey().ExitCode(), BatchSessionJourney::kSucceeded) << Journey().Summary();
  EXPECT_FALSE(Journey().Registered());

  StartClient({"-e2eAutoLogin", "-username=dan", "-passwordFile=/nonexistent/pw"}, world.port);
  LogicWorld::In(*client, [] {
    std::string error;
    EXPECT_EQ(HeadlessE2EClientBootstrap::ReadPassword(&error), "");
    EXPECT_EQ(error, "cannot read the password file /nonexistent/pw");
  });
}

// ---- the bootstrap alone

class BootstrapTest : public ::testing::Test {
 protected:
  ScratchContext context{"bootstrap"};
  template <class F>
  auto In(F f) {
    return LogicWorld::In(context, f);
  }
  void Args(std::vector<std::string> args, bool batch = true) {
    args.insert(args.begin(), "game-client");
    In([&] {
      platform::Engine::Current().SetBatchMode(batch);
      platform::Engine::Current().environment().SetCommandLineArgs(args);
    });
  }
};

TEST_F(BootstrapTest, InstallsOnlyInBatchModeWithTheOption) {
  struct Case {
    std::vector<std::string> args;
    bool batch;
    bool installed;
  };
  const Case cases[] = {
      {{"-e2eAutoLogin"}, true, true},
      {{"-E2EAUTOLOGIN"}, true, true},
      {{"-e2eAutoLogin=true"}, true, true},
      {{"-e2eAutoLogin=no"}, true, true},
      {{"-e2eAutoLogin"}, false, false},
      {{"-e2eAutoLoginX"}, true, false},
      {{}, true, false},
  };
  for (const Case& c : cases) {
    Args(c.args, c.batch);
    In([&] {
      HeadlessE2EClientBootstrap* made = HeadlessE2EClientBootstrap::Install();
      EXPECT_EQ(made != nullptr, c.installed) << (c.args.empty() ? "" : c.args.front());
      if (made) {
        EXPECT_EQ(made->gameObject().name(), HeadlessE2EClientBootstrap::kObjectName);
        platform::Destroy(&made->gameObject());
      }
    });
  }
}

TEST_F(BootstrapTest, ArgumentsAreReadLikeTheCommandLineOfAPlayer) {
  Args({"-USERNAME=\"qa_bot\"", "-username=second", "-password= spaced ", "-region=", "-serverAddress=\"\""});
  In([] {
    EXPECT_EQ(HeadlessE2EClientBootstrap::GetArgument("-username="), "qa_bot") << "upper case prefix, quotes dropped";
    EXPECT_EQ(HeadlessE2EClientBootstrap::GetArgument("-password="), " spaced ") << "spaces stay";
    EXPECT_EQ(HeadlessE2EClientBootstrap::GetArgument("-region="), "");
    EXPECT_EQ(HeadlessE2EClientBootstrap::GetArgument("-serverAddress="), "");
    EXPECT_EQ(HeadlessE2EClientBootstrap::GetArgument("-missing="), "");
  });
}

TEST_F(BootstrapTest, WithoutALoginViewItGivesUpAfterThirtyLookups) {
  Args({"-e2eAutoLogin", "-username=eve", "-password=pw"});
  platform::LogCapture log;
  HeadlessE2EClientBootstrap* bootstrap = nullptr;
  In([&] {
    platform::GameObject* go = platform::GameObject::Create("NetworkManager");
    go->AddComponent<NetworkManagerMMO>()->transport =
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>());
    auto* session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
    session->isAutoLogin = true;
    session->isHostModeInEditor = true;
    bootstrap = HeadlessE2EClientBootstrap::Install();
  });
  ASSERT_NE(bootstrap, nullptr);
  context.engine.Tick(0.5f);
  In([&] {
    EXPECT_TRUE(bootstrap->configured);
    EXPECT_EQ(bootstrap->username, "eve");
    ClientManager* session = ClientManager::Instance();
    EXPECT_TRUE(session->isLocalHost);
    EXPECT_FALSE(session->isHostModeInEditor);
    EXPECT_FALSE(session->isAutoLogin);
    EXPECT_EQ(NetworkManagerMMO::Instance()->networkAddress, "localhost");
  });
  for (int i = 0; i < 29 * 2; ++i) context.engine.Tick(0.5f);
  EXPECT_FALSE(log.Contains("[HeadlessE2E] LoginView was not ready within 30 seconds."));
  for (int i = 0; i < 4; ++i) context.engine.Tick(0.5f);
  EXPECT_TRUE(log.Contains("[HeadlessE2E] LoginView was not ready within 30 seconds."));
  EXPECT_EQ(log.Count("[HeadlessE2E] LoginView was not ready within 30 seconds."), 1u);
  EXPECT_FALSE(bootstrap->loginRequested);
}

// The identity reaches the login view as a player's does: typed into its two fields once the view
// shows, and its login (or register) button tapped through the hit test. A view that never opens,
// or a button no tap reaches, is named once the lookups' time is spent, and nothing is sent.
TEST_F(BootstrapTest, TheIdentityIsTypedIntoTheViewsFieldsAndItsButtonTapped) {
  using BM = KDR::DataModels::BaseModels::LoginType;
  const struct {
    const char* name;
    BM type;
    bool open;
    bool covered;
    const char* miss;  // empty: the button took the tap
  } cases[] = {
      {"login", BM::Login, true, false, ""},
      {"register", BM::Register, true, false, ""},
      {"a view that never opens", BM::Login, false, false, "the login view did not open"},
      {"a covered register button", BM::Register, true, true, "Register lies under Cover"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchContext scratch{"bootstrap-view"};
    const auto in = [&](auto f) { return LogicWorld::In(scratch, f); };
    in([] {
      platform::Engine::Current().SetBatchMode(true);
      platform::Engine::Current().environment().SetCommandLineArgs(
          {"game-client", "-e2eAutoLogin", "-username=fay", "-password=pw-fay", "-serverAddress=127.0.0.1"});
      platform::GameObject* go = platform::GameObject::Create("NetworkManager");
      go->AddComponent<NetworkManagerMMO>()->transport =
          std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>());
      auto* session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
      session->activeRegion = LoginWorld::Region("LocalServer", 4000);
      session->serverRegions = {session->activeRegion};
    });
    HeadlessE2EClientBootstrap* bootstrap = in([] { return HeadlessE2EClientBootstrap::Install(); });
    scratch.engine.Tick(0.1f);
    platform::LogCapture log;
    LoginView* view = in([&] {
      platform::Canvas* canvas = platform::UIBuilder::CreateCanvas("Login");
      platform::GameObject* root = &canvas->gameObject();
      auto* login = platform::GameObject::Create("LoginView")->AddComponent<LoginView>();
      login->inputField =
          platform::UIBuilder::CreateInputField("Name", root, platform::RectPlacement::At({0, 400}, {400, 80}));
      login->passwordField =
          platform::UIBuilder::CreateInputField("Password", root, platform::RectPlacement::At({0, 250}, {400, 80}));
      login->loginButton =
          platform::UIBuilder::CreateButton("Login", root, platform::RectPlacement::At({-250, 0}, {200, 80}));
      login->registerButton =
          platform::UIBuilder::CreateButton("Register", root, platform::RectPlacement::At({250, 0}, {200, 80}));
      login->loginButton->onClick.AddListener([login] { login->OnLoginClick(); });
      login->registerButton->onClick.AddListener([login] { login->OnRegisterClick(); });
      if (c.covered) platform::UIBuilder::CreateImage("Cover", root, platform::RectPlacement::At({250, 0}, {300, 200}));
      if (c.open) login->viewState = ViewState::Open;
      ClientManager* session = ClientManager::Instance();
      // Another address than the local host takes effect through the active region.
      EXPECT_FALSE(session->isLocalHost);
      EXPECT_EQ(session->activeRegion.ServerIp.str(), "127.0.0.1");
      bootstrap->SubmitThroughView(*login, c.type);
      return login;
    });
    const bool pressed = std::string_view(c.miss).empty();
    if (!pressed)
      for (int i = 0; i < 31 * 2 && bootstrap->submitMiss.empty(); ++i) scratch.engine.Tick(0.5f);
    in([&] {
      ClientManager* session = ClientManager::Instance();
      EXPECT_EQ(bootstrap->loginRequested, pressed);
      EXPECT_EQ(view->islogging, pressed);
      if (pressed) {
        EXPECT_EQ(view->inputField->text(), "fay") << "typed into the field as a keyboard does";
        // The view empties its password field once it has read it; the credential carries it.
        EXPECT_EQ(session->myUsername, "fay");
        EXPECT_EQ(session->loginType, c.type) << "the tapped button's own action";
        EXPECT_TRUE(session->HasCredential());
        EXPECT_EQ(NetworkManagerMMO::Instance()->networkAddress, "127.0.0.1");
        EXPECT_EQ(NetworkManagerMMO::Instance()->port, 4000);
        EXPECT_TRUE(bootstrap->submitMiss.empty()) << bootstrap->submitMiss;
      } else {
        EXPECT_NE(bootstrap->submitMiss.find(c.miss), std::string::npos) << bootstrap->submitMiss;
        EXPECT_EQ(log.Count("[HeadlessE2E] " + bootstrap->submitMiss), 1u);
      }
      EXPECT_FALSE(log.Contains("pw-fay")) << "the password never reaches a log line";
    });
  }
}

}  // namespace batch_session_test
