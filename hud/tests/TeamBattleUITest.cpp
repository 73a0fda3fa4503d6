// The team battle header: phase texts, the row guard, the score fill and the arena it follows.
#include <gtest/gtest.h>

#include "HUDFeatureTestSupport.h"
#include "events/EventDispatcher.h"
#include "hud/main/TeamBattleUI.h"

namespace team_battle_ui_test {

using namespace hudfeaturetest;
using Phase = BM::ArenaPhase;

// Fixture with a header and two team rows. The position of a row in the list is the team index
// that the events carry.
class TeamBattleUITest : public HUDFeatureTest {
 protected:
  TeamBattleUITest() {
    platform::GameObject* root = MakeObject("TeamBattle");
    header = root->AddComponent<TeamBattleUI>();
    header->stateMatch = MakeText("State", root);
    header->timeMatch = platform::UIBuilder::CreateRichText("Time", root, "");
    for (int i = 0; i < 2; ++i) {
      platform::GameObject* row = MakeObject("Team" + std::to_string(i), root);
      auto* team = row->AddComponent<TeamInfoUI>();
      team->scoreProgress = platform::UIBuilder::CreateImage("Bar", row);
      team->score = MakeText("Score", row);
      team->member = MakeText("Member", row);
      team->building = MakeText("Building", row);
      header->teams.emplace_back(team);
    }
  }
  // Valid for 0 and 1, the two rows built above.
  TeamInfoUI& Row(int i) { return *header->teams[static_cast<std::size_t>(i)]; }
  TeamBattleUI* header = nullptr;
};

// The text follows the new phase, the third value of the event, as the old one is Init in every
// case. 245 seconds are 4 * 60 + 5, hence "04:05", and the time is written for unknown phases too.
// No arena id has been set, so the header accepts arena 5.
TEST_F(TeamBattleUITest, PhaseChangesShowThePhaseAndItsTime) {
  struct Case {
    int32_t phase;
    std::string text;
  };
  for (const Case& c : {Case{0, Dlg(1013)}, Case{1, Dlg(1019)}, Case{2, Dlg(1014)}, Case{3, Dlg(1015)},
                        Case{4, Dlg(1016)}, Case{7, "??"}, Case{-1, "??"}}) {
    SCOPED_TRACE(c.phase);
    EventDispatcher::Raise(NewArenaData_ChangePhase{5, Phase::Init, static_cast<Phase>(c.phase), 245});
    EXPECT_EQ(header->stateMatch->text(), c.text);
    EXPECT_EQ(header->timeMatch->text(), "04:05");
  }
}

TEST_F(TeamBattleUITest, ScoresFillTheirRowAndOutOfRangeRowsChangeNothing) {
  // A score of 30 out of 120 fills a quarter of the bar. The same event makes the score text
  // visible.
  EventDispatcher::Raise(NewArenaData_TeamScore{5, Phase::Battle, 1, 0, 30, 120});
  EXPECT_FLOAT_EQ(Row(1).scoreProgress->fillAmount(), 0.25f);
  EXPECT_EQ(Row(1).score->text(), "30");
  EXPECT_TRUE(Row(1).score->gameObject().activeSelf());

  // No maximum yet: an empty bar, never a division by zero.
  EventDispatcher::Raise(NewArenaData_TeamScore{5, Phase::Battle, 0, 0, 12, 0});
  EXPECT_FLOAT_EQ(Row(0).scoreProgress->fillAmount(), 0);
  EXPECT_EQ(Row(0).score->text(), "12");

  // The index 2 is the first one past the two rows. Score events, member events and the direct
  // call all have to check the range; the rows keep the "12" and "30" written above.
  for (int index : {2, -1, 1000}) {
    SCOPED_TRACE(index);
    EventDispatcher::Raise(NewArenaData_TeamScore{5, Phase::Battle, index, 0, 99, 100});
    EventDispatcher::Raise(NewArenaData_TeamMember{5, index, 1, 2});
    header->UpdateTeamInfo(index, 1, "x", "y", "z");
    EXPECT_EQ(Row(0).score->text(), "12");
    EXPECT_EQ(Row(1).score->text(), "30");
  }

  EventDispatcher::Raise(NewArenaData_TeamMember{5, 0, 12, 30});
  EventDispatcher::Raise(NewArenaData_TeamBuiding{5, 1, 3, 4});
  EXPECT_EQ(Row(0).member->text(), "12/30");
  EXPECT_EQ(Row(1).building->text(), "3/4");
  header->DeActiveScoreText();
  // Row 1 still had its fill of 0.25, so this is a real change to zero, and hiding the score text
  // had not reset the bar.
  header->SetProgressZero();
  EXPECT_FALSE(Row(1).score->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Row(1).scoreProgress->fillAmount(), 0);
}

// An id set through SetArenaId narrows the header to one arena. The three events of arena 6 leave
// the texts empty, and the same score raised for arena 5 gets through.
TEST_F(TeamBattleUITest, OnceFilledForAnArenaOtherArenasEventsAreDropped) {
  header->SetArenaId(5);
  EventDispatcher::Raise(NewArenaData_TeamScore{6, Phase::Battle, 0, 0, 80, 100});
  EventDispatcher::Raise(NewArenaData_TeamMember{6, 0, 9, 10});
  EventDispatcher::Raise(NewArenaData_ChangePhase{6, Phase::Init, Phase::End, 10});
  EXPECT_EQ(Row(0).score->text(), "");
  EXPECT_EQ(Row(0).member->text(), "");
  EXPECT_EQ(header->stateMatch->text(), "");
  EventDispatcher::Raise(NewArenaData_TeamScore{5, Phase::Battle, 0, 0, 80, 100});
  EXPECT_EQ(Row(0).score->text(), "80");
}

// An event raised while the header is inactive must leave the row empty. Activating the header
// makes it listen again, so the next event is written.
TEST_F(TeamBattleUITest, AHiddenHeaderDoesNotChange) {
  header->gameObject().SetActive(false);
  EventDispatcher::Raise(NewArenaData_TeamScore{5, Phase::Battle, 0, 0, 80, 100});
  EXPECT_EQ(Row(0).score->text(), "");
  header->gameObject().SetActive(true);
  EventDispatcher::Raise(NewArenaData_TeamScore{5, Phase::Battle, 0, 0, 80, 100});
  EXPECT_EQ(Row(0).score->text(), "80");
}

}  // namespace team_battle_ui_test
