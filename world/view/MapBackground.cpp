/*
 * Builds four stacked rectangles per land from one template and keeps them by land name, so they
 * can later be hidden, recoloured or destroyed together. The position of a rectangle in its list
 * is its ring number, which RingColor turns into a colour. Instantiate and Place do the shared
 * work for both Generate and CreateBackground.
 */
#include "world/view/MapBackground.h"

#include "core/utils/Numeric.h"
#include "platform/media/SpriteRenderer.h"

using platform::Color;
using platform::GameObject;
using platform::Vector2Int;

platform::Color MapBackground::RingColor(std::size_t ring) const {
  switch (ring) {
    case 0: return villageColor;
    case 1: return greenColor;
    case 2: return undeadColor;
    default: return whiteColor;
  }
}

void MapBackground::Generate(std::string_view landName, Vector2Int center, Vector2Int village, Vector2Int grass,
                             Vector2Int undead, Vector2Int white) {
  // Checked before anything is made, so a repeated call leaves no stray objects. Without a
  // template no entry is stored, and a later call can still succeed.
  if (landBackgrounds.count(landName) || !baseWhiteTemplate) return;
  const Vector2Int rings[] = {village, grass, undead, white};
  std::vector<platform::Ref<GameObject>> made;
  int64_t hx = 0, hy = 0;  // ring widths come from the server's configuration: no 32-bit sums
  int32_t base = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Widths add up from the inside out: 5, 3, 2 and 4 give half-extents 5, 8, 10 and 14, so the
    // rectangles are 11, 17, 21 and 29 cells wide.
    hx += rings[i].x;
    hy += rings[i].y;
    GameObject* rect = Instantiate(center);
    // Every rectangle is the template's; the first tells where the template's order starts.
    if (i == 0 && rect)
      if (auto* renderer = rect->GetComponent<platform::SpriteRenderer>()) base = renderer->sortingOrder;
    // With a template order of 0 the rings get 0, -100, -200 and -300, which puts each wider
    // rectangle behind the narrower ones.
    if (rect) Place(*rect, hx, hy, RingColor(i), KDR::Numeric::Wrap(int64_t{base} - kRingOrderStep * int64_t(i)));
    made.emplace_back(rect);  // an empty slot keeps the others at their ring's place
  }
  landBackgrounds.emplace(std::string(landName), std::move(made));
}

GameObject* MapBackground::CreateBackground(Vector2Int center, int64_t halfX, int64_t halfY, Color color,
                                            int32_t sortingOrder) {
  // The result is not entered in landBackgrounds, so Remove, SetActive and UpdateAllBGColors do
  // not reach it; the caller has to keep track of it.
  GameObject* rect = Instantiate(center);
  if (rect) Place(*rect, halfX, halfY, color, sortingOrder);
  return rect;
}

GameObject* MapBackground::Instantiate(Vector2Int center) const {
  GameObject* owner = parent.get();
  return baseWhiteTemplate.Instantiate({static_cast<float>(center.x), static_cast<float>(center.y), 0},
                                       owner ? &owner->transform() : nullptr);
}

void MapBackground::Place(GameObject& rect, int64_t halfX, int64_t halfY, Color color, int32_t sortingOrder) {
  // The extra 1 counts the centre cell. The rectangle vanishes only when both half-extents are 0;
  // with one of them 0 it is still one cell thick on that axis.
  rect.transform().SetLocalScale(halfX == 0 && halfY == 0 ? platform::Vector3::zero()
                                                          : platform::Vector3(static_cast<float>(2 * halfX + 1),
                                                                              static_cast<float>(2 * halfY + 1), 1));
  if (auto* renderer = rect.GetComponent<platform::SpriteRenderer>()) {
    renderer->color = color;
    renderer->sortingOrder = sortingOrder;
  }
}

void MapBackground::Remove(std::string_view landName) {
  const auto it = landBackgrounds.find(landName);
  if (it == landBackgrounds.end()) return;
  for (const auto& ref : it->second)
    if (GameObject* rect = ref.get()) platform::Destroy(rect);
  // Dropping the entry lets Generate build this land again.
  landBackgrounds.erase(it);
}

void MapBackground::SetActive(std::string_view landName, bool active) {
  const auto it = landBackgrounds.find(landName);
  if (it == landBackgrounds.end()) return;
  for (const auto& ref : it->second)
    if (GameObject* rect = ref.get()) rect->SetActive(active);
}

void MapBackground::UpdateAllBGColors(Color village, Color green, Color undead, Color white) {
  // The fields are set before the loop because RingColor reads them.
  villageColor = village;
  greenColor = green;
  undeadColor = undead;
  whiteColor = white;
  for (auto& [name, rects] : landBackgrounds)
    for (std::size_t i = 0; i < rects.size() && i < 4; ++i)
      if (GameObject* rect = rects[i].get())
        if (auto* renderer = rect->GetComponent<platform::SpriteRenderer>()) renderer->color = RingColor(i);
}
