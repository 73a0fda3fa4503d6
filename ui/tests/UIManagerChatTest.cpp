#include <gtest/gtest.h>

#include <map>

#include "UIManagerScene.h"
#include "data/records/Quest.h"
#include "events/testing/NullChatSpeaker.h"
#include "platform/engine/Debug.h"
#include "platform/widgets/LayoutGroup.h"
#include "ui/manager/ChatBubble.h"
#include "ui/manager/WindowShortcuts.h"
#include "ui/ports/IItemUI.h"
#include "ui/testing/NullAnchorShiftWindow.h"
#include "ui/testing/NullCharacterWindow.h"
#include "ui/testing/NullHud.h"
#include "ui/testing/NullItemUI.h"

namespace ui_manager_chat_test {

using namespace svctest;
using platform::GameObject;

// ---- chat bubbles

class FakeSpeaker : public NullChatSpeaker {
 public:
  bool body = true;
  platform::Vector3 at{10, 20, 0}, anchor{0, 2, 0};
  bool HasBody() const override { return body; }
  platform::Vector3 worldPosition() const override { return at; }
  platform::Vector3 chatAnchorOffset() const override { return anchor; }
};

// Looks speakers up by name. It uses find, so asking for an unknown name returns null and does not
// create an entry. Pointers into the map stay valid when other players are added.
class FakeSpeakers {
 public:
  std::map<std::string, FakeSpeaker> players;
  IChatSpeaker* GetLocalPlayerBehavior(const std::string& username) {
    auto it = players.find(username);
    return it == players.end() ? nullptr : &it->second;
  }
};

// A bubble that keeps the last text and id it was given, so a test can tell a reused bubble with
// new text from a new one.
class Bubble : public platform::Component, public IChatBubble {
 public:
  std::string text;
  int32_t chatId = 0, loads = 0;
  void LoadData(IChatSpeaker&, const std::string& t, int32_t id) override {
    text = t;
    chatId = id;
    ++loads;
  }
};

class UIManagerChatTest : public UIManagerSceneTest {
 protected:
  void SetUp() override {
    UIManagerSceneTest::SetUp();
    fakes.session.loadedPlayer = [this](const std::string& name) { return speakers.GetLocalPlayerBehavior(name); };
    // Indexing the map is enough to create "ann" with the default body, position and anchor.
    speakers.players["ann"];
    speakers.players["bob"].at = {-5, 0, 0};
  }
  void TearDown() override {
    // The callback captures this fixture, so it is removed before the base class tears down the
    // scene.
    fakes.session.loadedPlayer = nullptr;
    UIManagerSceneTest::TearDown();
  }
  // Boots first, since the chat is reached through the manager, and then installs a template that
  // counts in `made` how many bubbles were really created.
  void StartChat() {
    ASSERT_TRUE(BootAndClear());
    manager->Chat().chatUITemplate = [this]() -> GameObject* {
      ++made;
      return &GameObject::Create("ChatUI")->AddComponent<Bubble>()->gameObject();
    };
  }
  // Null both when the player has no bubble and when the object carries no Bubble component.
  Bubble* Shown(const std::string& name) const {
    GameObject* go = manager->Chat().Shown(name);
    return go ? go->GetComponent<Bubble>() : nullptr;
  }

  FakeSpeakers speakers;
  int made = 0;
};

TEST_F(UIManagerChatTest, ASecondChatOfOnePlayerReplacesTheTextOfItsBubble) {
  StartChat();
  manager->SpawnChat("ann", "hello", 1);
  Bubble* first = Shown("ann");
  ASSERT_NE(first, nullptr);
  // The player's position {10, 20, 0} plus the anchor offset {0, 2, 0} gives {10, 22, 0}.
  EXPECT_EQ(first->gameObject().transform().position(), (platform::Vector3{10, 22, 0})) << "over the chat anchor";
  manager->SpawnChat("ann", "again", 2);
  EXPECT_EQ(Shown("ann"), first);
  EXPECT_EQ(first->text, "again");
  EXPECT_EQ(first->chatId, 2);
  // The second chat of "ann" went into the existing bubble, so the template was called once for
  // two chats.
  EXPECT_EQ(made, 1);
  manager->SpawnChat("bob", "hi", 3);
  EXPECT_NE(Shown("bob"), first);
  EXPECT_EQ(manager->Chat().ShownCount(), 2u);
}

// Three ways to have nobody to speak: an unknown name, a known player without a body, and no
// lookup function at all. The chat is dropped before a bubble is made.
TEST_F(UIManagerChatTest, ChatsOfPlayersNotLoadedAreDropped) {
  StartChat();
  speakers.players["bob"].body = false;
  manager->SpawnChat("nobody", "x", 1);
  manager->SpawnChat("bob", "x", 1);
  EXPECT_EQ(manager->Chat().ShownCount(), 0u);
  EXPECT_EQ(made, 0);
  fakes.session.loadedPlayer = nullptr;
  manager->SpawnChat("ann", "x", 1);
  EXPECT_EQ(made, 0);
}

TEST_F(UIManagerChatTest, AReturnedBubbleIsPooledOnceAndReused) {
  StartChat();
  manager->SpawnChat("ann", "hello", 1);
  Bubble* bubble = Shown("ann");
  ASSERT_NE(bubble, nullptr);
  platform::LogCapture capture;
  manager->DeSpawnChat("ann", &bubble->gameObject());
  // If the second return were pooled again, the same bubble would be in the pool twice and could
  // later be handed to two players at once.
  manager->DeSpawnChat("ann", &bubble->gameObject());
  EXPECT_TRUE(capture.Lines().empty()) << "a second return is quiet";
  EXPECT_EQ(manager->Chat().PooledCount(), 1u);
  EXPECT_EQ(Shown("ann"), nullptr);
  EXPECT_FALSE(bubble->gameObject().activeSelf());

  manager->SpawnChat("bob", "hi", 2);
  EXPECT_EQ(Shown("bob"), bubble) << "taken from the pool";
  EXPECT_TRUE(bubble->gameObject().activeSelf());
  EXPECT_EQ(manager->Chat().PooledCount(), 0u);
  // "bob" got the bubble that "ann" returned, so no second one was created.
  EXPECT_EQ(made, 1);
}

TEST_F(UIManagerChatTest, ABubbleDestroyedElsewhereIsReplaced) {
  StartChat();
  manager->SpawnChat("ann", "hello", 1);
  // Destroys the bubble without telling the chat, which still has it recorded for "ann". The next
  // chat must notice this and create a new one, hence two made.
  platform::DestroyImmediate(&Shown("ann")->gameObject());
  manager->SpawnChat("ann", "again", 2);
  ASSERT_NE(Shown("ann"), nullptr);
  EXPECT_EQ(Shown("ann")->text, "again");
  EXPECT_EQ(made, 2);
}

// ---- the focus frame

class ItemWidget : public platform::Component, public NullItemUI {
 public:
  platform::Image* focus = nullptr;
  void SetFocus(platform::Image* image) override { focus = image; }
};

class FocusTest : public UIManagerSceneTest {
 protected:
  void SetUp() override {
    UIManagerSceneTest::SetUp();
    bag = AddView<RecordingView>("Bag");
    other = AddView<RecordingView>("Other");
    ASSERT_TRUE(BootAndClear());
    // The authored frame sits in a holder outside both windows, so a copy found under a window
    // must have been moved there.
    frameHolder = GameObject::Create("FrameHolder");
    platform::Image* frameImage =
        platform::UIBuilder::CreateImage("Focus", frameHolder, {}, platform::Sprite::CreateEmpty("frame", {10, 10}));
    manager->iconFocus = frameImage->gameObject().AddComponent<platform::CanvasGroup>();
  }
  // An item widget at `at`, under rows "Row" and "Cell" of `parent`.
  ItemWidget* Item(GameObject* parent, platform::Vector3 at) {
    GameObject* row = GameObject::Create("Row", parent);
    GameObject::Create("Spacer", parent);
    GameObject* cell = GameObject::Create("Cell", row);
    cell->transform().SetPosition(at);
    return cell->AddComponent<ItemWidget>();
  }

  RecordingView* bag = nullptr;
  RecordingView* other = nullptr;
  GameObject* frameHolder = nullptr;
};

TEST_F(FocusTest, TheFrameCopyFadesInAfterTheWidgetsBranchOfItsWindow) {
  GameObject& window = bag->gameObject();
  ItemWidget* item = Item(&window, {30, 40, 0});
  GameObject* row = item->gameObject().parent();
  manager->SetIconFocus(item);
  platform::CanvasGroup* copy = manager->ViewIconFocus();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(manager->IconFocus(), item);
  EXPECT_EQ(copy->gameObject().parent(), &window);
  // The index is that of the window's direct child that contains the widget, plus one: after "Row"
  // and before "Spacer".
  EXPECT_EQ(copy->gameObject().transform().GetSiblingIndex(), row->transform().GetSiblingIndex() + 1);
  EXPECT_EQ(copy->gameObject().transform().position(), (platform::Vector3{30, 40, 0}));
  ASSERT_NE(item->focus, nullptr);
  EXPECT_EQ(&item->focus->gameObject(), &copy->gameObject());
  ASSERT_NE(item->focus->sprite(), nullptr);
  EXPECT_EQ(item->focus->sprite()->name, "frame");
  ASSERT_NE(copy->GetComponent<platform::LayoutElement>(), nullptr);
  // Ignoring layout keeps a layout group in the window from placing the copy itself, so it can
  // stay at the widget's position.
  EXPECT_TRUE(copy->GetComponent<platform::LayoutElement>()->ignoreLayout());
  EXPECT_EQ(copy->alpha(), 0);
  // The copy starts invisible and reaches full alpha within 0.2 s.
  Run(0.2f);
  EXPECT_FLOAT_EQ(copy->alpha(), 1);

  // Another window: the same copy moves there; a widget inside an inactive branch still counts.
  GameObject* hidden = GameObject::Create("Hidden", &other->gameObject());
  hidden->SetActive(false);
  ItemWidget* second = Item(hidden, {1, 2, 0});
  manager->SetIconFocus(second);
  EXPECT_EQ(manager->ViewIconFocus(), copy);
  EXPECT_EQ(copy->gameObject().parent(), &other->gameObject());
  EXPECT_EQ(copy->alpha(), 0);
  // The branch is counted from the window down, so here it is "Hidden" and not the "Row" inside
  // it.
  EXPECT_EQ(copy->gameObject().transform().GetSiblingIndex(), hidden->transform().GetSiblingIndex() + 1);

  manager->SetIconFocus(nullptr);
  EXPECT_EQ(manager->IconFocus(), nullptr);
  // The copy leaves the window as soon as the focus is cleared, without a frame in between.
  EXPECT_EQ(copy->gameObject().parent(), frameHolder) << "back beside the authored frame";
  Run(0.2f);
  EXPECT_EQ(copy->alpha(), 0);
  EXPECT_EQ(manager->iconFocus->alpha(), 0);
}

TEST_F(FocusTest, AWidgetOutsideAnyWindowOrTheFramesParentOnlyHidesTheFrame) {
  GameObject* loose = GameObject::Create("Loose");
  ItemWidget* item = Item(loose, {});
  // Makes the authored frame visible first, so that the alpha of 0 below proves the call hid it.
  manager->iconFocus->SetAlpha(1);
  manager->SetIconFocus(item);
  EXPECT_EQ(manager->ViewIconFocus(), nullptr);
  EXPECT_EQ(manager->iconFocus->alpha(), 0);
  EXPECT_EQ(item->focus, nullptr);

  // The holder is not a window, but as the parent of the authored frame it is accepted as a place
  // for the copy.
  ItemWidget* besideFrame = Item(frameHolder, {});
  manager->SetIconFocus(besideFrame);
  ASSERT_NE(manager->ViewIconFocus(), nullptr);
  EXPECT_EQ(manager->ViewIconFocus()->gameObject().parent(), frameHolder);

  manager->iconFocus = nullptr;
  manager->SetIconFocus(item);
  // The call is ignored as a whole: the new widget is not even recorded, and the previous one
  // stays.
  EXPECT_EQ(manager->IconFocus(), besideFrame) << "without the frame nothing changes";
}

TEST_F(FocusTest, TheCopyGoesWithTheManager) {
  // The copy now hangs under the bag window and not under the manager's object, so destroying that
  // object does not remove it through the hierarchy.
  manager->SetIconFocus(Item(&bag->gameObject(), {}));
  platform::Ref<platform::CanvasGroup> copy(manager->ViewIconFocus());
  ASSERT_TRUE(copy);
  platform::Destroy(&manager->gameObject());
  // Clears the fixture's pointer to the manager being destroyed. The two frames that follow leave
  // time for the manager and then the copy to go.
  manager = nullptr;
  Frame();
  Frame();
  EXPECT_FALSE(copy);
}

// ---- help pages

class HelpPopup : public RecordingView, public IHelpPopup, public IHelpPopupPages {
 public:
  void DisplayWiki(const FAQDataSORef& page, bool top, BaseView*) override {
    Write("wiki " + (page ? page->name : "null") + (top ? " top" : ""));
  }
  void DisplayWiki(const std::shared_ptr<KDR::DataModels::BaseModels::QuestLevelData>& quest, const FAQDataSORef& page,
                   bool, BaseView*) override {
    Write("wiki quest " + std::to_string(quest ? quest->mobId : -1) + " " + (page ? page->name : "null"));
  }
  void DisplayWiki(const std::vector<FAQDataSORef>& pages, bool, BaseView*) override {
    Write("wiki pages " + std::to_string(pages.size()));
  }
};

FAQDataSORef Page(const std::string& name, int32_t dialogId) {
  auto p = std::make_shared<FAQDataSO>();
  p->name = name;
  p->dialogId = dialogId;
  return p;
}

TEST(FAQDataHolderTest, PagesAreFoundByTopic) {
  using KDR::DataModels::BaseModels::StatType;
  FAQDataHolder h;
  // The null entry must be skipped, and of the two pages for mob 7 the first one wins; the two
  // Health entries below test the same for stats.
  h.mob = {nullptr, Page("wolf", 7), Page("wolf2", 7)};
  h.statWikis = {{"hp", StatType::Health, Page("health", 1)}, {"hp2", StatType::Health, Page("other", 2)}};
  h.ingredientWikis = {{"dmg", StatType::Damage, Page("herb", 3)}};
  h.beginnerQuest = {Page("q0", 0)};
  EXPECT_EQ(h.GetMobInfo(7)->name, "wolf");
  EXPECT_EQ(h.GetMobInfo(8), nullptr);
  EXPECT_EQ(h.GetStat(StatType::Health)->name, "health");
  // Stats and ingredients are separate tables: Damage is listed only as an ingredient, so the stat
  // lookup finds nothing.
  EXPECT_EQ(h.GetStat(StatType::Damage), nullptr);
  EXPECT_EQ(h.GetIngredient(StatType::Damage)->name, "herb");
  EXPECT_EQ(h.GetQuest(0)->name, "q0");
  // Quests are found by index and not by a key, so one past the end and a negative number both
  // have to give null.
  EXPECT_EQ(h.GetQuest(1), nullptr);
  EXPECT_EQ(h.GetQuest(-1), nullptr);
  FAQDataSO fresh;
  EXPECT_EQ(fresh.dialogId, -1);
  EXPECT_EQ(fresh.rareType, KDR::DataModels::BaseModels::RareType::Legendary);
}

TEST_F(UIManagerChatTest, WikiFormsReachTheHelpPopup) {
  AddView<HelpPopup>("HelpViewPopup");
  ASSERT_TRUE(BootAndClear());
  using KDR::DataModels::BaseModels::StatType;
  manager->fAQDataHolder.mob = {Page("wolf", 7)};
  manager->fAQDataHolder.statWikis = {{"hp", StatType::Health, Page("health", 1)}};
  manager->fAQDataHolder.ingredientWikis = {{"dmg", StatType::Damage, Page("herb", 3)}};
  EXPECT_EQ(manager->GetFaqStat(StatType::Health)->name, "health");
  EXPECT_EQ(manager->GetFaqIngredient(StatType::Damage)->name, "herb");
  EXPECT_EQ(manager->GetFaqIngredient(StatType::Health), nullptr);

  manager->DisplayWiki(7, true, nullptr);
  // Capturing starts after the call for mob 7, so a captured line can only come from the calls
  // that follow it.
  platform::LogCapture capture;
  manager->DisplayWiki(8, false, nullptr);
  EXPECT_FALSE(capture.Lines().empty()) << "a mob without a page is reported";
  auto quest = std::make_shared<KDR::DataModels::BaseModels::QuestLevelData>();
  quest->mobId = 12;
  manager->DisplayWiki(quest, Page("q", 2), false, nullptr);
  manager->DisplayWiki(std::vector<FAQDataSORef>{Page("a", 1), Page("b", 2)}, false, nullptr);
  // Three lines for four calls: mob 8 has no page, so its request ends with the report and does
  // not reach the popup.
  EXPECT_EQ(Calls(), (uitesting::CallLog{"wiki wolf top", "wiki quest 12 q", "wiki pages 2"}));
}

// ---- the bottom windows

class HudElements : public platform::Component, public NullHud {
 public:
  std::map<int32_t, int32_t> states;
  void Initialize() override {}
  void RegisterPanel(platform::Component&) override {}
  void NotifyInitialLayoutLoadComplete() override {}
  bool TryGetElementState(int32_t id, int32_t& state) const override {
    auto it = states.find(id);
    if (it == states.end()) return false;
    state = it->second;
    return true;
  }
};

class InventoryView : public RecordingView, public NullAnchorShiftWindow {
 public:
  void ChangePosAnchorRefUI(float offset) override {
    // The offset is cut to a whole number so that the log line can be compared as text, for
    // example "inventory.shift -160".
    Write("inventory.shift " + std::to_string(static_cast<int>(offset)));
  }
};
class CharacterView : public RecordingView, public NullCharacterWindow {};

TEST_F(UIManagerChatTest, TheBottomWindowsMoveByTheInventoryRows) {
  AddView<InventoryView>("Inventory");
  auto* character = AddView<CharacterView>("Character");
  auto* item = AddView<ItemView>("Item");
  std::vector<platform::RectTransform*> rects;
  for (BaseView* v : std::initializer_list<BaseView*>{character, hud, item}) {
    auto* rect =
        platform::UIBuilder::CreateRect("Panel", &v->gameObject(), platform::RectPlacement::At({0, 100}, {10, 10}));
    // Names the panel as the part of the view that moves; each starts at y = 100.
    v->rectArea = {rect};
    rects.push_back(rect);
  }
  ASSERT_TRUE(BootAndClear());
  manager->ReloadBasementView();
  EXPECT_TRUE(Calls().empty()) << "no HUD system";
  auto* elements = GameObject::Create("HUDSystem")->AddComponent<HudElements>();
  manager->hudSystem = elements;
  manager->ReloadBasementView();
  EXPECT_TRUE(Calls().empty()) << "no inventory group element";

  // Each y is the starting 100 plus the shift: 100 - 160 = -60, then 100 + 320 = 420. Offsets
  // apply to the original position and do not add up, or the second case would end at 260. In
  // state 0 two rows give 320, and a negative row count acts like none.
  struct Case {
    int32_t state, rows;
    const char* shift;
    float y;
  } cases[] = {
      {1, 3, "inventory.shift -160", -60},
      {0, 2, "inventory.shift 320", 420},
      {0, -3, "inventory.shift 0", 100},
  };
  for (const Case& c : cases) {
    fakes.log.clear();
    elements->states[WindowShortcuts::HudInventoryGroupId] = c.state;
    manager->activeInventoryExtraRowCount = c.rows;
    manager->ReloadBasementView();
    EXPECT_EQ(Calls(), (uitesting::CallLog{c.shift})) << c.state << " " << c.rows;
    for (auto* rect : rects) EXPECT_FLOAT_EQ(rect->anchoredPosition().y, c.y) << c.state << " " << c.rows;
  }
  fakes.log.clear();
  // In this state the call does nothing at all, so the panels stay at 100, where the last case
  // left them.
  elements->states[WindowShortcuts::HudInventoryGroupId] = 2;
  manager->ReloadBasementView();
  EXPECT_TRUE(Calls().empty()) << "locked";
  EXPECT_FLOAT_EQ(rects[0]->anchoredPosition().y, 100);
}

}  // namespace ui_manager_chat_test
