// How the event window's reward preview reads on the logged-in client's scene, upright and turned,
// and how a clan member row's action list opens and closes under taps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "apps/tests/GalleryReview.h"
#include "arenas/ui/EventView.h"
#include "clans/ui/ClanMemberPanel.h"
#include "clans/ui/ClanView.h"
#include "clans/ui/MemberUI.h"
#include "data/records/Clan.h"
#include "data/records/SeasonEventReward.h"
#include "data/static/DataHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ScreenCapture.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/UIManager.h"
#include "uiscene/WindowLayout.h"

namespace event_and_clan_row_look_test {

namespace {

namespace BM = KDR::DataModels::BaseModels;
using gallery_review_test::GalleryReview;
using platform::Rect;

Rect WorldRect(const platform::GameObject& go) {
  const auto* rect = go.GetComponent<platform::RectTransform>();
  return rect ? rect->worldRect() : Rect{};
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
         inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::size_t RewardCount(BM::SeasonEventType type) {
  if (const auto rows = BM::DataHolder::Instance().GetDatas<BM::SeasonEventReward>())
    for (const auto& row : *rows)
      if (row && row->seasonEventType == type) return row->itemRewardIds.IsNull() ? 0 : row->itemRewardIds.size();
  return 0;
}

std::vector<EventRewardCell*> ShownCells(EventView& view) {
  std::vector<EventRewardCell*> shown;
  for (EventRewardCell* cell : view.gameObject().GetComponentsInChildren<EventRewardCell>(false))
    if (cell->gameObject().activeInHierarchy()) shown.push_back(cell);
  return shown;
}

class EventAndClanRowLook : public GalleryReview {
 protected:
  void WritePicture(const std::string& name) {
    if (const char* folder = std::getenv("GAME_LAYOUT_TEST_PICTURES"); folder && *folder) {
      EXPECT_EQ(InClient([&] {
                  return platform::ScreenCapture::WritePng(client->engine, std::string(folder) + "/" + name + ".png");
                }),
                "");
    }
  }
};

}  // namespace

// Without a running event the preview shows nothing, not even its heading; once the tuning record
// names an event, its rewards stand under the heading, each with its picture, inside the window
// and clear of the merge and roll buttons, on an upright and on a turned screen.
TEST_F(EventAndClanRowLook, TheEventWindowShowsWhatTheRunningEventCanGive) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("ecr"));
  auto* event = OpenAs<EventView>("EventView");
  ASSERT_NE(event, nullptr);
  Tick(30);
  const auto heading = [&]() -> platform::Text* {
    const platform::Transform* at = event->transform().Find("MergeGacha/RewardsLabel");
    return at ? at->gameObject().GetComponent<platform::Text>() : nullptr;
  };
  InClient([&] { event->OnHaveGameDataConfig(BM::SeasonEventType::None); });
  Tick(5);
  InClient([&] {
    ASSERT_NE(heading(), nullptr);
    EXPECT_FALSE(heading()->gameObject().activeInHierarchy()) << "no heading over nothing";
    EXPECT_TRUE(ShownCells(*event).empty());
  });

  const BM::SeasonEventType running = BM::SeasonEventType::FullMoon;
  const std::size_t rewards = RewardCount(running);
  ASSERT_GT(rewards, 0u) << "the event has rewards to preview";
  InClient([&] { event->OnHaveGameDataConfig(running); });
  const struct {
    const char* screen;
    int width, height;
  } screens[] = {{"portrait", 1080, 1920}, {"landscape", 1920, 1080}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.screen);
    InClient([&] { platform::Screen::SetResolution(screen.width, screen.height); });
    Tick(20);
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      platform::Text* title = heading();
      ASSERT_NE(title, nullptr);
      EXPECT_TRUE(title->gameObject().activeInHierarchy()) << "the preview has its heading";
      EXPECT_FALSE(title->text().empty());
      EXPECT_GE(title->fontSize(), window_layout::kLegibleTextSize);
      const platform::Transform* gacha = event->transform().Find("MergeGacha");
      ASSERT_NE(gacha, nullptr);
      const Rect area = WorldRect(gacha->gameObject());
      const Rect screenRect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
      std::vector<Rect> buttons;
      for (const char* path : {"MergeGacha/MergeGold", "MergeGacha/MergeDiamond", "MergeGacha/MergeQM",
                               "MergeGacha/Roll", "MergeGacha/Slots"})
        if (const platform::Transform* at = event->transform().Find(path))
          buttons.push_back(WorldRect(at->gameObject()));
      ASSERT_EQ(buttons.size(), 5u);
      EXPECT_TRUE(Inside(WorldRect(title->gameObject()), area)) << "the heading inside the window";
      for (const Rect& button : buttons) {
        EXPECT_FALSE(Overlap(WorldRect(title->gameObject()), button)) << "the heading clear of the controls";
        EXPECT_TRUE(Inside(button, area))
            << "the controls stay inside the window: " << button.x << "," << button.y << " " << button.width << "x"
            << button.height << " of " << area.x << "," << area.y << " " << area.width << "x" << area.height;
      }
      const std::vector<EventRewardCell*> cells = ShownCells(*event);
      ASSERT_EQ(cells.size(), rewards) << "a cell a reward";
      for (EventRewardCell* cell : cells) {
        const Rect at = WorldRect(cell->gameObject());
        EXPECT_GE(at.width, 80) << "big enough to make out";
        EXPECT_GE(at.height, 80);
        EXPECT_TRUE(Inside(at, area)) << "inside the window";
        EXPECT_TRUE(Inside(at, screenRect)) << "on the screen";
        EXPECT_FALSE(Overlap(at, WorldRect(title->gameObject()))) << "beside its heading, not over it";
        for (const Rect& button : buttons) {
          EXPECT_FALSE(Overlap(at, button)) << "clear of the window's controls";
        }
        ASSERT_TRUE(cell->icon);
        EXPECT_FALSE(cell->shownSprite.empty()) << "the reward's picture is asked for";
        EXPECT_TRUE(cell->icon->sprite() && cell->icon->gameObject().activeInHierarchy()) << "and drawn";
      }
    });
    WritePicture(std::string("EventAndClanRowLook-Event-") + screen.screen);
  }
}

namespace {

std::shared_ptr<BM::CharacterBrief> Brief(const char* id, BM::MemberRole role) {
  auto brief = std::make_shared<BM::CharacterBrief>();
  brief->id = id;
  brief->characterName = id;
  brief->clanMember = std::make_shared<BM::ClanMember>(id, role);
  return brief;
}

bool Open(const MemberUI& row) {
  const platform::Transform* strip = row.transform().Find("ActionPanel/ActionChoices");
  return strip && strip->gameObject().activeInHierarchy();
}

// A tap at `at` on the screen; false when the hit test there reaches no part of `expected` (null:
// whatever it reaches).
bool TapAt(platform::Vector2 at, const platform::GameObject* expected) {
  auto* events = platform::EventSystem::Instance();
  if (!events) return false;
  platform::Canvas::ForceUpdateCanvases();
  const auto hits = events->RaycastAll(at);
  if (expected) {
    bool reached = false;
    for (const platform::GameObject* go = hits.empty() ? nullptr : hits.front().gameObject.get(); go; go = go->parent())
      if (go == expected) reached = true;
    if (!reached) return false;
  }
  events->Tap(at);
  return true;
}

}  // namespace

// A clan leader's tap on a member row's drop-down opens its actions over the row, inside the
// clan's panel; a tap anywhere else closes them as a drop-down closes, and the row's parts show
// again; a tap on an action runs it once and closes the list.
TEST_F(EventAndClanRowLook, AMemberRowsActionListClosesOnATapElsewhere) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("ecm"));
  auto* clan = OpenAs<ClanView>("ClanView");
  ASSERT_NE(clan, nullptr);
  Tick(20);
  MemberUI* row = InClient([&]() -> MemberUI* {
    // The player has no clan of its own: the member tab shows as it does for a clan's leader.
    ClanMemberPanel* members = clan->memberPanel.get();
    if (!members) return nullptr;
    members->gameObject().SetActive(true);
    if (auto* group = members->GetComponent<platform::CanvasGroup>()) {
      group->SetAlpha(1);
      group->SetInteractable(true);
      group->SetBlocksRaycasts(true);
    }
    platform::RecyclingListView* list = members->scroller.get();
    if (!list || !list->makeCell) return nullptr;
    auto* made = dynamic_cast<MemberUI*>(list->makeCell());
    if (!made) return nullptr;
    auto record = std::make_shared<BM::ClanData>();
    record->leader = "boss";
    record->AddClanMember(std::make_shared<BM::ClanMember>("boss", BM::MemberRole::Leader));
    record->AddClanMember(std::make_shared<BM::ClanMember>("ally", BM::MemberRole::Member));
    made->Load(Brief("ally", BM::MemberRole::Member), "boss", BM::MemberRole::Leader, record);
    return made;
  });
  ASSERT_NE(row, nullptr);
  // No frame runs from here on: the list would park a row that it does not bind.
  int promotions = 0;
  InClient([&] { row->events.RequestPromote.AddListener([&](const MemberUI::BriefPtr&) { ++promotions; }); });
  // The drop-down pressed and clicked, as a tap on it is (a row that no list binds lies under the
  // list's clip, out of the hit test's reach).
  const auto openList = [&] {
    return InClient([&] {
      platform::Dropdown* actions = row->actionDropdown.get();
      auto* events = platform::EventSystem::Instance();
      if (!actions || !events) return false;
      platform::PointerEventData press;
      press.button = platform::PointerButton::Left;
      press.pointerCurrentRaycast.gameObject = &actions->gameObject();
      events->SetSelectedGameObject(&actions->gameObject(), press);
      platform::ExecuteEvents::Execute<platform::IPointerClickHandler, platform::PointerEventData>(
          &actions->gameObject(), press, &platform::IPointerClickHandler::OnPointerClick);
      return Open(*row);
    });
  };
  const auto centreOf = [&](const char* path) {
    return InClient([&] {
      const platform::Transform* at = path ? clan->transform().Find(path) : nullptr;
      return at ? WorldRect(at->gameObject()).center() : platform::Vector2{};
    });
  };
  // Elsewhere: the window's heading, the world beside the window.
  const struct {
    const char* where;
    platform::Vector2 at;
  } elsewhere[] = {
      {"the window's heading", centreOf("Title")},
      {"the world beside the window", {8, 960}},
  };
  for (const auto& tap : elsewhere) {
    SCOPED_TRACE(tap.where);
    ASSERT_TRUE(openList()) << "the drop-down opens its actions";
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      const platform::Transform* strip = row->transform().Find("ActionPanel/ActionChoices");
      ASSERT_NE(strip, nullptr);
      const Rect list = WorldRect(strip->gameObject());
      EXPECT_TRUE(Inside(list, WorldRect(row->gameObject()))) << "the list lies over its own row";
      EXPECT_TRUE(Inside(list, WorldRect(clan->memberPanel->gameObject()))) << "inside the clan's panel";
    });
    InClient([&] { TapAt(tap.at, nullptr); });
    EXPECT_FALSE(InClient([&] { return Open(*row); })) << "a tap elsewhere closes the list";
    EXPECT_FALSE(InClient([&] { return row->actionDropdown->isExpanded(); }));
    EXPECT_TRUE(InClient([&] { return row->username->gameObject().activeInHierarchy(); })) << "the name shows";
  }
  EXPECT_EQ(promotions, 0) << "no tap elsewhere runs an action";

  // A press on a choice takes the selection and keeps the list open for the release's click.
  ASSERT_TRUE(openList());
  InClient([&] {
    const platform::Transform* promote = row->transform().Find("ActionPanel/ActionChoices/Choice2");
    ASSERT_NE(promote, nullptr);
    platform::PointerEventData press;
    press.button = platform::PointerButton::Left;
    press.pointerCurrentRaycast.gameObject = &promote->gameObject();
    platform::EventSystem::Instance()->SetSelectedGameObject(&promote->gameObject(), press);
    EXPECT_TRUE(Open(*row)) << "a press on a choice keeps the list open";
    platform::ExecuteEvents::Execute<platform::IPointerClickHandler, platform::PointerEventData>(
        &promote->gameObject(), press, &platform::IPointerClickHandler::OnPointerClick);
  });
  EXPECT_EQ(promotions, 1) << "the chosen action runs once";
  EXPECT_FALSE(InClient([&] { return Open(*row); })) << "and the list closes";
  // Opened again while a choice holds the selection, it still closes on a tap elsewhere.
  ASSERT_TRUE(openList());
  InClient([&] {
    const platform::Transform* header = row->transform().Find("ActionPanel/ActionChoices/Choice0");
    ASSERT_NE(header, nullptr);
    platform::PointerEventData press;
    press.pointerCurrentRaycast.gameObject = &header->gameObject();
    platform::EventSystem::Instance()->SetSelectedGameObject(&header->gameObject(), press);
  });
  EXPECT_TRUE(InClient([&] { return Open(*row); }));
  const platform::Vector2 title = centreOf("Title");
  InClient([&] { TapAt(title, nullptr); });
  EXPECT_FALSE(InClient([&] { return Open(*row); })) << "a tap elsewhere closes it";
  EXPECT_EQ(promotions, 1);
}

}  // namespace event_and_clan_row_look_test
