// The player's body: the chat anchor for riding, clan and title, the title label, what the body
// takes from its character and figure, and the body as the character finds it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlayerTestFakes.h"
#include "characters/CharacterBodySprites.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerBody.h"
#include "characters/ports/ICharacterEquipments.h"
#include "characters/ports/ICharacterInventory.h"
#include "characters/testing/NullCharacterEquipments.h"
#include "characters/testing/NullCharacterInventory.h"
#include "data/ports/ICharacterVisual.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterRecords.h"
#include "data/testing/NullDataHub.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/Text.h"

namespace player_body_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using platform::GameObject;
using platform::Vector3;

using Look = chartest::FakeLook;

// Sits on a parent object in the LoadData test and is compared there by pointer only, so its
// answers can stay empty.
class Equipments : public platform::Component, public NullCharacterEquipments {
 public:
  std::vector<EquipmentPtr> GetEquippedItems() const override { return {}; }
  EquipmentPtr GetEquipped(EquipmentType) const override { return nullptr; }
};
class Inventory : public platform::Component, public NullCharacterInventory {
 public:
  bool HasKey() const override { return false; }
  std::string GetSummonViking() const override { return {}; }
};

// Mount cards by item id.
class CardUi : public NullUIManager {
 public:
  // Height of the mount by item id. An id left out has no card at all, which is a different case
  // from a card of height 0.
  std::map<int32_t, float> mountHeights;
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t) override { return {}; }
  // Builds a new card on each call and fills in only heightOfMount. With the heights of the anchor
  // test, 9002 gives a card of height 0 and 9004 gives null.
  std::shared_ptr<BM::Card> GetCard(int32_t itemId) const override {
    auto it = mountHeights.find(itemId);
    if (it == mountHeights.end()) return nullptr;
    auto card = std::make_shared<BM::Card>();
    card->heightOfMount = it->second;
    return card;
  }

 protected:
  void* FindViewAs(std::type_index, Cast, std::string_view) override { return nullptr; }

 private:
  platform::ServiceBinding<IUIManager> binding_{this};
};

class TitleHub : public BM::NullDataHub {
 public:
  // Puts the id into the text, so a label reading "title 77" proves that the id of the worn item
  // reached this lookup.
  std::string GetCurrentTitle(int32_t titleId) const override { return "title " + std::to_string(titleId); }

 private:
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

// Compares each axis with a small tolerance because the expected anchors are sums of floats, which
// need not match to the last bit. The text names the failing case.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// A player object with its look, and its body on a child with the anchors of a template.
class PlayerBodyTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the engine, its scope and both service fakes exist
  // before the first object is created here. The look is added before LoadData at the end, since
  // LoadData is what picks it up from the player.
  PlayerBodyTest() : scope_(engine_) {
    GameObject* go = GameObject::Create("Player");
    go->AddComponent<platform::NetworkIdentity>();
    player = go->AddComponent<PlayerBehavior>();
    look = go->AddComponent<Look>();
    GameObject* bodyObject = GameObject::Create("Body", go);
    body = bodyObject->AddComponent<PlayerBody>();
    body->chatAnchor = GameObject::Create("ChatAnchor", bodyObject);
    body->titleText = GameObject::Create("Title", bodyObject)->AddComponent<platform::Text>();
    body->top = GameObject::Create("Top", bodyObject);
    // Top and middle get different heights so that the title test can tell which of the two the
    // label was moved to.
    body->top->transform().SetLocalPosition({0, 2, 0});
    body->middle = GameObject::Create("Middle", bodyObject);
    body->middle->transform().SetLocalPosition({0, 1.5f, 0});
    // The height at which a mount leaves the anchor unshifted. A card of 1.5 raises it by 0.5 and
    // a card of 0.5 lowers it by 0.5.
    body->heightOfNormalMount = 1;
    // The offsets are chosen so that each leaves its own trace in the sum: x = 0.1 comes only from
    // the mounted anchor, z = 0.01 only from the title, and the clan adds 0.3 to y where the title
    // adds 0.2.
    body->chatWithHorse = {0.1f, 1.6f, 0};
    body->chatWithoutHorse = {0, 1.2f, 0};
    body->offsetClanName = {0, 0.3f, 0};
    body->offsetTitle = {0, 0.2f, 0.01f};
    body->LoadData(player);
  }
  // Local to the body, so the result does not depend on where the player stands.
  Vector3 Anchor() const { return body->chatAnchor->transform().localPosition(); }

  // The engine and its scope come first because members are destroyed in reverse order: the two
  // service fakes at the end go away while the engine is still there. Time moves only when a test
  // calls Tick.
  platform::Engine engine_{{.name = "client", .manualClock = true}};
  platform::EngineScope scope_;
  PlayerBehavior* player = nullptr;
  Look* look = nullptr;
  PlayerBody* body = nullptr;
  CardUi ui;
  TitleHub hub;
};

TEST_F(PlayerBodyTest, TheChatAnchorFollowsMountClanAndTitle) {
  // Height 0 means no correction: mount 9002 is expected at 1.6, not at 1.6 - 1 = 0.6. Mount 9004
  // is left out on purpose and also gets the plain riding base, 1.6 plus 0.3 for the clan.
  ui.mountHeights = {{9001, 1.5f}, {9002, 0}, {9003, 0.5f}};
  struct Case {
    const char* name;
    int32_t mount;  // 0: none; 9004 has no card
    bool clan, title;
    Vector3 expected;
  } cases[] = {
      {"on foot", 0, false, false, {0, 1.2f, 0}},
      {"on foot in a clan with a title", 0, true, true, {0, 1.7f, 0.01f}},
      {"a tall mount, clan and title", 9001, true, true, {0.1f, 0.5f + 1.6f + 0.3f + 0.2f, 0.01f}},
      {"a mount of no height", 9002, false, false, {0.1f, 1.6f, 0}},
      {"a low mount lowers the anchor", 9003, false, true, {0.1f, -0.5f + 1.6f + 0.2f, 0.01f}},
      {"a mount without a card", 9004, true, false, {0.1f, 1.9f, 0}},
  };
  for (const Case& c : cases) {
    // The look is shared by all cases, so the items of the previous case have to come off first.
    look->worn.clear();
    if (c.mount) look->Wear(EquipmentType::Horse, c.mount);
    if (c.title) look->Wear(EquipmentType::SkinTitle, 77);
    player->NetworkclanId(platform::Str(c.clan ? "Wolves" : ""));
    // A position that no case expects. It shows that the reload writes the whole anchor instead of
    // adding to the old one or leaving it alone.
    body->chatAnchor->transform().SetLocalPosition({9, 9, 9});
    body->ReloadAnchorChatWithTitle();
    ExpectNear(Anchor(), c.expected, c.name);
  }
}

TEST_F(PlayerBodyTest, TheTitleShowsItsNameAtTopInAClanAndInTheMiddleWithout) {
  look->Wear(EquipmentType::SkinTitle, 77);
  player->NetworkclanId(platform::Str("Wolves"));
  body->ReloadAnchorChatWithTitle();
  EXPECT_EQ(body->titleText->text(), "title 77");
  // World positions are compared because the label is moved onto another object, here the top
  // anchor.
  ExpectNear(body->titleText->transform().position(), body->top->transform().position(), "in a clan");

  player->NetworkclanId(platform::Str(""));
  body->ReloadAnchorChatWithTitle();
  ExpectNear(body->titleText->transform().position(), body->middle->transform().position(), "without a clan");

  look->worn.clear();
  // Moves the label away from both anchors first; otherwise an unwanted move to the middle, where
  // it already stood, would go unnoticed.
  body->titleText->transform().SetPosition({5, 5, 0});
  body->ReloadAnchorChatWithTitle();
  EXPECT_EQ(body->titleText->text(), "");
  ExpectNear(body->titleText->transform().position(), {5, 5, 0}, "no title leaves the label in place");
}

// Passing null takes the character away again after the fixture had loaded one. There is nothing
// left to compare, so the test passes if the reload simply returns.
TEST_F(PlayerBodyTest, WithoutLookAnchorsOrLabelNothingBreaks) {
  body->LoadData(nullptr);
  body->chatAnchor = nullptr;
  body->titleText = nullptr;
  body->ReloadAnchorChatWithTitle();
  SUCCEED();
}

TEST_F(PlayerBodyTest, StartPlacesTheAnchorForWalking) {
  GameObject* go = GameObject::Create("Fresh");
  // Kept inactive while it is being wired, so that the start-up of the component cannot run before
  // its anchor and walking offset are set.
  go->SetActive(false);
  auto* fresh = go->AddComponent<PlayerBody>();
  fresh->chatAnchor = GameObject::Create("ChatAnchor", go);
  fresh->chatWithoutHorse = {0, 1.25f, 0};
  go->SetActive(true);
  // One frame is enough for the start-up to run. Neither LoadData nor a reload is called here, so
  // the position can only come from the body itself.
  engine_.Tick(0.02f);
  ExpectNear(fresh->chatAnchor->transform().localPosition(), {0, 1.25f, 0}, "after the first frame");
}

TEST_F(PlayerBodyTest, LoadDataTakesTheCharacterComponentsAnewEachTime) {
  // The equipment and inventory sit on a parent of the player object; the look only counts on the
  // player's own object.
  GameObject* holder = GameObject::Create("Holder");
  // Placed one level above the player object, so LoadData has to search upwards to find them.
  auto* equipments = holder->AddComponent<Equipments>();
  auto* inventory = holder->AddComponent<Inventory>();
  GameObject* go = GameObject::Create("Other", holder);
  go->AddComponent<platform::NetworkIdentity>();
  auto* other = go->AddComponent<PlayerBehavior>();
  // A decoy below the player object: a search that included children would pick it up and fail the
  // null check further down.
  GameObject::Create("LookChild", go)->AddComponent<Look>();

  body->LoadData(other);
  EXPECT_EQ(body->character(), other);
  EXPECT_EQ(body->playerBehavior.get(), other);
  EXPECT_EQ(body->characterEquipments.get(), equipments);
  EXPECT_EQ(body->characterInventory.get(), inventory);
  EXPECT_EQ(body->characterVisual.get(), nullptr) << "a look on a child is not the character's own";

  // This player has no equipment or inventory above it, so both fields must fall back to null.
  // Keeping the ones found for the previous character would leave the body reading someone else's
  // items.
  body->LoadData(player);
  EXPECT_EQ(body->playerBehavior.get(), player);
  EXPECT_EQ(body->characterEquipments.get(), nullptr);
  EXPECT_EQ(body->characterInventory.get(), nullptr);
  EXPECT_EQ(body->characterVisual.get(), look);
}

TEST_F(PlayerBodyTest, LoadBodyTakesTheFigurePartsAndResetsTheEquipmentLayers) {
  GameObject* figure = GameObject::Create("Figure", &body->gameObject());
  // The animator is the only part handed to the body. The layer sprites and the outline lie deeper
  // and are never assigned here, so LoadBody has to find them itself.
  body->animator = figure->AddComponent<platform::Animator>();
  GameObject* layers = GameObject::Create("Layers", figure);
  auto* sprites = layers->AddComponent<CharacterBodySprites>();
  auto* outline = layers->AddComponent<OutlineAble>();
  auto* hair = GameObject::Create("Hair", layers)->AddComponent<platform::SpriteRenderer>();
  auto* cape = GameObject::Create("Cape", layers)->AddComponent<platform::SpriteRenderer>();
  // Both layers start with a sprite, as the null checks after loading would otherwise prove
  // nothing.
  hair->sprite = platform::Sprite::CreateEmpty("long", {8, 8});
  cape->sprite = platform::Sprite::CreateEmpty("cape", {8, 8});
  // Two equipment types with one renderer each, so clearing only a single type would not pass.
  sprites->spriteLists = {{EquipmentType::Hair, {hair}}, {EquipmentType::FaceHair, {cape}}};

  body->LoadBody(12);
  EXPECT_EQ(body->cardId(), 12);
  EXPECT_EQ(body->bodySprites.get(), sprites);
  EXPECT_EQ(body->OutlineAble_.get(), outline);
  EXPECT_EQ(hair->sprite, nullptr) << "every worn layer is cleared";
  EXPECT_EQ(cape->sprite, nullptr);

  // SetOutline works through the renderers listed here, writing 1 to the outline value of the
  // material for on and 0 for off.
  outline->spriteRenderer = {hair};
  body->SetOutline(true);
  EXPECT_EQ(hair->GetFloat(OutlineAble::kOutlineAlpha), 1);
  body->SetOutline(false);
  EXPECT_EQ(hair->GetFloat(OutlineAble::kOutlineAlpha), 0);
}

TEST_F(PlayerBodyTest, AChatBubbleSitsOnThePlayerAtTheBodysAnchor) {
  // The player is moved away from the origin so that its world position and the anchor's local
  // offset cannot be mistaken for each other. The speaker reports them as two separate values.
  player->transform().SetPosition({4, 5, 0});
  body->chatAnchor->transform().SetLocalPosition({0, 1.7f, 0});
  IChatSpeaker* speaker = player->LocalPlayer().chatSpeaker();
  // Ends the test here on null, since the following lines dereference the speaker.
  ASSERT_TRUE(speaker);
  EXPECT_TRUE(speaker->HasBody());
  ExpectNear(speaker->worldPosition(), {4, 5, 0}, "the player's place");
  ExpectNear(speaker->chatAnchorOffset(), {0, 1.7f, 0}, "the body's anchor");
  // The same speaker is asked again after the change, so the offset has to be read from the body
  // at each call. Without an anchor it falls back to zero.
  body->chatAnchor = nullptr;
  ExpectNear(speaker->chatAnchorOffset(), {0, 0, 0}, "a body without an anchor");
}

TEST_F(PlayerBodyTest, TheCharacterFindsItAsItsBody) {
  // The cast turns the body into the interface pointer that Body() returns, so both sides are
  // compared as the same type.
  EXPECT_EQ(player->Body(), static_cast<ICharacterBody*>(body));
  body->playerNameText = GameObject::Create("Name", &body->gameObject())->AddComponent<platform::Text>();
  body->clanNameText = GameObject::Create("Clan", &body->gameObject())->AddComponent<platform::Text>();
  player->NetworkcharacterName(platform::Str("Ann"));
  player->NetworkclanId(platform::Str("Wolves"));
  // The labels were attached and the names set after LoadData, so this call has to read the
  // current values from the character.
  body->RefreshName();
  EXPECT_EQ(body->playerNameText->text(), "Ann");
  EXPECT_EQ(body->clanNameText->text(), "Wolves");

  body->wantedIcon = GameObject::Create("Wanted", &body->gameObject());
  // Switched off first and then on, so neither check can pass on the state the object was created
  // with alone.
  body->SetIcon(ICharacterBody::Icon::Wanted, false);
  EXPECT_FALSE(body->wantedIcon->activeSelf());
  body->SetIcon(ICharacterBody::Icon::Wanted, true);
  EXPECT_TRUE(body->wantedIcon->activeSelf());
  body->SetIcon(ICharacterBody::Icon::Arena, true);  // a body without that icon ignores it
}

}  // namespace player_body_test
