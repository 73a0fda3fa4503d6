// The merge result panel: each ingredient is marked in turn as a success or a failure (lock); an
// id in both lists counts as a success, one in neither keeps its look; a result without stats
// shows no stat row; Close stops the sequence at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/Equipment.h"
#include "data/records/Stat.h"
#include "items/ui/MergePopUp.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"

namespace MergePopUpTest {

namespace BM = KDR::DataModels::BaseModels;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

// Only the id and the card vary. No stats are added, so a test that needs stat rows has to push
// them itself.
EquipmentPtr MergeItem(const std::string& id, int32_t card) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = id;
  e->itemId = card;
  e->equipmentType = BM::EquipmentType::Ingredient;
  return e;
}

class MergeResult : public uitest::UITest {
 protected:
  MergeResult() {
    popUp = root->AddComponent<MergePopUp>();
    popUp->rewardCanvas = root->AddComponent<platform::CanvasGroup>();
    popUp->equipmentUI = Cell("Result");
    popUp->ingredientUITemplate = Cell("Ingredient");
    auto* statRow = platform::UIBuilder::CreateRect("StatTemplate", root)->gameObject().AddComponent<StatUI>();
    popUp->statUITemplate = statRow;
    // Comes last, when the canvas, the result cell and both templates are in place.
    popUp->Init();
  }
  // A cell with its lock mark.
  ItemUI* Cell(const std::string& name) {
    platform::GameObject& go = platform::UIBuilder::CreateRect(name, root)->gameObject();
    auto* cell = go.AddComponent<ItemUI>();
    cell->isLockSceneObject = &platform::UIBuilder::CreateRect("Lock", &go)->gameObject();
    return cell;
  }
  // Asks for the mark's own active flag, so a hidden parent does not make a locked cell look
  // unlocked.
  static bool Locked(ItemUI* cell) { return cell->LockSceneObject()->activeSelf(); }
  void Run(float seconds) {
    // Counts each frame as a sixtieth of a second, so Run(4) is about 240 frames. The sequence
    // moves only while frames run.
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) Frame();
  }
  MergePopUp* popUp = nullptr;
};

TEST_F(MergeResult, EachIngredientIsMarkedByTheListsItIsIn) {
  // All four share card 1, so nothing but the id can decide how each one is marked.
  const std::vector<EquipmentPtr> ingredients = {MergeItem("won", 1), MergeItem("lost", 1), MergeItem("both", 1),
                                                 MergeItem("none", 1)};
  popUp->Load(MergeItem("old", 1), MergeItem("new", 2), ingredients, {"won", "both"}, {"lost", "both"});
  // Long enough for the whole sequence, which the next line confirms before any mark is read.
  Run(4);
  EXPECT_FALSE(popUp->IsRunning());
  std::vector<ItemUI*> cells;
  // Cells are taken by index and expected in the order of the ingredients; the id check below
  // proves that order.
  for (int i = 0; i < 4; ++i) cells.push_back(popUp->itemUiElement->GetElement(i));
  const auto success = [&](ItemUI* cell) {
    // Compares addresses: a success is the very cell in the panel, not one with an equal item.
    for (const auto& s : popUp->successIngres)
      if (s.get() == cell) return true;
    return false;
  };
  struct Case {
    const char* id;
    bool success, locked;
  } cases[] = {{"won", true, false}, {"lost", false, true}, {"both", true, false}, {"none", false, false}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(cells[i]->Cache->id.str(), cases[i].id);
    EXPECT_EQ(success(cells[i]), cases[i].success) << cases[i].id;
    EXPECT_EQ(Locked(cells[i]), cases[i].locked) << cases[i].id;
  }
  // Catches a cell entered twice, which the lookup above would not notice: "won" and "both" make
  // 2.
  EXPECT_EQ(popUp->successIngres.size(), 2u);
  // A row that was never made and one that is inactive both pass.
  for (StatUI* row : popUp->statUIElement->Elements())
    EXPECT_FALSE(row && row->gameObject().activeSelf()) << "a result without stats shows no stat row";
}

TEST_F(MergeResult, TheStatsShowHiddenValuesAndCloseStopsTheSequence) {
  auto result = MergeItem("new", 2);
  for (auto type : {BM::StatType::Damage, BM::StatType::Speed}) {
    auto s = std::make_shared<BM::StatValue>();
    s->statType = type;
    result->stats.push_back(s);
  }
  popUp->Load(MergeItem("old", 2), result, {MergeItem("a", 1), MergeItem("b", 1)}, {"a", "b"}, {});
  // Stops partway: the second stat row already exists, but the sequence is still running, so Close
  // has something to interrupt.
  Run(0.8f);
  ASSERT_TRUE(popUp->statUIElement->GetElement(1));
  EXPECT_EQ(popUp->statUIElement->GetElement(1)->value->text(), "???");
  EXPECT_TRUE(popUp->IsRunning());
  popUp->Close();
  EXPECT_FALSE(popUp->IsRunning());
  EXPECT_TRUE(popUp->successIngres.empty());
  EXPECT_EQ(popUp->rewardCanvas->alpha(), 0.0f);
  // Gives any step left over from the stopped sequence two seconds to show a cell again.
  Run(2);
  for (ItemUI* cell : popUp->itemUiElement->Elements())
    EXPECT_FALSE(cell && cell->gameObject().activeSelf()) << "the cells stay hidden after a close";
}

}  // namespace MergePopUpTest
