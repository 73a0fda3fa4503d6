// The item detail of the composed client, logged in to the composed server, opened as the gallery
// opens it (a tap on a carried item) on a bag whose items a kill gave: a potion, which the gallery
// leaves untapped, and a look whose record names no type of its own. The detail opens on the look and
// leaves the potion in the bag, its title names the look's type from its card, and in landscape
// its panel leaves the HUD's texts along the screen's edges (the stats, the server and the time)
// whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "apps/tests/HudFrame.h"
#include "apps/tests/WindowChecks.h"
#include "characters/PlayerBehavior.h"
#include "data/records/Equipment.h"
#include "hud/main/HUDView.h"
#include "items/ui/InventoryView.h"
#include "items/ui/ItemView.h"
#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/ScreenCapture.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IUIResourceDatabase.h"

namespace item_detail_test {

namespace BM = KDR::DataModels::BaseModels;

constexpr int32_t kHealthPotion = 32;
constexpr int32_t kGoatee = 12;  // a beard: its card's type is FaceHair

class ItemDetail : public client_loopback::ClientLoopback {
 protected:
  // An item of that card given by a kill, as the server gives it (no type of its own), in the bag.
  void GiveOnKill(int32_t card) {
    const int before = InClient([&] { return CarriedCount(card); });
    server.In([card] {
      for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>()) {
        if (!player->connectionToClient()) continue;
        auto item = std::make_shared<BM::Equipment>();
        item->itemId = card;
        player->AddEquipmentsOnKill({item}, {});
      }
    });
    const auto arrived = [&] { return InClient([&] { return CarriedCount(card) > before; }); };
    Tick(240, arrived);
    ASSERT_TRUE(arrived()) << "card " << card << " reaches the bag";
  }

  // How many bag cells hold an item of that card.
  int CarriedCount(int32_t card) {
    auto* bag = parts.ui->FindView<InventoryView>();
    int count = 0;
    if (bag)
      for (ItemUI* cell : bag->GetAllItemUI())
        if (cell && !cell->Empty() && cell->Cache->itemId == card) ++count;
    return count;
  }

  // The detail as the gallery's own opener opens it.
  ItemView* OpenDetail() {
    const app::GalleryWindow* entry = nullptr;
    for (const app::GalleryWindow& w : app::GalleryWindows())
      if (std::string(w.name) == "ItemView") entry = &w;
    if (!entry) return nullptr;
    return InClient([&] { return dynamic_cast<ItemView*>(app::OpenGalleryWindow(*parts.ui, *entry)); });
  }

  void WritePicture(const std::string& name) {
    if (const char* folder = std::getenv("GAME_LAYOUT_TEST_PICTURES"); folder && *folder) {
      EXPECT_EQ(InClient([&] {
                  return platform::ScreenCapture::WritePng(client->engine, std::string(folder) + "/" + name + ".png");
                }),
                "");
    }
  }
};

TEST_F(ItemDetail, OpensOnlyOnAnItemWhoseTapOpensItAndNamesItsTypeFromItsCard) {
  ASSERT_NO_FATAL_FAILURE(LogInAndName("idt", "Detailer"));
  // A potion alone: no item to tap, so no detail to show (not one opened bare).
  ASSERT_NO_FATAL_FAILURE(GiveOnKill(kHealthPotion));
  EXPECT_EQ(OpenDetail(), nullptr) << "the detail opens on nothing for a bag of potions";
  Tick(40);
  EXPECT_EQ(InClient([&] { return CarriedCount(kHealthPotion); }), 1) << "the potion is not drunk";
  // With a look beside it, the detail opens on the look, whichever cell comes first.
  ASSERT_NO_FATAL_FAILURE(GiveOnKill(kGoatee));
  ItemView* detail = OpenDetail();
  ASSERT_NE(detail, nullptr) << "the gallery opens the detail";
  Tick(40);
  InClient([&] {
    ASSERT_TRUE(detail->IsOpen());
    ASSERT_NE(detail->EquipmentCache(), nullptr) << "the detail shows an item";
    EXPECT_EQ(detail->EquipmentCache()->itemId, kGoatee) << "the detail opens on the look, not the potion";
    EXPECT_EQ(CarriedCount(kHealthPotion), 1) << "opening the detail drinks no potion";
    ItemInfoUI* card = detail->itemInfoUi.get();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->equipmentName.get(), nullptr);
    IUIResourceDatabase* db = platform::Service<IUIResourceDatabase>::Get();
    ASSERT_NE(db, nullptr);
    const std::string beard = UIManager::GetDialog(db->EquipmentTypeDialog(BM::EquipmentType::FaceHair));
    ASSERT_FALSE(beard.empty());
    EXPECT_NE(beard, UIManager::GetDialog(db->EquipmentTypeDialog(BM::EquipmentType::Item)));
    EXPECT_EQ(card->equipmentName->text(), beard) << "the title names the card's type";
  });
  WritePicture("ItemDetail-portrait");
}

TEST_F(ItemDetail, InLandscapeLeavesTheHudsEdgeTextsWhole) {
  ASSERT_NO_FATAL_FAILURE(LogInAndName("idl", "Turner"));
  ASSERT_NO_FATAL_FAILURE(GiveOnKill(kGoatee));
  InClient([] { platform::Screen::SetResolution(1920, 1080); });
  Tick(3);
  ItemView* detail = OpenDetail();
  ASSERT_NE(detail, nullptr) << "the gallery opens the detail";
  Tick(40);
  WritePicture("ItemDetail-landscape");
  InClient([&] {
    platform::Canvas::ForceUpdateCanvases();
    HUDView* hud = parts.ui->FindView<HUDView>();
    ASSERT_NE(hud, nullptr);
    const platform::GameObject& hudGo = hud->gameObject();
    const platform::Transform* middle = hudGo.transform().Find("Middle");
    ASSERT_NE(middle, nullptr);
    platform::DrawList frame;
    platform::FrameCollector().Collect(platform::Engine::Current(), 1920, 1080, frame);
    std::vector<const platform::DrawItem*> edgeTexts, panel;
    for (const platform::DrawItem& item : frame.items) {
      if (!item.source || !(item.bounds.width > 0) || !(item.bounds.height > 0)) continue;
      if (hud_frame::Below(item.source, detail->gameObject())) {
        panel.push_back(&item);
      } else if (hud_frame::Below(item.source, hudGo) && !hud_frame::Below(item.source, middle->gameObject()) &&
                 item.kind == platform::DrawKind::TextLine) {
        edgeTexts.push_back(&item);
      }
    }
    // Narrower than before, it still lies on the screen legibly.
    std::vector<std::string> faults = window_checks::GeometryFaults(*detail);
    for (std::string& look : window_checks::LookFaults(*detail)) faults.push_back(std::move(look));
    std::string lines;
    for (const std::string& line : faults) lines += "\n  " + line;
    EXPECT_TRUE(faults.empty()) << lines;
    ASSERT_FALSE(panel.empty()) << "the detail is drawn";
    ASSERT_FALSE(edgeTexts.empty()) << "the HUD's edge texts are drawn";
    for (const platform::DrawItem* text : edgeTexts)
      for (const platform::DrawItem* part : panel)
        if (hud_frame::Overlap(text->bounds, part->bounds)) {
          ADD_FAILURE() << window_checks::PathOf(*part->source) << " " << hud_frame::Describe(part->bounds)
                        << " lies over " << window_checks::PathOf(*text->source) << " "
                        << hud_frame::Describe(text->bounds);
          break;
        }
  });
}

}  // namespace item_detail_test
