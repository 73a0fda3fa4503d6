#pragma once
// A craft as a player makes one: walks into the fire craft by the village of the land it stands
// in, taps the HUD's craft button once it shows there, which opens the craft window, double-taps the
// item and the ingredient in the window's bag (each on its bag tab), taps the window's craft button
// and confirms each notice it asks, and reads the server's answer where the window shows it. The
// window is closed afterwards with a tap on its Close. A full bag, which the window refuses to craft into, is made room in first by selling
// other items, as a player would.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"
#include "tools/e2e/BatchStepSupport.h"

class CraftView;
class PlayerBehavior;

namespace Corvane::Testing {

// An item as the sale that makes room in the bag weighs it: what the session's later steps would
// take it for (the vault step a bag item it may store, the market step one it may store and list,
// the craft step one the craft window offers, and the character's own crafts, which stay), and
// whether it may be sold.
struct BagSaleItem {
  enum Want : uint8_t { kVault = 1, kMarket = 2, kCraft = 4, kMade = 8 };
  std::string id;
  // What the server pays for it.
  int64_t value = 0;
  // The steps' Want bits.
  uint8_t wants = 0;
  // The server buys it back and the bag along the screen's bottom shows it in a cell. A worn item,
  // one in the vault and the craft's own item are weighed for what they give the steps, not sold.
  bool sellable = false;
};

// The item of `items` to sell: one no later step wants, else one whose steps another item serves
// as well, else the one whose sale leaves the fewest steps without an item; the cheapest first
// within each. Empty when none may be sold.
std::string PickBagSale(const std::vector<BagSaleItem>& items);

// The item of the bag to sell to make room, other than `keep` (the craft's own item), picked by
// PickBagSale from the bag, the worn items and the vault as the later steps see them; empty when
// there is none.
std::string SellableBagItem(const PlayerBehavior& player, std::string_view keep);

// One of the character's items handled as a player does it: an item in the bag through a tap on
// its cell in the bag along the screen's bottom, a worn one through the HUD's avatar and a tap on
// its cell in the character window's worn table; either opens the item's detail, whose button is
// then tapped, and the notice it raises to confirm (a valuable item's sale) is confirmed. The
// windows it opened are closed again with their Close.
class ItemDetailTaps {
 public:
  enum class Button { Use, Sell, Upgrade };
  using State = StepSupport::TapSequence::State;

  void Start(std::string itemId, Button button, float seconds = 10);
  // One frame of the taps: Running until the button took its tap and the windows are closed.
  State Update(float dt);
  bool Busy() const { return taps_.state() == State::Running; }
  // Which tap took none, and why, once failed.
  std::string failure() const;
  // "through its cell in the bag and the detail's sell button", for a step's line.
  std::string PathText() const;

 private:
  StepSupport::TapSequence taps_;
  std::string itemId_;
  Button button_ = Button::Use;
  bool worn_ = false;
  std::shared_ptr<std::string> why_ = std::make_shared<std::string>();
};

class BatchFireCraft {
 public:
  // Holds the stick toward the target; true once the player (and the server) stand within `within`.
  using WalkTo = std::function<bool(platform::Vector2 target, float within)>;
  // Lets go of the stick.
  using Stand = std::function<void()>;
  // Crafted and FailReply are the server's answers as the window shows them (a failed roll or a
  // refusal: the records tell them apart); Failed, the way broke before an answer.
  enum class Result { Pending, Crafted, FailReply, Failed };

  BatchFireCraft(WalkTo walk, Stand stand);

  // Starts the way to a craft of `itemId` with one ingredient; empty when it began, else why it
  // cannot be made here (no fire craft in this land).
  std::string Begin(const std::string& itemId, const std::string& ingredientId);
  // One frame of the way.
  Result Update(float dt);
  bool Busy() const { return phase_ != Phase::Idle && phase_ != Phase::Done; }
  // The window's craft button was pressed for the craft that stands (its answer may follow).
  bool Pressed() const { return pressed_; }
  // The crafted item the server named (Crafted), and what went wrong (Failed).
  const std::string& CraftedId() const { return craftedId_; }
  const std::string& Failure() const { return failure_; }
  // After the answer: walks back to where the way began (the village's NPCs stand in sight there
  // again); true once there, or when the walk's time is up.
  bool WalkBack(float dt);
  // "at <area>, through the HUD's craft button and the craft window", for a step's line.
  std::string PathText() const;

  // Game seconds the walk may take, the HUD and the window to answer a tap, and the server to
  // answer the craft.
  float walkSeconds = 30;
  float tapSeconds = 5;
  float answerSeconds = 10;

 private:
  enum class Phase { Idle, Room, Walk, Button, Window, Bag, CraftButton, Confirm, CloseForRoom, Answer, Close, Done };
  Result Fail(std::string why);
  void Enter(Phase phase);
  // Sells one more item of the bag (at most kMaxSales in a craft) and waits for the server's
  // answer; false when none is left to sell.
  bool SellForRoom(PlayerBehavior& player, const char* how);
  static CraftView* Window();
  // The window's Close tapped; false while it takes no tap (LastMiss() says why).
  static bool TapClose(CraftView& window);

  WalkTo walk_;
  Stand stand_;
  Phase phase_ = Phase::Idle;
  float time_ = 0;
  std::string itemId_;
  std::string ingredientId_;
  std::string areaId_;
  platform::Vector2 areaAt_;
  platform::Vector2 startAt_;
  float backTime_ = 0;
  float areaWithin_ = 1;
  static constexpr int kMaxSales = 8;
  std::string soldId_;
  ItemDetailTaps sale_;
  int sales_ = 0;
  int confirms_ = 0;
  bool pressed_ = false;
  std::string lastNotice_;
  std::string craftedId_;
  std::string failure_;
  // The server's answer, given once the window is put away.
  Result answer_ = Result::Pending;
};

}  // namespace Corvane::Testing
