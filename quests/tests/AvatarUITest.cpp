// The layered avatar widget over a fake sheet registry: the body, hair and eye layers by their
// sheets, rarity tints, the frame (animated or static), the default look, and names and rarities
// from the data that are refused or fall back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AvatarTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/widgets/Image.h"
#include "quests/profile/AvatarUI.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"

namespace avatar_ui_test {

using avatar_test::AvatarTest;
namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using BM::RareType;

// Serves the widget's lookups from two maps, cards by item id and sheets by full path. Anything a
// test has not registered comes back null, which is how a missing card or sheet is played.
class FakeAvatarAssets : public AvatarUI::Assets {
 public:
  std::map<int32_t, std::shared_ptr<BM::Card>> cards;
  std::map<std::string, AvatarUI::Sheet> sheets;
  mutable std::vector<std::string> asked;

  std::shared_ptr<const BM::Card> GetCard(int32_t itemId) const override {
    auto it = cards.find(itemId);
    return it == cards.end() ? nullptr : it->second;
  }
  AvatarUI::Sheet GetCharacterSprites(const std::string& path) const override {
    asked.push_back(path);
    auto it = sheets.find(path);
    return it == sheets.end() ? nullptr : it->second;
  }
  // Single sprites share the sheet map: the first sprite of the sheet under that path is returned,
  // and null when the sheet is missing or empty.
  platform::SpriteRef LoadSprite(const std::string& path) const override {
    auto it = sheets.find(path);
    return it == sheets.end() || it->second->empty() ? nullptr : it->second->front();
  }
  // Registers the card and hands back the same object, so a test can still change its flags
  // afterwards. An id used again replaces the earlier card.
  std::shared_ptr<BM::Card> Card(int32_t id, EquipmentType type, const std::string& name) {
    auto card = std::make_shared<BM::Card>();
    card->equipmentType = type;
    card->SetName(0, name);
    cards[id] = card;
    return card;
  }
  // A sheet of `count` sprites named "<tag><i>".
  void Sheet(const std::string& path, int count, const std::string& tag) {
    auto sprites = std::make_shared<std::vector<platform::SpriteRef>>();
    // Widths grow with the index so that sprites can be told apart by size: sprite 0 is 10 wide,
    // sprite 5 is 15, and all are 20 high.
    for (int i = 0; i < count; ++i)
      sprites->push_back(platform::Sprite::CreateEmpty(tag + std::to_string(i), {10.0f + i, 20}));
    // Replaces a sheet already under the path, which lets the table tests swap sprite counts
    // between draws.
    sheets[path] = sprites;
  }
};

// Builds the widget by hand with its image layers, the colour tables and a default look, so each
// test adds only the cards and sheets it is about. The visual host is left unset here; the frame
// test supplies one.
class AvatarUITest : public AvatarTest {
 protected:
  AvatarUITest() {
    auto db = std::make_shared<UIResourceDatabase>();
    // The first colour of each table is the one expected for Common and the second, green, for
    // Rare. There are no further entries, so a rarity of 9 has no colour.
    db->rarityHairColors = {red, green};
    db->rarityEyeColors = {blue, green};
    db->rarityBackEyeColors = {grey, green};
    UIRes::SetDB(db);

    assets = std::make_shared<FakeAvatarAssets>();
    // Only the default hair gets a card. The default eyes and body are registered by sheet path
    // alone, so the widget has to find them without a card.
    assets->Card(0, EquipmentType::Hair, "Hair_0");
    assets->Sheet("Icons/Items/Hair/Hair_0", 1, "defaultHair");
    assets->Sheet("Icons/Items/Eye/Eye_0", 2, "defaultEye");
    assets->Sheet("Icons/Items/Body/Body_0", 6, "defaultBody");

    widget = platform::GameObject::Create("Avatar", root)->AddComponent<AvatarUI>();
    widget->assets = assets;
    auto image = [this](const char* name) { return platform::UIBuilder::CreateImage(name, &widget->gameObject()); };
    widget->head = image("head");
    widget->hair = image("hair");
    widget->hairFront = image("hairFront");
    widget->hairBack = image("hairBack");
    widget->faceHair = image("faceHair");
    widget->body = image("body");
    widget->armLeft = image("armLeft");
    widget->armRight = image("armRight");
    widget->avatarFrame = image("frame");
    // The order matters: index 0 is the back layer and index 1 the front, and the eye tests check
    // sprites and tints by these positions.
    widget->left_Eyes = {image("leftBack"), image("leftFront")};
    widget->right_Eyes = {image("rightBack"), image("rightFront")};
    widget->avatarShowObj = platform::GameObject::Create("Shown", &widget->gameObject());
    widget->avatarHiddenObj = platform::GameObject::Create("Placeholder", &widget->gameObject());
  }
  void Draw(std::vector<BM::EquipmentVisual> looks) {
    // Starts from an empty list, not a null one. The widget treats them differently: Draw({})
    // shows the avatar, while a null list keeps it hidden.
    BM::CharacterHistoryContext::Visuals list = BM::CharacterHistoryContext::Visuals();
    for (const BM::EquipmentVisual& look : looks) list.push_back(std::make_shared<BM::EquipmentVisual>(look));
    widget->LoadData(list);
  }
  static BM::EquipmentVisual Look(EquipmentType type, int32_t itemId, RareType rare = RareType::Common) {
    BM::EquipmentVisual look;
    look.equipmentType = type;
    look.itemId = itemId;
    look.rareType = rare;
    return look;
  }
  // A layer without a sprite gives an empty name, so a failed expectation prints a difference
  // instead of dereferencing null.
  static std::string SpriteOf(const platform::Ref<platform::Image>& image) {
    return image->sprite() ? image->sprite()->name : "";
  }

  const platform::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  std::shared_ptr<FakeAvatarAssets> assets;
  AvatarUI* widget = nullptr;
};

TEST_F(AvatarUITest, PathsComeFromTheCardAndRefuseNamesThatLeaveTheirFolder) {
  assets->Card(3, EquipmentType::Hair, "Hair_3");
  EXPECT_EQ(widget->GetPath(3, EquipmentType::Hair), "Icons/Items/Hair/Hair_3");
  EXPECT_EQ(widget->GetPath(404, EquipmentType::Hair), "") << "no card";
  platform::LogCapture log;
  // Covers a step to the parent folder, both kinds of slash, an embedded zero character, a line
  // break and a bare "..". The explicit length 6 keeps the zero and the x after it; without it the
  // string would end at "Hair", a plain name.
  const std::string bad[] = {"../Secrets/Key", "Hair/3", "Hair\\3", std::string("Hair\0x", 6), "Hair\n3", ".."};
  for (const std::string& name : bad) {
    SCOPED_TRACE(name);
    assets->Card(5, EquipmentType::Body, name);
    EXPECT_EQ(widget->GetPath(5, EquipmentType::Body), "");
  }
  // Each refused name must be logged once, so six names give six messages.
  EXPECT_EQ(log.Count("not a plain asset name"), std::size(bad));
}

// Even with nothing to show, the default sprites are loaded: the head takes sprite 5 of the
// default body and the front eyes sprite 1, with the Common tints. Only the placeholder object is
// active.
TEST_F(AvatarUITest, ANullListLeavesTheDefaultLookHidden) {
  widget->LoadData(BM::CharacterHistoryContext::Visuals(nullptr));
  EXPECT_TRUE(widget->avatarHiddenObj->activeSelf());
  EXPECT_FALSE(widget->avatarShowObj->activeSelf());
  EXPECT_EQ(SpriteOf(widget->head), "defaultBody5");
  EXPECT_EQ(SpriteOf(widget->left_Eyes[1]), "defaultEye1");
  EXPECT_EQ(widget->left_Eyes[0]->color(), grey);
  EXPECT_EQ(widget->right_Eyes[1]->color(), blue);
  EXPECT_FALSE(widget->hair->enabled()) << "loaded but hidden until an entry draws it";
  EXPECT_FALSE(widget->faceHair->enabled());

  // An empty list is still a list, so the avatar is shown, now in its default look.
  Draw({});
  EXPECT_TRUE(widget->avatarShowObj->activeSelf());
  EXPECT_FALSE(widget->hair->enabled()) << "a list without hair shows none";
}

TEST_F(AvatarUITest, TheBodyNeedsASheetOfExactlySixSprites) {
  struct Case {
    int sprites;
    std::string head, body, armLeft, armRight;
  };
  // In a sheet of six, sprite 5 is the head, 2 the body, 0 the left arm and 1 the right arm. The
  // valid sheet comes first, so the rows with 5 and 7 sprites also prove that a wrong sheet brings
  // the default back instead of leaving the earlier body in place.
  const Case cases[] = {{6, "body5", "body2", "body0", "body1"},
                        {5, "defaultBody5", "defaultBody2", "defaultBody0", "defaultBody1"},
                        {7, "defaultBody5", "defaultBody2", "defaultBody0", "defaultBody1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprites);
    assets->Card(7, EquipmentType::Body, "Body_7");
    assets->Sheet("Icons/Items/Body/Body_7", c.sprites, "body");
    Draw({Look(EquipmentType::Body, 7)});
    EXPECT_EQ(SpriteOf(widget->head), c.head);
    EXPECT_EQ(SpriteOf(widget->body), c.body);
    EXPECT_EQ(SpriteOf(widget->armLeft), c.armLeft);
    EXPECT_EQ(SpriteOf(widget->armRight), c.armRight);
  }
  // The last row fell back to the default body, so the head shows defaultBody5, which was made 10
  // + 5 = 15 wide and 20 high.
  auto* rect = platform::RectTransform::Of(widget->head->gameObject());
  EXPECT_EQ(rect->sizeDelta(), (platform::Vector2{15, 20})) << "sized to its sprite";
}

TEST_F(AvatarUITest, HairLayersByTheSheetAndTintsByRarity) {
  struct Case {
    int sprites;
    bool craftable, useRareColor;
    bool layered;
    platform::Color tint;
  };
  // Three sprites give the layers: 0 is the main hair, 1 the back and 2 the front. The two-sprite
  // row follows a layered one, so it also checks that the extra layers are switched off again. In
  // the third row craftable wins over useRareColor and the hair stays white; in the last row
  // useRareColor is off, which also leaves it white.
  const Case cases[] = {{3, false, true, true, green},
                        {2, false, true, false, green},
                        {3, true, true, true, platform::Color::white()},
                        {1, false, false, false, platform::Color::white()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprites);
    // A new card for each row, so flags set for one row do not carry over to the next.
    auto card = assets->Card(30, EquipmentType::Hair, "Hair_30");
    card->craftable = c.craftable;
    card->useRareColor = c.useRareColor;
    assets->Sheet("Icons/Items/Hair/Hair_30", c.sprites, "hair");
    Draw({Look(EquipmentType::Hair, 30, RareType::Rare)});
    EXPECT_TRUE(widget->hair->enabled());
    EXPECT_EQ(SpriteOf(widget->hair), "hair0");
    EXPECT_EQ(widget->hair->color(), c.tint);
    EXPECT_EQ(widget->hairBack->enabled(), c.layered);
    EXPECT_EQ(widget->hairFront->enabled(), c.layered);
    if (c.layered) {
      EXPECT_EQ(SpriteOf(widget->hairBack), "hair1");
      EXPECT_EQ(SpriteOf(widget->hairFront), "hair2");
      EXPECT_EQ(widget->hairBack->color(), platform::Color::white()) << "only the main hair is tinted";
    }
  }
}

TEST_F(AvatarUITest, EyesAreTintedByRarityUnlessCraftable) {
  struct Case {
    bool craftable;
    RareType rare;
    platform::Color back, front;
  };
  // The Common row tells the two tables apart, grey for the back and blue for the front, while
  // Rare is green in both. Craftable eyes stay white although their rarity has a colour.
  const Case cases[] = {{false, RareType::Rare, green, green},
                        {false, RareType::Common, grey, blue},
                        {true, RareType::Rare, platform::Color::white(), platform::Color::white()},
                        // Off the wire: no colour in the tables for it.
                        {false, static_cast<RareType>(9), platform::Color::white(), platform::Color::white()}};
  platform::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rare));
    auto card = assets->Card(8, EquipmentType::Eye, "Eye_8");
    card->craftable = c.craftable;
    card->useRareColor = false;  // eyes ignore it
    assets->Sheet("Icons/Items/Eye/Eye_8", 2, "eye");
    Draw({Look(EquipmentType::Eye, 8, c.rare)});
    EXPECT_EQ(SpriteOf(widget->right_Eyes[0]), "eye0");
    for (const auto* eyes : {&widget->left_Eyes, &widget->right_Eyes}) {
      EXPECT_EQ((*eyes)[0]->color(), c.back);
      EXPECT_EQ((*eyes)[1]->color(), c.front);
    }
  }
  // Only the last row lacks a colour. Its single draw logs two messages, although four eye images
  // end up white.
  EXPECT_EQ(log.Count("colour for rarity 9"), 2u);
}

TEST_F(AvatarUITest, TheFrameIsTheAnimatedEffectOrTheStaticSprite) {
  // The template carries the same name as the card below; the host can only hold an effect if the
  // pool has one for that name.
  AddTemplate("Frame_Fire");
  widget->avatarVisualHost = MakeHost(&widget->gameObject());
  auto card = assets->Card(32, EquipmentType::Avatar, "Frame_Fire");
  card->haveVisualEffect = true;
  Draw({Look(EquipmentType::Avatar, 32, RareType::Epic)});
  EXPECT_TRUE(widget->avatarVisualHost->HoldsEffect());
  EXPECT_FALSE(widget->avatarVisualHost->staticVisualRoot->activeSelf());

  widget->HideAvatar();
  EXPECT_FALSE(widget->avatarVisualHost->HoldsEffect()) << "hiding gives the effect back";

  // Without the pool the frame sprite is drawn.
  pool->gameObject().SetActive(false);
  // The card still asks for an effect here, so the fall back to the static object comes from the
  // inactive pool and not from the card.
  Draw({Look(EquipmentType::Avatar, 32, RareType::Epic)});
  EXPECT_FALSE(widget->avatarVisualHost->HoldsEffect());
  EXPECT_TRUE(widget->avatarVisualHost->staticVisualRoot->activeSelf());

  platform::LogCapture log;
  // With the effect turned off the widget has to choose a frame by rarity. A rarity of 12 has
  // none, so it must log once and draw the default frame.
  card->haveVisualEffect = false;
  Draw({Look(EquipmentType::Avatar, 32, static_cast<RareType>(12))});
  EXPECT_EQ(log.Count("avatar frame of unknown rarity 12; the default frame is drawn"), 1u);
}

// Entries are applied in list order. Both sheets hold one sprite, and only their tags differ, so
// the name "second0" shows that item 41 replaced item 40.
TEST_F(AvatarUITest, ALaterEntryOfTheSameTypeWins) {
  assets->Card(40, EquipmentType::Hair, "Hair_40");
  assets->Card(41, EquipmentType::Hair, "Hair_41");
  assets->Sheet("Icons/Items/Hair/Hair_40", 1, "first");
  assets->Sheet("Icons/Items/Hair/Hair_41", 1, "second");
  Draw({Look(EquipmentType::Hair, 40), Look(EquipmentType::Hair, 41)});
  EXPECT_EQ(SpriteOf(widget->hair), "second0");
}

}  // namespace avatar_ui_test
