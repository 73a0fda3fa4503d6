// How the world map, the clan window, the quest windows and the leaderboard read on the logged-in
// client's scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "apps/tests/CentreLandTrip.h"
#include "apps/tests/GalleryReview.h"
#include "apps/tests/WindowChecks.h"
#include "arenas/ui/LeaderboardV2View.h"
#include "characters/PlayerBehavior.h"
#include "clans/ui/ClanMemberPanel.h"
#include "clans/ui/ClanView.h"
#include "clans/ui/MemberUI.h"
#include "data/records/Clan.h"
#include "data/records/LeaderboardConfig.h"
#include "data/static/DataHolder.h"
#include "events/ports/ISession.h"
#include "hud/map/ObjectSelection.h"
#include "hud/map/WorldMapView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/EventData.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Text.h"
#include "quests/ui/BeginnerQuestView.h"
#include "quests/ui/DailyQuestsView.h"
#include "quests/ui/LoginGiftPanel.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/widgets/TabsUI.h"
#include "uiscene/WindowLayout.h"

namespace map_clan_quest_look_test {

namespace {

namespace BM = KDR::DataModels::BaseModels;
using gallery_review_test::GalleryReview;
using platform::Rect;

class MapClanQuestLook : public GalleryReview {
 protected:
  std::string Account() {
    return InClient([&] {
      const auto& info = parts.session->myAccountInfo;
      return info ? info->username.str() : std::string();
    });
  }
  // The character walks to `cell` of the centre land, as a trip there takes it, and its client
  // follows.
  void GoTo(platform::Vector2 cell) {
    const std::string account = Account();
    ASSERT_TRUE(server.In([&] {
      for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
        if (auto* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
            player && player->authenticatedAccount() == account) {
          if (!player->TeleportToLand(std::string_view("CenterLand"), std::string_view(), cell, true,
                                      PlayerBehavior::TeleportMode::Normal, 0, false))
            return false;
          player->SendToOwner("System.Void PlayerBehavior::RpctTeleportToCenterLand(RemoteClient)");
          return true;
        }
      return false;
    }));
    const auto there = [&] {
      ISession* session = platform::Service<ISession>::Get();
      ILocalPlayer* me = session ? session->myCharacter() : nullptr;
      if (!me) return false;
      const platform::Vector2 at = me->position();
      return std::abs(at.x - cell.x) < 0.6f && std::abs(at.y - cell.y) < 0.6f;
    };
    Tick(600, there);
    ASSERT_TRUE(InClient(there)) << "the character stands at " << cell.x << "," << cell.y;
  }
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Describe(const Rect& r) {
  return std::to_string(std::lround(r.x)) + "," + std::to_string(std::lround(r.y)) + " " +
         std::to_string(std::lround(r.width)) + "x" + std::to_string(std::lround(r.height));
}

// Where the text's letters stand on the screen (its layout round the middle of its place).
Rect Ink(const platform::Text& text) {
  auto* rect = platform::RectTransform::Of(const_cast<platform::GameObject&>(text.gameObject()));
  const Rect world = rect->worldRect();
  const float scale = rect->rect().width > 0 ? world.width / rect->rect().width : text.transform().lossyScale().x;
  const platform::TextLayout layout = text.CurrentLayout();
  const platform::Vector2 middle = world.center();
  return {middle.x - layout.width * scale / 2, middle.y - layout.height * scale / 2, layout.width * scale,
          layout.height * scale};
}

struct Label {
  std::string what;
  Rect ink;
};

}  // namespace

// Every place's name and the player's cell stand clear of every pin of the map and of each other,
// wherever the player stands: by the area clash's buildings round the main village, between the
// arenas, or where the gallery found the cell over a building.
TEST_F(MapClanQuestLook, TheMapsNamesAndThePlayersCellStandClearOfEveryPin) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("mcq"));
  const platform::Vector2 standings[] = {{-40, -29}, {-22, -38}, {0, -54}, {12, 0}};
  for (const platform::Vector2 at : standings) {
    SCOPED_TRACE(std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)));
    ASSERT_NO_FATAL_FAILURE(GoTo(at));
    auto* map = OpenAs<WorldMapView>("WorldMapView");
    ASSERT_NE(map, nullptr);
    Tick(20);
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      TabButtonUI* me = map->myPos.get();
      ASSERT_NE(me, nullptr);
      std::vector<Label> pins, labels;
      const auto add = [&](const platform::Text* text, const std::string& what) {
        if (!text || text->text().empty() || !text->gameObject().activeInHierarchy()) return;
        EXPECT_GE(text->fontSize(), window_layout::kLegibleTextSize) << what << " is legible";
        labels.push_back({what, Ink(*text)});
      };
      for (TabButtonUI* marker : map->mapHolder->GetComponentsInChildren<TabButtonUI>(false)) {
        if (marker == me || !marker->gameObject().activeInHierarchy()) continue;
        pins.push_back({marker->gameObject().name(), platform::RectTransform::Of(marker->gameObject())->worldRect()});
        const platform::Transform* name = marker->transform().Find(ObjectSelection::kNameLabel);
        add(name ? name->gameObject().GetComponent<platform::Text>() : nullptr,
            "the name of " + marker->gameObject().name());
      }
      add(me->text.get(), "the player's cell");
      ASSERT_GE(pins.size(), 4u) << "the map shows its places";
      ASSERT_GE(labels.size(), 5u) << "the places' names and the player's cell show";
      for (std::size_t i = 0; i < labels.size(); ++i) {
        for (const Label& pin : pins) {
          EXPECT_FALSE(Overlap(labels[i].ink, pin.ink))
              << labels[i].what << " (" << Describe(labels[i].ink) << ") lies over the pin of " << pin.what << " ("
              << Describe(pin.ink) << ")";
        }
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
          EXPECT_FALSE(Overlap(labels[i].ink, labels[j].ink)) << labels[i].what << " runs into " << labels[j].what;
        }
      }
      map->Close();
    });
    Tick(10);
  }
}

namespace {

constexpr int32_t kHeaderDialog = 753, kKickDialog = 149, kPromoteDialog = 148;

std::shared_ptr<BM::CharacterBrief> Brief(const char* id, BM::MemberRole role, bool storage) {
  auto brief = std::make_shared<BM::CharacterBrief>();
  brief->id = id;
  brief->characterName = id;
  brief->clanMember = std::make_shared<BM::ClanMember>(id, role);
  brief->clanMember->storePermission = storage;
  return brief;
}

std::vector<std::string> ShownChoices(const platform::GameObject& row) {
  std::vector<std::string> shown;
  const platform::Transform* strip = row.transform().Find("ActionPanel/ActionChoices");
  if (!strip || !strip->gameObject().activeSelf()) return shown;
  for (platform::Button* choice : strip->gameObject().GetComponentsInChildren<platform::Button>(false))
    if (choice->gameObject().activeSelf())
      if (auto* text = choice->GetComponentInChildren<platform::Text>(true)) shown.push_back(text->text());
  return shown;
}

}  // namespace

// A member row of the clan window as the scene builds it, loaded for the clan's leader: the action
// drop-down reads its header, a tap opens its actions as buttons and a tap on one runs it once;
// the storage right's state has a picture for each state beside its button; the roles of the
// leader's and the member's rows stand in the same size.
TEST_F(MapClanQuestLook, AMemberRowShowsItsActionsAndItsStorageRight) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("mcr"));
  auto* clan = OpenAs<ClanView>("ClanView");
  ASSERT_NE(clan, nullptr);
  Tick(20);
  InClient([&] {
    // The player has no clan of its own: the member tab shows as it does for a clan's leader.
    if (ClanMemberPanel* members = clan->memberPanel.get()) {
      members->gameObject().SetActive(true);
      if (auto* group = members->GetComponent<platform::CanvasGroup>()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
      }
    }
    platform::RecyclingListView* list = clan->memberPanel ? clan->memberPanel->scroller.get() : nullptr;
    ASSERT_TRUE(list && list->makeCell);
    auto* leaderRow = dynamic_cast<MemberUI*>(list->makeCell());
    auto* memberRow = dynamic_cast<MemberUI*>(list->makeCell());
    ASSERT_TRUE(leaderRow && memberRow);
    auto record = std::make_shared<BM::ClanData>();
    record->leader = "boss";
    record->AddClanMember(std::make_shared<BM::ClanMember>("boss", BM::MemberRole::Leader));
    record->AddClanMember(std::make_shared<BM::ClanMember>("ally", BM::MemberRole::Member));
    leaderRow->Load(Brief("boss", BM::MemberRole::Leader, true), "boss", BM::MemberRole::Leader, record);
    memberRow->Load(Brief("ally", BM::MemberRole::Member, false), "boss", BM::MemberRole::Leader, record);
    platform::Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(memberRow->gameObject().activeInHierarchy()) << "the row shows";

    ASSERT_TRUE(leaderRow->role && memberRow->role);
    EXPECT_EQ(memberRow->role->fontSize(), leaderRow->role->fontSize()) << "the roles stand in one size";

    // The drop-down says what it is for, and opens as the actions a tap can pick.
    platform::Dropdown* actions = memberRow->actionDropdown.get();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(memberRow->actionPanel && memberRow->actionPanel->activeSelf()) << "the leader has actions here";
    ASSERT_NE(actions->captionText(), nullptr) << "the drop-down has a caption";
    EXPECT_EQ(actions->captionText()->text(), UIManager::GetDialog(kHeaderDialog));
    EXPECT_TRUE(ShownChoices(memberRow->gameObject()).empty()) << "closed until tapped";
    platform::PointerEventData tap;
    tap.button = platform::PointerButton::Left;
    platform::ExecuteEvents::Execute<platform::IPointerClickHandler, platform::PointerEventData>(
        &actions->gameObject(), tap, &platform::IPointerClickHandler::OnPointerClick);
    const std::vector<std::string> offered{UIManager::GetDialog(kHeaderDialog), UIManager::GetDialog(kKickDialog),
                                           UIManager::GetDialog(kPromoteDialog)};
    EXPECT_TRUE(actions->isExpanded()) << "the tap opens the drop-down";
    ASSERT_EQ(ShownChoices(memberRow->gameObject()), offered) << "a member's row: kick and promote";
    int promotions = 0;
    memberRow->events.RequestPromote.AddListener([&](const MemberUI::BriefPtr&) { ++promotions; });
    const platform::Transform* promote = memberRow->transform().Find("ActionPanel/ActionChoices/Choice2");
    ASSERT_NE(promote, nullptr);
    platform::ExecuteEvents::Execute<platform::IPointerClickHandler, platform::PointerEventData>(
        &promote->gameObject(), tap, &platform::IPointerClickHandler::OnPointerClick);
    EXPECT_EQ(promotions, 1) << "the chosen action runs once";
    EXPECT_TRUE(ShownChoices(memberRow->gameObject()).empty()) << "the list closes";
    EXPECT_EQ(actions->captionText()->text(), UIManager::GetDialog(kHeaderDialog)) << "the header shows again";

    // Both states of the storage right have a picture, beside the button's caption.
    platform::Image* box = memberRow->backgroundIconPermissionStorage.get();
    platform::Image* check = memberRow->iconPermissionStorage.get();
    ASSERT_TRUE(box && check && memberRow->buttonPermissionStorage);
    EXPECT_TRUE(box->sprite() && check->sprite()) << "each state has a picture";
    EXPECT_TRUE(box->gameObject().activeSelf());
    const struct { bool granted; } states[] = {{false}, {true}};
    for (const auto& state : states) {
      SCOPED_TRACE(state.granted ? "granted" : "not granted");
      memberRow->Load(Brief("ally", BM::MemberRole::Member, state.granted), "boss", BM::MemberRole::Leader, record);
      EXPECT_EQ(check->gameObject().activeSelf(), state.granted);
    }
    const Rect button = platform::RectTransform::Of(memberRow->buttonPermissionStorage->gameObject())->worldRect();
    const Rect mark = platform::RectTransform::Of(box->gameObject())->worldRect();
    EXPECT_GT(mark.width, 0);
    EXPECT_FALSE(Overlap(button, mark)) << "the state stands beside the button, not over its caption";
    EXPECT_FALSE(leaderRow->buttonPermissionStorage->gameObject().activeSelf()) << "the leader's row has no switch";
  });
}

// The login calendar's page: its five point steps stand in one row, side by side; the unlock shows
// its cost beside the currency's picture inside the button.
TEST_F(MapClanQuestLook, TheLoginPagesPointStepsStandInOneRowAndTheUnlockShowsItsCost) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("mcl"));
  const std::string account = Account();
  ASSERT_TRUE(server.In([&] { return centre_land_trip::SendToCentreLand(account); }));
  // The page is the centre land's, where a character comes once it has left the beginner land.
  Tick(120);
  auto* quests = OpenAs<DailyQuestsView>("DailyQuestsView");
  ASSERT_NE(quests, nullptr);
  Tick(20);
  InClient([&] { quests->tabsUI->OnTabButtonClicked(2); });
  Tick(40);
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    LoginGiftPanel* login = quests->loginGift.get();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(login->gameObject().activeInHierarchy());
    std::vector<Rect> steps;
    for (const auto& slot : login->questPointUis) {
      ASSERT_TRUE(slot);
      steps.push_back(platform::RectTransform::Of(slot->gameObject())->worldRect());
      // The step's value, bar and claim all within the step.
      const platform::Transform* claim = slot->transform().Find("Claim");
      ASSERT_NE(claim, nullptr);
      const Rect button = platform::RectTransform::Of(claim->gameObject())->worldRect();
      EXPECT_GE(button.yMin(), steps.back().yMin() - 1) << "the claim sticks out under its step";
    }
    ASSERT_EQ(steps.size(), 5u);
    for (std::size_t i = 1; i < steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      EXPECT_NEAR(steps[i].y, steps[0].y, 1) << Describe(steps[i]) << " against the first " << Describe(steps[0]);
      EXPECT_GE(steps[i].x, steps[i - 1].xMax() - 1) << "each step right of the one before";
    }
    // The figure and the steps say what they count: the login points, and their rewards.
    const std::vector<std::string> shown = window_checks::ShownTexts(*quests);
    for (const int32_t dialog : {2975, 2976}) {
      EXPECT_NE(std::find(shown.begin(), shown.end(), UIManager::GetDialog(dialog)), shown.end())
          << UIManager::GetDialog(dialog);
    }
    // The unlock's cost: the whole figure inside the button, right of the caption, beside its picture.
    const platform::Transform* unlock = login->transform().Find("UnlockVip");
    ASSERT_NE(unlock, nullptr);
    ASSERT_TRUE(unlock->gameObject().activeInHierarchy()) << "a player without the pass sees the unlock";
    const platform::Transform* cost = unlock->Find("Cost");
    const platform::Transform* caption = unlock->Find("Text");
    const platform::Transform* currency = unlock->Find("Currency");
    ASSERT_TRUE(cost && caption && currency);
    auto* figure = cost->gameObject().GetComponent<platform::Text>();
    auto* label = caption->gameObject().GetComponent<platform::Text>();
    auto* picture = currency->gameObject().GetComponent<platform::Image>();
    ASSERT_TRUE(figure && label && picture);
    EXPECT_FALSE(figure->text().empty()) << "the cost is written";
    EXPECT_NE(picture->sprite(), nullptr) << "the currency has its picture";
    const Rect button = platform::RectTransform::Of(unlock->gameObject())->worldRect();
    const Rect ink = Ink(*figure);
    const Rect own = platform::RectTransform::Of(cost->gameObject())->worldRect();
    const Rect icon = platform::RectTransform::Of(currency->gameObject())->worldRect();
    EXPECT_LE(ink.width, own.width + 1) << "the figure fits its place";
    EXPECT_TRUE(button.xMin() <= icon.xMin() && own.xMax() <= button.xMax() + 1) << "inside the button";
    EXPECT_GE(own.xMin(), icon.xMax() - 1) << "the figure beside its picture";
    EXPECT_FALSE(Overlap(Ink(*label), icon)) << "the caption clear of the picture";
  });
}

// A new player opens the beginner quests' window as the game does, on the HUD: it shows the quest
// to do and how far it has come. (A player past the beginner quests has none, and it stays shut.)
TEST_F(MapClanQuestLook, TheBeginnerQuestsWindowShowsANewPlayersQuest) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("mcb"));
  auto* beginner = OpenAs<BeginnerQuestView>("BeginnerQuestView");
  ASSERT_NE(beginner, nullptr);
  // The first quest shows once the rename and the account's windows are out of the way.
  Tick(200);
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(beginner->IsOpen());
    ASSERT_FALSE(beginner->IsQuestDataNotReady()) << "a new player has a beginner quest";
    const std::vector<std::string> shown = window_checks::ShownTexts(*beginner);
    ASSERT_FALSE(shown.empty()) << "the window shows something";
    const auto progress = std::find_if(shown.begin(), shown.end(),
                                       [](const std::string& text) { return text.find('/') != std::string::npos; });
    EXPECT_NE(progress, shown.end()) << "the quest's progress shows";
    EXPECT_TRUE(window_checks::GeometryFaults(*beginner).empty());
  });
}

// The player's own row of a player board reads the rank the server gives it, and "???" while the
// board ranks the player nowhere.
TEST_F(MapClanQuestLook, TheLeaderboardsOwnRowReadsTheServersRank) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("mcv"));
  const std::string account = Account();
  auto* board = OpenAs<LeaderboardV2View>("LeaderboardV2View");
  ASSERT_NE(board, nullptr);
  Tick(40);
  const auto [tab, event] = InClient([&] {
    for (std::size_t i = 0; i < board->gameEventHasLeaderboard.size(); ++i) {
      const GameEventData& data = *board->gameEventHasLeaderboard[i];
      const auto config = BM::DataHolder::Instance().GetData<BM::LeaderboardConfig>(data.leaderboardConfig);
      if (config && config->leaderboardType == BM::LeaderboardType::Player && config->topCount >= 2)
        return std::pair{static_cast<int32_t>(i), std::stoi(data.id.str())};
    }
    return std::pair{-1, -1};
  });
  ASSERT_GE(tab, 0) << "a player board ranks two places or more";
  const struct {
    const char* what;
    int32_t mine;  // 0: the player holds no score
    const char* rank;
  } cases[] = {{"unranked", 0, "???"}, {"second behind a rival", 42, "2"}, {"first", 120, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.In([&] {
      auto& scores = server.scene.hub->leaderboardScores[event];
      scores["Rival"] = 90;
      if (c.mine > 0) scores[account] = c.mine;
    });
    InClient([&] {
      board->currentTab = -1;
      board->OnChangeTab(tab);
    });
    Tick(300, [&] { return !board->loadingShown && board->currentGameEventConfigId == event; });
    InClient([&] {
      ASSERT_FALSE(board->loadingShown) << "the board's reply arrives";
      ASSERT_TRUE(board->ownRow.rank);
      EXPECT_EQ(board->ownRow.rank->text(), c.rank);
    });
  }
}

}  // namespace map_clan_quest_look_test
