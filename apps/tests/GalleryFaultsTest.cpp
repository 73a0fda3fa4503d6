// Faults a player saw in the gallery's pictures of the windows, each row a window opened as the
// gallery opens it for a logged-in player, with what the window must show beside lying on the screen
// legibly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "apps/tests/WindowChecks.h"
#include "characters/PlayerBehavior.h"
#include "data/records/Equipment.h"
#include "items/ui/ItemInfoButtonUI.h"
#include "items/ui/ItemView.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ScreenCapture.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Screen.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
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

// The item detail's sale and upgrade show their price's currency as a small icon of their own,
// and keep the plate of the other buttons (the coin's picture stretched over a button is no plate).
std::vector<std::string> PricesOnTheirPlates(BaseView& view) {
  auto* detail = dynamic_cast<ItemView*>(&view);
  ItemInfoButtonUI* bar = detail ? detail->itemInfoButtonUI.get() : nullptr;
  if (!bar) return {"the detail has no button bar"};
  std::vector<std::string> faults;
  for (TabButtonUI* priced : {bar->buttonSell.get(), bar->buttonUpgrade.get()}) {
    if (!priced) {
      faults.push_back("the bar lacks a priced button");
      continue;
    }
    const platform::Image* icon = priced->uiImage.get();
    const platform::Image* plate = priced->gameObject().GetComponent<platform::Image>();
    if (!icon || icon == plate)
      faults.push_back(window_checks::PathOf(priced->gameObject()) + ": the price's currency is drawn as its plate");
  }
  return faults;
}

struct Row {
  const char* window;
  std::vector<std::string> (*shows)(BaseView& view);  // null: lying on the screen legibly is all
  bool partsOnly = false;                             // only `shows`, not the look and the geometry
};

constexpr Row kRows[] = {
    // The bag first, as the gallery opens it: the detail opens on its first item.
    {"InventoryView", nullptr},
    // Its parts, whatever item it shows (here its card stays unfilled: its look is WindowLayoutTest's).
    {"ItemView", &PricesOnTheirPlates, /*partsOnly=*/true},
    {"ShopView", &BoxesWithoutPictures},
    {"HealerShopView", &BoxesWithoutPictures},
    {"ArenaShopView", &BoxesWithoutPictures},
};

class GalleryFaults : public client_loopback::ClientLoopback {};

TEST_F(GalleryFaults, EachWindowShowsWhatItHoldsLegibly) {
  ASSERT_NO_FATAL_FAILURE(LogIn("gfa", /*builtInResources=*/true));
  Tick(60);
  // A look from a kill, which the item detail opens on (a potion's tap drinks it instead).
  constexpr int32_t kGoatee = 12;
  server.In([] {
    for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>()) {
      if (!player->connectionToClient()) continue;
      auto look = std::make_shared<KDR::DataModels::BaseModels::Equipment>();
      look->itemId = kGoatee;
      player->AddEquipmentsOnKill({look}, {});
    }
  });
  Tick(120);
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
      std::vector<std::string> faults;
      if (!row.partsOnly) {
        faults = window_checks::GeometryFaults(*view);
        for (std::string& look : window_checks::LookFaults(*view)) faults.push_back(std::move(look));
      }
      if (row.shows)
        for (std::string& missing : row.shows(*view)) faults.push_back(std::move(missing));
      std::string lines;
      for (const std::string& line : faults) lines += "\n  " + line;
      EXPECT_TRUE(faults.empty()) << row.window << lines;
    });
    // With GAME_LAYOUT_TEST_PICTURES=<folder>, the window as it showed, to look at.
    if (const char* folder = std::getenv("GAME_LAYOUT_TEST_PICTURES"); folder && *folder) {
      EXPECT_EQ(InClient([&] {
                  return platform::ScreenCapture::WritePng(client->engine,
                                                           std::string(folder) + "/" + row.window + "-faults.png");
                }),
                "");
    }
  }
}

}  // namespace gallery_faults_test
