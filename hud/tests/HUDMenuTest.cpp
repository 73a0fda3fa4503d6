// The HUD menu's entries by land and its dots, the aspect checks, and the rarity colours.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "HUDTestSupport.h"
#include "data/records/Equipment.h"
#include "hud/widgets/EmoteUI.h"
#include "hud/widgets/HUDMenu.h"
#include "hud/widgets/ScreenCheckHelper.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IItemUI.h"
#include "ui/testing/NullItemUI.h"

namespace hud_menu_test {

using KDR::DataModels::BaseModels::LandType;
using KDR::DataModels::BaseModels::RareType;
using T = UIElementType;

class HUDMenuTest : public hudtest::HUDTest {
 protected:
  // Menu and element host share one object, and the entries and dots are its children. Mail,
  // Friend and Quest get no entry, and only Mail and Friend get a dot, which leaves the other
  // types free for the tests of missing entries and missing bindings.
  HUDMenuTest() {
    platform::GameObject* go = platform::GameObject::Create("Menu");
    menu = go->AddComponent<HUDMenu>();
    menu->ui = go->AddComponent<UIElementHost>();
    for (T t : {T::Shop, T::Wallet, T::Market, T::Clan, T::Event, T::DailyQuest, T::Collection, T::Leaderboard,
                T::InputCode, T::Social}) {
      entries[t] = platform::GameObject::Create("Entry", go);
      menu->ui->AddSceneObject(entries[t], t);
    }
    for (T t : {T::Mail, T::Friend}) {
      dots[t] = platform::GameObject::Create("Dot", go);
      // Dots start hidden, so an active one can only be the work of a notify call.
      dots[t]->SetActive(false);
      menu->notifyDots.push_back({t, dots[t]});
    }
  }
  HUDMenu* menu = nullptr;
  std::map<T, platform::GameObject*> entries, dots;
};

TEST_F(HUDMenuTest, EntriesFollowTheLand) {
  // These eight entries share one rule: hidden in the beginner land, shown in the others tested.
  // InputCode and Social are stricter and need the centre land.
  const T landBound[] = {T::Shop,  T::Wallet,     T::Market,     T::Clan,
                         T::Event, T::DailyQuest, T::Collection, T::Leaderboard};
  struct Case {
    LandType land;
    bool landEntries, centreEntries;
  };
  const Case cases[] = {
      {LandType::BeginnerLand, false, false}, {LandType::UndeadLand, true, false}, {LandType::CenterLand, true, true}};
  // One menu goes through the cases in order, so the undead land must switch back on the entries
  // that the beginner land has just hidden. Setting entries only to hidden would fail at the
  // second case.
  for (const Case& c : cases) {
    menu->OnLocalPlayerLandTypeChange(c.land);
    for (T t : landBound) EXPECT_EQ(entries[t]->activeSelf(), c.landEntries) << KDR::EnumName(c.land);
    EXPECT_EQ(entries[T::InputCode]->activeSelf(), c.centreEntries);
    EXPECT_EQ(entries[T::Social]->activeSelf(), c.centreEntries);
  }
}

TEST_F(HUDMenuTest, OpensOverTheHudsPartsMadeAfterIt) {
  platform::GameObject* hud = platform::GameObject::Create("HUD");
  menu->transform().SetParent(&hud->transform(), false);
  // The widget is created after the menu joined the HUD, so it is the last child and would be
  // drawn over the menu. Open has to move the menu to the end of the list.
  platform::GameObject* widget = platform::GameObject::Create("EventWidget", hud);
  menu->Close();
  menu->Open();
  EXPECT_TRUE(menu->IsOpen());
  // The count stays at two, so Open reorders the children and does not attach the menu a second
  // time. The check also guards the back() below against an empty list.
  ASSERT_EQ(hud->children().size(), 2u);
  EXPECT_EQ(hud->children().back().get(), &menu->gameObject()) << "drawn last, over " << widget->name();
}

TEST_F(HUDMenuTest, VisibilityFallsBackForMissingEntries) {
  // Mail has no entry in this host, yet it is reported as visible.
  EXPECT_TRUE(menu->IsMenuItemVisible(T::Mail));
  entries[T::Shop]->SetActive(false);
  EXPECT_FALSE(menu->IsMenuItemVisible(T::Shop));
  // Without a Social entry the gift code entry answers; without a Quest entry the daily quests.
  menu->ui = menu->gameObject().AddComponent<UIElementHost>();
  // The new host holds only these two entries, so Social, Quest and Shop cannot be found in it
  // even though their objects from the constructor still exist.
  menu->ui->AddSceneObject(entries[T::InputCode], T::InputCode);
  menu->ui->AddSceneObject(entries[T::DailyQuest], T::DailyQuest);
  // Hiding and then showing the gift code entry shows that Social follows the active state of the
  // entry answering for it, not merely its presence.
  entries[T::InputCode]->SetActive(false);
  EXPECT_FALSE(menu->IsMenuItemVisible(T::Social));
  entries[T::InputCode]->SetActive(true);
  EXPECT_TRUE(menu->IsMenuItemVisible(T::Social));
  EXPECT_TRUE(menu->IsMenuItemVisible(T::Quest));
  EXPECT_FALSE(menu->IsMenuItemVisible(T::Shop));  // no entry and no stand-in
}

TEST_F(HUDMenuTest, DotsByBinding) {
  menu->ActiveNewNotify(T::Mail, true);
  EXPECT_TRUE(dots[T::Mail]->activeSelf());
  EXPECT_FALSE(dots[T::Friend]->activeSelf());
  EXPECT_EQ(menu->GetNotifyDot(T::Friend), dots[T::Friend]);
  EXPECT_EQ(menu->GetNotifyDot(T::Shop), nullptr);
  menu->ActiveNewNotify(T::Shop, true);  // no binding: nothing
  // No Quest dot is bound either, so the call must leave the others as they are and not light the
  // Friend dot instead.
  menu->ActiveQuestNotify(true);
  EXPECT_FALSE(dots[T::Friend]->activeSelf());
}

TEST(ScreenCheckHelperTest, AspectChecks) {
  // The narrower side over the longer one decides: 1536 / 2048 = 0.75 counts as an iPad, 1080 /
  // 1920 = 0.5625 does not.
  EXPECT_TRUE(ScreenCheckHelper::IsIpad(1536, 2048));
  EXPECT_FALSE(ScreenCheckHelper::IsIpad(1080, 1920));
  EXPECT_FLOAT_EQ(ScreenCheckHelper::GetAspectRatio(1080, 1920), 0.5625f);
  EXPECT_FLOAT_EQ(ScreenCheckHelper::GetAspectWithHeight(2160, 1080), 2.0f);
  EXPECT_FALSE(ScreenCheckHelper::IsIpad(1080, 0));  // no screen yet
  // The second argument is the divisor, as in 2160 / 1080 = 2, so a zero there must return 0
  // instead of an infinite ratio.
  EXPECT_FLOAT_EQ(ScreenCheckHelper::GetAspectWithHeight(1080, 0), 0.0f);
}

TEST_F(HUDMenuTest, RarityColourOfAnyRarityFromTheServerIsClamped) {
  auto db = std::make_shared<UIResourceDatabase>();
  // Six colours differ only in their red part, 0 to 0.5, so a lookup that lands on the wrong index
  // shows up in the comparison.
  for (int i = 0; i < 6; ++i) db->rarityColors.push_back({static_cast<float>(i) / 10.0f, 0, 0, 1});
  UIRes::SetDB(db);
  // Index 99 is past the last colour and falls back to index 5, through the integer overload as
  // well as the RareType one. A negative rarity is treated differently: it gives the clear colour,
  // not the first entry.
  EXPECT_EQ(UIRes::GetColor(99), db->rarityColors[5]);
  EXPECT_EQ(UIRes::GetColor(static_cast<RareType>(99)), db->rarityColors[5]);
  EXPECT_EQ(UIRes::GetColor(static_cast<RareType>(2)), db->rarityColors[2]);
  EXPECT_EQ(UIRes::GetColor(static_cast<RareType>(-3)), platform::Color::clear());
}

// Records what the picker does to a slot: the item last loaded, how often it was cleared, and the
// tap handler it was given. NullItemUI covers the rest of the interface, and the Component base
// lets AddComponent create it.
class EmoteSlot : public platform::Component, public NullItemUI {
 public:
  std::shared_ptr<KDR::DataModels::BaseModels::Equipment> shown;
  int cleared = 0;
  std::function<void(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>&)> tap;
  void SetFocus(platform::Image*) override {}
  void LoadData(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& item) override { shown = item; }
  void ClearAndDeActiveInfo() override {
    shown = nullptr;
    ++cleared;
  }
  // The handler is kept so that a test can call it like a click, with whatever item it chooses.
  void SetOnClick(std::function<void(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>&)> f) override {
    tap = std::move(f);
  }
};

TEST_F(HUDMenuTest, EmotePickerShowsWhatFitsAndSendsTheTappedEmote) {
  auto* emotes = platform::GameObject::Create("Emotes")->AddComponent<EmoteUI>();
  emotes->canvasPanel = emotes->gameObject().AddComponent<platform::CanvasGroup>();
  std::vector<EmoteSlot*> slots;
  for (int i = 0; i < 6; ++i) {
    slots.push_back(platform::GameObject::Create("Slot", &emotes->gameObject())->AddComponent<EmoteSlot>());
    // The picker's list and the local vector refer to the same slots. The vector keeps the
    // concrete type, through which the recorded fields can be read.
    emotes->listItemUIs.emplace_back(slots.back());
  }
  int closes = 0;
  emotes->Init([&closes] { ++closes; });
  EXPECT_EQ(closes, 1);  // the chat window's own initialisation ends closed
  for (EmoteSlot* s : slots) EXPECT_EQ(s->cleared, 1);

  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>> items;
  // Eight items meet six slots. The last two, with ids 506 and 507, have no place and must be
  // dropped instead of being written past the end of the slot list.
  for (int i = 0; i < 8; ++i) {
    items.push_back(std::make_shared<KDR::DataModels::BaseModels::Equipment>());
    items.back()->itemId = 500 + i;
  }
  emotes->LoadData(items);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(slots[static_cast<std::size_t>(i)]->shown, items[static_cast<std::size_t>(i)]);
  EXPECT_FLOAT_EQ(emotes->canvasPanel->alpha(), 1);
  // A shorter list must clear the slots it does not fill, otherwise slot 1 would go on showing
  // items[1] from the load before.
  emotes->LoadData({items[0]});
  EXPECT_FALSE(slots[1]->shown);

  // Slot 0 shows items[0] but is tapped with items[3], so the message must come from the item
  // passed to the handler: 500 + 3 gives "503". Sending also closes the picker, which brings the
  // close count to 2.
  slots[0]->tap(items[3]);
  ASSERT_EQ(session.chats.size(), 1u);
  EXPECT_EQ(session.chats[0], (std::pair<std::string, int32_t>{"503", 11}));
  EXPECT_EQ(closes, 2);
  slots[0]->tap(nullptr);  // an empty slot sends nothing
  EXPECT_EQ(session.chats.size(), 1u);
}

}  // namespace hud_menu_test
