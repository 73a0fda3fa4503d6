// The login calendar's claim as the client works it out from the server's answers alone: the free
// and VIP records, their states and days, and the login count the answer carries. Each case first
// has the client hold an earlier answer that says the opposite, so what it offers follows the
// latest answer, never a count it kept: the Claim shows on the day the claim pays exactly when the
// server's rule pays it, and a tap sends exactly those records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/GameDataConfig.h"
#include "events/ClientQuestManager.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Selectable.h"
#include "quests/tests/QuestTestSupport.h"
#include "quests/ui/LoginGiftPanel.h"
#include "quests/ui/LoginGiftUI.h"
#include "ui/UIElementHost.h"

namespace login_claim_state_test {

using namespace quest_test;
using BM::QuestCategory;
using BM::QuestState;

constexpr int32_t kFree = 60, kVip = 61, kDays = 4;

class LoginClaimState : public QuestRulesTest {
 protected:
  LoginClaimState() {
    quests = platform::GameObject::Create("ClientQuestManager")->AddComponent<ClientQuestManager>();
    hub->gameDataConfig = std::make_shared<BM::GameDataConfig>();
    panel = platform::GameObject::Create("LoginGiftPanel")->AddComponent<LoginGiftPanel>();
    panel->actions.completeQuests = [this](BM::CompleteQuestRequest request) {
      std::string line = KDR::EnumName(request.QuestCategory);
      for (int32_t id : request.QuestWantToComplete) line += " " + std::to_string(id);
      sent.push_back(line);
    };
    for (int32_t day = 0; day < LoginGiftPanel::kDays; ++day) panel->cells.emplace_back(MakeCell());
  }
  LoginGiftUI* MakeCell() {
    auto* go = platform::GameObject::Create("Cell");
    auto* host = go->AddComponent<UIElementHost>();
    host->AddSceneObject(platform::GameObject::Create("Claim", go), UIElementType::Claim);
    auto* cell = go->AddComponent<LoginGiftUI>();
    cell->uiElementHost = host;
    return cell;
  }
  // The free and VIP lines: one goal each (a day asking for one login), or `kDays` days asking for
  // 1, 2, 3 and 4 logins.
  void Lines(bool multiLevel) {
    for (int32_t id : {kFree, kVip}) {
      auto quest = MakeQuest(id, QuestType::ContinuosLogin, QuestCategory::ContinuousLogin);
      quest->isVipRequire = id == kVip;
      quest->maxNumber = 1;
      quest->isMultiLevel = multiLevel;
      quest->levels.clear();
      if (!multiLevel) continue;
      for (int32_t d = 0; d < kDays; ++d) {
        auto level = std::make_shared<BM::QuestLevelData>();
        level->questType = QuestType::ContinuosLogin;
        level->isVipRequire = id == kVip;
        level->maxNumber = d + 1;
        quest->levels.push_back(level);
      }
    }
  }
  static std::shared_ptr<BM::QuestData> Line(int32_t id, QuestState state, int32_t day) {
    auto record = std::make_shared<BM::QuestData>(Progress(id, 0));
    record->questState = state;
    record->questLevel = day;
    return record;
  }
  // The server's answer for the calendar, as the bus hands it to the client's quest manager.
  void Answer(QuestState state, int32_t day, int32_t count) {
    BM::GetQuestDataResponse response;
    response.CompleteQuestCategory = QuestCategory::ContinuousLogin;
    response.QuestDatas = BM::QuestDataList{Line(kFree, state, day), Line(kVip, QuestState::Inprogress, day)};
    response.QuestPointStatistic = count;
    BM::GetQuestEvent event;
    event.dataResponses = platform::List<BM::GetQuestDataResponse>{response};
    quests->HandleGetQuest(event);
  }
  // The days whose Claim shows, as "d0 d2"; empty for none.
  std::string ClaimDays() {
    std::string days;
    for (std::size_t d = 0; d < panel->cells.size(); ++d)
      if (panel->cells[d]->uiElementHost->FindSceneObject(UIElementType::Claim)->activeSelf())
        days += (days.empty() ? "d" : " d") + std::to_string(d);
    return days;
  }

  ClientQuestManager* quests = nullptr;
  LoginGiftPanel* panel = nullptr;
  std::vector<std::string> sent;
};

TEST_F(LoginClaimState, TheClaimFollowsTheServersLatestAnswer) {
  struct Case {
    const char* what;
    bool multiLevel;
    QuestState state;
    int32_t day, count;
    // What the client offers: the days with a Claim, and what a tap sends.
    const char* claimDays;
    const char* tap;
  };
  const Case cases[] = {
      {"one goal, met by the count", false, QuestState::Inprogress, 0, 1, "d0", "ContinuousLogin 60"},
      {"one goal, the count short of it", false, QuestState::Inprogress, 0, 0, "", ""},
      {"one goal, the count past it (days opened early)", false, QuestState::Inprogress, 0, 3, "d0",
       "ContinuousLogin 60"},
      {"one goal, paid already", false, QuestState::Rewarded, 0, 5, "", ""},
      {"days, the current one met", true, QuestState::Inprogress, 2, 3, "d2", "ContinuousLogin 60"},
      {"days, the current one met with more to come", true, QuestState::Inprogress, 1, 4, "d1", "ContinuousLogin 60"},
      {"days, the current one not met yet", true, QuestState::Inprogress, 2, 2, "", ""},
      {"days, every one paid", true, QuestState::Rewarded, kDays - 1, kDays, "", ""},
  };
  for (const Case& k : cases) {
    Lines(k.multiLevel);
    const bool offers = *k.tap != 0;
    // The earlier answer the client kept says the opposite of the latest.
    Answer(QuestState::Inprogress, k.day, offers ? 0 : 99);
    Answer(k.state, k.day, k.count);
    EXPECT_EQ(quests->GetNumberLoginOnSeason_Statistic(), k.count) << k.what;
    panel->Reload();
    EXPECT_EQ(ClaimDays(), k.claimDays) << k.what;
    sent.clear();
    panel->OnClaim();
    EXPECT_EQ(sent.empty() ? std::string() : sent.back(), k.tap) << k.what << ": the VIP line is not held";
  }
}

}  // namespace login_claim_state_test
