// The VIP level rows, their line texts and states, the claim-all button and the protection time.
#include <gtest/gtest.h>

#include "HUDWindowTestSupport.h"
#include "data/records/Message.h"
#include "hud/windows/MyCharacterInfoView.h"
#include "hud/windows/ProtectionTimeUI.h"
#include "hud/windows/VipInfo.h"

namespace vip_character_test {

namespace BM = KDR::DataModels::BaseModels;
using Bonus = BM::VipBonusType;

// Serves the reward list a test puts in `rewards`, returned by value, so a test can change it
// between two calls of the code under test.
class VipSession : public hudtest::FakeSession {
 public:
  std::vector<std::shared_ptr<BM::PlayerDailyReward>> rewards;
  std::vector<std::shared_ptr<BM::PlayerDailyReward>> dailyRewards() const override { return rewards; }
};

// An entry for one item and box; state and remaining count are what the tests vary to drive a
// row's taken mark and the claim buttons.
std::shared_ptr<BM::PlayerDailyReward> Reward(int32_t itemId, int32_t boxId, BM::RewardState state, int32_t remaining) {
  auto r = std::make_shared<BM::PlayerDailyReward>();
  r->itemId = itemId;
  r->boxId = boxId;
  r->rewardState = state;
  r->remaining = remaining;
  return r;
}

// The box id is always 100 + id, so item 10 owns box 110, and a reward entry with another box id
// does not match its item. The `stats` lines are identical, since the tests care about their
// number and not their content.
std::shared_ptr<BM::Item> VipItem(int32_t id, int stats) {
  auto item = std::make_shared<BM::Item>();
  item->id = id;
  item->itemType = BM::ItemType::Vip;
  item->boxId = 100 + id;
  for (int i = 0; i < stats; ++i) {
    auto s = std::make_shared<BM::VipStat>();
    s->vipBonusType = Bonus::GoldRate;
    s->value = 0.1f;
    item->vipStats.push_back(s);
  }
  return item;
}

class VipTest : public hudtest::HUDWindowTest {
 protected:
  VipTest() {
    vipSession.player = &me;
    // Both the base fixture's session and this one carry token 5, so an expected "claim 5 ..."
    // holds whichever of them is asked.
    session.token = 5;
    vipSession.token = 5;
    info = platform::GameObject::Create("Vip")->AddComponent<VipInfo>();
    // These three numbers are the inputs of the RowSizes arithmetic: 20 per line, 100 for the
    // default cell and -50 as the reward's base position. Changing one changes the expected values
    // there.
    info->heighPerDescription = 20;
    info->heighPerDefaultCell = 100;
    info->posDefaultReward = -50;
    // The template captures the fixture and parents each row to `info`, so it must not be called
    // after the fixture is gone.
    info->vipUITemplate = [this] {
      auto* row = platform::GameObject::Create("Row", &info->gameObject())->AddComponent<VipUI>();
      row->vipLock = platform::GameObject::Create("Lock", &row->gameObject());
      row->claimedObj = platform::GameObject::Create("Taken", &row->gameObject());
      row->btnClaim = platform::GameObject::Create("Claim", &row->gameObject())->AddComponent<platform::Button>();
      for (int i = 0; i < 3; ++i) {
        // Each text gets a parent of its own because an unused line is hidden through that parent,
        // which the row test inspects.
        auto* slot = platform::GameObject::Create("Line", &row->gameObject());
        row->descriptionTexts.emplace_back(platform::GameObject::Create("Text", slot)->AddComponent<platform::Text>());
      }
      return row;
    };
  }
  VipSession vipSession;
  // Declared after `vipSession`, so the session exists before it is bound and is still alive when
  // the binding is released. The binding is already in place when the constructor body adds
  // `VipInfo`.
  platform::ServiceBinding<ISession> vipBinding{&vipSession};
  VipInfo* info = nullptr;
};

TEST_F(VipTest, RowSizes) {
  struct Case {
    int index, stats;
    float size, rewardPos;
  };
  // Two lines in row 0 give 100 + 2 * 20 - 20 = 120 and a reward position of 20 - 50 - 40 = -70,
  // while the same two lines in row 1 give 140 and -90. With no lines, row 1 is sized as if it had
  // one: 120 and -70.
  const Case cases[] = {{0, 2, 100 + 20, 20 - 50 - 40},  // the first row: c + d*n - d
                        {1, 2, 100 + 40, -50 - 40},
                        {1, 0, 100 + 20, -50 - 20},  // raised to c + d
                        {2, 1, 100 + 20, -50 - 20}};
  for (const Case& c : cases) {
    VipData data{VipItem(1, c.stats), nullptr, 0, 0};
    info->SetCellSize(data, c.index);
    EXPECT_FLOAT_EQ(data.cellSize, c.size) << c.index << " " << c.stats;
    EXPECT_FLOAT_EQ(data.rewardPos, c.rewardPos) << c.index << " " << c.stats;
  }
}

TEST_F(VipTest, LineTexts) {
  struct Case {
    Bonus type;
    float value;
    std::string line;
  };
  // Rates are scaled by 100 and signed by their effect: a bonus gets a plus, a tax or cost a
  // minus. The listing cost stays unscaled with its own unit, and plain numbers such as 3 or 1.5
  // are just appended. AutoMove and ExpandCamera show the name alone, even for a value of 3.
  const Case cases[] = {{Bonus::GoldRate, 0.1f, "Gold +10%"},       {Bonus::IngredientRate, 0.25f, "Gold +25%"},
                        {Bonus::MarketTax, 0.05f, "Gold -5%"},      {Bonus::UpgradeCost, 0.125f, "Gold -12.5%"},
                        {Bonus::ListingCost, 2, "Gold -2QM"},       {Bonus::AutoMove, 1, "Gold"},
                        {Bonus::ExpandCamera, 3, "Gold"},           {Bonus::DailyQuestNumber, 3, "Gold +3"},
                        {Bonus::LimitReviveClan, 1.5f, "Gold +1.5"}};
  for (const Case& c : cases)
    EXPECT_EQ(VipUI::AppendDialogVipStat(c.type, "Gold", c.value), c.line) << KDR::EnumName(c.type);
}

TEST_F(VipTest, RowsFollowLevelRewardsAndClaim) {
  for (int i = 0; i < 3; ++i) info->vipDatas.push_back({VipItem(10 + i, 1), nullptr, 0, 0});
  info->SetHeigh();
  // Item 10's entry matches its box 110 and has nothing left. Item 11's entry names box 999 where
  // the item has 111, which covers the match by item id alone.
  vipSession.rewards = {Reward(10, 110, BM::RewardState::Rewarded, 0), Reward(11, 999, BM::RewardState::Ready, 1)};
  info->SetPlayerVipLevel(0);
  // No list view is attached here, so asking for the cells in index order is what creates the
  // rows, and rows[i] shows level i.
  for (int i = 0; i < 3; ++i) info->GetCellView(i);
  const auto& rows = info->Rows();
  for (VipUI* row : rows) EXPECT_TRUE(row->vipLock->activeSelf());  // level 0 locks every row
  EXPECT_TRUE(rows[0]->claimedObj->activeSelf());                   // its box, nothing remaining
  EXPECT_TRUE(rows[1]->claimedObj->activeSelf());                   // one entry of the item without its box
  EXPECT_FALSE(rows[2]->claimedObj->activeSelf());                  // no entry
  EXPECT_FALSE(rows[0]->btnClaim->interactable());
  EXPECT_TRUE(rows[1]->btnClaim->interactable());
  EXPECT_EQ(rows[1]->descriptionTexts[0]->text(), " +10%");  // no bonus text from the fake UI
  // The item has one stat, so the second line is hidden by way of its parent.
  EXPECT_FALSE(rows[1]->descriptionTexts[1]->gameObject().parent()->activeSelf());

  // A row is locked while its index is at or above the player's level: level 2 opens rows 0 and 1
  // and leaves row 2 locked. Refresh carries the new level to rows that already exist.
  info->SetPlayerVipLevel(2);
  info->Refresh();
  EXPECT_FALSE(rows[0]->vipLock->activeSelf());
  EXPECT_FALSE(rows[1]->vipLock->activeSelf());
  EXPECT_TRUE(rows[2]->vipLock->activeSelf());

  // The claim carries the token and the item id 11, not the entry's box id 999.
  rows[1]->btnClaim->onClick.Invoke();
  EXPECT_EQ(me.requests, (std::vector<std::string>{"claim 5 11"}));
}

// Shown by a list view, the rows are made from the template as the list needs them, each holds the
// level of the list's row it shows, at that row's height, and a refresh reaches them.
TEST_F(VipTest, AListViewShowsARowPerLevelAtItsHeight) {
  auto* list = info->gameObject().AddComponent<platform::RecyclingListView>();
  // By the size formula no row here is taller than 100 + 3 * 20 = 160, so all three fit in the
  // viewport and are active together.
  list->viewportSize = 2000;
  info->scroller = list;
  info->OnInitialize();
  for (int i = 0; i < 3; ++i) info->vipDatas.push_back({VipItem(10 + i, i + 1), nullptr, 0, 0});
  info->SetHeigh();
  // A reset (the manager's reload) rebuilds the rows at the next refresh.
  info->ResetData();
  info->SetPlayerVipLevel(1);
  info->Refresh();
  ASSERT_EQ(list->ActiveCells().size(), 3u);
  ASSERT_EQ(info->Rows().size(), 3u);
  // Running sum of the heights above: each row must start exactly where the previous one ends, so
  // the list's offsets have to agree with GetCellViewSize.
  float top = 0;
  for (const auto& active : list->ActiveCells()) {
    auto* row = dynamic_cast<VipUI*>(active.cell.get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->vipUIId, static_cast<int>(active.dataIndex));
    EXPECT_FLOAT_EQ(active.offset, top) << active.dataIndex;
    top += info->GetCellViewSize(static_cast<int>(active.dataIndex));
    EXPECT_EQ(row->vipLock->activeSelf(), active.dataIndex >= 1) << active.dataIndex;
  }
  // Level 3 equals the number of rows, so even the last one, index 2, is unlocked.
  info->SetPlayerVipLevel(3);
  info->Refresh();
  for (VipUI* row : info->Rows()) EXPECT_FALSE(row->vipLock->activeSelf()) << row->vipUIId;
}

// Goes from no rewards, to one already taken, to one taken and one ready: a single ready entry is
// enough to enable the button. The claim then sends -1 in the place where a single row sends its
// item id.
TEST_F(VipTest, ClaimAllButtonFollowsReadyRewards) {
  auto* view = platform::GameObject::Create("MyCharacter")->AddComponent<MyCharacterInfoView>();
  view->claimAllButton = platform::GameObject::Create("ClaimAll")->AddComponent<platform::Button>();
  view->RefreshVipClaimAllButton();
  EXPECT_FALSE(view->claimAllButton->interactable());
  vipSession.rewards = {Reward(10, 1, BM::RewardState::Rewarded, 0)};
  view->RefreshVipClaimAllButton();
  EXPECT_FALSE(view->claimAllButton->interactable());
  vipSession.rewards.push_back(Reward(11, 1, BM::RewardState::Ready, 1));
  view->RefreshVipClaimAllButton();
  EXPECT_TRUE(view->claimAllButton->interactable());
  view->OnClickVipClaimAll();
  EXPECT_EQ(me.requests, (std::vector<std::string>{"claim 5 -1"}));
}

class ProtectionTimeTest : public hudtest::HUDWindowTest {
 protected:
  ProtectionTimeTest() {
    auto* go = platform::GameObject::Create("Protection");
    ui = go->AddComponent<ProtectionTimeUI>();
    auto* host = go->AddComponent<UIElementHost>();
    root = platform::GameObject::Create("Root", go);
    time = platform::GameObject::Create("Time", root)->AddComponent<platform::Text>();
    // The component reaches its widgets through the host by element type, so both are registered
    // before the host is handed over and Init runs.
    host->AddSceneObject(root, UIElementType::Parent);
    host->AddText(time, UIElementType::Time);
    ui->protectionUi = host;
    ui->Init(&me);
  }
  ProtectionTimeUI* ui = nullptr;
  platform::GameObject* root = nullptr;
  platform::Text* time = nullptr;
};

TEST_F(ProtectionTimeTest, HoursMinutesSeconds) {
  // 3725.6 s is 1 h (3600) + 2 min (120) + 5.6 s, and the fraction is dropped rather than rounded
  // up. 360000 s shows that hours run past 99 and are not turned into days.
  const std::pair<float, std::string> cases[] = {{3725.6f, "01:02:05"}, {360000, "100:00:00"}, {59, "00:00:59"}};
  for (const auto& [seconds, text] : cases) {
    me.protection = seconds;
    // Hidden before each case, so the final check proves that the update itself shows the panel.
    root->SetActive(false);
    ui->UpdateProtectionTime(&me);
    EXPECT_EQ(time->text(), text);
    EXPECT_TRUE(root->activeSelf());
  }
}

TEST_F(ProtectionTimeTest, HiddenWithoutProtectionOrInTheBeginnerLand) {
  me.protection = 0;
  ui->UpdateProtectionTime(&me);
  EXPECT_FALSE(root->activeSelf());
  // 100 seconds remain, so the beginner land is the sole reason for hiding here.
  me.protection = 100;
  me.beginnerLand = true;
  root->SetActive(true);
  ui->UpdateProtectionTime(&me);
  EXPECT_FALSE(root->activeSelf());
  // Shown again first; otherwise the null character's case would pass on the state left by the
  // previous call.
  root->SetActive(true);
  ui->UpdateProtectionTime(nullptr);
  EXPECT_FALSE(root->activeSelf());
}

}  // namespace vip_character_test
