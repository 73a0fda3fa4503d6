// The shops, the market and the vault as the player sees them, read from the drawn frame of the
// windows the gallery opens: a shop box pictures what it sells, large enough to read; the labels
// name currencies in the player's words; the market's refresh reads as a refresh, not a price; the
// vault's lock switch looks like the client's other switches.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appearance/ui/CosmeticShopView.h"
#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "data/model/CurrencyData.h"
#include "data/records/Equipment.h"
#include "data/records/Item.h"
#include "data/static/DataHolder.h"
#include "market/MarketPlaceView.h"
#include "market/ShopView.h"
#include "market/WalletView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameRenderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/ports/IUIResourceDatabase.h"
#include "ui/widgets/BoxUI.h"

namespace shop_windows_look_test {

namespace {

// What the frame drew for `graphic`'s picture, or null.
const platform::DrawItem* Drawn(const platform::FrameRenderer& frame, const platform::GameObject& graphic) {
  for (const platform::DrawItem& item : frame.drawList().items)
    if (item.source == &graphic && item.kind == platform::DrawKind::Picture) return &item;
  return nullptr;
}

// The shown texts under `root`.
std::vector<std::string> ShownTexts(platform::GameObject& root) {
  std::vector<std::string> texts;
  for (platform::Text* text : root.GetComponentsInChildren<platform::Text>(false))
    if (text->gameObject().activeInHierarchy() && !text->text().empty()) texts.push_back(text->text());
  return texts;
}

class ShopWindowsLook : public client_loopback::ClientLoopback {
 protected:
  // The window as the gallery opens it, after `ready` holds (the server's reply has come).
  template <class Ready>
  BaseView* Open(const char* window, Ready ready) {
    app::GalleryWindow entry{window};
    for (const app::GalleryWindow& listed : app::GalleryWindows())
      if (std::string_view(listed.name) == window) entry = listed;  // with its own opener, when it has one
    BaseView* view = InClient([&] { return app::OpenGalleryWindow(*parts.ui, entry); });
    if (!view) return nullptr;
    Tick(40);
    Tick(200, [&] { return InClient([&] { return ready(*view); }); });
    return view;
  }
  BaseView* Open(const char* window) {
    return Open(window, [](BaseView&) { return true; });
  }
  static std::vector<BoxUI*> LoadedBoxes(BaseView& view) {
    std::vector<BoxUI*> boxes;
    for (BoxUI* box : view.gameObject().GetComponentsInChildren<BoxUI>(false))
      if (box->item) boxes.push_back(box);
    return boxes;
  }
  std::unique_ptr<platform::FrameRenderer> Frame() { return DrawnFrame(); }
};

}  // namespace

TEST_F(ShopWindowsLook, AShopBoxPicturesWhatItSellsLargeEnoughToRead) {
  ASSERT_NO_FATAL_FAILURE(LogIn("swl", /*builtInResources=*/true));
  struct Row {
    const char* window;
    const char* box;
    const char* picture;  // the sprite its card draws
  };
  constexpr Row kRows[] = {
      // A potion sells a potion, not a chest.
      {"HealerShopView", "Healing Draught", "Health Potion"},
      // A crate of mixed contents is a chest.
      {"ArenaShopView", "Arena Crate", "Wooden Crate"},
      {"ShopView", "Chest of Diamonds", "Wooden Crate"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string(row.window) + " / " + row.box);
    const auto find = [&](BaseView& view) -> BoxUI* {
      for (BoxUI* box : LoadedBoxes(view))
        if (box->item->GetName(0).str() == row.box) return box;
      return nullptr;
    };
    BaseView* view = Open(row.window, [&](BaseView& v) { return find(v) != nullptr; });
    ASSERT_NE(view, nullptr);
    InClient([&] {
      BoxUI* box = find(*view);
      ASSERT_NE(box, nullptr) << "the shop shows the box";
      const auto frame = Frame();
      ASSERT_NE(frame, nullptr);
      const platform::DrawItem* card = Drawn(*frame, box->gameObject());
      const platform::DrawItem* picture = Drawn(*frame, box->icon->gameObject());
      ASSERT_NE(card, nullptr) << "the card is drawn";
      ASSERT_NE(picture, nullptr) << "the picture is drawn";
      ASSERT_NE(picture->name, nullptr);
      EXPECT_EQ(*picture->name, row.picture);
      // A picture a player reads at a glance: a good part of its card across and down.
      EXPECT_GE(picture->bounds.width, card->bounds.width * 0.4f);
      EXPECT_GE(picture->bounds.height, card->bounds.height * 0.25f);
      view->Close();
    });
    Tick(10);
  }
}

TEST_F(ShopWindowsLook, TheCosmeticShopShowsWhatToDoFirstAndItsPreviewOnlyWithAPreview) {
  ASSERT_NO_FATAL_FAILURE(LogIn("csl", /*builtInResources=*/true));
  auto* shop = dynamic_cast<CosmeticShopView*>(Open("CosmeticShopView"));
  ASSERT_NE(shop, nullptr);
  InClient([&] {
    ASSERT_NE(shop->rollHint.get(), nullptr);
    ASSERT_NE(shop->previewPanel.get(), nullptr);
    auto frame = Frame();
    ASSERT_NE(frame, nullptr);
    // No roll yet: the place of the candidates says what to do, and no empty mannequin or bare
    // toggles stand under it.
    bool hintDrawn = false;
    for (const platform::DrawItem& item : frame->drawList().items) {
      if (item.source == shop->rollHint.get() && item.kind == platform::DrawKind::TextLine) hintDrawn = true;
      EXPECT_FALSE(hud_frame::Below(item.source, *shop->previewPanel))
          << "the preview's panel is drawn without a preview";
    }
    EXPECT_TRUE(hintDrawn) << "the candidates' place is empty";
    ASSERT_NE(shop->skinToExchange.get(), nullptr);
    EXPECT_EQ(Drawn(*frame, shop->skinToExchange->gameObject()), nullptr) << "an empty slot stands alone";
    auto* hint = shop->rollHint->GetComponent<platform::Text>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), UIManager::GetDialog(CosmeticShopView::kNoSkinDialog));

    // With the preview shown, each visibility toggle is a plate with its caption and its state's
    // picture beside it, not a caption over a bare picture.
    shop->previewPanel->SetActive(true);
    shop->RefreshPreviewVisibilityIcon(0);
    frame = Frame();
    ASSERT_NE(frame, nullptr);
    for (size_t i = 0; i < shop->previewVisibilityButtons.size(); ++i) {
      SCOPED_TRACE(i);
      platform::Button* toggle = shop->previewVisibilityButtons[i].get();
      platform::Image* state = shop->previewVisibilityIcons[i].get();
      ASSERT_NE(toggle, nullptr);
      ASSERT_NE(state, nullptr);
      const platform::DrawItem* plate = Drawn(*frame, toggle->gameObject());
      ASSERT_NE(plate, nullptr) << "the toggle is drawn";
      EXPECT_EQ(plate->texture, nullptr) << "the toggle's plate is a picture";
      const platform::DrawItem* picture = Drawn(*frame, state->gameObject());
      ASSERT_NE(picture, nullptr) << "the toggle's state is not drawn";
      EXPECT_NE(picture->texture, nullptr);
      EXPECT_LT(picture->bounds.width, plate->bounds.width / 3) << "the state's picture covers the caption";
    }
    shop->CloseSkinPreview();
    EXPECT_FALSE(shop->previewPanel->activeSelf());
  });
}

TEST_F(ShopWindowsLook, ThePremiumCurrencyIsNamedInThePlayersWords) {
  ASSERT_NO_FATAL_FAILURE(LogIn("cur", /*builtInResources=*/true));
  // The currency's own name, as the rest of the game's texts call it.
  const std::string name = InClient([] {
    const auto currency =
        KDR::DataModels::BaseModels::DataHolder::Instance().GetData<KDR::DataModels::BaseModels::Currency>(
            static_cast<int32_t>(KDR::DataModels::BaseModels::CurrencyID::QMCoin));
    return currency ? currency->GetName(0).str() : std::string();
  });
  ASSERT_FALSE(name.empty());
  const std::string word = name.substr(0, name.find(' '));  // "Royal"
  for (const char* window : {"PremiumShopView", "PackagePurchaseView"}) {
    SCOPED_TRACE(window);
    BaseView* view = Open(window);
    ASSERT_NE(view, nullptr);
    InClient([&] {
      bool named = false;
      for (const std::string& text : ShownTexts(view->gameObject())) {
        EXPECT_EQ(text.find("QM"), std::string::npos) << "an inner short name shows: " << text;
        if (text.rfind(word, 0) == 0) named = true;
      }
      EXPECT_TRUE(named) << "no text names the " << name;
      view->Close();
    });
    Tick(10);
  }
}

TEST_F(ShopWindowsLook, TheMarketsRefreshReadsAsARefreshAndNotAsAPrice) {
  ASSERT_NO_FATAL_FAILURE(LogIn("mrf", /*builtInResources=*/true));
  auto* market = dynamic_cast<MarketPlaceView*>(Open("MarketPlaceView"));
  ASSERT_NE(market, nullptr);
  Tick(300, [&] { return InClient([&] { return market->visibleMarketRequestId != 0; }); });
  InClient([&] {
    TabButtonUI* refresh = market->refreshButton.get();
    ASSERT_NE(refresh, nullptr);
    platform::Image* icon = refresh->uiImage.get();
    ASSERT_NE(icon, nullptr);
    const auto frame = Frame();
    ASSERT_NE(frame, nullptr);
    const platform::DrawItem* sign = Drawn(*frame, icon->gameObject());
    ASSERT_NE(sign, nullptr) << "the refresh sign is drawn";
    const IUIResourceDatabase* db = platform::Service<IUIResourceDatabase>::Get();
    ASSERT_NE(db, nullptr);
    for (int32_t c = 0; c <= static_cast<int32_t>(KDR::DataModels::BaseModels::CurrencyID::QMCoin); ++c) {
      EXPECT_NE(icon->sprite(), db->CurrencySprite(static_cast<KDR::DataModels::BaseModels::CurrencyID>(c)));
    }
    // Two arrows round a circle: the middle of the sign shows the button's plate, where a coin or a
    // gem would be filled.
    const platform::DrawItem* plate = Drawn(*frame, refresh->gameObject());
    ASSERT_NE(plate, nullptr);
    const platform::Color32 middle = frame->PixelAt(static_cast<int>(sign->bounds.x + sign->bounds.width / 2),
                                                    static_cast<int>(sign->bounds.y + sign->bounds.height / 2));
    const platform::Color32 ground = frame->PixelAt(static_cast<int>(plate->bounds.xMax()) - 4,
                                                    static_cast<int>(plate->bounds.y + plate->bounds.height / 2));
    EXPECT_LE(std::abs(middle.r - ground.r) + std::abs(middle.g - ground.g) + std::abs(middle.b - ground.b), 12);
    // Nothing beside it reads as an amount while refreshing costs nothing and no cooldown runs.
    for (const std::string& text : ShownTexts(refresh->gameObject()))
      EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;
  });
}

TEST_F(ShopWindowsLook, TheVaultsLockIsDrawnAsTheClientsSwitches) {
  ASSERT_NO_FATAL_FAILURE(LogIn("vlk", /*builtInResources=*/true));
  auto* vault = dynamic_cast<WalletView*>(Open("WalletView"));
  ASSERT_NE(vault, nullptr);
  for (const bool locked : {true, false, true}) {
    SCOPED_TRACE(locked ? "locked" : "unlocked");
    InClient([&] {
      auto item = std::make_shared<KDR::DataModels::BaseModels::Equipment>();
      item->id = "look-item";
      item->itemId = 3;
      item->equipmentType = KDR::DataModels::BaseModels::EquipmentType::Weapons;
      item->isLock = locked;
      vault->OnClickItemOnInventory(item);
      platform::Toggle* lock = vault->lockSwitch.get();
      ASSERT_NE(lock, nullptr);
      const auto frame = Frame();
      ASSERT_NE(frame, nullptr);
      // A square box, plain as every switch's, with its mark inside while the item is locked.
      const platform::DrawItem* box = lock->image() ? Drawn(*frame, lock->image()->gameObject()) : nullptr;
      ASSERT_NE(box, nullptr) << "the switch is drawn";
      EXPECT_EQ(box->texture, nullptr);
      EXPECT_NEAR(box->bounds.width, box->bounds.height, 2);
      auto* mark = dynamic_cast<platform::Image*>(lock->graphic());
      ASSERT_NE(mark, nullptr);
      const platform::DrawItem* drawnMark = Drawn(*frame, mark->gameObject());
      EXPECT_EQ(drawnMark != nullptr && drawnMark->color.a > 0, locked);
      // No picture stretched over the row round it.
      const platform::DrawItem* plate = Drawn(*frame, vault->lockEquipmentIcon->gameObject());
      EXPECT_TRUE(plate == nullptr || (plate->texture == nullptr && plate->color.a == 0));
      // A tap on the switch asks; it does not flip what it shows before the server answers.
      lock->SetIsOn(!locked);
      EXPECT_EQ(lock->isOn(), locked);
    });
  }
}

}  // namespace shop_windows_look_test
