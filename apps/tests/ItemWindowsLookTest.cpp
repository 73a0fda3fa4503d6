// The item windows as a logged-in player sees them on a phone, opened as the gallery opens them on a
// bag that kills filled: where their parts stand on the screen and what they show, read from the
// laid-out widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/tests/GalleryReview.h"
#include "arenas/ui/EventView.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "data/records/Equipment.h"
#include "hud/windows/RewardView.h"
#include "items/ui/CraftView.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/ItemInfoButtonUI.h"
#include "items/ui/ItemInfoUI.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemView.h"
#include "items/ui/MergeIngredientView.h"
#include "items/ui/StatUI.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ScreenCapture.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "quests/profile/CollectionTabContent.h"
#include "quests/profile/CollectionView.h"
#include "social/notices/HistoryRewardView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/widgets/BagUI.h"

namespace item_windows_look_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::Rect;

// Card ids used to fill the bags: the sword, the sap and the feather go in through GiveOnKill (and
// into the history's records), the two event items through GiveIngredients.
constexpr int32_t kWoodenSword = 138;
constexpr int32_t kMeadowSap = 64;
constexpr int32_t kDownFeather = 65;
constexpr int32_t kMoonPearl = 93;  // event items
constexpr int32_t kCandleStub = 94;

// An object without a RectTransform gives an empty rectangle at the origin, so a wrong widget
// shows up as zeros in the comparisons and not as a crash. The tests read y as growing upwards: y
// is the bottom edge and yMax() the top one.
Rect WorldRect(const platform::GameObject& go) {
  const auto* rect = go.GetComponent<platform::RectTransform>();
  return rect ? rect->worldRect() : Rect{};
}

// Null counts as not shown, so callers may pass optional widgets. It tells that the object is
// active up to its root, not that something is drawn or uncovered.
bool Shows(const platform::GameObject* go) { return go && go->activeInHierarchy(); }

// Where a label's text is drawn across its rectangle: its width at its alignment.
struct Span {
  float left = 0, right = 0;
};
// Gives the part of the label's box that its words take up, since a wide box around a short text
// says little about where the words stand. Only the horizontal extent is worked out; checks of a
// shared line compare the centres of the boxes.
Span DrawnSpan(const platform::TextGraphic& text) {
  const Rect r = WorldRect(text.gameObject());
  const platform::RectTransform* rect = text.rectTransform();
  // The preferred width is in the label's own units and is scaled to the screen by the ratio of
  // the two widths: 50 units in a box of 200 units drawn 400 wide make 50 * 400 / 200 = 100. A box
  // of no width divides by 1, not by zero, and a text longer than its box counts as filling it.
  const float units = rect && rect->size().x > 0 ? rect->size().x : 1;
  const float width = std::min(text.preferredWidth() * r.width / units, r.width);
  // The remainder by three picks the column of the alignment: 0 is left, 1 centre, 2 right, so a
  // value of 5 reads as right. For a box from 100 to 300 and a text 80 wide, the spans are 100 to
  // 180, 160 to 240 and 220 to 300.
  switch (static_cast<int>(text.alignment()) % 3) {
    case 0: return {r.x, r.x + width};
    case 2: return {r.xMax() - width, r.xMax()};
    default: return {r.center().x - width / 2, r.center().x + width / 2};
  }
}

// The window's panel, the backing the placer draws under it.
Rect PanelOf(BaseView& view) {
  // A view with no "Frame" is measured by its own rectangle, so callers get a rectangle to centre
  // against either way.
  platform::Transform* frame = view.gameObject().transform().Find("Frame");
  return frame ? WorldRect(frame->gameObject()) : WorldRect(view.gameObject());
}

// Adds ways to fill the bags on the server to the gallery's fixture. The tests keep one order: log
// in, fill what the window needs, open the window, tick while it settles, then measure inside
// InClient. The bag comes before the window because the gallery opens item windows on what is
// carried.
class ItemWindowsLook : public gallery_review_test::GalleryReview {
 protected:
  // Items of those cards given by kills, as the server gives them, until the bag holds them all.
  void GiveOnKill(const std::vector<int32_t>& cards) {
    server.In([cards] {
      for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>()) {
        // Players without a client connection are passed over, so the items go to whoever is
        // logged in.
        if (!player->connectionToClient()) continue;
        std::vector<std::shared_ptr<BM::Equipment>> items;
        for (int32_t card : cards) {
          // Its stats rolled from its card, as a drop's are.
          items.push_back(std::make_shared<BM::Equipment>(card, BM::RareType::Common, /*isAllStat=*/true));
        }
        player->AddEquipmentsOnKill(items, {});
      }
    });
    // The items are handed over on the server's side; these ticks give them time to reach the
    // client before a window is opened on them.
    Tick(240);
  }

  // Items of those cards put straight into the ingredient bag on the server, as kinds of `type`.
  void GiveIngredients(const std::vector<int32_t>& cards, BM::EquipmentType type) {
    // Skips the kill and adds to the container directly, so the record's type and state are set
    // here by hand. A player without an ingredient container is passed over silently.
    server.In([cards, type] {
      for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>()) {
        if (!player->connectionToClient()) continue;
        ICharacterItems* ingredients = player->GetItemContainer(ItemContainerKind::Ingredient);
        if (!ingredients) continue;
        for (int32_t card : cards) {
          auto item = std::make_shared<BM::Equipment>();
          // The id is made from the card alone, "iwl-93" for card 93, so a card listed twice would
          // give two records with one id. Callers list a card once.
          item->id = "iwl-" + std::to_string(card);
          item->itemId = card;
          item->equipmentType = type;
          item->state = BM::EquipmentState::Ingredient;
          ingredients->AddEquipment(item);
        }
      }
    });
    Tick(120);
  }

  void WritePicture(const std::string& name) {
    // Pictures are written only when the variable names a folder; unset or empty, the call does
    // nothing and the test's result is unaffected. WritePng is expected to return an empty string,
    // and anything else is reported as a failure. The name is passed without its extension.
    if (const char* folder = std::getenv("GAME_LAYOUT_TEST_PICTURES"); folder && *folder) {
      EXPECT_EQ(InClient([&] {
                  return platform::ScreenCapture::WritePng(client->engine, std::string(folder) + "/" + name + ".png");
                }),
                "");
    }
  }
};

TEST_F(ItemWindowsLook, ItemDetailStatsFollowItsHeaderAndItsPricesStandBesideTheirCoins) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("iwd"));
  ASSERT_NO_FATAL_FAILURE(GiveOnKill({kWoodenSword}));
  auto* detail = OpenAs<ItemView>("ItemView");
  ASSERT_NE(detail, nullptr) << "the gallery opens the detail on the sword";
  Tick(40);
  InClient([&] {
    // Brings the layout up to date before rectangles are read; without it the measurements could
    // come from an earlier layout.
    platform::Canvas::ForceUpdateCanvases();
    ASSERT_NE(detail->EquipmentCache(), nullptr);
    ItemInfoUI* card = detail->itemInfoUi.get();
    ASSERT_TRUE(card && card->level.get());
    // The stats come straight under the header and its description, not in the middle of the panel.
    const StatUI* first = nullptr;
    // The topmost stat is taken to be the first shown row in list order; null and hidden rows are
    // stepped over.
    for (const auto& row : card->statUIs)
      if (row && Shows(&row->gameObject())) {
        first = row.get();
        break;
      }
    ASSERT_NE(first, nullptr) << "the sword shows its stats";
    // The gap runs from the level line's bottom edge down to the top edge of the first stat: with
    // the line's bottom at 900 and the stat's top at 860 it is 40. It turns negative when the two
    // overlap, which the first check below catches.
    const float below = WorldRect(card->level->gameObject()).y - WorldRect(first->gameObject()).yMax();
    EXPECT_GT(below, 0) << "the stats stand under the level line";
    EXPECT_LT(below, 200) << "no wide gap between the header and the stats";
    // An unlocked item shows no lock mark (nor a bare square in its place).
    if (!detail->EquipmentCache()->isLock) {
      // A detail that has no lock icon at all passes too, as Shows takes null for not shown.
      EXPECT_FALSE(Shows(detail->lockEquipmentIcon ? &detail->lockEquipmentIcon->gameObject() : nullptr))
          << "an unlocked item shows no lock mark";
    }
    // Each price shows its coin just left of its amount, the pair in the middle of its button.
    ItemInfoButtonUI* bar = detail->itemInfoButtonUI.get();
    ASSERT_NE(bar, nullptr);
    int priced = 0;
    // A button that is hidden, or lacks its coin or its amount, is skipped. The count of priced
    // buttons is checked after the loop so that skipping both cannot pass for success.
    for (TabButtonUI* button : {bar->buttonSell.get(), bar->buttonUpgrade.get()}) {
      if (!button || !Shows(&button->gameObject())) continue;
      const platform::Image* coin = button->uiImage.get();
      const platform::Text* amount = button->text.get();
      if (!coin || !coin->sprite() || !Shows(&coin->gameObject()) || !amount || amount->text().empty()) continue;
      ++priced;
      SCOPED_TRACE(amount->text());
      const Rect plate = WorldRect(button->gameObject());
      const Rect icon = WorldRect(coin->gameObject());
      const Span text = DrawnSpan(*amount);
      EXPECT_LE(icon.xMax(), text.left + 1) << "the coin stands left of its amount";
      EXPECT_LT(text.left - icon.xMax(), 30) << "the coin stands beside its amount";
      // The pair is measured from the coin's left edge to the end of the drawn amount: a coin
      // starting at 100 and a text ending at 220 have their middle at 160, which may be up to 12
      // from the button's centre.
      EXPECT_NEAR((icon.x + text.right) / 2, plate.center().x, 12) << "coin and amount are centred on the button";
      EXPECT_NEAR(icon.center().y, plate.center().y, 6) << "the coin stands on the amount's line";
    }
    EXPECT_GT(priced, 0) << "the sword's sale or upgrade shows a price";
  });
  WritePicture("ItemWindowsLook-ItemView");
}

TEST_F(ItemWindowsLook, MergeSaysWhatItsCostIsAndCentresItsButtonWhileNothingIsTapped) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("iwm"));
  ASSERT_NO_FATAL_FAILURE(GiveOnKill({kMeadowSap, kDownFeather}));
  auto* merge = OpenAs<MergeIngredientView>("MergeIngredientView");
  ASSERT_NE(merge, nullptr);
  Tick(40);
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    const Rect panel = PanelOf(*merge);
    // The cost's amount ("--" until two are placed) stands after a label saying what it is.
    ASSERT_TRUE(merge->costText);
    // The label is looked up by its name in the laid-out window, so renaming "CostLabel" there
    // fails the next assertion.
    platform::Transform* labelAt = merge->gameObject().transform().Find("CostLabel");
    ASSERT_NE(labelAt, nullptr);
    const auto* label = labelAt->gameObject().GetComponent<platform::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->text().empty()) << "the cost has its wording";
    const Span said = DrawnSpan(*label);
    const Span amount = DrawnSpan(*merge->costText);
    EXPECT_NEAR(WorldRect(label->gameObject()).center().y, WorldRect(merge->costText->gameObject()).center().y, 4)
        << "the wording and the amount share a line";
    EXPECT_LT(said.right, amount.left);
    // Both ends of the amount are bounded. If the wording ends at 300, the amount must start after
    // 300 and before 460; in a panel from 100 that is 800 wide, it must also end before 700.
    EXPECT_LT(amount.left - said.right, 160) << "the amount follows its wording, not at the panel's far edge";
    EXPECT_LT(amount.right, panel.x + panel.width * 0.75f) << "the amount is not off at the panel's edge";
    // Nothing tapped: no put-in button, and the merge button in the middle of the panel.
    ASSERT_TRUE(merge->mergeButton && merge->pushToMerge);
    // The assertion above has shown that the button exists, so this tests that it is hidden and
    // not merely absent.
    EXPECT_FALSE(Shows(&merge->pushToMerge->gameObject()));
    const Rect button = WorldRect(merge->mergeButton->gameObject());
    EXPECT_NEAR(button.center().x, panel.center().x, 4) << "the merge button stands in the middle";
  });
  WritePicture("ItemWindowsLook-Merge");
}

// A text that shows and says something.
bool Says(const platform::Text* text) {
  // Reads the parsed text, so a label holding nothing but spaces and line breaks counts as silent.
  // Null is accepted, which lets a failed lookup go straight in.
  return text && text->gameObject().activeInHierarchy() &&
         text->GetParsedText().find_first_not_of(" \n") != std::string::npos;
}

// Finds a text by its path under the view, or gives null when the path or the component is
// missing. It does not test whether the text shows; callers pass the result to Says for that.
const platform::Text* ShownText(BaseView& view, const char* path) {
  platform::Transform* at = view.gameObject().transform().Find(path);
  return at ? at->gameObject().GetComponent<platform::Text>() : nullptr;
}

TEST_F(ItemWindowsLook, CraftSaysWhatItsEmptySlotAndItsEmptyHalfAreFor) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("iwc"));
  ASSERT_NO_FATAL_FAILURE(GiveOnKill({kWoodenSword}));
  auto* craft = OpenAs<CraftView>("CraftView");
  ASSERT_NE(craft, nullptr);
  Tick(40);
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    // The empty slot of the item to craft, with a line beside it saying what goes there.
    ASSERT_TRUE(craft->equipmentCraftView && !craft->equipmentCraftView->itemUIs.empty());
    ASSERT_TRUE(craft->equipmentCraftView->itemUIs.front());
    const Rect slot = WorldRect(craft->equipmentCraftView->itemUIs.front()->gameObject());
    const platform::Text* slotHint = ShownText(*craft, "SlotHint");
    ASSERT_TRUE(Says(slotHint)) << "the empty slot says what it is for";
    const Rect hint = WorldRect(slotHint->gameObject());
    // The drawn words are measured here, not the label's box. The row check below allows half the
    // slot's height: for a slot 120 high, the two centres may be 60 apart.
    EXPECT_GE(DrawnSpan(*slotHint).left, slot.xMax()) << "beside the slot";
    EXPECT_NEAR(hint.center().y, slot.center().y, slot.height / 2) << "on the slot's row";
    // Nothing tapped in the bag: the detail's half says what shows there.
    ASSERT_TRUE(craft->itemView && craft->bagUI);
    EXPECT_FALSE(craft->itemView->IsOpen());
    const platform::Text* detailHint = ShownText(*craft, "DetailHint");
    ASSERT_TRUE(Says(detailHint)) << "the empty half beside the bag says what shows there";
    EXPECT_GE(WorldRect(detailHint->gameObject()).x, WorldRect(craft->bagUI->gameObject()).xMax())
        << "beside the bag, in the detail's place";
  });
  WritePicture("ItemWindowsLook-Craft");
}

TEST_F(ItemWindowsLook, CollectionShowsItsEmptySlotsAndKeepsItsCellsOfOneSize) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("iwk"));
  auto* book = OpenAs<CollectionView>("CollectionView");
  ASSERT_NE(book, nullptr);
  Tick(40);
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    // A new player has collected no attack skin: the page shows the book's empty slots.
    CollectionTabContent* grid = book->tabHorseAttack.get();
    ASSERT_TRUE(grid && grid->gameObject().activeInHierarchy()) << "the book opens on the attack skins";
    // A list that was never set and one that is empty both mean that nothing is collected, so the
    // cells counted below are empty slots.
    ASSERT_TRUE(grid->datas.IsNull() || grid->datas.empty());
    int onPage = 0;
    std::vector<float> sides;
    // Passing false leaves inactive cells out. The sizes are gathered from the whole window,
    // including the worn slots, while onPage counts just the cells that have the open grid among
    // their ancestors.
    for (ItemUI* cell : book->gameObject().GetComponentsInChildren<ItemUI>(false)) {
      sides.push_back(WorldRect(cell->gameObject()).width);
      for (const platform::GameObject* at = &cell->gameObject(); at; at = at->parent())
        if (at == &grid->gameObject()) ++onPage;
    }
    EXPECT_GE(onPage, grid->maxCollectionInContent) << "a small collection still shows its slots";
    // The worn slots under the grids are cells of the grids' size.
    ASSERT_FALSE(sides.empty());
    // Dereferencing these iterators needs at least one cell, which the assertion above ensures.
    // Comparing the smallest with the largest covers the cells in between.
    const auto [small, large] = std::minmax_element(sides.begin(), sides.end());
    EXPECT_NEAR(*small, *large, 1) << "every cell of the window is of one size";
    EXPECT_NEAR(*large, 100, 1) << "the size of the grids' cells";
  });
  WritePicture("ItemWindowsLook-Collection");
}

TEST_F(ItemWindowsLook, RewardShowsItsPictureLargeWithItsCountUnderIt) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("iwr"));
  ASSERT_NO_FATAL_FAILURE(GiveOnKill({kWoodenSword}));
  auto* rewards = OpenAs<RewardView>("RewardView");
  ASSERT_NE(rewards, nullptr);
  Tick(40);
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    int shown = 0;
    for (ItemUI* cell : rewards->gameObject().GetComponentsInChildren<ItemUI>(false)) {
      const platform::Image* icon = cell->icon.get();
      if (!icon || !icon->sprite() || !Shows(&icon->gameObject())) continue;
      ++shown;
      const Rect picture = WorldRect(icon->gameObject());
      // The smaller side is what counts, so a picture 300 wide and 90 high fails.
      EXPECT_GE(std::min(picture.width, picture.height), 120) << "the picture is drawn large";
      const platform::Text* count = cell->level.get();
      // A cell whose count says nothing is not held to the placing rules below; it still counts as
      // a shown picture.
      if (Says(count)) {
        const Rect under = WorldRect(count->gameObject());
        EXPECT_LE(under.yMax(), picture.y + 1) << "the count stands under the picture";
        EXPECT_NEAR(under.center().x, picture.center().x, 4) << "the count is centred under it";
      }
    }
    EXPECT_GT(shown, 0) << "the reward shows its picture";
  });
  WritePicture("ItemWindowsLook-Reward");
}

TEST_F(ItemWindowsLook, HistoryShowsNoRowCutByTheListsEdge) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("iwh"));
  // More lines than the list holds, the newest a sword, recorded as the reward window records what
  // it shows.
  InClient([&] {
    auto* rewards = parts.ui->FindView<RewardView>();
    ASSERT_NE(rewards, nullptr);
    std::vector<std::shared_ptr<BM::Equipment>> items;
    for (int i = 0; i < 11; ++i) {
      auto item = std::make_shared<BM::Equipment>();
      // Even places take the feather and odd ones the sap, five of each from 0 to 9; place 10, the
      // last, takes the sword and so becomes the newest line.
      item->itemId = i == 10 ? kWoodenSword : i % 2 ? kMeadowSap : kDownFeather;
      items.push_back(item);
    }
    // Show gets the address of a vector local to this lambda, so the window is shown and closed
    // while the vector is still alive. Closing it also keeps it from standing open when the
    // history is opened.
    rewards->Show(nullptr, &items, BM::BoxSourceType::Quest);
    rewards->Close();
  });
  Tick(20);
  auto* history = OpenAs<HistoryRewardView>("HistoryRewardView");
  ASSERT_NE(history, nullptr);
  Tick(60);
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(history->scroller);
    // The scroller's parent is the window through which the rows are seen, so its rectangle is the
    // list's visible edge.
    const platform::GameObject* list = history->scroller->parent();
    ASSERT_NE(list, nullptr);
    const Rect viewport = WorldRect(*list);
    int rows = 0;
    for (HistoryRewardCell* row : history->gameObject().GetComponentsInChildren<HistoryRewardCell>(false)) {
      ++rows;
      const Rect r = WorldRect(row->gameObject());
      // A row's bottom may lie at most half a unit below the list's: with the list's bottom at
      // 300, a row at 299.5 passes and one at 280 is cut.
      EXPECT_GE(r.y, viewport.y - 0.5f) << "no row is cut by the list's bottom edge";
    }
    // Eleven lines were recorded, so at least eight active rows show that the list is really
    // filled; a short list would meet the edge check without proving anything.
    EXPECT_GE(rows, 8) << "the list is full";
  });
  WritePicture("ItemWindowsLook-History");
}

TEST_F(ItemWindowsLook, EventSlotsShowTheEventItemsATapPutsInAndThePaidRollReadsAsOneLine) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("iwe"));
  ASSERT_NO_FATAL_FAILURE(GiveIngredients({kMoonPearl, kCandleStub}, BM::EquipmentType::EventItem));
  auto* event = OpenAs<EventView>("EventView");
  ASSERT_NE(event, nullptr);
  Tick(60);
  // The event window works through a handle that may be of another kind; the cast then gives null
  // and the test stops at the next line.
  auto* gacha = InClient([&] { return dynamic_cast<MergeGachaEventUIHandle*>(event->eventUIHandle.get()); });
  ASSERT_NE(gacha, nullptr);
  ASSERT_FALSE(InClient([&] { return gacha->bagIngredients.empty(); })) << "the bag holds event items";
  // A tap on the first slot puts an event item in, and the slot shows its picture.
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    auto* cell = dynamic_cast<ItemUI*>(gacha->slotCells[0].get());
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->icon && cell->icon->sprite() && Shows(&cell->icon->gameObject())) << "an empty slot";
    // The tap goes through the event system at the cell's centre, as a finger's would, so the
    // slot's own handling of taps is under test and not just its drawing.
    platform::EventSystem::Instance()->Tap(WorldRect(cell->gameObject()).center());
  });
  Tick(10);
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    // Either of the two event items will do; what matters is that the first slot is filled and its
    // cell, looked up again after the ticks, shows a picture.
    ASSERT_NE(gacha->mergeSlots[0], nullptr) << "the tap put an event item in";
    auto* cell = dynamic_cast<ItemUI*>(gacha->slotCells[0].get());
    ASSERT_TRUE(cell && cell->icon);
    EXPECT_TRUE(cell->icon->sprite() && Shows(&cell->icon->gameObject())) << "the slot shows the item put in";
    // The paid roll reads as one line, "Roll for", its coin and its price, as prices read elsewhere.
    platform::Button* paid = gacha->paidRollButton.get();
    // The line is measured only when the paid button shows together with its price and a coin
    // picture; in other states of the event this block is passed over.
    if (paid && Shows(&paid->gameObject()) && gacha->paidRollPriceText && gacha->paidRollPriceIcon &&
        gacha->paidRollPriceIcon->sprite()) {
      const platform::Text* label = ShownText(*event, "MergeGacha/Roll/PaidRoll/PaidRollLabel");
      ASSERT_TRUE(Says(label));
      const Span said = DrawnSpan(*label);
      const Span price = DrawnSpan(*gacha->paidRollPriceText);
      const Rect coin = WorldRect(gacha->paidRollPriceIcon->gameObject());
      EXPECT_GE(coin.x, said.right) << "the coin follows the caption";
      // With a caption ending at 400, the coin must start from 400 up to just under 424; if the
      // coin ends at 440, the price must start from 439 up to just under 464.
      EXPECT_LT(coin.x - said.right, 24) << "no wide gap after the caption";
      EXPECT_GE(price.left, coin.xMax() - 1) << "the price follows its coin";
      EXPECT_LT(price.left - coin.xMax(), 24) << "the price stands beside its coin";
      EXPECT_LT(coin.xMax(), WorldRect(paid->gameObject()).xMax() - 8) << "not against the button's edge";
    }
  });
  WritePicture("ItemWindowsLook-Event");
}

}  // namespace item_windows_look_test
