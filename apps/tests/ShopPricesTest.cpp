// Prices as the player reads them: each shop box's price beside its own currency's picture (the
// game's own resources, where the coins of different currencies used to look alike), and the
// market's page count with no orders to show.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "data/model/CurrencyData.h"
#include "data/records/Item.h"
#include "market/MarketPlaceView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Vector.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameRenderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IUIResourceDatabase.h"
#include "ui/widgets/BoxUI.h"

namespace shop_prices_test {

namespace BM = KDR::DataModels::BaseModels;

// The mean colour the frame shows for a drawn graphic, apart from the plate round it (the colour
// of its corner): what the eye tells pictures of one shape apart by.
struct Hue {
  // Means are cut to whole numbers from 0 to 255. Black is a valid mean, so drawn, not a zero
  // colour, tells whether anything was found.
  int r = 0, g = 0, b = 0;
  bool drawn = false;
};
// Takes the picture's top-left pixel as the plate and averages the pixels whose summed channel
// difference from it exceeds 24. On a plate of (40, 40, 40), a pixel of (48, 48, 48) differs by 24
// and is left out, while (48, 48, 49) differs by 25 and counts.
Hue HueOf(const platform::FrameRenderer& frame, const platform::GameObject& graphic) {
  for (const platform::DrawItem& item : frame.drawList().items) {
    if (item.source != &graphic || item.kind != platform::DrawKind::Picture) continue;
    const platform::Rect& area = item.bounds;
    // This relies on the picture leaving its corner bare: a shape that filled the corner would
    // have its own colour taken for the plate and dropped from the mean.
    const platform::Color32 plate = frame.PixelAt(static_cast<int>(area.xMin()), static_cast<int>(area.yMin()));
    int64_t r = 0, g = 0, b = 0, n = 0;
    for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
      for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x)
        if (const platform::Color32 c = frame.PixelAt(x, y);
            std::abs(c.r - plate.r) + std::abs(c.g - plate.g) + std::abs(c.b - plate.b) > 24) {
          r += c.r, g += c.g, b += c.b, ++n;
        }
    // The check also guards the division. A draw item with no pixel standing out from its plate is
    // passed over, and the search goes on to the graphic's next one.
    if (n > 0) return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n), true};
  }
  return {};
}
// Ranges from 0 for equal colours to 765 for black against white. (200, 160, 40) and (120, 160,
// 60) are 80 + 0 + 20 = 100 apart.
int Distance(const Hue& a, const Hue& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class ShopPrices : public client_loopback::ClientLoopback {
 protected:
  // Returns null when the window does not open, which callers must check. The ticks do not wait
  // for any particular reply, so tests that need server data wait for it themselves.
  BaseView* OpenWindow(const char* window) {
    BaseView* view = InClient([&] { return app::OpenGalleryWindow(*parts.ui, app::GalleryWindow{window}); });
    if (view) Tick(40);
    return view;
  }
};

TEST_F(ShopPrices, EachBoxShowsThePictureOfTheCurrencyItIsPricedIn) {
  ASSERT_NO_FATAL_FAILURE(LogIn("spr", /*builtInResources=*/true));
  struct Row {
    const char* window;
    const char* box;
    BM::CurrencyID currency;
  };
  constexpr Row kRows[] = {
      {"ShopView", "Handful of Diamonds", BM::CurrencyID::QMCoin},
      {"ShopView", "Chest of Diamonds", BM::CurrencyID::QMCoin},
      {"ArenaShopView", "Arena Crate", BM::CurrencyID::ArenaCoin},
      {"HealerShopView", "Healing Draught", BM::CurrencyID::Gold},
  };
  std::map<BM::CurrencyID, Hue> hues;
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string(row.window) + " / " + row.box);
    BaseView* view = OpenWindow(row.window);
    ASSERT_NE(view, nullptr);
    // The boxes arrive with the server's reply.
    const auto find = [&]() -> BoxUI* {
      for (BoxUI* cell : view->gameObject().GetComponentsInChildren<BoxUI>(false))
        if (cell->item && cell->item->GetName(0).str() == row.box) return cell;
      return nullptr;
    };
    // Running out of ticks is not reported here; the null check on the cell below catches it.
    Tick(200, [&] { return find() != nullptr; });
    // A fatal assertion leaves only this lambda, so the loop still goes on to the next row, with
    // this window not closed and its hue not stored.
    InClient([&] {
      BoxUI* cell = find();
      ASSERT_NE(cell, nullptr) << "the shop shows the box";
      ASSERT_FALSE(cell->item->cost.empty());
      ASSERT_NE(cell->item->cost.front(), nullptr);
      EXPECT_EQ(cell->item->cost.front()->GetCurrencyType(), row.currency) << "the box's data";
      const IUIResourceDatabase* db = platform::Service<IUIResourceDatabase>::Get();
      ASSERT_NE(db, nullptr);
      const platform::SpriteRef picture = db->CurrencySprite(row.currency);
      ASSERT_NE(picture, nullptr) << "the currency has a picture";
      // Without this, a currency that fell back to the default icon would still pass the sprite
      // comparison below, as both sides would hold the same fallback.
      EXPECT_NE(picture, db->DefaultIcon());
      platform::Image* icon = cell->iconCost.get();
      ASSERT_NE(icon, nullptr);
      EXPECT_TRUE(icon->gameObject().activeInHierarchy());
      EXPECT_EQ(icon->sprite(), picture) << "the price stands beside its own currency's picture";
      ASSERT_NE(cell->price.get(), nullptr);
      EXPECT_EQ(cell->price->text(), std::to_string(cell->item->cost.front()->value));
      std::string error;
      const auto frame =
          platform::FrameRenderer::CreateOffscreen(platform::Screen::width(), platform::Screen::height(), &error);
      ASSERT_NE(frame, nullptr) << error;
      // Pending layout has to be settled before drawing, because HueOf samples pixels at the
      // bounds the draw list records.
      platform::Canvas::ForceUpdateCanvases();
      frame->Draw(client->engine);
      const Hue hue = HueOf(*frame, icon->gameObject());
      ASSERT_TRUE(hue.drawn) << "the price's picture is drawn";
      // Each currency its own look: gold and a gold-looking coin beside it read as one currency.
      for (const auto& [other, seen] : hues)
        if (other != row.currency) {
          EXPECT_GE(Distance(hue, seen), 100) << "drawn like currency " << static_cast<int>(other);
        }
      // Stored after the comparison, keyed by currency, so the second QMCoin row replaces the
      // first one's hue instead of being measured against it.
      hues[row.currency] = hue;
      view->Close();
    });
    Tick(10);
  }
  // Four rows share three currencies, so three entries mean that each currency was drawn and
  // measured at least once.
  EXPECT_EQ(hues.size(), 3u);
}

TEST_F(ShopPrices, TheMarketWithoutOrdersCountsThePageItShows) {
  ASSERT_NO_FATAL_FAILURE(LogIn("mkp"));
  // The cast gives null both for a window that did not open and for a view of another type, so one
  // check covers both.
  auto* market = dynamic_cast<MarketPlaceView*>(OpenWindow("MarketPlaceView"));
  ASSERT_NE(market, nullptr);
  // The opening query's answer: a market without orders has no pages.
  Tick(300, [&] { return market->visibleMarketRequestId != 0; });
  InClient([&] {
    ASSERT_NE(market->visibleMarketRequestId, 0) << "the market answered";
    ASSERT_NE(market->maxPageText.get(), nullptr);
    ASSERT_NE(market->currentPageText.get(), nullptr);
    // The stored count and the label differ on purpose here: the count remains 0 while the text
    // reads "of 1".
    EXPECT_EQ(market->maxPages[0], 0) << "the server's count stays as it came";
    EXPECT_EQ(market->currentPageText->text(), "1");
    EXPECT_EQ(market->maxPageText->text(), "of 1");
    // Paging stays on the one page.
    market->OnClickMovePage(1);
    // Read straight after the click with no tick between, so this covers what the click itself
    // does to the label, not a later reply.
    EXPECT_EQ(market->maxPageText->text(), "of 1");
  });
}

}  // namespace shop_prices_test
