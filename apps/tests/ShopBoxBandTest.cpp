// The band at the top of a shop box, read from the drawn frame: a box with a rarity shows it in
// that rarity's colour, the one the item cells draw the rarity in; a box without one shows no band
// (a blank strip reads as a rarity of its own).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "data/model/ModelEnums.h"
#include "data/records/Item.h"
#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameRenderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Screen.h"
#include "ui/BaseView.h"
#include "ui/assets/UIRes.h"
#include "ui/widgets/BoxUI.h"

namespace shop_box_band_test {

namespace {

namespace BM = KDR::DataModels::BaseModels;

// The mean colour the frame shows inside what `graphic` drew (its edges left out), or none when
// the frame holds nothing of it.
std::optional<platform::Color32> DrawnColour(const platform::FrameRenderer& frame,
                                             const platform::GameObject& graphic) {
  for (const platform::DrawItem& item : frame.drawList().items) {
    if (item.source != &graphic || item.kind != platform::DrawKind::Picture) continue;
    const platform::Rect& area = item.bounds;
    int64_t r = 0, g = 0, b = 0, n = 0;
    for (int y = static_cast<int>(area.yMin()) + 1; y < static_cast<int>(area.yMax()) - 1; ++y)
      for (int x = static_cast<int>(area.xMin()) + 1; x < static_cast<int>(area.xMax()) - 1; ++x) {
        const platform::Color32 c = frame.PixelAt(x, y);
        r += c.r, g += c.g, b += c.b, ++n;
      }
    if (n > 0)
      return platform::Color32{static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n),
                               255};
  }
  return std::nullopt;
}

int Distance(platform::Color32 drawn, platform::Color wanted) {
  const auto channel = [](uint8_t seen, float want) { return std::abs(seen - static_cast<int>(want * 255 + 0.5f)); };
  return channel(drawn.r, wanted.r) + channel(drawn.g, wanted.g) + channel(drawn.b, wanted.b);
}

class ShopBoxBand : public client_loopback::ClientLoopback {
 protected:
  // The window as the gallery opens it, once its boxes have arrived; null when none shows.
  BaseView* OpenWithBoxes(const char* window) {
    BaseView* view = InClient([&] { return app::OpenGalleryWindow(*parts.ui, app::GalleryWindow{window}); });
    if (!view) return nullptr;
    Tick(40);
    Tick(200, [&] { return !LoadedBoxes(*view).empty(); });
    return view;
  }
  std::vector<BoxUI*> LoadedBoxes(BaseView& view) {
    return InClient([&] {
      std::vector<BoxUI*> boxes;
      for (BoxUI* box : view.gameObject().GetComponentsInChildren<BoxUI>(false))
        if (box->item && box->background) boxes.push_back(box);
      return boxes;
    });
  }
  std::unique_ptr<platform::FrameRenderer> Frame() { return DrawnFrame(); }
};

}  // namespace

TEST_F(ShopBoxBand, ABoxOnSaleWithoutARarityShowsNoBand) {
  ASSERT_NO_FATAL_FAILURE(LogIn("sbn", /*builtInResources=*/true));
  for (const char* window : {"ShopView", "ArenaShopView", "HealerShopView"}) {
    SCOPED_TRACE(window);
    BaseView* view = OpenWithBoxes(window);
    ASSERT_NE(view, nullptr);
    const std::vector<BoxUI*> boxes = LoadedBoxes(*view);
    ASSERT_FALSE(boxes.empty()) << "the shop shows its boxes";
    InClient([&] {
      const auto frame = Frame();
      ASSERT_NE(frame, nullptr);
      for (BoxUI* box : boxes) {
        SCOPED_TRACE(box->item->GetName(0).str());
        ASSERT_FALSE(box->rareType.has_value()) << "the shop's items carry no rarity";
        ASSERT_TRUE(DrawnColour(*frame, box->icon->gameObject()).has_value()) << "the box is drawn";
        EXPECT_FALSE(DrawnColour(*frame, box->background->gameObject()).has_value()) << "a band is drawn";
      }
      view->Close();
    });
    Tick(10);
  }
}

TEST_F(ShopBoxBand, ABoxWithARarityShowsItsBandInTheRaritysColour) {
  ASSERT_NO_FATAL_FAILURE(LogIn("sbr", /*builtInResources=*/true));
  BaseView* view = OpenWithBoxes("ArenaShopView");
  ASSERT_NE(view, nullptr);
  const std::vector<BoxUI*> boxes = LoadedBoxes(*view);
  ASSERT_FALSE(boxes.empty()) << "the shop shows its boxes";
  BoxUI* box = boxes.front();

  struct Case {
    const char* what;
    std::optional<BM::RareType> rarity;
    bool banded;
    std::optional<BM::RareType> before = std::nullopt;  // what the cell showed first, when it is reused
  };
  const Case cases[] = {
      {"common", BM::RareType::Common, true},
      {"rare", BM::RareType::Rare, true},
      {"epic", BM::RareType::Epic, true},
      {"legendary", BM::RareType::Legendary, true},
      {"a rarity from the wire the colours do not know", static_cast<BM::RareType>(-5), false},
      // A cell reused for a box without a rarity drops the band the last one had.
      {"a box without a rarity after an epic one", std::nullopt, false, BM::RareType::Epic},
  };
  std::vector<platform::Color32> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InClient([&] {
      if (c.before) box->Load(box->item, c.before);
      box->Load(box->item, c.rarity);
      const auto frame = Frame();
      ASSERT_NE(frame, nullptr);
      const std::optional<platform::Color32> band = DrawnColour(*frame, box->background->gameObject());
      ASSERT_TRUE(DrawnColour(*frame, box->icon->gameObject()).has_value()) << "the box is drawn";
      ASSERT_EQ(band.has_value(), c.banded);
      if (!band) return;
      // The colour the item cells draw the same rarity in.
      const platform::Color wanted = UIRes::GetColor(*c.rarity);
      EXPECT_LE(Distance(*band, wanted), 12) << "drawn " << int{band->r} << "," << int{band->g} << "," << int{band->b};
      for (const platform::Color32& other : seen)
        EXPECT_GT(std::abs(other.r - band->r) + std::abs(other.g - band->g) + std::abs(other.b - band->b), 40)
            << "two rarities drawn alike";
      seen.push_back(*band);
    });
  }
}

}  // namespace shop_box_band_test
