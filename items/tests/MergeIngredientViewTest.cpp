// The merge window's chance line: the chance with one decimal between its two dialogs, then the
// rarity's name in the rarity's colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/records/Dialog.h"
#include "data/static/DataHolder.h"
#include "items/ui/MergeIngredientView.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"

namespace merge_ingredient_view_test {

namespace BM = KDR::DataModels::BaseModels;

class ChanceLine : public uitest::UITest {
 protected:
  ChanceLine() {
    BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
    data.languageIDs = {12};
    for (int i = 0; i < 1200; ++i) {
      // Each dialog's text is its own position, so the result shows which ones were used. The
      // count must stay above 1125, the highest the test expects.
      auto text = std::make_shared<BM::LanguageItem>();
      text->Name = "d" + std::to_string(i);
      data.AddData<BM::Dialog>()->languageItem = {text};
    }
    // Runs after the dialogs are added, so that the refreshed caches include them.
    platform::GameObject::Create("UIManager")->AddComponent<UIManager>()->RefreshDataCaches();
    auto db = std::make_shared<UIResourceDatabase>();
    // In order of rarity: the first is expected for Common, the fourth for Legendary. A channel of
    // 0.5 prints as 80 in hex, so the first gives FF8000.
    db->rarityColors = {{1, 0.5f, 0, 1}, {0, 0, 1, 1}, {0.5f, 0, 0.5f, 1}, {1, 1, 0, 1}};
    UIRes::SetDB(db);
  }
  // UIRes holds the database outside the fixture; clearing it keeps these colours out of later
  // tests.
  ~ChanceLine() override { UIRes::SetDB(nullptr); }
};

TEST_F(ChanceLine, TheChanceHasOneDecimalAndTheRarityItsColour) {
  const std::string common = MergeIngredientView::ChanceLine(100, BM::RareType::Common);
  // Reads as "d1124", "100.0", "d1125". rfind from position 0 matches only at the start.
  EXPECT_EQ(common.rfind("d1124100.0d1125 <color=#FF8000>", 0), 0u) << common;
  EXPECT_EQ(common.substr(common.size() - 8), "</color>");
  EXPECT_NE(MergeIngredientView::ChanceLine(100, BM::RareType::Legendary).find("<color=#FFFF00>"), std::string::npos);
  EXPECT_NE(MergeIngredientView::ChanceLine(0, BM::RareType::Rare).find("d11240.0d1125"), std::string::npos);
}

}  // namespace merge_ingredient_view_test
