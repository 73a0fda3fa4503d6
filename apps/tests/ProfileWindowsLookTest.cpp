// The settings, profile, chat, announcement and automation windows and the HUD behind them as the
// logged-in player sees them, each checked where a look at its picture found it wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "appearance/ui/SkinSetUI.h"
#include "apps/tests/GalleryReview.h"
#include "apps/tests/WindowChecks.h"
#include "automation/AutomationV2View.h"
#include "characters/PlayerBehavior.h"
#include "data/records/Equipment.h"
#include "hud/main/HUDView.h"
#include "hud/settings/SettingView.h"
#include "hud/windows/LocalPlayerObject.h"
#include "hud/windows/MyCharacterInfoView.h"
#include "items/ui/ItemUI.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "quests/profile/CharacterInfoView.h"
#include "quests/profile/Setting_ProfilePanel.h"
#include "social/chat/AnnouncementView.h"
#include "social/chat/ChatView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/widgets/TabsUI.h"
#include "uiscene/Captions.h"

namespace gallery_review_test {
namespace {

namespace BM = KDR::DataModels::BaseModels;
using platform::GameObject;
using platform::Rect;

Rect RectOf(GameObject& go) { return platform::RectTransform::Of(go)->worldRect(); }

GameObject* Part(BaseView& view, const char* path) {
  platform::Transform* found = view.gameObject().transform().Find(path);
  return found ? &found->gameObject() : nullptr;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() - 1 && b.x < a.xMax() - 1 && a.y < b.yMax() - 1 && b.y < a.yMax() - 1;
}

// At every volume, from none to full, the knob lies whole on its bar, and a press at the bar's very
// end gives the full volume.
TEST_F(GalleryReview, TheVolumeKnobStaysOnItsBar) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("pwv"));
  auto* settings = OpenAs<SettingView>("SettingView");
  ASSERT_NE(settings, nullptr) << "the gallery opens SettingView";
  Tick(20);
  for (platform::Slider* slider : InClient([&] {
         return std::vector<platform::Slider*>{settings->musicSlider.get(), settings->soundSlider.get()};
       })) {
    ASSERT_NE(slider, nullptr);
    for (const float share : {0.0f, 0.5f, 1.0f}) {
      SCOPED_TRACE(share);
      InClient([&] {
        slider->SetNormalizedValue(share);
        platform::Canvas::ForceUpdateCanvases();
        const Rect bar = RectOf(slider->gameObject()), knob = RectOf(slider->handleRect()->gameObject());
        EXPECT_GT(knob.width, 0);
        EXPECT_GE(knob.x, bar.x - 0.5f) << "the knob sticks out at the left";
        EXPECT_LE(knob.xMax(), bar.xMax() + 0.5f) << "the knob sticks out at the right";
      });
    }
    InClient([&] {
      slider->SetNormalizedValue(0.5f);
      const Rect bar = RectOf(slider->gameObject());
      platform::EventSystem::Instance()->Tap({bar.xMax() - 1, bar.center().y});
      EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
    });
  }
}

// The profile's page buttons, whichever of them the kind of account shows, fill their rows of three
// from the left: no row starts with a hole, and only the last row is short.
TEST_F(GalleryReview, TheProfilePageButtonsFillTheirRowsFromTheLeft) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("pwp"));
  auto* settings = OpenAs<SettingView>("SettingView");
  ASSERT_NE(settings, nullptr) << "the gallery opens SettingView";
  InClient([&] { settings->tabSettings->SetTab(SettingView::TAB_PROFILE); });
  Tick(20);
  auto* profile = InClient(
      [&] { return dynamic_cast<Setting_ProfilePanel*>(settings->tabPanels[SettingView::TAB_PROFILE].get()); });
  ASSERT_NE(profile, nullptr);
  using P = Setting_ProfilePanel;
  const struct {
    const char* account;
    std::vector<int> shown;
  } cases[] = {
      {"a password account with a PIN", {P::TAB_CHANGE_PASS, P::TAB_DELETE_ACCOUNT, P::TAB_LINK_EMAIL, P::TAB_PIN}},
      {"a quick account", {P::TAB_DELETE_ACCOUNT, P::TAB_LINK_ACCOUNT, P::TAB_PIN, P::TAB_FORGOT_PIN}},
      {"a password account with a forgotten PIN",
       {P::TAB_CHANGE_PASS, P::TAB_DELETE_ACCOUNT, P::TAB_LINK_EMAIL, P::TAB_PIN, P::TAB_FORGOT_PIN}},
      {"every page", {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    InClient([&] {
      TabsUI* pages = profile->tabProfile.get();
      for (int i = 0; i < static_cast<int>(pages->buttons.size()); ++i)
        pages->buttons[static_cast<std::size_t>(i)]->gameObject().SetActive(
            std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end());
    });
    Tick(3);
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      TabsUI* pages = profile->tabProfile.get();
      const Rect area = RectOf(pages->parentButton->gameObject());
      std::vector<Rect> rects;
      for (const int i : c.shown) rects.push_back(RectOf(pages->buttons[static_cast<std::size_t>(i)]->gameObject()));
      // In the order they are listed: along a row, then the next row down.
      const float column = rects.front().width;
      ASSERT_GT(column, 0);
      for (std::size_t k = 0; k < rects.size(); ++k) {
        SCOPED_TRACE(k);
        const Rect& r = rects[k];
        EXPECT_TRUE(area.x - 1 <= r.x && r.xMax() <= area.xMax() + 1) << "within the page bar";
        EXPECT_NEAR(r.width, column, 1) << "every column as wide";
        if (k % 3 == 0) {
          EXPECT_NEAR(r.x, area.x, 1) << "a row starts at the left";
        } else {
          EXPECT_NEAR(r.center().y, rects[k - 1].center().y, 1) << "in the row of the one before";
          EXPECT_GT(r.x, rects[k - 1].xMax() - 1);
          EXPECT_LT(r.x - rects[k - 1].xMax(), column / 4) << "no hole between neighbours";
        }
        for (std::size_t j = 0; j < k; ++j) EXPECT_FALSE(Overlap(r, rects[j])) << "over another";
      }
    });
  }
}

// A button a place offers (craft at a fire, talk by an NPC, a clan building's) shows after the menu:
// the menu stays where it was, beside Minimise.
TEST_F(GalleryReview, TheHudMenuKeepsItsPlaceWhenAPlaceOffersAButton) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("pwh"));
  InClient([&] {
    HUDView* hud = parts.ui->FindView<HUDView>();
    ASSERT_NE(hud, nullptr);
    TabButtonUI* menu = hud->uiElementHost->FindButtonUI(UIElementType::HUDMenu);
    ASSERT_NE(menu, nullptr);
    for (TabButtonUI* context : {hud->craftButton.get(), hud->buttonNPC.get(), hud->buttonBuilding.get()})
      context->gameObject().SetActive(false);
    platform::Canvas::ForceUpdateCanvases();
    const Rect alone = RectOf(menu->gameObject());
    for (TabButtonUI* context : {hud->craftButton.get(), hud->buttonNPC.get(), hud->buttonBuilding.get()}) {
      SCOPED_TRACE(context->gameObject().name());
      context->gameObject().SetActive(true);
      platform::Canvas::ForceUpdateCanvases();
      const Rect now = RectOf(menu->gameObject());
      EXPECT_NEAR(now.x, alone.x, 0.5f);
      EXPECT_NEAR(now.y, alone.y, 0.5f);
      EXPECT_FALSE(Overlap(now, RectOf(context->gameObject()))) << "the offered button stands clear of the menu";
      context->gameObject().SetActive(false);
    }
  });
}

// In portrait the chat's panel spans the screen as the settings' does, its margins alike.
TEST_F(GalleryReview, TheChatPanelSpansThePortraitScreen) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("pwc"));
  auto* settings = OpenAs<SettingView>("SettingView");
  ASSERT_NE(settings, nullptr);
  Tick(20);
  const Rect settingsPanel = InClient([&] { return RectOf(*Part(*settings, "Frame")); });
  InClient([&] { settings->Close(); });
  auto* chat = OpenAs<ChatView>("ChatView");
  ASSERT_NE(chat, nullptr) << "the gallery opens ChatView";
  Tick(90);
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    GameObject* panel = Part(*chat, "Panel");
    ASSERT_NE(panel, nullptr);
    const Rect r = RectOf(*panel);
    EXPECT_GE(r.width, settingsPanel.width - 1) << "as wide as the settings";
    EXPECT_NEAR(r.x - 0, static_cast<float>(platform::Screen::width()) - r.xMax(), 2) << "centred";
  });
}

// The tap-anywhere area of the announcements says so on a strip right under the panel, and a tap on
// the strip closes the window as a tap anywhere else beside the panel does.
TEST_F(GalleryReview, TheAnnouncementSaysATapAnywhereClosesIt) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("pwa"));
  auto* announcement = OpenAs<AnnouncementView>("AnnouncementView");
  ASSERT_NE(announcement, nullptr) << "the gallery opens AnnouncementView";
  Tick(60);
  const platform::Vector2 strip = InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    GameObject* panel = Part(*announcement, "Panel");
    GameObject* hint = Part(*announcement, "CloseArea/Hint/Text");
    if (!panel || !hint) {
      ADD_FAILURE() << "the panel and the hint under it";
      return platform::Vector2{};
    }
    EXPECT_TRUE(hint->activeInHierarchy());
    EXPECT_EQ(hint->GetComponent<platform::Text>()->text(), UIManager::GetDialog(2985));
    const std::vector<std::string> shown = window_checks::ShownTexts(*announcement);
    EXPECT_NE(std::find(shown.begin(), shown.end(), UIManager::GetDialog(2985)), shown.end()) << "the player reads it";
    EXPECT_EQ(std::find(shown.begin(), shown.end(), UIManager::GetDialog(caption::kClose)), shown.end())
        << "no bare close word floats over the world";
    const Rect p = RectOf(*panel), h = RectOf(*hint);
    EXPECT_FALSE(Overlap(p, h));
    EXPECT_LT(std::min(std::fabs(h.yMax() - p.y), std::fabs(p.yMax() - h.y)), 40) << "right against the panel";
    return h.center();
  });
  InClient([&] { platform::EventSystem::Instance()->Tap(strip); });
  Tick(30);
  EXPECT_FALSE(InClient([&] { return announcement->IsOpen(); })) << "a tap on the strip closes the window";
}

// Every window's title stands centred across the room its close button leaves, the automation's
// as the settings'.
TEST_F(GalleryReview, WindowTitlesStandCentred) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("pwt"));
  for (const char* name : {"SettingView", "AutomationV2View"}) {
    SCOPED_TRACE(name);
    BaseView* view = OpenAs<BaseView>(name);
    ASSERT_NE(view, nullptr);
    Tick(20);
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      platform::Text* title = nullptr;
      for (platform::Text* text : view->gameObject().GetComponentsInChildren<platform::Text>(false))
        if (text->gameObject().name() == "Title") title = text;
      GameObject* close = Part(*view, "Close");
      GameObject* panel = Part(*view, "Frame");
      ASSERT_TRUE(title && close);
      EXPECT_EQ(title->alignment(), platform::TextAnchor::MiddleCenter);
      const Rect t = RectOf(title->gameObject()), c = RectOf(*close);
      const Rect edge = panel ? RectOf(*panel) : RectOf(view->gameObject());
      EXPECT_LT(t.x - edge.x, 60) << "the title's room starts at the panel's left";
      EXPECT_LT(c.x - t.xMax(), 40) << "and reaches the close button";
      view->Close();
    });
    Tick(5);
  }
}

// The own character's sheet: the role row shows only with a role to show (a staff role by its name),
// and an empty skin set says what its squares are for until a skin is in it.
TEST_F(GalleryReview, TheOwnCharacterSheetLeavesNoRowOrSquareUnexplained) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("pwm"));
  const struct {
    BM::CharacterRole role;
    const char* shown;
  } roles[] = {{BM::CharacterRole::Player, ""}, {BM::CharacterRole::RoyalGuard, "RoyalGuard"}};
  for (const auto& c : roles) {
    SCOPED_TRACE(c.shown);
    InClient([&] {
      if (PlayerBehavior* me = HUDWindows::LocalPlayerObject()) me->characterRole = c.role;
    });
    auto* sheet = OpenAs<MyCharacterInfoView>("MyCharacterInfoView");
    ASSERT_NE(sheet, nullptr) << "the gallery opens MyCharacterInfoView";
    Tick(20);
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      platform::Text* role = sheet->characterRole.get();
      GameObject* label = Part(*sheet, "TabContents/Character/Stats/RoleLabel");
      if (!label)
        for (platform::Text* text : sheet->gameObject().GetComponentsInChildren<platform::Text>(true))
          if (text->gameObject().name() == "RoleLabel") label = &text->gameObject();
      ASSERT_TRUE(role && label);
      EXPECT_EQ(role->text(), c.shown);
      EXPECT_EQ(label->activeInHierarchy(), !std::string(c.shown).empty());
      const std::vector<std::string> texts = window_checks::ShownTexts(*sheet);
      EXPECT_EQ(std::find(texts.begin(), texts.end(), UIManager::GetDialog(caption::kRole)) != texts.end(),
                !std::string(c.shown).empty());
    });
    InClient([&] { sheet->Close(); });
    Tick(5);
  }

  auto* sheet = OpenAs<MyCharacterInfoView>("MyCharacterInfoView");
  ASSERT_NE(sheet, nullptr);
  Tick(20);
  auto* skins = InClient([&] { return dynamic_cast<SkinSetUI*>(sheet->skinSetUI.get()); });
  ASSERT_NE(skins, nullptr);
  const auto hintShown = [&] {
    return InClient([&] {
      platform::Transform* hint = skins->gameObject().transform().Find("EmptyHint");
      return hint && hint->gameObject().activeInHierarchy() &&
             hint->gameObject().GetComponent<platform::Text>()->text() == UIManager::GetDialog(2986);
    });
  };
  InClient([&] {
    for (const auto& slot : skins->skinSetSlots[static_cast<std::size_t>(skins->currentActiveSetIndex == 1)])
      slot.cell->ClearAndDeActiveInfo();
  });
  Tick(3);
  EXPECT_TRUE(hintShown()) << "an empty set says what its squares are for";
  InClient([&] {
    auto hair = std::make_shared<BM::Equipment>();
    hair->id = "hair";
    hair->itemId = 1;
    hair->equipmentType = BM::EquipmentType::Hair;
    skins->skinSetSlots[static_cast<std::size_t>(skins->currentActiveSetIndex == 1)][0].cell->LoadData(hair);
  });
  Tick(3);
  EXPECT_FALSE(hintShown()) << "a set with a skin needs no hint";
}

// Another player's sheet: the worn items start level with the counts beside them, not under an
// empty block.
TEST_F(GalleryReview, AnotherPlayersWornItemsStartLevelWithTheCounts) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("pwo"));
  // Its layout as it stands for whoever it opens on (it opens only on another player in sight).
  InClient([&] {
    auto* other = parts.ui->FindView<CharacterInfoView>();
    ASSERT_NE(other, nullptr);
    other->gameObject().SetActive(true);
    platform::Canvas::ForceUpdateCanvases();
    GameObject* worn = Part(*other, "Looks/Worn/Left");
    GameObject* stats = Part(*other, "Stats");
    ASSERT_TRUE(worn && stats);
    EXPECT_NEAR(RectOf(*worn).yMax(), RectOf(*stats).yMax(), 12);
  });
}

// The season's time left is said to be one: a line over its four pairs says what they count.
TEST_F(GalleryReview, TheSeasonsTimeLeftSaysWhatItCounts) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("pws"));
  auto* info = OpenAs<BaseView>("SeasonInfoView");
  ASSERT_NE(info, nullptr) << "the gallery opens SeasonInfoView";
  Tick(20);
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    GameObject* label = Part(*info, "TimeLabel");
    GameObject* time = Part(*info, "Time");
    ASSERT_TRUE(label && time);
    const std::vector<std::string> shown = window_checks::ShownTexts(*info);
    EXPECT_NE(std::find(shown.begin(), shown.end(), UIManager::GetDialog(2987)), shown.end()) << "the player reads it";
    const Rect l = RectOf(*label), t = RectOf(*time);
    EXPECT_FALSE(Overlap(l, t));
    EXPECT_NEAR(l.center().x, t.center().x, 1) << "over the figures";
    EXPECT_LT(std::min(std::fabs(l.y - t.yMax()), std::fabs(t.y - l.yMax())), 30) << "right beside them";
  });
}

// Buttons side by side carry their captions in one size: the gift code's Redeem as its Close, the
// clan chat's Members as its Clan news.
TEST_F(GalleryReview, ButtonsSideBySideShareTheirCaptionSize) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("pwb"));
  const struct {
    const char* window;
    const char* one;
    const char* other;
  } rows[] = {
      {"GiftcodeView", "Submit/Text", "Close/Text"},
      {"ChatView", "Panel/Contents/Chat.Clan/ClanTabs/Buttons/TabChat.Clan.Member",
       "Panel/Contents/Chat.Clan/ClanTabs/Buttons/TabChat.Clan.System"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.window);
    BaseView* view = OpenAs<BaseView>(row.window);
    ASSERT_NE(view, nullptr);
    Tick(60);
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      const auto caption = [&](const char* path) -> platform::Text* {
        GameObject* part = Part(*view, path);
        return part ? part->GetComponentInChildren<platform::Text>(true) : nullptr;
      };
      platform::Text* one = caption(row.one);
      platform::Text* other = caption(row.other);
      ASSERT_TRUE(one && other);
      EXPECT_FALSE(one->text().empty());
      EXPECT_FLOAT_EQ(one->fontSize(), other->fontSize()) << one->text() << " beside " << other->text();
      view->Close();
    });
    Tick(5);
  }
}

}  // namespace
}  // namespace gallery_review_test
