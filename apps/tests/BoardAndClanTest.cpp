// The leaderboard's places that nobody holds and the own row of a player the board ranks or not;
// the clan window opened for a player who belongs to no clan. Each window is the logged-in
// client's own, opened as the gallery opens it, and read from what its widgets show.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "apps/tests/WindowChecks.h"
#include "arenas/ui/LeaderboardV2View.h"
#include "clans/ui/ClanView.h"
#include "data/records/CharacterRecords.h"
#include "data/records/LeaderboardConfig.h"
#include "data/static/DataHolder.h"
#include "events/LeaderboardEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"
#include "ui/UIManager.h"

namespace board_and_clan_test {

namespace {

namespace BM = KDR::DataModels::BaseModels;

// The tests here share this way in: a window is opened by its gallery name on the logged-in
// client, and every look at it goes through InClient, so it runs in the client's context and not
// the test's own.
class BoardAndClan : public client_loopback::ClientLoopback {
 protected:
  // The 40 ticks let the window finish opening before IsOpen is asked. A window that was not found
  // and one that is no longer open both give null, so a caller needs a single check.
  BaseView* OpenFromGallery(const char* name) {
    BaseView* view = InClient([&] { return app::OpenGalleryWindow(*parts.ui, app::GalleryWindow{name}); });
    Tick(40);
    return view && InClient([&] { return view->IsOpen(); }) ? view : nullptr;
  }
};

std::string TextOf(const platform::Ref<platform::Text>& text) { return text ? text->text() : std::string("<none>"); }

bool Shows(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

struct BoardCase {
  const char* what;
  int holders;  // rows the reply ranks
  int32_t myRank;
  int32_t myTrophy;
  const char* ownRank;
  const char* ownScore;
};

// The test looks at the first three places: no holders leave all three free, one leaves two free,
// three fill them exactly, and five put the player's own rank below them.
constexpr BoardCase kBoardCases[] = {
    {"an empty board, the player unranked", 0, -1, 0, "???", "0"},
    {"one holder, the player unranked", 1, -1, 0, "???", "0"},
    {"three holders, the player first", 3, 0, 30, "1", "30"},
    {"five holders, the player fifth", 5, 4, 5, "5", "5"},
};

}  // namespace

// The board is opened once and each case hands it a reply made here, through the same method for
// all. The cases share its widgets, so a row must change from free to held as the holders grow.
TEST_F(BoardAndClan, FreePlacesSayTheyAreFreeAndTheOwnRowReadsItsRank) {
  ASSERT_NO_FATAL_FAILURE(LogIn("bac", /*builtInResources=*/true));
  Tick(60);
  auto* board = dynamic_cast<LeaderboardV2View*>(OpenFromGallery("LeaderboardV2View"));
  ASSERT_NE(board, nullptr) << "the window opens with its tabs";
  // A player board with room for three places at least.
  const int tab = InClient([&] {
    for (std::size_t i = 0; i < board->gameEventHasLeaderboard.size(); ++i) {
      const auto config = BM::DataHolder::Instance().GetData<BM::LeaderboardConfig>(
          board->gameEventHasLeaderboard[i]->leaderboardConfig);
      // Three places are read further down, so a board that ranks fewer would have no row for some
      // of them.
      if (config && config->leaderboardType != BM::LeaderboardType::Clan && config->topCount >= 3)
        return static_cast<int>(i);
    }
    return -1;
  });
  ASSERT_GE(tab, 0) << "a player board ranks three places or more";
  InClient([&] { board->OnChangeTab(tab); });
  // The server's own reply must be in before the made-up ones are handed over, or it could arrive
  // late and replace the rows of a case.
  Tick(300, [&] { return !board->loadingShown; });
  ASSERT_FALSE(InClient([&] { return board->loadingShown; })) << "the board's reply arrives";
  const std::string vacant = InClient([] { return UIManager::GetDialog(LeaderboardV2View::kVacantPlaceDialog); });
  // An empty dialog text would make a blank name look like a properly marked free place.
  ASSERT_FALSE(vacant.empty());
  const std::string me = InClient([] {
    const ILocalPlayer* player = UIManager::LocalPlayer();
    return player ? player->characterName() : std::string();
  });
  ASSERT_FALSE(me.empty());

  for (const BoardCase& c : kBoardCases) {
    SCOPED_TRACE(c.what);
    InClient([&] {
      LeaderboardEventData reply;
      reply.GameEventConfigId = board->currentGameEventConfigId;
      reply.Success = true;
      std::vector<std::shared_ptr<BM::CharacterBrief>> rows;
      for (int i = 0; i < c.holders; ++i) {
        auto row = std::make_shared<BM::CharacterBrief>();
        row->characterName = "Holder" + std::to_string(i);
        // Trophies fall by one from 100, so a row's score also shows that it stands in its right
        // order.
        row->trophy = 100 - i;
        rows.push_back(row);
      }
      reply.PlayerData = platform::List<std::shared_ptr<BM::CharacterBrief>>(rows);
      reply.MyRank = c.myRank;
      // The own data gets trophies but no name, so the name expected in the own row has to come
      // from the local player. Its 30 trophies in the third case also differ from the first row's
      // 100.
      reply.MyPlayerData = std::make_shared<BM::CharacterBrief>();
      reply.MyPlayerData->trophy = c.myTrophy;
      board->OnLeaderboardDataReceived(reply);
      // A board whose event is not running lies under its cover: the rows are read all the same.
      if (board->coverDialog != 0) {
        board->coverDialog = 0;
        board->Draw();
      }
      platform::Canvas::ForceUpdateCanvases();
    });
    InClient([&] {
      // A failed ASSERT leaves only this lambda: it keeps the indexing below within the rows, and
      // the next case still runs.
      ASSERT_GE(board->rowWidgets.size(), 3u);
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const LeaderboardRowWidgets& row = board->rowWidgets[static_cast<std::size_t>(i)];
        ASSERT_TRUE(row.root && row.root->activeInHierarchy()) << "the place shows";
        EXPECT_EQ(TextOf(row.rank), std::to_string(i + 1));
        // With one holder, the first place reads "Holder0" and "100"; the second and third read
        // the vacant text and an empty score.
        EXPECT_EQ(TextOf(row.name), i < c.holders ? "Holder" + std::to_string(i) : vacant);
        EXPECT_EQ(TextOf(row.score), i < c.holders ? std::to_string(100 - i) : std::string());
      }
      EXPECT_EQ(TextOf(board->ownRow.rank), c.ownRank);
      EXPECT_EQ(TextOf(board->ownRow.name), me);
      EXPECT_EQ(TextOf(board->ownRow.score), c.ownScore);
    });
  }
}

TEST_F(BoardAndClan, AClanlessPlayerIsToldSoAndFindsNothingToLeave) {
  ASSERT_NO_FATAL_FAILURE(LogIn("bcl", /*builtInResources=*/true));
  Tick(60);
  ASSERT_TRUE(InClient([] {
    const ILocalPlayer* player = UIManager::LocalPlayer();
    return player && player->clanId().empty();
  })) << "the new player belongs to no clan";
  BaseView* clan = OpenFromGallery("ClanView");
  ASSERT_NE(clan, nullptr) << "the clan window opens";
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    const std::vector<std::string> texts = window_checks::ShownTexts(*clan);
    // The texts are joined only for the failure messages, so that a failed check prints what the
    // window did show.
    std::string all;
    for (const std::string& text : texts) all += "\n  " + text;
    EXPECT_TRUE(Shows(texts, UIManager::GetDialog(1616))) << "the header says the player has no clan:" << all;
    EXPECT_FALSE(Shows(texts, UIManager::GetDialog(2202))) << "no way to leave a clan:" << all;
    EXPECT_FALSE(Shows(texts, UIManager::GetDialog(2205))) << "no member list to be empty:" << all;
  });
}

}  // namespace board_and_clan_test
