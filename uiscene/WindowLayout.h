#pragma once
// Where a window's parts stand, as data: one table per window, read by one placer. A table lists the
// window's parts by their path under the window's object, each with the role it plays (a title, a
// button, a list ...), and the placer puts them in rows down the window's panel, top to bottom:
//
//   constexpr window_layout::Spot kTeleportSpots[] = {
//       {.path = "Title", .role = Role::Title, .caption = 1119},
//       {.path = "CenterLand", .role = Role::Button, .caption = 2003},
//       {.path = "Close", .role = Role::Button, .caption = 2000},
//   };
//   constexpr window_layout::Table kTeleport{.spots = kTeleportSpots, .panel = {900, 0}};
//   window_layout::Place(view.gameObject(), kTeleport);
//
// A spot starts a new row unless it stands `Beside` the one before (a row's parts share its width)
// or `Over` it (in the same place: an empty-list note over its list). In landscape the panel is
// wider and less high: a spot marked `Column` starts a new column there (a new row in portrait).
// Rows keep their role's height; the rows of lists, grids and long texts share what is left.
//
// The placer also dresses each part for its role (the panel's backing, a button's plate, a text's
// size and alignment, a caption from the dialog table in the player's language) and lays it out
// again whenever the screen changes size or turns. Parts keep their place relative to their parent,
// so a list's cells, laid out once on their template, stand alike in every copy.
//
// The sizes are canvas units of the portrait reference screen (1080 x 1920); in landscape a canvas
// is 1080 units high (ScreenFit). Texts are never set below kLegibleTextSize.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace platform {
class Canvas;
class GameObject;
}  // namespace platform

namespace window_layout {

// The smallest text a player reads on a phone at arm's length, in canvas units.
inline constexpr float kLegibleTextSize = 28;
// The screen's shorter side in canvas units, portrait or landscape.
inline constexpr float kReferenceShortSide = 1080;
// A caption that is not a dialog: the text stays as the window writes it.
inline constexpr int32_t kNoCaption = -1;

enum class Role : uint8_t {
  Title,     // the window's heading, centred, across its row
  Heading,   // a section's heading, on the left
  Label,     // one line of text on the left
  Caption,   // one line of text, centred
  Value,     // one line of text on the right (an amount, a time)
  Text,      // a block of text that wraps, from the top left; shares the height left
  Button,    // a plate with a label, at most kButtonWidth wide, centred in its place
  Tabs,      // a row of tab buttons, spread evenly across (its `inner` table, or its children)
  Field,     // a text field on a light plate
  Toggle,    // a switch's square box
  Slider,    // a bar
  Picture,   // an image kept in proportion, drawn only once it has a picture; shares the height left
  Icon,      // a small square picture, drawn only once it has one
  List,      // a list of rows (a scroll view or a container): its cells under each other
  Grid,      // cells in rows and columns, `cell` big
  Group,     // a part whose own parts its `inner` table lays out over it
  Panel,     // a group with a panel's backing
  Sheet,     // a panel over the whole of the table's area, with a backing and its `inner` table
  Fill,      // over the whole of its parent
  Backdrop,  // over the whole screen behind the panel, dimming it
  Mark,      // a small mark at its parent's top right corner (a notification dot)
  Badge,     // a short text in its parent's bottom right corner (a cell's level or count)
  Gap,       // an empty row, or an empty place in a row
};

enum class Flow : uint8_t {
  Below,   // a new row
  Beside,  // in the row of the spot before
  Over,    // in the same place as the spot before
  Column,  // a new column in landscape, a new row in portrait
};

struct Table;

// One part of a window and where it stands.
struct Spot {
  // Under the table's root, names separated by '/'; empty for a gap.
  std::string_view path = {};
  Role role = Role::Label;
  // The dialog whose name the part's text shows, in the player's language; kNoCaption: none.
  int32_t caption = kNoCaption;
  // Height in its column: 0 the role's own, below 0 a share (by weight) of the height left.
  float height = 0;
  // Width in its row: 0 an equal share, above 0 that many units, below 0 a share by weight.
  float width = 0;
  Flow flow = Flow::Below;
  // Group, Sheet, Tabs: the part's own parts. List, Grid: each cell's parts.
  const Table* inner = nullptr;
  // List: each row's height (x 0). Grid: each cell's size.
  platform::Vector2 cell{};
};

struct Table {
  std::span<const Spot> spots = {};
  // The window's panel in portrait, centred in the safe area: width (0: no panel, the spots stand
  // over the whole of the root) and height (0: as high as its rows need, up to the safe area).
  platform::Vector2 panel{};
  // In landscape; 0 on an axis: from the portrait, as far as the screen allows.
  platform::Vector2 landscape{};
  // Between the panel's edge and its rows.
  float padding = 28;
  // In landscape, this table in its place (null: the same one), for a window whose parts stand
  // otherwise when the screen turns (the HUD round the screen's edges).
  const Table* turned = nullptr;
};

inline constexpr float kButtonWidth = 560;

// Lays `root`'s parts out by `table` for the screen as it is now, dresses them, and does it again
// whenever the screen changes. `table` must outlive the scene (a table in static storage). A part
// the table names and the root lacks is logged as a warning: "[WindowLayout] <root> has no <path>".
void Place(platform::GameObject& root, const Table& table);

// Shows dialog `id` in the text on `go`, in the player's language now and after each change of it.
void Caption(platform::GameObject& go, int32_t id);

// Lays the parts out once over `root`'s rectangle as it is now (or as if it were `size` units big),
// without following the screen: for a part whose owner sizes it (a list's cell).
void PlaceNow(platform::GameObject& root, const Table& table);
void PlaceNow(platform::GameObject& root, const Table& table, platform::Vector2 size);

// Lays `row`'s parts out as one row of `spots` (a row's buttons), the shown ones only: they share
// the whole row between them, and again whenever one shows or hides or the row changes size, so a
// hidden part leaves no hole. Captions are given once, at this call: a window may write its own
// labels afterwards. `spots` must outlive the scene (a table in static storage).
void PlaceShownInRow(platform::GameObject& row, std::span<const Spot> spots);
// The same in rows of `perRow`: the shown ones fill each row from the left before the next.
void PlaceShownInRows(platform::GameObject& rows, std::span<const Spot> spots, int perRow);

// Follows the screen on a root canvas: the portrait reference (1080 x 1920, matched on its width)
// while the screen is at least as high as wide, else a landscape one 1080 units high.
class ScreenFit : public platform::Component {
 public:
  void Apply();

 protected:
  void Awake() override { Apply(); }
  void Update() override { Apply(); }
};

}  // namespace window_layout
