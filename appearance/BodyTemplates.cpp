/*
 * Builds the pooled bodies in code and registers the pools that make them. CreateCharacterPools
 * and CreateMountPools go through the cards and give each pool a factory, which calls
 * BuildCharacterBody or BuildMount when the pool needs an object. A character body takes its
 * figure from a sheet of its own and stacks labels, bar and chat anchor by the height of that
 * figure. A mount body is assembled from the rig description, which LoadRig parses once and keeps
 * for later builds.
 */
#include "appearance/BodyTemplates.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "appearance/CharacterBodyStatus.h"
#include "appearance/FigureLook.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterBodySprites.h"
#include "characters/CharacterResourceNames.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "hud/widgets/HealthBar.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/Resources.h"
#include "platform/media/SortingGroup.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/Texture2D.h"
#include "platform/records/Json.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextOutline.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/WorldLabelRoom.h"

namespace BM = KDR::DataModels::BaseModels;

namespace BodyTemplates {

namespace {

// The bar's picture: a white strip that the bar tints with its owner's colour.
platform::SpriteRef BarSprite() {
  static const platform::ContextLocal<platform::SpriteRef> sprite;
  // The sprite is made on first use and kept in context-local storage, so bars built later share
  // it instead of making a texture each.
  platform::SpriteRef& made = sprite.Get();
  if (!made) {
    auto texture = platform::Texture2D::Create(64, 8, platform::TextureFormat::RGBA32, false);
    texture->SetPixels32(std::vector<platform::Color32>(64 * 8, platform::Color32{255, 255, 255, 255}));
    texture->Apply();
    made = platform::Sprite::Create(texture, platform::Rect{0, 0, 64, 8}, {0.5f, 0.5f}, 64);
    made->name = "HealthBar";
  }
  return made;
}

// A label over the body, in world units.
platform::Text* BodyLabel(const char* name, platform::GameObject* parent, float y) {
  platform::Text* label = platform::UIBuilder::CreateText(name, parent, "");
  label->transform().SetLocalPosition({0, y, 0});
  // The label is laid out large and scaled down: at 0.01 the 400 by 50 box covers 4 by 0.5 world
  // units.
  label->transform().SetLocalScale({0.01f, 0.01f, 1});
  label->SetFontSize(40);
  label->SetAlignment(platform::TextAnchor::MiddleCenter);
  label->rectTransform()->SetSizeDelta({400, 50});
  // Readable on any ground, the whole caption on one line however long.
  label->SetHorizontalOverflow(platform::HorizontalWrapMode::Overflow);
  label->gameObject().AddComponent<platform::TextOutline>();
  return label;
}

// How tall the first picture of a sheet stands above its feet, in units; `fallback` without one.
float FigureHeight(const std::string& sheet, float fallback) {
  // The first key that holds a sprite decides, and the search stops there. A picture 128 pixels
  // high with its pivot at 16 and 64 pixels per unit stands (128 - 16) / 64 = 1.75 units tall. The
  // result is at least 0.5, so a tiny picture does not pull the labels down onto the feet.
  for (const platform::AnimationClipRef& clip : platform::Resources::LoadClips(sheet))
    for (const auto& frame : clip->frames)
      for (const platform::AnimationKey& key : frame)
        if (key.sprite) {
          const platform::Sprite& s = *key.sprite;
          return std::max(0.5f, (s.rect().height - s.pivot().y) / s.pixelsPerUnit());
        }
  return fallback;
}

// One part of the figure's rig, as the sheet "Figures/Player" lists it.
struct RigPart {
  // A part that is not drawn is a bare joint that only carries its children. A drawn part with a
  // negative layer has a renderer but no slot in the paper doll.
  std::string name, parent;
  platform::Vector2 rest;
  bool drawn = false;
  int order = 0, layer = -1, index = -1;
};
struct Rig {
  bool read = false;
  std::vector<RigPart> parts;
  float saddle = 0;
};

const Rig& LoadRig() {
  static const platform::ContextLocal<Rig> cache;
  Rig& rig = cache.Get();
  if (rig.read) return rig;
  // Marked as read before loading, so a missing or broken sheet is reported once and later calls
  // get the empty rig without trying again.
  rig.read = true;
  auto text = platform::Resources::LoadText(kRigSheet);
  if (!text) {
    platform::Debug::LogWarning(std::string("[BodyTemplates] no figure rig at ") + kRigSheet +
                                " (scripts/make-pictures draws it)");
    return rig;
  }
  try {
    const platform::Json root = platform::ParseJson(*text);
    // The saddle height is optional and stays 0 when absent, whereas a missing parts list counts
    // as an error.
    if (auto saddle = root.find("saddle"); saddle != root.end() && saddle->is_number())
      rig.saddle = saddle->get<float>();
    const auto parts = root.find("rig");
    if (parts == root.end() || !parts->is_array()) throw std::runtime_error("it lists no parts");
    for (const platform::Json& p : *parts) {
      RigPart part;
      // `at` throws on a missing key, so an incomplete part ends in the catch below just like a
      // failed check.
      part.name = p.at("name").get<std::string>();
      part.parent = p.at("parent").get<std::string>();
      const platform::Json& rest = p.at("rest");
      part.rest = {rest.at(0).get<float>(), rest.at(1).get<float>()};
      // A null order marks an undrawn joint; its layer and index are then not read and stay -1.
      if (!p.at("order").is_null()) {
        part.drawn = true;
        part.order = p.at("order").get<int>();
        part.layer = p.at("layer").get<int>();
        part.index = p.at("index").get<int>();
      }
      // The name becomes an object name and a piece of the path that BuildMount looks parents up
      // by. The upper limits keep a bad sheet from asking for huge slot lists there.
      if (part.name.empty() || !CharacterResourceNames::IsSafe(part.name) || part.layer > 9 || part.index > 15)
        throw std::runtime_error("a part has no plain name or no layer of the doll");
      rig.parts.push_back(std::move(part));
    }
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("[BodyTemplates] the figure rig does not read: ") + e.what());
    // One bad part drops the whole list, so no figure is built from half a rig.
    rig.parts.clear();
  }
  return rig;
}

// The labels' and bar's heights over a figure `height` units tall.
constexpr float kLabelGap = 0.25f;

void AddChatAnchor(CharacterBody& body, float height) {
  body.chatAnchor = platform::GameObject::Create("ChatAnchor", &body.gameObject());
  body.chatAnchor->transform().SetLocalPosition({0, height + 0.9f, 0});
}

}  // namespace

void AddLabels(CharacterBody& body, float height) {
  // An anchor the body already has is kept, and the labels are hung under it.
  if (!body.nameAnchor) body.nameAnchor = platform::GameObject::Create("NameAnchor", &body.gameObject());
  platform::GameObject* anchor = body.nameAnchor.get();
  body.playerNameText = BodyLabel("PlayerName", anchor, height + kLabelGap + 0.3f);
  body.clanNameText = BodyLabel("ClanName", anchor, height + kLabelGap);
}

void AddHealthBar(CharacterBody& body, float height) {
  platform::GameObject* barObject = platform::GameObject::Create("HealthBar", &body.gameObject());
  // The bar stays inactive while its parts are created and assigned, and is switched on only when
  // it is complete.
  barObject->SetActive(false);
  barObject->transform().SetLocalPosition({0, height + kLabelGap + 0.7f, 0});
  auto* bar = barObject->AddComponent<HealthBar>();
  bar->bar = platform::GameObject::Create("Bar", barObject)->AddComponent<platform::SpriteRenderer>();
  bar->bar->sprite = BarSprite();
  bar->bar->sortingOrder = 1001;
  bar->healthPercent = platform::UIBuilder::CreateText("Percent", barObject, "");
  bar->effectStatusHolder = platform::GameObject::Create("Effects", barObject);
  // Other figures' names make room for the bar rather than cover it.
  barObject->AddComponent<platform::LabelsKeepClear>();
  barObject->SetActive(true);
  body.healthBar = platform::Ref<platform::Component>(bar);
}

void AddSortingGroup(CharacterBody& body) {
  if (!body.sortingGroup) body.sortingGroup = body.gameObject().AddComponent<platform::SortingGroup>();
}

platform::GameObject* BuildCharacterBody(const std::string& cardName) {
  platform::GameObject* root = platform::GameObject::Create(cardName + " Body");
  root->SetActive(false);
  auto* body = root->AddComponent<CharacterBody>();
  // The group sits on the root, so it covers the figure, the labels and the bar together.
  AddSortingGroup(*body);
  body->body = platform::GameObject::Create("Figure", root);
  const std::string sheet = FigureLook::SheetPath(FigureLook::kCharacters, cardName);
  FigureLook* figure = FigureLook::Create("Look", body->body.get(), sheet);
  body->animator = figure->animator;
  auto* tint = body->body->AddComponent<CharacterBodyStatus>();
  // The tint targets the figure object, not the root. The health bar hangs under the root, so its
  // renderer keeps its own colour.
  tint->target = body->body;
  // SetUp collects the renderers that exist at this moment, so the figure has to be created first;
  // a renderer added later would not be tinted.
  tint->SetUp();
  body->characterBodyStatus = platform::Ref<platform::Component>(tint);
  // The rest is stacked on this height. For the fallback of 1.5 the clan name is at 1.75, the
  // player name at 2.05, the chat anchor at 2.4 and the bar at 2.45.
  const float height = FigureHeight(sheet, 1.5f);
  AddLabels(*body, height);
  AddHealthBar(*body, height);
  AddChatAnchor(*body, height);
  return root;
}

platform::GameObject* BuildMount(const std::string& name, bool mounted) {
  platform::GameObject* root = platform::GameObject::Create(name);
  root->SetActive(false);
  auto* animator = root->AddComponent<platform::Animator>();
  auto* doll = root->AddComponent<CharacterBodySprites>();
  // One sprite list per equipment type from 0 up to Horse, each at the index of its own value. A
  // rig part's layer is used as that same index below.
  doll->spriteLists.resize(static_cast<std::size_t>(BM::EquipmentType::Horse) + 1);
  for (std::size_t type = 0; type < doll->spriteLists.size(); ++type)
    doll->spriteLists[type].equipmentType = static_cast<BM::EquipmentType>(type);
  const Rig& rig = LoadRig();
  // Objects are found by their path from the root, and the empty path is the root itself. A child
  // of "Body" named "Arm" is stored as "Body/Arm", so equal names under different parents stay
  // apart and a part must give its parent's full path.
  std::map<std::string, platform::GameObject*> placed{{"", root}};
  for (const RigPart& part : rig.parts) {
    auto parent = placed.find(part.parent);
    // A parent has to be listed before its children. A part whose parent is not placed yet is
    // skipped, and so are the parts below it, since its path is never stored.
    if (parent == placed.end()) continue;
    platform::GameObject* go = platform::GameObject::Create(part.name, parent->second);
    float y = part.rest.y;
    // Only the rider is lifted to the saddle; the parts under it follow because their positions
    // are local.
    if (mounted && part.name == "Rider") y += rig.saddle;
    go->transform().SetLocalPosition({part.rest.x, y, 0});
    placed[part.parent.empty() ? part.name : part.parent + "/" + part.name] = go;
    if (!part.drawn) continue;
    auto* renderer = go->AddComponent<platform::SpriteRenderer>();
    renderer->sortingOrder = part.order;
    if (part.layer < 0) continue;
    auto& layer = doll->spriteLists[static_cast<std::size_t>(part.layer)].itemList;
    // The list grows just far enough for this index: index 3 in an empty list makes four entries,
    // of which 0 to 2 stay empty until their own parts come.
    if (layer.size() <= static_cast<std::size_t>(part.index)) layer.resize(static_cast<std::size_t>(part.index) + 1);
    layer[static_cast<std::size_t>(part.index)] = renderer;
  }
  for (const platform::AnimationClipRef& clip : platform::Resources::LoadClips(kRigSheet)) animator->AddState(clip);
  auto* tint = root->AddComponent<CharacterBodyStatus>();
  tint->target = platform::Ref<platform::GameObject>(root);
  // Runs after the loop so that the renderers of all placed parts are found; inactive ones count
  // as well, which matters as the root is still inactive.
  tint->SetUp();
  return root;
}

int CreateCharacterPools() {
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  std::set<std::string> named;
  for (const std::shared_ptr<BM::Card>& card : BM::GetAllCards()) {
    if (!card || (card->equipmentType != BM::EquipmentType::Mob && card->equipmentType != BM::EquipmentType::Npc))
      continue;
    const std::string name = card->GetName(0).str();
    // Cards that share a name share one pool; the set lets only the first of them through. Names
    // that are not safe are left out because the name becomes part of the pool key and the sheet
    // path.
    if (!CharacterResourceNames::IsSafe(name) || !named.insert(name).second) continue;
    const std::string key = std::string(kCharacterPool) + "/" + name + " Body";
    // The name is captured by value, since the factory outlives this loop. A pool that already
    // exists under the key is left alone.
    if (!pools.HasPool(key)) pools.CreatePool(key, [name] { return BuildCharacterBody(name); });
  }
  return static_cast<int>(named.size());
}

int CreateMountPools() {
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  int made = 0;
  // Only pools created here are counted. A second horse card of the same name finds the key taken
  // and adds nothing.
  auto pool = [&](const std::string& name, bool mounted) {
    const std::string key = std::string(kMountPool) + "/" + name;
    if (pools.HasPool(key)) return;
    pools.CreatePool(key, [name, mounted] { return BuildMount(name, mounted); });
    ++made;
  };
  // The unmounted figure comes first, so its key is taken before any horse card is looked at.
  pool(kUnit, false);
  for (const std::shared_ptr<BM::Card>& card : BM::GetAllCards())
    if (card && card->equipmentType == BM::EquipmentType::Horse &&
        CharacterResourceNames::IsSafe(card->GetName(0).str()))
      pool(card->GetName(0).str(), true);
  return made;
}

}  // namespace BodyTemplates
