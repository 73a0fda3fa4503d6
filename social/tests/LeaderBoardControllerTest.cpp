// The leaderboard list: clan and player entries each get a row of their own template, all of one
// height, filled with their rank; a reload shows the list from its top.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "hud/tests/ViewTestSupport.h"
#include "platform/widgets/RectTransform.h"
#include "social/LeaderBoardController.h"

namespace leaderboard_controller_test {

namespace BM = KDR::DataModels::BaseModels;

// Builds a board whose rows are 100 high in a viewport of 300, so three rows fill the view and a
// longer list has to scroll. Both templates use the same row component and differ in their game
// object, which is how the test tells which one a row was copied from.
class LeaderBoardControllerTest : public hudtest::ViewTest {
 protected:
  LeaderBoardControllerTest() {
    auto* root = platform::GameObject::Create("Board");
    list = platform::GameObject::Create("List", root)->AddComponent<SocialListView>();
    list->viewportHeight = 300;
    controller = root->AddComponent<LeaderBoardController>();
    controller->scroller = list;
    controller->clanDataTemplate = MakeRow(root, "ClanRow");
    controller->playerDataTemplate = MakeRow(root, "PlayerRow");
    // Init comes after the scroller and both templates are assigned; the test then expects a cell
    // height of 100, the height given to the templates.
    controller->Init();
  }
  // Makes an inactive template with all three labels, so either kind of entry finds the widget it
  // writes to.
  static ClanLeaderboardUI* MakeRow(platform::GameObject* parent, const std::string& name) {
    auto* go = platform::GameObject::Create(name, parent);
    go->AddComponent<platform::RectTransform>()->SetSizeDelta({400, 100});
    auto* row = go->AddComponent<ClanLeaderboardUI>();
    row->clanName = platform::GameObject::Create("Clan", go)->AddComponent<platform::Text>();
    row->playerName = platform::GameObject::Create("Player", go)->AddComponent<platform::Text>();
    row->index = platform::GameObject::Create("Index", go)->AddComponent<platform::Text>();
    go->SetActive(false);
    return row;
  }
  LeaderBoardController* controller = nullptr;
  SocialListView* list = nullptr;
};

TEST_F(LeaderBoardControllerTest, EachEntryTakesTheRowOfItsKindAndAReloadStartsAtTheTop) {
  EXPECT_FLOAT_EQ(controller->cellHeight, 100);
  for (int i = 0; i < 6; ++i) {
    // Even positions hold clans and odd ones players; the checks below rely on this to work out
    // the expected kind from dataIndex alone.
    if (i % 2 == 0) {
      BM::ClanData clan;
      clan.clanName = "Clan" + std::to_string(i);
      controller->_data.push_back(std::make_shared<BM::ClanDataBrief>(clan));
    } else {
      auto player = std::make_shared<BM::CharacterBrief>();
      player->characterName = "Player" + std::to_string(i);
      controller->_data.push_back(player);
    }
  }
  controller->Load(nullptr, nullptr);
  // Six entries need 600 of height against a viewport of 300, so the list need not show them all,
  // but at least three rows must appear.
  ASSERT_GE(list->ShownRows().size(), 3u);
  for (const auto& shown : list->ShownRows()) {
    auto* row = shown.row->GetComponent<ClanLeaderboardUI>();
    ASSERT_NE(row, nullptr) << "the copy keeps its row component";
    const bool clan = shown.dataIndex % 2 == 0;
    EXPECT_EQ(shown.rowTemplate,
              clan ? &controller->clanDataTemplate->gameObject() : &controller->playerDataTemplate->gameObject());
    EXPECT_EQ(clan ? row->clanName->text() : row->playerName->text(),
              (clan ? "Clan" : "Player") + std::to_string(shown.dataIndex));
    // Ranks count from one while dataIndex counts from zero: the entry at index 0 shows "1".
    EXPECT_EQ(row->index->text(), std::to_string(shown.dataIndex + 1));
    EXPECT_NE(row->index.get(), controller->clanDataTemplate->index.get()) << "a row writes its own widgets";
  }
  // Moves away from the top, which is position 0, so that the second Load has something to reset.
  list->SetNormalizedPosition(1);
  controller->Load(nullptr, nullptr);
  EXPECT_FLOAT_EQ(list->NormalizedPosition(), 0);
}

}  // namespace leaderboard_controller_test
