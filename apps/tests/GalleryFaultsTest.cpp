// Faults a player saw in the gallery's pictures of the windows, each row a window opened as the
// gallery opens it for a logged-in player, with what the window must show beside lying on the screen
// legibly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "apps/tests/WindowChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Screen.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/widgets/BoxUI.h"

namespace gallery_faults_test {

// Each box on sale shows a picture in its picture place, not an empty plate.
std::vector<std::string> BoxesWithoutPictures(BaseView& view) {
  std::vector<std::string> faults;
  int boxes = 0;
  for (BoxUI* box : view.gameObject().GetComponentsInChildren<BoxUI>(false)) {
    if (!box->item || !box->gameObject().activeInHierarchy()) continue;
    ++boxes;
    const platform::Image* icon = box->icon.get();
    if (!icon || !icon->gameObject().activeInHierarchy() || !icon->enabled() || !icon->sprite() ||
        icon->color().a < 0.5f)
      faults.push_back(window_checks::PathOf(box->gameObject()) + ": the box shows no picture");
  }
  if (boxes == 0) faults.push_back("the shop shows no box");
  return faults;
}

struct Row {
  const char* window;
  std::vector<std::string> (*shows)(BaseView& view);
};

constexpr Row kRows[] = {
    {"ShopView", &BoxesWithoutPictures},
    {"HealerShopView", &BoxesWithoutPictures},
    {"ArenaShopView", &BoxesWithoutPictures},
};

class GalleryFaults : public client_loopback::ClientLoopback {};

TEST_F(GalleryFaults, EachWindowShowsWhatItHoldsLegibly) {
  ASSERT_NO_FATAL_FAILURE(LogIn("gfa", /*builtInResources=*/true));
  InClient([] { platform::Screen::SetResolution(1080, 1920); });
  Tick(60);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.window);
    BaseView* view = InClient([&] { return app::OpenGalleryWindow(*parts.ui, app::GalleryWindow{row.window}); });
    ASSERT_NE(view, nullptr) << row.window << " opens";
    Tick(40);
    ASSERT_TRUE(InClient([&] { return view->IsOpen(); })) << row.window << " stays open";
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      std::vector<std::string> faults = window_checks::GeometryFaults(*view);
      for (std::string& look : window_checks::LookFaults(*view)) faults.push_back(std::move(look));
      for (std::string& missing : row.shows(*view)) faults.push_back(std::move(missing));
      std::string lines;
      for (const std::string& line : faults) lines += "\n  " + line;
      EXPECT_TRUE(faults.empty()) << row.window << lines;
    });
  }
}

}  // namespace gallery_faults_test
