#pragma once
// What a map marker stands for: its kind, its card id, its world position and the name the world
// map shows; with the marker's coordinate text, which the world map reads back as an auto-move
// target.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

class TabButtonUI;
namespace platform {
class GameObject;
}

enum class ObjectSelectionType : int32_t {
  None = 0,
  ObjectScene = 1,
  Ingredient = 2,
  EventItem = 3,
  Equipment = 4,
  Mob = 5
};

// What an item layer shows.
enum class MapItem : int32_t { None = 0, Ingredient = 1, EventItem = 2 };

class ObjectSelection : public platform::Component {
 public:
  ObjectSelectionType type = ObjectSelectionType::None;
  int32_t id = -1;
  platform::Vector2 position;
  std::string name;
  platform::Ref<TabButtonUI> tabButtonUI;

  void SetData(ObjectSelectionType selectionType, int32_t selectionId, platform::Vector2 selectionPosition,
               std::string selectionName);

  // Both coordinates rounded half to even and joined by a comma: (-25, -40) reads -25,-40.
  static std::string CoordinateText(platform::Vector2 position);
  // The cell of a coordinate text ("-12,30"): the decimal integers before the first comma and
  // between it and the next one, so "1,2,3" reads (1, 2); none, with the reason in `why`, without a
  // comma or when either of the two is not a whole number.
  static std::optional<platform::Vector2Int> ParseCoordinateText(std::string_view text, std::string* why = nullptr);

  // The child text of a marker that shows its name on the map, where the layout gives it one.
  static constexpr const char* kNameLabel = "Name";
  // Writes `name` into the marker's name label; nothing for a marker without one.
  static void ShowName(TabButtonUI& marker, const std::string& name);

  // A marker made like the layers' templates: a button with an image and a text, and its selection.
  // With `like`, the copy of a pool's template looks as it does: its pin, its size, its picture's
  // and its text's size, and its name label where the template has one.
  static TabButtonUI* MakeMarker(platform::GameObject* parent, const std::string& name,
                                 const TabButtonUI* like = nullptr);
  // A tap on a layer's pooled marker, before its layer binds it to a host, hands the marker's
  // selection to whatever `handler` holds by then (nothing while it holds nothing).
  using Handler = std::function<void(ObjectSelection&)>;
  static void TapPassesOn(TabButtonUI& marker, std::shared_ptr<const Handler> handler);
};
