/*
 * Checks how item icons, building pictures and level texts are filled from card data, the sprite
 * address table and the tuning values. The fixture starts an engine, loads three cards and maps
 * sprite names to built-in sprites, so a test can tell which name was looked up from the sprite
 * that ends up in the image. Level texts are tried both without a data hub and with one bound for
 * part of the test.
 */
#include <gtest/gtest.h>

#include <optional>

#include <cstdlib>
#include <memory>

#include "data/model/ItemPack.h"
#include "data/ports/IDataHub.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/UIExtension.h"
#include "ui/assets/AssetManager.h"
#include "ui/assets/UIRes.h"

namespace ui_extension_icons_test {

using namespace platform;
using namespace KDR::DataModels::BaseModels;

// Cards 0 (hair "Short Crop"), 1 (horse "Pony") and 2 (building part "Tower"); sprite names that
// point at built-in sprites.
class UIExtensionIconsTest : public ::testing::Test {
 protected:
  UIExtensionIconsTest() : engine_(EngineOptions{"icons", true, -1}), scope_(engine_) {
    if (const char* dir = std::getenv("GAME_RESOURCES_DIR")) engine_.environment().SetResourcesPath(dir);
    DataHolder& data = DataHolder::CreateInstance();
    data.Reload("Card", Str(R"([
      {"id": 0, "languageItem": [{"Name": "Short Crop"}], "equipmentType": 0},
      {"id": 1, "languageItem": [{"Name": "Pony"}], "equipmentType": 9},
      {"id": 2, "languageItem": [{"Name": "Tower"}], "equipmentType": 20}])"));
    assets_ = GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    // The keys show the three ways a name is formed: name and rarity, name and a number, and the
    // name alone. The part in brackets is the sprite's own name, which the tests read back, so
    // Pony at Epic must end up as "Gold".
    assets_->spriteAddresses["Pony_Epic"] = "Sprites/UI/Currency[Gold]";
    assets_->spriteAddresses["Tower 2"] = "Sprites/UI/Currency[Diamond]";
    assets_->spriteAddresses["Short Crop"] = "Sprites/UI/Currency[Shard]";
    icon_ = GameObject::Create("icon")->AddComponent<Image>();
    bg_ = GameObject::Create("bg")->AddComponent<Image>();
  }
  ~UIExtensionIconsTest() override { engine_.Shutdown(); }

  Engine engine_;
  EngineScope scope_;
  AssetManager* assets_ = nullptr;
  Image* icon_ = nullptr;
  Image* bg_ = nullptr;
};

TEST_F(UIExtensionIconsTest, ItemIconsByCard) {
  const UIResourceDatabase* db = UIRes::DB();
  ASSERT_TRUE(db);
  ASSERT_EQ(db->rarityColors.size(), 4u);

  UIExtension::DisplayById(1, icon_, bg_, RareType::Epic);  // a horse: name, "_" and the rarity
  ASSERT_TRUE(icon_->sprite());
  EXPECT_EQ(icon_->sprite()->name, "Gold");
  EXPECT_EQ(bg_->color(), db->rarityColors[2]);

  // For hair the name alone is looked up, so the rarity does not enter into it; a null background
  // is accepted.
  UIExtension::DisplayById(0, icon_, nullptr, RareType::Rare);
  EXPECT_EQ(icon_->sprite()->name, "Shard");
  RandomPack pack;
  pack.itemId = 1;
  pack.rareType = RareType::Epic;
  icon_->SetSprite(nullptr);
  UIExtension::DisplayRandomPack(pack, icon_, nullptr);
  ASSERT_TRUE(icon_->sprite());
  EXPECT_EQ(icon_->sprite()->name, "Gold");

  // Black makes an untouched background recognisable.
  bg_->SetColor(Color::black());
  UIExtension::DisplayById(77, icon_, bg_, RareType::Rare);  // no card: default icon, background kept
  EXPECT_EQ(icon_->sprite(), db->defaultIcon);
  EXPECT_EQ(bg_->color(), Color::black());

  Equipment title;
  title.itemId = 1;
  title.equipmentType = EquipmentType::SkinTitle;
  // Card 1 would give the Pony, but here the equipment type decides and not the item id. No rarity
  // was set, and the background gets the first rarity colour.
  UIExtension::DisplayEquipmentUI(title, icon_, bg_);
  EXPECT_EQ(icon_->sprite(), db->titleIcon);
  EXPECT_EQ(bg_->color(), db->rarityColors[0]);
}

TEST_F(UIExtensionIconsTest, BuildingPicturesAndPlainLookups) {
  UIExtension::SetSpriteBuilding(22, 2, icon_);
  ASSERT_TRUE(icon_->sprite());
  EXPECT_EQ(icon_->sprite()->name, "Diamond");
  UIExtension::SetSpriteBuilding(12, icon_, 2);  // "Tower 0" is not there: the sprite stays
  EXPECT_EQ(icon_->sprite()->name, "Diamond");
  // An unknown card resets the picture to the default icon, whereas a known card without a
  // matching sprite left the old one in place just above.
  UIExtension::SetSpriteBuilding(12, 99, icon_);
  EXPECT_EQ(icon_->sprite(), UIRes::DB()->defaultIcon);

  SpriteRef found = UIExtension::GetSpriteFromAsset("Pony_Epic");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name, "Gold");
  EXPECT_TRUE(assets_->LoadedEntry("Sprites/UI/Currency[Gold]")->Pinned);
  EXPECT_EQ(UIExtension::GetSpriteFromAsset(""), UIRes::DB()->defaultIcon);
  EXPECT_EQ(UIExtension::GetSpriteFromAsset("Nothing"), UIRes::DB()->defaultIcon);
  // With the manager gone the lookup must fall back instead of failing; assets_ dangles from here
  // on.
  DestroyImmediate(&assets_->gameObject());
  EXPECT_EQ(UIExtension::GetSpriteFromAsset("Pony_Epic"), UIRes::DB()->defaultIcon);
}

// The data hub with its tuning values.
class TuningSession : public KDR::DataModels::BaseModels::NullDataHub {
 public:
  // Tests change the values through this pointer, and the getter hands out the same object, so
  // changes are seen without binding again.
  std::shared_ptr<GameDataConfig> config = std::make_shared<GameDataConfig>();
  std::shared_ptr<const GameDataConfig> GetGameDataConfig() const override { return config; }
  void Bind() { binding_.emplace(this); }
  void Unbind() { binding_.reset(); }

 private:
  std::optional<platform::ServiceBinding<KDR::DataModels::BaseModels::IDataHub>> binding_;
};

TEST_F(UIExtensionIconsTest, LevelTextsCountFromOneAgainstTheTuningMaximum) {
  Text* text = GameObject::Create("level")->AddComponent<Text>();
  Equipment sword;
  sword.level = 2;
  sword.equipmentType = EquipmentType::Weapons;
  UIExtension::DisplayLevelText(sword, text);  // no tuning values yet: the defaults
  // Levels are stored from 0 and shown from 1, so level 2 reads as 3; the maximum is shifted the
  // same way, 14 to 15 and 29 to 30 below.
  EXPECT_NE(text->text().find(" 3"), std::string::npos);
  EXPECT_TRUE(text->text().ends_with(" 10)"));

  TuningSession session;
  session.config->maxLevel = 14;
  session.config->maxLevelBuilding = 29;
  session.Bind();
  UIExtension::DisplayLevelText(sword, text);
  EXPECT_TRUE(text->text().ends_with(" 15)"));
  sword.equipmentType = EquipmentType::BuildingPart;
  UIExtension::DisplayLevelText(sword, text);
  EXPECT_TRUE(text->text().ends_with(" 30)"));
  UIExtension::DisplayLevelText(sword, nullptr);
  session.Unbind();
}

}  // namespace ui_extension_icons_test
