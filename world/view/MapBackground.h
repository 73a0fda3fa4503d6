#pragma once
// The four coloured rectangles under each land's tiles, one per ring (village, grass, undead,
// white), each centred on the land and as large as the rings up to it; the inner ones draw above
// the outer ones. The map view keeps one set of colours; a season skin carries its own.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "world/view/ObjectTemplate.h"

class MapBackground {
 public:
  // How far apart the rings' sorting orders are.
  static constexpr int32_t kRingOrderStep = 100;

  ObjectTemplate baseWhiteTemplate;  // a white unit square
  platform::Color villageColor = platform::Color::white();
  platform::Color greenColor = platform::Color::white();
  platform::Color undeadColor = platform::Color::white();
  platform::Color whiteColor = platform::Color::white();
  // By land name, in ring order village, grass, undead, white.
  std::map<std::string, std::vector<platform::Ref<platform::GameObject>>, std::less<>> landBackgrounds;
  // Where the rectangles are made; a root object each without one.
  platform::Ref<platform::GameObject> parent;

  // Nothing for a land that has its rectangles already. The half-extents are each ring's own width;
  // rectangle i covers rings 0..i.
  void Generate(std::string_view landName, platform::Vector2Int center, platform::Vector2Int village,
                platform::Vector2Int grass, platform::Vector2Int undead, platform::Vector2Int white);
  // A rectangle of (2 hx + 1) x (2 hy + 1) cells (nothing visible for a zero half-extent).
  platform::GameObject* CreateBackground(platform::Vector2Int center, int64_t halfX, int64_t halfY,
                                         platform::Color color, int32_t sortingOrder);
  void Remove(std::string_view landName);
  void SetActive(std::string_view landName, bool active);
  // Keeps the colours for lands made later and recolours every land's rectangles.
  void UpdateAllBGColors(platform::Color village, platform::Color green, platform::Color undead, platform::Color white);

 private:
  platform::Color RingColor(std::size_t ring) const;
  platform::GameObject* Instantiate(platform::Vector2Int center) const;
  static void Place(platform::GameObject& rect, int64_t halfX, int64_t halfY, platform::Color color,
                    int32_t sortingOrder);
};
