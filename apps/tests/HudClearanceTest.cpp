// The HUD of the composed client, logged in to the composed server, on a busy screen: every event
// widget on with its numbers, the bag strip and the worn items open beside the character, and a
// toast on each toast column, in portrait and in landscape. Read from the drawn frame: no two of the
// HUD's texts overprint (the chat line's caption stands over no number), neither the toasts nor the
// bag strip and the worn items lie over the HUD's parts along its edges (the stats, the event
// widgets' titles, the chat line, the top bar, the button columns), in landscape the toasts stand
// under the character rather than over the world above it, where the names over the figures stand,
// and a tap where a toast shows reaches what lies under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "apps/tests/HudFrame.h"
#include "hud/main/HUDView.h"
#include "items/ui/StatUI.h"
#include "items/ui/StatUiHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/ScreenCapture.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"
#include "social/notices/ToastView.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"

namespace hud_clearance_test {

using hud_frame::Below;
using hud_frame::Describe;
using hud_frame::Overlap;

struct Screenful {
  const char* name;
  int width, height;
  // The toasts stand under the character (where the screen is wide, the world's middle is free).
  bool toastsUnderTheCharacter;
};
constexpr Screenful kPortrait{"portrait", 1080, 1920, false};
constexpr Screenful kLandscape{"landscape", 1920, 1080, true};

// The path below `root`, for the messages.
std::string PathOf(const platform::GameObject& go, const platform::GameObject& root) {
  std::string path = go.name();
  for (const platform::GameObject* up = go.parent(); up && up != &root; up = up->parent())
    path = up->name() + "/" + path;
  return path;
}

// What a drawn item covers: its box cut by its clip; empty when clipped away.
platform::Rect Shown(const platform::DrawList& frame, const platform::DrawItem& item) {
  platform::Rect r = item.bounds;
  if (item.clip >= 0 && item.clip < static_cast<int32_t>(frame.clips.size())) {
    const platform::Rect& c = frame.clips[static_cast<std::size_t>(item.clip)];
    const float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
    const float x1 = std::min(r.xMax(), c.xMax()), y1 = std::min(r.yMax(), c.yMax());
    r = platform::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return r;
}

// The windows that open beside the HUD, over the world.
constexpr const char* kBeside[] = {"InventoryView", "CharacterView"};

class HudClearance : public client_loopback::ClientLoopback, public ::testing::WithParamInterface<Screenful> {};

TEST_P(HudClearance, TextsDoNotOverprintAndToastsStandClearOfTheEdges) {
  ASSERT_NO_FATAL_FAILURE(LogIn("hcl", /*builtInResources=*/true));
  // A new account names its character first, as a player does: until then the HUD is minimised
  // under the naming window and shows no stats. The stat column fills once the character's stats
  // have come: the frame is read from then on, so that the toasts are checked against it.
  ASSERT_NO_FATAL_FAILURE(NameNewCharacter("Hudclear"));
  const auto statsShow = [&] { return hud_frame::StatsShow(*parts.ui); };
  Tick(60 * 60, statsShow);
  ASSERT_TRUE(InClient(statsShow)) << "the HUD shows the character's stats";
  const Screenful screen = GetParam();
  InClient([&] { platform::Screen::SetResolution(screen.width, screen.height); });
  Tick(2);
  const std::string toastText = "Finish the beginner quests before travelling to the centre land.";
  InClient([&] {
    HUDView* hud = parts.ui->FindView<HUDView>();
    ASSERT_NE(hud, nullptr);
    // Every event widget on, with a place and a time as long as a busy day shows.
    platform::GameObject* events = nullptr;
    const std::function<void(platform::GameObject&)> look = [&](platform::GameObject& go) {
      if (go.name() == "EventGroup") events = &go;
      for (const auto& child : go.children()) look(*child);
    };
    look(hud->gameObject());
    ASSERT_NE(events, nullptr);
    int widgets = 0;
    for (platform::Text* text : events->GetComponentsInChildren<platform::Text>(true)) {
      text->gameObject().parent()->SetActive(true);
      if (text->gameObject().name() == "Time") text->SetText("1047 min");
      if (text->gameObject().name() == "Position") text->SetText("-28407,-27104");
      // Each widget says what it is about.
      if (text->gameObject().name() == "Title") {
        EXPECT_NE(text->text(), "") << text->gameObject().parent()->name() << " has no name";
        ++widgets;
      }
    }
    EXPECT_GT(widgets, 10) << "the event widgets";
    for (const char* name : {"ToastView", "ToastViewLeft"}) {
      ToastView* toast = parts.ui->FindView<ToastView>(name);
      ASSERT_NE(toast, nullptr) << name;
      toast->Load(toastText);
    }
    // The bag's strip and the worn items beside the character, as the bag opens them.
    for (const char* name : kBeside) {
      BaseView* window = app::FindGalleryWindow(*parts.ui, name);
      ASSERT_NE(window, nullptr) << name;
      if (!window->IsOpen()) parts.ui->OpenView(window);
    }
  });
  Tick(3);

  InClient([&] {
    HUDView* hud = parts.ui->FindView<HUDView>();
    const platform::GameObject& hudGo = hud->gameObject();
    const platform::Transform* middle = hudGo.transform().Find("Middle");
    ASSERT_NE(middle, nullptr);
    std::vector<const platform::GameObject*> toastRoots, besideRoots;
    for (const char* name : {"ToastView", "ToastViewLeft"})
      toastRoots.push_back(&parts.ui->FindView<ToastView>(name)->gameObject());
    for (const char* name : kBeside) besideRoots.push_back(&app::FindGalleryWindow(*parts.ui, name)->gameObject());
    const platform::NetworkIdentity* me = platform::NetworkClient::localPlayer();
    ASSERT_NE(me, nullptr);
    const platform::GameObject& figure = me->gameObject();
    if (const char* folder = std::getenv("GAME_LAYOUT_TEST_PICTURES"); folder && *folder) {
      EXPECT_EQ(platform::ScreenCapture::WritePng(platform::Engine::Current(),
                                                  std::string(folder) + "/HudClearance-" + screen.name + ".png"),
                "");
    }
    platform::DrawList frame;
    platform::FrameCollector().Collect(platform::Engine::Current(), screen.width, screen.height, frame);

    struct Part {
      const platform::DrawItem* item;
      platform::Rect shown;
    };
    std::vector<Part> hudTexts, hudEdges, toasts, beside;
    // The lowest the character's figure, bar and name are drawn (the frame's y grows upwards).
    float figureFoot = std::numeric_limits<float>::max();
    const auto under = [&](const platform::GameObject* go, const std::vector<const platform::GameObject*>& roots) {
      return std::any_of(roots.begin(), roots.end(), [&](auto* root) { return Below(go, *root); });
    };
    for (const platform::DrawItem& item : frame.items) {
      if (!item.source) continue;
      const platform::Rect shown = Shown(frame, item);
      if (!(shown.width > 0) || !(shown.height > 0)) continue;
      if (Below(item.source, figure)) figureFoot = std::min(figureFoot, shown.y);
      if (under(item.source, toastRoots)) {
        toasts.push_back({&item, shown});
      } else if (under(item.source, besideRoots)) {
        beside.push_back({&item, shown});
      } else if (Below(item.source, hudGo)) {
        if (item.kind == platform::DrawKind::TextLine) hudTexts.push_back({&item, shown});
        if (!Below(item.source, middle->gameObject())) hudEdges.push_back({&item, shown});
      }
    }
    ASSERT_FALSE(toasts.empty()) << "the toasts show";

    for (std::size_t i = 0; i < hudTexts.size(); ++i)
      for (std::size_t j = i + 1; j < hudTexts.size(); ++j)
        if (hudTexts[i].item->source != hudTexts[j].item->source && Overlap(hudTexts[i].shown, hudTexts[j].shown))
          ADD_FAILURE() << PathOf(*hudTexts[i].item->source, hudGo) << " overprints "
                        << PathOf(*hudTexts[j].item->source, hudGo);
    for (const Part& toast : toasts)
      for (const Part& edge : hudEdges)
        if (Overlap(toast.shown, edge.shown))
          ADD_FAILURE() << "a toast lies over the HUD's " << PathOf(*edge.item->source, hudGo);
    ASSERT_FALSE(beside.empty()) << "the bag strip and the worn items show";

    for (const Part& part : beside)
      for (const std::vector<Part>* hud : {&hudEdges, &hudTexts})
        for (const Part& edge : *hud)
          if (Overlap(part.shown, edge.shown))
            for (const platform::GameObject* root : besideRoots)
              if (Below(part.item->source, *root))
                ADD_FAILURE() << root->name() << "/" << PathOf(*part.item->source, *root) << " " << Describe(part.shown)
                              << " lies over the HUD's " << PathOf(*edge.item->source, hudGo) << " "
                              << Describe(edge.shown);
    // Nor over the HUD's side columns where nothing shows now: their buttons come and go with the
    // places the character stands by.
    for (const platform::RectTransform* column : {hud->leftAnchor.get(), hud->rightAnchor.get()}) {
      ASSERT_NE(column, nullptr);
      const platform::Rect reserved = column->worldRect();
      for (const Part& part : beside)
        if (Overlap(part.shown, reserved))
          ADD_FAILURE() << part.item->source->name() << " " << Describe(part.shown) << " lies in the HUD's "
                        << column->gameObject().name() << " " << Describe(reserved);
    }
    ASSERT_LT(figureFoot, static_cast<float>(screen.height)) << "the character is drawn";
    if (screen.toastsUnderTheCharacter)
      for (const Part& toast : toasts)
        if (toast.shown.yMax() > figureFoot)
          ADD_FAILURE() << "a toast " << Describe(toast.shown)
                        << " stands over the world above the character's foot at " << figureFoot;

    // A tap on a toast goes through it.
    platform::EventSystem* events = platform::EventSystem::Instance();
    ASSERT_NE(events, nullptr);
    const platform::Rect first = toasts.front().shown;
    const platform::Vector2 centre{first.x + first.width / 2, first.y + first.height / 2};
    for (const platform::RaycastResult& hit : events->RaycastAll(centre)) {
      const platform::GameObject* go = hit.gameObject.get();
      const bool onToast =
          go && std::any_of(toastRoots.begin(), toastRoots.end(), [&](auto* t) { return Below(go, *t); });
      EXPECT_FALSE(onToast) << go->name() << " of a toast takes the tap";
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Screens, HudClearance, ::testing::Values(kPortrait, kLandscape),
                         [](const ::testing::TestParamInfo<Screenful>& info) { return std::string(info.param.name); });

}  // namespace hud_clearance_test
