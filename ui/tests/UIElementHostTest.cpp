/*
 * Tests the lookup of widgets by role and index, the text writers built on it, a keyed list of
 * assets and a growing list of rows. Registry tests fill a host through its Add methods and read
 * back through the Find methods, whose caches are built from the entry lists and reset by
 * ClearCache. The last text written per role is kept apart from those caches and decides when
 * SetTextUI touches a label. Log output is captured where a miss or a failed row factory has to be
 * reported, or has to stay silent.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Instantiate.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/UIElementCache.h"
#include "ui/UIElementHost.h"
#include "ui/assets/GenericUIElements.h"

namespace ui_element_host_test {

using platform::Color;
using platform::UIBuilder;

// The numbers are compared as well as the names, so a value that shifts when enumerators are
// inserted or reordered can show up here. The sampled values come in runs far apart and are partly
// negative, so code must not assume they are small, contiguous or usable as array indexes.
TEST(UIElementTypeValues, FixedValuesAndNames) {
  const struct {
    UIElementType type;
    int32_t value;
    const char* name;
  } cases[] = {
      {UIElementType::None, 0, "None"},
      {UIElementType::Refresh, 1000000042, "Refresh"},
      {UIElementType::Cost, 1, "Cost"},
      {UIElementType::QMCoin, 20, "QMCoin"},
      {UIElementType::ReviveFarQM, 67, "ReviveFarQM"},
      {UIElementType::DailyQuestMinimize, -1284873449, "DailyQuestMinimize"},
      {UIElementType::WereWolf, -1284873429, "WereWolf"},
      {UIElementType::AnimationAttack, 656246028, "AnimationAttack"},
      {UIElementType::BlessingBuff, 656246059, "BlessingBuff"},
      {UIElementType::Power, 1601850651, "Power"},
      {UIElementType::RepairTimeLeft, 1601850663, "RepairTimeLeft"},
      {UIElementType::SeaZone, 159100353, "SeaZone"},
      {UIElementType::BuyAutomationTile, 159100363, "BuyAutomationTile"},
      {UIElementType::VerifyPhone, -735168617, "VerifyPhone"},
      {UIElementType::RemovePhone, -735168614, "RemovePhone"},
      {UIElementType::GoTo, -1361691569, "GoTo"},
      {UIElementType::Title, -1859700480, "Title"},
      {UIElementType::Icon, 446311563, "Icon"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int32_t>(c.type), c.value) << c.name;
    EXPECT_EQ(KDR::EnumName(c.type), c.name);
  }
  auto all = KDR::EnumValues<UIElementType>();
  EXPECT_EQ(all.size(), 322u);
  std::set<int32_t> distinct;
  for (UIElementType t : all) distinct.insert(static_cast<int32_t>(t));
  // As many distinct numbers as values means no two names share a number, which matters because
  // lookups are keyed by the number.
  EXPECT_EQ(distinct.size(), 322u);
  // A number without a name prints as its digits; the log of a missed lookup for 77777 relies on
  // the same rule.
  EXPECT_EQ(KDR::EnumName(static_cast<UIElementType>(123456)), "123456");
}

TEST(UIElementHostKey, RoleAndIndexAreIndependent) {
  // The role takes the upper 32 bits and the index the lower 32: role 1 with index 2 gives
  // 4294967296 + 2 = 4294967298.
  EXPECT_EQ(UIElementHost::GetCacheKey(1, 2), (int64_t{1} << 32) | 2);
  EXPECT_NE(UIElementHost::GetCacheKey(446311563, 1), UIElementHost::GetCacheKey(446311563, 2));
  // A negative index stays in the low half; a negative role fills the high half.
  EXPECT_EQ(UIElementHost::GetCacheKey(3, -1), (int64_t{3} << 32) | 0xFFFFFFFFll);
  EXPECT_EQ(UIElementHost::GetCacheKey(-1, 0) >> 32, -1);
  EXPECT_EQ(UIElementHost::GetCacheKey(-1, 5) & 0xFFFFFFFFll, 5);
}

class UIElementHostTest : public uitest::UITest {
 protected:
  void SetUp() override { host = root->AddComponent<UIElementHost>(); }
  UIElementHost* host = nullptr;
};

TEST_F(UIElementHostTest, FindsEachKindByRoleAndIndexAndTheFirstEntryWins) {
  auto* title = UIBuilder::CreateText("Title", root, "");
  auto* second = UIBuilder::CreateText("Title2", root, "");
  auto* icon1 = UIBuilder::CreateImage("Icon1", root);
  auto* icon2 = UIBuilder::CreateImage("Icon2", root);
  auto* close = UIBuilder::CreateButton("Close", root);
  auto* rich = UIBuilder::CreateRichText("Desc", root, "");
  auto parts = UIBuilder::CreateSlider("Progress", root);
  auto* input = UIBuilder::CreateInputField("Code", root);
  auto* group = root->AddComponent<platform::CanvasGroup>();
  auto* panel = platform::GameObject::Create("Panel", root);
  auto* tab = panel->AddComponent<TabButtonUI>();
  host->AddText(title, UIElementType::Title);
  host->AddText(second, UIElementType::Title);  // the same role and index: ignored
  host->AddImage(icon1, UIElementType::Icon, 1);
  host->AddImage(icon2, UIElementType::Icon, 2);
  host->AddImage(nullptr, UIElementType::Icon, 3);  // unset entries are skipped
  host->AddButton(close, UIElementType::Close);
  host->AddRichText(rich, UIElementType::Description);
  host->AddSlider(parts.slider, UIElementType::Progress);
  host->AddInputField(input, UIElementType::InputCode);
  // Panel is used for a canvas group, a scene object and a tab button at once. Each kind has a
  // lookup of its own, so one role can serve all three without a clash.
  host->AddCanvasGroup(group, UIElementType::Panel);
  host->AddSceneObject(panel, UIElementType::Panel);
  host->AddButtonUI(tab, UIElementType::Panel);
  host->AddColor(Color(1, 0, 0, 1), UIElementType::FailColor);

  EXPECT_EQ(host->FindText(UIElementType::Title), title);
  EXPECT_EQ(host->FindImage(UIElementType::Icon, 1), icon1);
  EXPECT_EQ(host->FindImage(UIElementType::Icon, 2), icon2);
  EXPECT_EQ(host->FindImage(UIElementType::Icon, 3), nullptr);
  EXPECT_EQ(host->FindButton(UIElementType::Close), close);
  EXPECT_EQ(host->FindRichText(UIElementType::Description), rich);
  EXPECT_EQ(host->FindSlider(UIElementType::Progress), parts.slider);
  EXPECT_EQ(host->FindInputField(UIElementType::InputCode), input);
  EXPECT_EQ(host->FindFadeGroup(UIElementType::Panel), group);
  EXPECT_EQ(host->FindSceneObject(UIElementType::Panel), panel);
  EXPECT_EQ(host->FindButtonUI(UIElementType::Panel), tab);
  EXPECT_TRUE(host->FindColor(UIElementType::FailColor) == Color(1, 0, 0, 1));
  // A colour has no null to return, so a missing one reads as white.
  EXPECT_TRUE(host->FindColor(UIElementType::SuccessColor) == Color::white());

  // A destroyed widget reads as missing.
  platform::DestroyImmediate(&icon2->gameObject());
  // icon2 was found under this key before it was destroyed, so a cached entry must also be checked
  // for being alive when it is handed out.
  EXPECT_EQ(host->FindImage(UIElementType::Icon, 2), nullptr);

  // Showing and hiding through the registry.
  EXPECT_EQ(host->SetActiveSceneObject(UIElementType::Panel, false), panel);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(host->SetActiveSceneObject(UIElementType::Lock, true), nullptr);
}

TEST_F(UIElementHostTest, MissesAreLoggedOnlyWhileCheckingAndOnlyForSevenKinds) {
  platform::LogCapture capture;
  host->FindText(UIElementType::Title);
  EXPECT_TRUE(capture.Lines().empty());
  host->isCheckNull = true;
  host->FindText(UIElementType::Title);
  host->FindRichText(UIElementType::Name);
  host->FindImage(UIElementType::Icon, 4);
  host->FindSceneObject(UIElementType::Panel);
  host->FindButtonUI(UIElementType::Close);
  host->FindColor(UIElementType::Glow);
  host->FindSlider(UIElementType::Progress);
  host->FindButton(UIElementType::Close);
  host->FindFadeGroup(UIElementType::Panel);
  host->FindInputField(UIElementType::InputCode);
  host->FindText(static_cast<UIElementType>(77777));
  // Eleven lookups miss but eight lines are expected: those for the button, the fade group and the
  // input field are silent. The order of the lines is the order of the calls, and an index such as
  // 4 is not part of the text.
  const std::vector<std::string> expected = {"FindText Title is null",      "FindRichText Name is null",
                                             "FindImage Icon is null",      "FindSceneObject Panel is null",
                                             "FindButtonUI Close is null",  "FindColor Glow is null",
                                             "FindSlider Progress is null", "FindText 77777 is null"};
  EXPECT_EQ(capture.Texts(), expected);
  for (const auto& line : capture.Lines()) EXPECT_EQ(line.level, platform::LogLevel::Error);
}

TEST_F(UIElementHostTest, SetTextUIWritesOnlyWhenTheTextForTheRoleChanges) {
  auto* name = UIBuilder::CreateText("Name", root, "");
  auto* score = UIBuilder::CreateText("Score", root, "");
  host->AddText(name, UIElementType::Name);
  host->AddText(score, UIElementType::Score);

  host->SetTextUI(UIElementType::Name, "Ann");
  EXPECT_EQ(name->text(), "Ann");
  // Changing the label directly, past the host, makes it visible whether the next SetTextUI writes
  // to it or skips.
  name->SetText("changed elsewhere");
  host->SetTextUI(UIElementType::Name, "Ann");  // same as last written: not restored
  EXPECT_EQ(name->text(), "changed elsewhere");
  host->SetTextUI(UIElementType::Name, "Bob");
  EXPECT_EQ(name->text(), "Bob");

  // The number and its text are the same text for the role.
  host->SetTextUI(UIElementType::Score, 5);
  score->SetText("x");
  host->SetTextUI(UIElementType::Score, "5");
  EXPECT_EQ(score->text(), "x");
  EXPECT_EQ(host->values.at(UIElementType::Score), "5");

  // A missing label still records the value.
  host->SetTextUI(UIElementType::Gold, 12);
  EXPECT_EQ(host->values.at(UIElementType::Gold), "12");

  // Rich-text writers write every time.
  auto* rich = UIBuilder::CreateRichText("Rich", root, "");
  host->AddRichText(rich, UIElementType::Content);
  host->SetTexMeshUI(UIElementType::Content, 9);
  rich->SetText("y");
  host->SetTexMeshUI(UIElementType::Content, 9);
  EXPECT_EQ(rich->text(), "9");
  host->SetTexMeshtUI(UIElementType::Content, "<b>z</b>");
  EXPECT_EQ(rich->GetParsedText(), "z");
  UIElementHost::SetTextNew(rich, "new");
  EXPECT_EQ(rich->text(), "new");
  UIElementHost::SetTextNew(nullptr, "nothing");
}

TEST_F(UIElementHostTest, ClearingTheCacheKeepsTheValues) {
  auto* name = UIBuilder::CreateText("Name", root, "");
  host->textElements.push_back({name, UIElementType::Name, 0});  // the list changed without ClearCache
  host->FindText(UIElementType::Name);
  host->SetTextUI(UIElementType::Name, "a");
  EXPECT_EQ(name->text(), "");  // the cache was built before the entry was listed
  host->ClearCache();
  EXPECT_FALSE(host->cacheInitialized);
  // With the flag down, this lookup rebuilds the cache from the lists and now sees the entry that
  // was pushed in directly.
  EXPECT_EQ(host->FindText(UIElementType::Name), name);
  host->SetTextUI(UIElementType::Name, "a");
  EXPECT_EQ(name->text(), "");  // "a" was already the last text of the role
}

TEST_F(UIElementHostTest, ACopiedRegistryListsTheCopiedWidgetsAndSharesOnlyWhatLiesOutside) {
  platform::GameObject* card = platform::GameObject::Create("Card", root);
  auto* cardHost = card->AddComponent<UIElementHost>();
  auto* title = UIBuilder::CreateText("Title", card, "Raid");
  auto* icon = UIBuilder::CreateImage("Icon", card);
  auto* go = UIBuilder::CreateButton("Go", card);
  auto* panel = platform::GameObject::Create("Panel", card);
  auto* tab = panel->AddComponent<TabButtonUI>();
  tab->uiButton = go;
  // This label is listed by the card's host but lies beside the card, so a copy of the card has no
  // counterpart for it.
  auto* outside = UIBuilder::CreateText("Outside", root, "");
  cardHost->AddText(title, UIElementType::Title);
  cardHost->AddText(outside, UIElementType::Description);
  cardHost->AddImage(icon, UIElementType::Icon);
  cardHost->AddButton(go, UIElementType::Gold);
  cardHost->AddSceneObject(panel, UIElementType::Panel);
  cardHost->AddButtonUI(tab, UIElementType::Gold);
  cardHost->AddColor(Color(0, 1, 0, 1), UIElementType::FailColor);
  cardHost->SetTextUI(UIElementType::Title, "Raid");
  ASSERT_EQ(cardHost->FindText(UIElementType::Title), title);  // the original's caches are built

  // The original has full caches and a recorded text at this point, so a copy that took over the
  // cached pointers would hand out the original's widgets.
  platform::GameObject* copyObject = platform::Instantiate(card, root);
  ASSERT_NE(copyObject, nullptr);
  auto* copy = copyObject->GetComponent<UIElementHost>();
  ASSERT_NE(copy, nullptr);
  platform::Text* copiedTitle = copy->FindText(UIElementType::Title);
  ASSERT_NE(copiedTitle, nullptr);
  EXPECT_NE(copiedTitle, title);
  EXPECT_EQ(&copiedTitle->gameObject().transform().parent()->gameObject(), copyObject);
  EXPECT_EQ(copiedTitle->text(), "Raid");
  EXPECT_EQ(copy->FindText(UIElementType::Description), outside);  // outside the copied tree: shared
  EXPECT_NE(copy->FindImage(UIElementType::Icon), icon);
  EXPECT_NE(copy->FindSceneObject(UIElementType::Panel), panel);
  TabButtonUI* copiedTab = copy->FindButtonUI(UIElementType::Gold);
  ASSERT_NE(copiedTab, nullptr);
  EXPECT_NE(copiedTab, tab);
  // The tab's own reference and the registry entry must both lead to the one copied button;
  // remapping just one of them would leave two different buttons.
  EXPECT_EQ(copiedTab->uiButton.get(), copy->FindButton(UIElementType::Gold));
  EXPECT_TRUE(copy->FindColor(UIElementType::FailColor) == Color(0, 1, 0, 1));

  // Each registry drives its own widgets; the last text written is copied with the text.
  copy->SetTextUI(UIElementType::Title, "Raid");
  copy->SetTextUI(UIElementType::Title, "Viking rush");
  EXPECT_EQ(copiedTitle->text(), "Viking rush");
  EXPECT_EQ(title->text(), "Raid");
}

TEST(GenericUIElementsTest, FindsTheFirstEntryOrTheDefault) {
  GenericUIElements<int, Color> colours;
  colours.Icons.push_back({"rare", 1, Color(0, 0, 1, 1)});
  colours.Icons.push_back({"rare again", 1, Color(1, 0, 0, 1)});
  EXPECT_TRUE(colours.Find(1) == Color(0, 0, 1, 1));
  // A miss gives a zero value: a transparent colour here, unlike the white from the host's
  // FindColor, and 0 for an int.
  Color missing = colours.Find(9);
  EXPECT_EQ(missing.a, 0.0f);
  EXPECT_TRUE(missing == Color::clear());
  GenericUIElements<std::string, int> numbers;
  EXPECT_EQ(numbers.Find("x"), 0);
}

class RowUI : public platform::Component {};

class UIElementCacheTest : public uitest::UITest {
 protected:
  void SetUp() override {
    list = platform::GameObject::Create("List", root);
    rowTemplate = platform::GameObject::Create("Row", list)->AddComponent<RowUI>();
  }
  RowUI* MakeRow() {
    ++made;
    // The row is made without a parent; the cache is expected to place it beside the template,
    // under List.
    return platform::GameObject::Create("Row(Clone)")->AddComponent<RowUI>();
  }
  platform::GameObject* list = nullptr;
  RowUI* rowTemplate = nullptr;
  int made = 0;
};

TEST_F(UIElementCacheTest, GrowsOnDemandAndReusesHiddenRows) {
  // Building a cache hides the template, and even an initial count of 0 makes one hidden row up
  // front.
  UIElementCache<RowUI> zero(rowTemplate, 0, [this] { return MakeRow(); });
  EXPECT_FALSE(rowTemplate->gameObject().activeSelf());
  EXPECT_EQ(zero.Count(), 1);  // initCount + 1
  EXPECT_FALSE(zero.Elements()[0]->gameObject().activeSelf());
  EXPECT_EQ(zero.Elements()[0]->gameObject().parent(), list);

  // A second cache over the same template counts only its own rows: 2 here, although List also
  // holds the row of the first cache.
  UIElementCache<RowUI> rows(rowTemplate, 1, [this] { return MakeRow(); });
  ASSERT_EQ(rows.Count(), 2);
  // Index 4 needs five rows, so three are added to the two present. Only the row asked for is
  // shown; those made on the way stay hidden.
  RowUI* fifth = rows.GetElement(4);
  ASSERT_NE(fifth, nullptr);
  EXPECT_EQ(rows.Count(), 5);
  auto all = rows.Elements();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(all[i]->gameObject().activeSelf()) << i;
  EXPECT_TRUE(fifth->gameObject().activeSelf());

  // Indexing shows row 1, so HideAll has two visible rows to hide, at 1 and 4.
  rows[1];
  rows.HideAll(0);
  for (RowUI* r : rows.Elements()) EXPECT_FALSE(r->gameObject().activeSelf());
  EXPECT_EQ(rows.Count(), 5);
  const int before = made;
  rows[3];
  EXPECT_EQ(made, before);  // a hidden row is shown again, nothing new is made
  // A negative index is refused with null, in contrast to one past the end, which grows the list.
  EXPECT_EQ(rows.GetElement(-1), nullptr);
}

TEST_F(UIElementCacheTest, AFactoryThatMakesNothingStopsTheGrowth) {
  platform::LogCapture capture;
  int calls = 0;
  // An initial count of 3 asks for four rows, but the factory yields null from its third call on.
  // Growth stops at the first null, leaving two rows, and a later request beyond them gives null
  // instead of looping.
  UIElementCache<RowUI> rows(rowTemplate, 3, [&]() -> RowUI* { return ++calls > 2 ? nullptr : MakeRow(); });
  EXPECT_EQ(rows.Count(), 2);
  EXPECT_EQ(rows.GetElement(5), nullptr);
  EXPECT_TRUE(capture.Contains("[UIElementCache] The row factory made no row"));
}

}  // namespace ui_element_host_test
