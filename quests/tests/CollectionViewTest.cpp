// The collection book window: the tab of each item type, the set progress of a tapped item, the
// content shown again on opening, the jump to a new item's tab, the vault checks and the pet shop's
// clan rule. The player's containers are a fake; the set counts and the vault are the window's hooks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/EnumNames.h"
#include "data/records/Card.h"
#include "data/records/Dialog.h"
#include "data/records/Equipment.h"
#include "data/static/DataHolder.h"
#include "hud/tests/ViewTestSupport.h"
#include "items/ui/ItemView.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Text.h"
#include "quests/profile/CollectionView.h"
#include "ui/UIManager.h"
#include "ui/tests/WidgetsTestSupport.h"

namespace collection_view_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;
using ItemContainer = ILocalPlayer::ItemContainer;

class Collector : public hudtest::WindowPlayer {
 public:
  std::map<ItemContainer, std::vector<EquipmentPtr>> held;
  bool dead = false;
  bool isDead() const override { return dead; }
  std::vector<EquipmentPtr> GetContainerItems(ItemContainer container) const override {
    // A container that was not filled reads as empty, so a test sets up just the ones it needs.
    auto it = held.find(container);
    return it == held.end() ? std::vector<EquipmentPtr>{} : it->second;
  }
  // Searches all containers and returns the first item with the id, or null. That null is what
  // makes an item count as not held in the vault test.
  EquipmentPtr GetEquipment(const std::string& id) const override {
    for (const auto& [kind, items] : held)
      for (const auto& e : items)
        if (e && e->id == id) return e;
    return nullptr;
  }
};

// Overrides the window's three hooks, so a test sets the set counts and the vault's room directly
// and reads back which ids were sent.
class BookView : public CollectionView {
 public:
  SetCounts counts;
  bool vaultRoom = true;
  std::vector<std::string> sent;

 protected:
  SetCounts CollectionCounts() const override { return counts; }
  bool VaultHasRoom() const override { return vaultRoom; }
  void SendToVault(const std::string& id) override { sent.push_back(id); }
};

// The default item id 1 points at the one card that the vault accepts; a test passes 2 for a card
// that it refuses.
EquipmentPtr Item(const std::string& id, EquipmentType type, int32_t itemId = 1) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = id;
  e->itemId = itemId;
  e->equipmentType = type;
  e->state = BM::EquipmentState::Collection;
  return e;
}

std::vector<std::string> Ids(const CollectionView::EquipmentList& list) {
  std::vector<std::string> out;
  // A null entry is written out as a word, so it shows up in a comparison and does not crash it.
  for (const auto& e : list) out.push_back(e ? e->id.str() : "null");
  return out;
}

class CollectionViewTest : public hudtest::ViewTest {
 protected:
  CollectionViewTest() {
    BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
    // Each dialog's text is its own index, so an expected "d520" names the entry that was used.
    // The table must reach past 1236, the highest index checked here.
    for (int i = 0; i < 1300; ++i) {
      auto text = std::make_shared<BM::LanguageItem>();
      text->Name = "d" + std::to_string(i);
      data.AddData<BM::Dialog>()->languageItem = {text};
    }
    for (int i = 0; i < 3; ++i) data.AddData<BM::Card>()->canPutToWallet = i == 1;
    // The dialog texts are the context's; the manager that loads them goes again, so the test's
    // own UI answers the window.
    platform::GameObject* texts = platform::GameObject::Create("Texts");
    // Has to follow the loop above, since the cache is filled from the dialogs present at this
    // moment. The object is then destroyed immediately, so it is gone before the window starts.
    texts->AddComponent<UIManager>()->RefreshDataCaches();
    platform::DestroyImmediate(texts);

    windowSession.player = &collector;
    view = platform::GameObject::Create("CollectionView")->AddComponent<BookView>();
    platform::GameObject* root = &view->gameObject();
    // The bar sizes match the sub-tabs of each group: 0 to 6 for the first, 0 and 1 for pets, and
    // one for emotes.
    view->tabsUIGeneral = widgetstest::MakeTabBar(root, 3).tabs;
    view->tabsUICollectionHorse = widgetstest::MakeTabBar(root, 7).tabs;
    view->tabsUICollectionPet = widgetstest::MakeTabBar(root, 2).tabs;
    view->tabsUICollectionEmote = widgetstest::MakeTabBar(root, 1).tabs;
    view->textCollection = platform::GameObject::Create("Set", root)->AddComponent<platform::Text>();
    view->toWalletGO = platform::GameObject::Create("ToWallet", root);
    view->itemView = platform::GameObject::Create("ItemView")->AddComponent<ItemView>();
    // The order matters: the vault test takes index 1 (idle, card 1) and index 6 (horse, card 2)
    // by position. Add new items at the end.
    collector.held[ItemContainer::Collection] = {
        Item("attack", EquipmentType::SkinAttack),   Item("idle", EquipmentType::SkinIdle, 1),
        Item("clan", EquipmentType::SkinClan),       Item("petRun", EquipmentType::SkinRunPet),
        Item("petIdle", EquipmentType::SkinIdlePet), Item("petIdle2", EquipmentType::SkinIdlePet),
        Item("horse", EquipmentType::SkinHorse, 2)};
    collector.held[ItemContainer::Title] = {Item("title", EquipmentType::SkinTitle)};
    // Started last, once the player, the tab bars and the texts that the window uses are in place.
    Start(view);
  }
  void Open() {
    view->Load();
    Frame();
  }
  std::string SetText() const { return std::string(view->textCollection->text()); }

  Collector collector;
  BookView* view = nullptr;
};

TEST(CollectionTabs, EveryTypeHasItsGeneralAndSubTabAndTheOthersNone) {
  struct Case {
    EquipmentType type;
    int general, sub;
  };
  // The first number is the general tab and the second the tab within it, so a sub-tab means
  // something only together with its group: SkinRun and SkinIdlePet both have 1. The pair -1, -1
  // marks a type with no tab, such as SkinDeath.
  const Case cases[] = {
      {EquipmentType::SkinAttack, 0, 0},  {EquipmentType::SkinRun, 0, 1},   {EquipmentType::SkinIdle, 0, 2},
      {EquipmentType::SkinDeath, -1, -1}, {EquipmentType::SkinClan, 0, 4},  {EquipmentType::SkinTitle, 0, 3},
      {EquipmentType::EventItem, -1, -1}, {EquipmentType::Avatar, 0, 5},    {EquipmentType::SkinRunPet, 1, 0},
      {EquipmentType::SkinIdlePet, 1, 1}, {EquipmentType::SkinHorse, 0, 6}, {EquipmentType::Emote, 2, 0},
      {EquipmentType::BuffItem, -1, -1},  {EquipmentType::Egg, -1, -1},     {EquipmentType::Hair, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CollectionView::GetCurrentGeneralTabIndexByEquipmentType(c.type), c.general) << KDR::EnumName(c.type);
    EXPECT_EQ(CollectionView::GetCurrentTabIndexByEquipmentType(c.type), c.sub) << KDR::EnumName(c.type);
  }
}

TEST_F(CollectionViewTest, ATappedItemShowsItsSetProgressOrLeavesTheTextForAClanIcon) {
  struct Case {
    std::string item;
    EquipmentType type;
    CollectionView::SetCounts counts;
    std::string text;
  };
  // The cases run in order on one window and build on each other: the clan case expects the text
  // left by the death case. Counts not named are zero or false. With 2 of 3 skins the text is
  // "d520 2/3"; with all 3 it becomes "d518". A death skin counts towards the set although it has
  // no tab.
  const Case cases[] = {
      {"idle", EquipmentType::SkinIdle, {.horseSkins = 2}, "d520 2/3"},
      {"idle", EquipmentType::SkinIdle, {.horseSkins = 3}, "d518"},
      {"death", EquipmentType::SkinDeath, {.horseSkins = 1}, "d520 1/3"},
      {"clan", EquipmentType::SkinClan, {.horseSkins = 3}, "d520 1/3"},  // the earlier text stays
      {"petRun", EquipmentType::SkinRunPet, {.petSkins = 1}, "d520 1/2"},
      {"emote", EquipmentType::Emote, {.emotes = 3}, "d1236 3/4"},
      {"horse", EquipmentType::SkinHorse, {.skinHorseValid = true}, "d518"},
      {"horse", EquipmentType::SkinHorse, {}, "d1031 0/1"},
      {"frame", EquipmentType::Avatar, {.horseSkins = 2}, ""},
      {"idle", EquipmentType::SkinIdle, {.horseSkins = 4}, ""},  // above the maximum: unchanged
  };
  Open();
  for (const Case& c : cases) {
    // Set before the click, because the window asks for the counts when an item is tapped.
    view->counts = c.counts;
    view->HandleEquipmentClick(Item(c.item, c.type));
    EXPECT_EQ(SetText(), c.text) << c.item;
  }
  // A known text is needed here: after the loop the text is empty, so an ignored tap could not be
  // told from one that empties it.
  view->textCollection->SetText("kept");
  view->HandleEquipmentClick(Item("", EquipmentType::SkinIdle));
  EXPECT_EQ(SetText(), "kept") << "an item without an id is ignored";
  view->HandleEquipmentClick(Item("title", EquipmentType::SkinTitle));
  EXPECT_EQ(SetText(), "") << "a title empties the set text";
}

TEST_F(CollectionViewTest, OpeningShowsTheTabsThatWereCurrentWhenItLastClosed) {
  Open();
  EXPECT_EQ(Ids(view->currentCollections), std::vector<std::string>{"attack"});
  // Titles come from their own container and land in their own list, not in currentCollections.
  view->tabsUICollectionHorse->OnTabButtonClicked(CollectionView::TAB_TITLE);
  EXPECT_EQ(Ids(view->currentTitles), std::vector<std::string>{"title"});
  // Changing the general tab also loads the current sub-tab of the new group, here the first pet
  // tab with its one item.
  view->tabsUIGeneral->OnTabButtonClicked(CollectionView::TAB_PET_COLLECTION);
  EXPECT_EQ(Ids(view->currentCollections), std::vector<std::string>{"petRun"});
  view->tabsUICollectionPet->OnTabButtonClicked(CollectionView::TAB_PET_IDLE);
  EXPECT_EQ(Ids(view->currentCollections), (std::vector<std::string>{"petIdle", "petIdle2"}));
  view->Close();
  // Emptied by hand, so the ids found after reopening prove that the window loaded them again and
  // did not just keep the old list.
  view->currentCollections.clear();
  Open();
  EXPECT_EQ(view->tabsUIGeneral->Current(), CollectionView::TAB_PET_COLLECTION);
  EXPECT_EQ(Ids(view->currentCollections), (std::vector<std::string>{"petIdle", "petIdle2"}));
}

TEST_F(CollectionViewTest, ANewItemTurnsToItsTabAndADeathSkinChangesNone) {
  Open();
  // The player does not hold this item. The switch works from the type alone and moves both the
  // general bar and the pet bar.
  view->SwitchTab(Item("petIdle3", EquipmentType::SkinIdlePet));
  EXPECT_EQ(view->tabsUIGeneral->Current(), CollectionView::TAB_PET_COLLECTION);
  EXPECT_EQ(view->tabsUICollectionPet->Current(), CollectionView::TAB_PET_IDLE);
  // The type has no tab (-1, -1), so both bars must stay where the pet item left them.
  view->SwitchTab(Item("death", EquipmentType::SkinDeath));
  EXPECT_EQ(view->tabsUIGeneral->Current(), CollectionView::TAB_PET_COLLECTION);
  EXPECT_EQ(view->tabsUICollectionPet->Current(), CollectionView::TAB_PET_IDLE);
  view->SwitchTab(Item("horse2", EquipmentType::SkinHorse));
  EXPECT_EQ(view->tabsUIGeneral->Current(), CollectionView::TAB_HORSE_COLLECTION);
  EXPECT_EQ(view->tabsUICollectionHorse->Current(), CollectionView::TAB_SKIN_HORSE);
  // The tab shows what the container holds, so "horse" appears and the announced "horse2", which
  // was not added to it, does not.
  EXPECT_EQ(Ids(view->currentCollections), std::vector<std::string>{"horse"});
}

TEST_F(CollectionViewTest, SendingToTheVaultNeedsAnEligibleOwnedItemAndRoom) {
  Open();
  // The tap decides whether the vault button shows, from the card that the item id points to.
  view->HandleEquipmentClick(collector.held[ItemContainer::Collection][1]);  // card 1: the vault takes it
  EXPECT_TRUE(view->toWalletGO->activeSelf());
  view->HandleEquipmentClick(collector.held[ItemContainer::Collection][6]);  // card 2: it does not
  EXPECT_FALSE(view->toWalletGO->activeSelf());

  struct Case {
    std::string name;
    EquipmentPtr shown;
    bool room, dead;
    std::vector<std::string> notices, sent;
  };
  const EquipmentPtr idle = collector.held[ItemContainer::Collection][1];
  // Each case breaks one condition. A full vault and a refusing card tell the player why; a dead
  // player and an item not held end without a notice. The last case meets every condition and is
  // the one that sends the id.
  const Case cases[] = {
      {"full vault", idle, false, false, {"d377"}, {}},
      {"dead", idle, true, true, {}, {}},
      {"not held", Item("elsewhere", EquipmentType::SkinIdle), true, false, {}, {}},
      {"card refuses",
       collector.held[ItemContainer::Collection][6],
       true,
       false,
       {"error " + std::to_string(static_cast<int>(BM::ErrorCode::WalletNotSupportItem))},
       {}},
      {"sent", idle, true, false, {}, {"idle"}},
  };
  for (const Case& c : cases) {
    notices.shown.clear();
    view->sent.clear();
    view->vaultRoom = c.room;
    collector.dead = c.dead;
    // Sets the item on display directly, since the button acts on what the item window holds. It
    // is set again for each case, so no case depends on the taps above.
    view->itemView->equipmentCache = c.shown;
    view->OnClickSendToWallet();
    EXPECT_EQ(Notices(), c.notices) << c.name;
    EXPECT_EQ(view->sent, c.sent) << c.name;
  }
}

TEST_F(CollectionViewTest, ThePetShopNeedsAPlayerClan) {
  struct Case {
    std::string clan;
    std::vector<std::string> notices;
  };
  // "Royal Force" is refused with the same notice as having no clan at all, so a non-empty name is
  // not enough. "Wolves" passes without a notice.
  const Case cases[] = {{"", {"d1020"}}, {"Royal Force", {"d1020"}}, {"Wolves", {}}};
  Open();
  for (const Case& c : cases) {
    notices.shown.clear();
    // The window stays open between cases, so the clan has to be read at the click and not
    // remembered from opening.
    collector.clan = c.clan;
    view->OnClickPetShop();
    EXPECT_EQ(Notices(), c.notices) << c.clan;
  }
}

}  // namespace collection_view_test
