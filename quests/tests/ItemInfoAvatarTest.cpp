// The item information panel with the real avatar host and pool group: an avatar card's animated
// frame is taken from its pool while the panel shows it, and every way the panel lets go of the
// item (another item, clearing, closing, disabling) puts the frame back in the pool.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "AvatarTestSupport.h"
#include "data/records/Equipment.h"
#include "data/static/DataHolder.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "items/ui/ItemInfoUI.h"
#include "platform/engine/ObjectPool.h"

namespace item_info_avatar_test {

namespace BM = KDR::DataModels::BaseModels;
using avatar_test::AvatarTest;

class ItemInfoAvatarTest : public AvatarTest {
 protected:
  ItemInfoAvatarTest() {
    AddTemplate("Frame_Fire");
    auto frame = AvatarCard("Frame_Fire");
    frame->id = 32;
    cards.Add(frame);
    auto sword = std::make_shared<BM::Card>();
    sword->id = 5;
    sword->equipmentType = BM::EquipmentType::Weapons;
    cards.Add(sword);
    auto* rect = platform::UIBuilder::CreateRect("Info", root);
    panel = rect->gameObject().AddComponent<ItemInfoUI>();
    host = MakeHost(&rect->gameObject());
    panel->avatarVisualHost = host;
  }
  static std::shared_ptr<BM::Equipment> Item(int32_t itemId, BM::EquipmentType type) {
    auto e = std::make_shared<BM::Equipment>();
    e->id = "item-" + std::to_string(itemId);
    e->itemId = itemId;
    e->equipmentType = type;
    return e;
  }
  std::size_t FreeFrames() const {
    return platform::ObjectPools::Current().Find(AvatarVisualPool::PoolFor("Frame_Fire"))->FreeCount();
  }

  // The catalog is bound over the registry, which the panel's language look-up would make later.
  BM::DataHolder& registry = BM::DataHolder::CreateInstance();
  records_test::InMemoryCardCatalog cards;
  ItemInfoUI* panel = nullptr;
  AvatarVisualHost* host = nullptr;
};

TEST_F(ItemInfoAvatarTest, TheFramePlaysWhileTheAvatarIsShownAndGoesBackToItsPoolWhenThePanelLetsGo) {
  const struct {
    const char* what;
    std::function<void()> letGo;
  } cases[] = {
      {"another item", [&] { panel->LoadData(Item(5, BM::EquipmentType::Weapons)); }},
      {"clear", [&] { panel->Clear(); }},
      {"close", [&] { panel->Close(); }},
      {"disable", [&] { panel->gameObject().SetActive(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    panel->gameObject().SetActive(true);
    panel->LoadData(Item(32, BM::EquipmentType::Avatar));
    ASSERT_TRUE(host->HoldsEffect());
    EXPECT_FALSE(host->staticVisualRoot->activeSelf());
    EXPECT_EQ(host->spawnedVisual->gameObject().parent(), &host->gameObject());
    EXPECT_EQ(FreeFrames(), 0u);

    c.letGo();
    EXPECT_FALSE(host->HoldsEffect());
    EXPECT_EQ(FreeFrames(), 1u) << "given back at once, not a frame later";
  }
  // The same frame instance served every showing.
  EXPECT_EQ(platform::ObjectPools::Current().Find(AvatarVisualPool::PoolFor("Frame_Fire"))->InstanceCount(), 1u);
}

TEST_F(ItemInfoAvatarTest, WithoutItsPoolTheAvatarShowsTheStaticPicture) {
  pool->gameObject().SetActive(false);
  panel->LoadData(Item(32, BM::EquipmentType::Avatar));
  EXPECT_FALSE(host->HoldsEffect());
  EXPECT_TRUE(host->staticVisualRoot->activeSelf());
  EXPECT_EQ(panel->EquipmentId(), "item-32") << "the rest of the panel still loads";
}

}  // namespace item_info_avatar_test
