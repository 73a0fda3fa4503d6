#pragma once
// The looks' test worlds: a card table and dialogs behind the UI port, a sheet source that counts
// its loads per path and answers sheets of named sprites, figure templates in the pool family
// "Mounts" whose paper doll has two renderers per layer, and a server with two clients whose
// player objects are the game's (PlayerLookParts::PlayerTemplate).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "items/tests/ItemsTestSupport.h"

#include "appearance/CharacterBodyStatus.h"
#include "appearance/CharacterVisual.h"
#include "appearance/PlayerLookParts.h"
#include "characters/CharacterBodySprites.h"
#include "characters/CharacterCopySprite.h"
#include "characters/PlayerBody.h"
#include "events/testing/NullUIManager.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/Animator.h"
#include "ui/ports/IAssetManager.h"
#include "ui/testing/NullAssetManager.h"

namespace looktest {

using namespace itemstest;
using VisualPtr = std::shared_ptr<BM::EquipmentVisual>;

inline VisualPtr Visual(int32_t itemId, EquipmentType type, BM::RareType rare = BM::RareType::Common,
                        uint8_t level = 0) {
  auto v = std::make_shared<BM::EquipmentVisual>();
  v->itemId = itemId;
  v->equipmentType = type;
  v->rareType = rare;
  v->level = level;
  return v;
}

// A card named `name` (language 0) of that type.
inline std::shared_ptr<BM::Card> NamedCard(int32_t id, EquipmentType type, const std::string& name) {
  auto card = CardOf(id, type);
  card->SetName(0, name);
  return card;
}

// The UI port with cards (also the static registry's), dialogs and the language; MM:SS countdowns
// (HH:MM:SS from an hour).
class LookUi : public NullUIManager {
 public:
  std::map<int32_t, std::shared_ptr<BM::Card>> cards;
  std::map<int32_t, std::string> dialogs;
  int32_t language = 0;
  records_test::InMemoryCardCatalog registry;

  void Add(const std::shared_ptr<BM::Card>& card) {
    cards[card->id] = card;
    registry.Add(card);
  }
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t id) override {
    auto it = dialogs.find(id);
    return it == dialogs.end() ? std::string() : it->second;
  }
  std::shared_ptr<BM::Card> GetCard(int32_t id) const override {
    auto it = cards.find(id);
    return it == cards.end() ? nullptr : it->second;
  }
  int32_t languageId() const override { return language; }
  std::string GetTimeText(float seconds) override {
    const int total = static_cast<int>(seconds);
    char text[16];
    if (total >= 3600)
      std::snprintf(text, sizeof text, "%02d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
    else
      std::snprintf(text, sizeof text, "%02d:%02d", total / 60, total % 60);
    return text;
  }

 protected:
  void* FindViewAs(std::type_index, Cast, std::string_view) override { return nullptr; }

 private:
  platform::ServiceBinding<IUIManager> binding_{this};
};

// Sheets by path: `sprites` named sprites "<path>#<i>" for every path in `sheets`; loaded once per
// path like the asset manager.
class SheetSource : public NullAssetManager {
 public:
  std::map<std::string, int> sheets;
  std::map<std::string, int> loads;

  void LoadSprite(const std::string&, std::function<void(platform::SpriteRef)> onLoaded) override {
    if (onLoaded) onLoaded(nullptr);
  }
  void UnloadUnusedAssets() override {}
  std::shared_ptr<const std::vector<platform::SpriteRef>> GetCharacterSprites(const std::string& path) override {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    ++loads[path];
    std::shared_ptr<const std::vector<platform::SpriteRef>> sheet;
    if (auto it = sheets.find(path); it != sheets.end()) {
      auto made = std::make_shared<std::vector<platform::SpriteRef>>();
      for (int i = 0; i < it->second; ++i)
        made->push_back(platform::Sprite::CreateEmpty(path + "#" + std::to_string(i), {8, 8}));
      sheet = made;
    }
    cache_[path] = sheet;
    return sheet;
  }
  int TotalLoads() const {
    int n = 0;
    for (const auto& [path, count] : loads) n += count;
    return n;
  }

 private:
  std::map<std::string, std::shared_ptr<const std::vector<platform::SpriteRef>>> cache_;
  platform::ServiceBinding<IAssetManager> binding_{this};
};

// The sprite a renderer shows, by name; "-" for none.
inline std::string Shown(const platform::SpriteRenderer* renderer) {
  return renderer && renderer->sprite ? renderer->sprite->name : "-";
}

// A figure: an animator and a paper doll with two renderers in each of the ten layers (Hair to
// Horse), and a status tint over its renderers.
inline platform::GameObject* MakeFigure(const std::string& name) {
  platform::GameObject* figure = platform::GameObject::Create(name);
  figure->AddComponent<platform::Animator>();
  auto* doll = figure->AddComponent<CharacterBodySprites>();
  for (int type = 0; type <= static_cast<int>(EquipmentType::Horse); ++type) {
    SpriteList layer;
    layer.equipmentType = static_cast<EquipmentType>(type);
    for (int i = 0; i < 2; ++i)
      layer.itemList.emplace_back(
          platform::GameObject::Create(name + "." + std::to_string(type) + "." + std::to_string(i), figure)
              ->AddComponent<platform::SpriteRenderer>());
    doll->spriteLists.push_back(layer);
  }
  return figure;
}

// The figure templates of "Mounts": "Unit" and those named.
inline void PoolFigures(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    platform::ObjectPools::Current().CreatePool("Mounts/" + name, [name] { return MakeFigure(name); });
}

inline CharacterBodySprites* DollOf(const CharacterVisual& look) {
  return look.playerBody ? look.playerBody->bodySprites.get() : nullptr;
}

inline std::string LayerOf(const CharacterVisual& look, EquipmentType type) {
  const CharacterBodySprites* doll = DollOf(look);
  if (!doll || static_cast<std::size_t>(type) >= doll->spriteLists.size()) return "no doll";
  return Shown(doll->spriteLists[static_cast<std::size_t>(type)].itemList[0].get());
}

}  // namespace looktest
