// The repair of an exploded trap on the server: the checks in their order, 10 Diamonds taken only
// on success, and every refusal leaving the trap, the balance and the repair count as they were;
// the repair button's choice among real traps.
#include <gtest/gtest.h>

#include <functional>

#include "TrapTestWorld.h"
#include "mobs/TrapRepair.h"
#include "ui/manager/TrapRepairChooser.h"

namespace trap_repair_test {

using namespace traptest;
using Result = BM::TrapRepairResult;

class TrapRepairing : public TrapWorld {
 public:
  // An exploded trap of `owner` at (3, 4), waiting for its repair.
  TrapBehavior* Exploded(PlayerBehavior* owner) {
    TrapBehavior* trap = Place(kDudCard, {3, 4}, owner);
    // A newly placed trap is still Deploying; 1.1 seconds bring it past that, so that TryTrigger
    // accepts. It is set off with no victim, so nobody's health changes.
    Seconds(1.1f);
    EXPECT_TRUE(trap->TryTrigger(nullptr));
    EXPECT_EQ(trap->State(), TrapState::AwaitingRepair);
    return trap;
  }
  // The name must belong to a character already made with Player, since the record is used
  // unchecked.
  int32_t Diamonds(const std::string& user) { return hub.characters[user]->diamond; }
};

TEST_F(TrapRepairing, TheOwnerRepairsForTenDiamondsAndEveryRefusalChangesNothing) {
  // Each case alters one thing about a repair that would otherwise succeed. An empty arrange
  // leaves the trap and the owner as they are. The window's end is exclusive: a clock equal to the
  // deadline is already too late. A repair count of 3 uses up the repairs.
  struct Case {
    const char* what;
    int32_t diamonds;
    std::function<void(TrapRepairing&, TrapBehavior&, PlayerBehavior&)> arrange;
    const char* asker;  // "ann" (the owner) or a clanmate
    Result result;
  } cases[] = {
      {"nine diamonds", 9, {}, "ann", Result::InsufficientDiamond},
      {"a clanmate at the trap", 50, {}, "cid", Result::NotOwner},
      {"0.1 beyond the repair radius", 50,
       [](TrapRepairing&, TrapBehavior&, PlayerBehavior& p) {
         // The trap is at (3, 4), so this is 1.1 away against a radius of 1; the owner's starting
         // place at (3, 4.5) is only 0.5 away.
         p.transform().SetPosition({4.1f, 4, 0});
       },
       "ann", Result::OutOfRange},
      {"after the repair window", 50,
       [](TrapRepairing& t, TrapBehavior& trap, PlayerBehavior&) { t.hub.unixNow = trap.RepairDeadlineUnixSeconds(); },
       "ann", Result::NotRepairable},
      {"no repairs left", 50, [](TrapRepairing&, TrapBehavior& trap, PlayerBehavior&) { trap.repairCount = 3; }, "ann",
       Result::NotRepairable},
      {"during maintenance", 50, [](TrapRepairing& t, TrapBehavior&, PlayerBehavior&) { t.hub.maintenance = true; },
       "ann", Result::Unavailable},
      {"a dead owner", 50, [](TrapRepairing&, TrapBehavior&, PlayerBehavior& p) { p.SetHealth(0); }, "ann",
       Result::Unavailable},
      {"a trap that is not waiting", 50,
       [](TrapRepairing&, TrapBehavior& trap, PlayerBehavior&) { trap.state = TrapState::Armed; }, "ann",
       Result::NotRepairable},
      {"ten diamonds", 10, {}, "ann", Result::Success},
  };
  int n = 0;
  for (const Case& c : cases) {
    // New names for each case (ann0 and cid0, then ann1 and cid1) keep balances and health from
    // carrying over.
    const std::string owner = "ann" + std::to_string(n), mate = "cid" + std::to_string(n);
    ++n;
    PlayerBehavior* ann = Player(owner, {3, 4.5f}, "wolves", c.diamonds);
    PlayerBehavior* cid = Player(mate, {3, 3.5f}, "wolves", 50);
    TrapBehavior* trap = Exploded(ann);
    if (c.arrange) c.arrange(*this, *trap, *ann);
    // Taken after arrange, so that a state or repair count changed by the case itself is not
    // mistaken for a change made by the repair.
    const TrapState state = trap->State();
    const int32_t repairs = trap->RepairCount();
    const int64_t deadline = trap->RepairDeadlineUnixSeconds();
    // The std::string makes this a comparison of text; two plain char pointers would be compared
    // by address.
    PlayerBehavior* asker = c.asker == std::string("ann") ? ann : cid;
    EXPECT_EQ(::TrapRepair::LogicRepairTrap(*asker, asker->GetUserName(), trap->trapId()), c.result) << c.what;
    if (c.result == Result::Success) {
      EXPECT_EQ(Diamonds(owner), 0) << c.what;
      EXPECT_EQ(trap->State(), TrapState::Deploying);
      EXPECT_EQ(trap->RepairCount(), 1);
      EXPECT_EQ(trap->RepairDeadlineUnixSeconds(), 0);
      EXPECT_EQ(trap->GetHealth(), trap->GetMaxHealth());
      // The 60 seconds run from the moment the trap is armed again, so the time it spends
      // deploying does not shorten its life.
      EXPECT_NEAR(trap->expiresAtNetworkTime - trap->armedAtNetworkTime, 60, 1e-3) << "its whole life again";
    } else {
      EXPECT_EQ(Diamonds(owner), c.diamonds) << c.what;
      EXPECT_EQ(Diamonds(mate), 50) << c.what;
      EXPECT_EQ(trap->State(), state) << c.what;
      EXPECT_EQ(trap->RepairCount(), repairs) << c.what;
      EXPECT_EQ(trap->RepairDeadlineUnixSeconds(), deadline) << c.what;
    }
    // Maintenance and the clock belong to the shared hub, and the next trap goes on the same cell.
    // Both are put back and the old trap is removed, unless it is already gone, before the next
    // case starts.
    hub.maintenance = false;
    hub.unixNow = kNoonUnix;
    if (trap->State() != TrapState::Removed) trap->RemoveTrap();
    Tick();
  }
  // She stands on the spot with 50 Diamonds, which leaves the unknown trap id as the reason for
  // the refusal.
  PlayerBehavior* ann = Player("zed", {3, 4}, "", 50);
  EXPECT_EQ(::TrapRepair::LogicRepairTrap(*ann, "zed", "trap_nobody"), Result::NotRepairable) << "no such trap";
}

TEST_F(TrapRepairing, TheButtonOffersTheNearestOwnWaitingTrapAndOnATieTheIdThatSortsFirst) {
  PlayerBehavior* ann = Player("ann", {0, 0});
  TrapBehavior* right = Exploded(ann);
  // Moved after the explosion, so that the two traps lie 0.5 to either side of (0, 0) and tie
  // exactly.
  right->transform().SetPosition({0.5f, 0, 0});
  TrapBehavior* left = Place(kDudCard, {-0.5f, 0}, ann);
  Seconds(1.1f);
  ASSERT_TRUE(left->TryTrigger(nullptr));
  // These names act as the trap ids that break the tie.
  left->userName = Str("trap_a");
  right->userName = Str("trap_b");
  TrapRepairChooser chooser;
  // The right trap enters first, so a chooser that merely kept the first arrival on a tie would
  // return the wrong one.
  for (TrapBehavior* t : {right, left}) EXPECT_TRUE(chooser.Enter(t, "ann"));
  EXPECT_EQ(chooser.Choose({0, 0}, "ann"), left) << "equal distance: \"trap_a\" first";
  // From 0.4 the right trap is 0.1 away and the left one 0.9, so distance decides although
  // "trap_b" sorts later.
  EXPECT_EQ(chooser.Choose({0.4f, 0}, "ann"), right) << "nearer";
  // Clearing the left trap's deadline leaves the right one's alone. That deadline is exactly noon
  // plus the window, because it is counted from the hub's Unix time, which Seconds does not
  // advance.
  left->repairDeadlineUnixSeconds = 0;
  EXPECT_EQ(static_cast<ITrap*>(right)->repairDeadline(), kNoonUnix + TrapBehavior::RepairWindowSeconds)
      << "the button's time left reads the deadline";
}

}  // namespace trap_repair_test
