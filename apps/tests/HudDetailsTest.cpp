// What a new player reads and taps on the HUD of the composed client, logged in to the composed
// server, in portrait and in landscape: a tap on a stat row (or its help mark) opens the row's
// tooltip through the hit test, as the character window's rows do; the character window counts the
// trophies the character holds; and the names over the figures in the drawn frame are as tall as the
// windows' legible texts, rimmed, whole (an NPC's caption too), and clear of the other figures'
// health bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "apps/common/HeadlessDevice.h"
#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "characters/CharacterBody.h"
#include "core/ports/IDevice.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "hud/main/HUDView.h"
#include "hud/windows/MyCharacterInfoView.h"
#include "items/ui/StatUI.h"
#include "items/ui/StatUiHolder.h"
#include "items/ui/TooltipView.h"
#include "mobs/NpcBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameCollector.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WorldLabelRoom.h"
#include "ui/UIManager.h"
#include "uiscene/WindowLayout.h"

namespace hud_details_test {

namespace BM = KDR::DataModels::BaseModels;

// The same width and height go to the client's resolution and to the frame collector, so the
// positions laid out and the positions drawn share one pixel space.
struct Screenful {
  const char* name;
  int width, height;
};
// Each test walks both entries within a single login, so the landscape pass starts from whatever
// state the portrait pass left behind.
constexpr Screenful kScreens[] = {{"portrait", 1080, 1920}, {"landscape", 1920, 1080}};

// An object counts as below itself, and a null `go` gives false, so an item without a source
// belongs to nothing.
bool Below(const platform::GameObject* go, const platform::GameObject& root) {
  for (; go; go = go->parent())
    if (go == &root) return true;
  return false;
}

// The drawn lines of `go`'s text, and what they read joined.
struct Drawn {
  // These point into the items of the DrawList that was searched, so they hold only while that
  // list lives unchanged.
  std::vector<const platform::DrawItem*> lines;
  std::string text;
};
// Only items whose source is `go` itself count, not those of its children. A text that is not
// drawn gives no lines and an empty string, which makes a comparison with the expected words fail.
Drawn DrawnText(const platform::DrawList& frame, const platform::GameObject& go) {
  Drawn drawn;
  for (const platform::DrawItem& item : frame.items) {
    if (item.kind != platform::DrawKind::TextLine || item.source != &go) continue;
    drawn.lines.push_back(&item);
    for (uint32_t r = item.firstRun; r < item.firstRun + item.runCount; ++r) {
      // The space goes in only before the first run of a later line: lines "Old" and "Smith" read
      // "Old Smith", while the runs within one line are joined as they stand.
      if (!drawn.text.empty() && r == item.firstRun) drawn.text += ' ';
      drawn.text += frame.RunText(frame.runs[r]);
    }
  }
  return drawn;
}

// The comparisons are strict, so boxes that merely touch do not overlap: with x from 0 to 10 and x
// from 10 to 20, 10 < 10 is false.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class HudDetails : public client_loopback::ClientLoopback {
 protected:
  void SetScreen(const Screenful& screen) {
    InClient([&] { platform::Screen::SetResolution(screen.width, screen.height); });
    Tick(3);
  }
  // The HUD's stat rows that show, once the character's stats have come.
  std::vector<StatUI*> ShownStatRows() {
    // The list lives outside the polling condition, which clears it at each try. The caller thus
    // gets the rows of the last try without duplicates, or an empty list if the stats never
    // showed.
    std::vector<StatUI*> rows;
    Tick(60 * 60, [&] {
      rows.clear();
      HUDView* hud = parts.ui->FindView<HUDView>();
      auto* stats = hud ? dynamic_cast<StatUiHolder*>(hud->statUiHolder.get()) : nullptr;
      // With no HUD, or a holder of another type, the list stays empty and the wait goes on.
      if (stats)
        for (const auto& row : stats->statUIs)
          if (row && row->gameObject().activeInHierarchy()) rows.push_back(row.get());
      return !rows.empty();
    });
    return rows;
  }
  // A finger's press on the middle of `part`: the pointer goes down there (what the tooltip reads)
  // and the event system takes the tap.
  void Press(platform::GameObject& part) {
    // A failed ASSERT in here leaves only the lambda: the ticks below still run and the caller
    // carries on with the failure recorded.
    InClient([&] {
      // The layout is brought up to date first, since the press is aimed at the rectangle read on
      // the next line.
      platform::Canvas::ForceUpdateCanvases();
      const platform::Vector2 at = platform::RectTransform::Of(part)->worldRect().center();
      auto* device = dynamic_cast<app::HeadlessDevice*>(platform::Service<IDevice>::Get());
      ASSERT_NE(device, nullptr);
      // The pointer has to be down before the tap is sent, because the tooltip reads its place
      // from the device.
      device->Press(at);
      platform::EventSystem::Instance()->Tap(at);
    });
    Tick(4);
  }
};

TEST_F(HudDetails, ATapOnAStatRowOrItsHelpMarkOpensTheRowsTooltip) {
  ASSERT_NO_FATAL_FAILURE(LogIn("hst", /*builtInResources=*/true));
  ASSERT_NO_FATAL_FAILURE(NameNewCharacter("Hudstat"));
  for (const Screenful& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    SetScreen(screen);
    // The rows are gathered again for each screen, after the resolution has changed.
    const std::vector<StatUI*> rows = ShownStatRows();
    ASSERT_FALSE(rows.empty()) << "the HUD shows the character's stats";
    TooltipView* tip = InClient([&] { return parts.ui->FindView<TooltipView>(); });
    ASSERT_NE(tip, nullptr);
    // Counts the presses whose checks ran to the end. A failed ASSERT in the lambda below returns
    // before the increment, so the total after the loop falls short: 5 rows must give 10.
    int opened = 0;
    for (StatUI* row : rows) {
      platform::Transform* mark = InClient([&] { return row->transform().Find("Help"); });
      ASSERT_NE(mark, nullptr) << row->gameObject().name() << " has no help mark";
      for (platform::GameObject* part : {&mark->gameObject(), &row->gameObject()}) {
        // A press elsewhere first, so that each press opens the box afresh.
        Press(*InClient([&] { return &parts.ui->FindView<HUDView>()->gameObject(); }));
        Press(*part);
        // The ray cast is repeated only to name in the failure message what lies on top at that
        // point.
        InClient([&] {
          const auto hits =
              platform::EventSystem::Instance()->RaycastAll(platform::RectTransform::Of(*part)->worldRect().center());
          EXPECT_EQ(tip->currentTooltip.get(), row)
              << "a press on " << part->name() << " of " << row->gameObject().name() << " reaches "
              << (hits.empty() || !hits.front().gameObject ? std::string("nothing") : hits.front().gameObject->name());
          ASSERT_TRUE(tip->tooltip && tip->tooltip->activeInHierarchy()) << part->name() << ": the box shows";
          // A stat with a help page fills the box and shows it; one without leaves it unseen.
          if (parts.ui->GetFaqStat(row->statType)) {
            EXPECT_FLOAT_EQ(tip->fadeGroupTooltip->alpha(), 1) << part->name() << ": the box is filled and placed";
            EXPECT_NE(tip->txtStat->text(), "") << "the stat's title";
          }
          ++opened;
        });
      }
    }
    EXPECT_EQ(opened, 2 * static_cast<int>(rows.size()));
  }
}

TEST_F(HudDetails, TheCharacterWindowCountsTheTrophiesTheCharacterHolds) {
  ASSERT_NO_FATAL_FAILURE(LogIn("htr", /*builtInResources=*/true));
  // The client and the server hold separate objects for the same player, so the user name is what
  // finds the server's one.
  const std::string user = InClient([&] { return Player()->userName.Value().str(); });
  server.In([&] {
    for (PlayerBehavior* p : platform::FindObjectsOfType<PlayerBehavior>())
      if (p->userName.Value().str() == user) p->SetTrophy(7);
  });
  // The count is set on the server and has to travel to the client. Running out of ticks is not a
  // failure here; the assertion that follows reads the value again.
  Tick(600, [&] { return Player()->GetTrophy() == 7; });
  ASSERT_EQ(InClient([&] { return Player()->GetTrophy(); }), 7) << "the trophies reach the client";
  for (const Screenful& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    SetScreen(screen);
    auto* window = dynamic_cast<MyCharacterInfoView*>(
        InClient([&] { return app::OpenGalleryWindow(*parts.ui, app::GalleryWindow{"MyCharacterInfoView"}); }));
    ASSERT_NE(window, nullptr);
    Tick(60);
    InClient([&] {
      ASSERT_TRUE(window->trophyText);
      platform::DrawList frame;
      platform::FrameCollector().Collect(platform::Engine::Current(), screen.width, screen.height, frame);
      // Reading the frame rather than the label's own text also catches a count that is set but
      // not drawn.
      EXPECT_EQ(DrawnText(frame, window->trophyText->gameObject()).text, "7") << "the count as drawn";
      // Closed so that the next screen opens the window afresh under its own resolution.
      window->Close();
    });
    Tick(30);
  }
}

TEST_F(HudDetails, TheNamesOverTheFiguresAreLegibleWholeRimmedAndClearOfTheBars) {
  ASSERT_NO_FATAL_FAILURE(LogIn("hnm", /*builtInResources=*/true));
  Tick(240, [&] { return !platform::FindObjectsOfType<NpcBehavior>().empty(); });
  ASSERT_FALSE(InClient([] { return platform::FindObjectsOfType<NpcBehavior>(); }).empty()) << "NPCs stand near";
  for (const Screenful& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    SetScreen(screen);
    Tick(30);
    InClient([&] {
      platform::DrawList frame;
      platform::FrameCollector().Collect(platform::Engine::Current(), screen.width, screen.height, frame);
      const platform::Rect shown{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
      // The least height scales with the screen's short side, which is 1080 in both entries, so
      // portrait and landscape ask for the same height.
      const float least =
          window_layout::kLegibleTextSize * std::min(shown.width, shown.height) / window_layout::kReferenceShortSide;
      // Each figure's bar as drawn, and the bodies' labels.
      struct Bar {
        const CharacterBody* body;
        platform::Rect box;
      };
      // Filled for all bodies before any label is checked, since a label is compared with the bars
      // of every other body. A bar drawn as several pictures has several entries.
      std::vector<Bar> bars;
      const auto bodies = platform::FindObjectsOfType<CharacterBody>();
      for (const platform::DrawItem& item : frame.items)
        for (const CharacterBody* body : bodies)
          if (item.kind == platform::DrawKind::Picture && body->healthBar && item.source &&
              Below(item.source, body->healthBar->gameObject()) && Overlap(item.bounds, shown))
            bars.push_back({body, item.bounds});
      int npcLabels = 0;
      for (const CharacterBody* body : bodies) {
        for (const platform::Text* label : {body->playerNameText.get(), body->clanNameText.get()}) {
          if (!label || label->text().empty()) continue;
          const Drawn drawn = DrawnText(frame, label->gameObject());
          // The first line decides whether a label is on the screen. A label partly past the edge
          // is still checked in full.
          if (drawn.lines.empty() || !Overlap(drawn.lines.front()->bounds, shown)) continue;
          // Null when the body's character is not an NPC; such a label still gets the size, rim
          // and overlap checks.
          const auto* npc = dynamic_cast<const NpcBehavior*>(body->character());
          if (npc) ++npcLabels;
          EXPECT_EQ(drawn.text, label->text()) << "the whole of " << label->text() << " is drawn";
          for (const platform::DrawItem* line : drawn.lines) {
            // Half a pixel is allowed below the least height.
            EXPECT_GE(line->bounds.height, least - 0.5f) << label->text() << " is too small to read";
            EXPECT_GT(line->outlinePixels, 0) << label->text() << " has no rim";
            for (const Bar& bar : bars) {
              // A label may overlap its own figure's bar.
              if (bar.body == body) continue;
              EXPECT_FALSE(Overlap(line->bounds, bar.box)) << label->text() << " covers another's health bar";
            }
          }
          if (npc && label == body->clanNameText.get() && npc->clanId->empty()) {
            const std::shared_ptr<BM::Card> card = BM::FindCard(npc->mobId);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(drawn.text, card->GetDescription(0).str()) << "an NPC without a clan shows its caption";
          }
        }
      }
      // Labels that are empty or out of sight are skipped above, so without this count the test
      // could pass having checked no NPC at all.
      EXPECT_GT(npcLabels, 0) << "no NPC's label is on the screen";
    });
  }
}

}  // namespace hud_details_test
