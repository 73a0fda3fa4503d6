// The world placement controller on a logged-in client: one placement at a time, the preview
// following scripted pointer and touch input (never through the UI, never from a press that began
// on the preview's own buttons), the lifecycle cancels (a push of more than half a cell, another
// window opening), confirm and the server's answer, and the joystick put back as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PlacementTestSupport.h"
#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "clans/placement/BuildingPlacementController.h"
#include "hud/main/HUDView.h"
#include "mobs/tests/TrapTestWorld.h"
#include "platform/engine/Camera.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/UIBuilder.h"
#include "server/tests/LoginTestWorld.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"

namespace world_placement_test {

using namespace login_test;
using placement_test::ScriptedPointer;
using platform::Vector2;
using platform::Vector2Int;
using platform::Vector3;

// A policy that logs what the controller asks of it; the cells in `invalid` are refused and a
// press inside `button` (world units) is taken by the preview's buttons.
class ScriptedPolicy : public IWorldPlacementPolicy {
 public:
  // The log belongs to the fixture and is held by reference, so policies of one test write into
  // one list and none may be used after the fixture's log is gone.
  ScriptedPolicy(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  bool begins = true;
  Vector3 start;
  // Looked up at each validation, so a test can change the verdict for a cell while the placement
  // runs.
  std::set<std::pair<int32_t, int32_t>> invalid;
  std::optional<platform::Rect> button;
  // The starting value is no cell a test expects, so a preview that was never set cannot pass for
  // a correct one.
  Vector2Int preview{std::numeric_limits<int32_t>::min(), 0};

  // The call is logged and the start handed over before the answer, so a policy that refuses to
  // begin still shows up in the log.
  bool Begin(WorldPlacementController&, Vector3& initial) override {
    Note("begin");
    initial = start;
    return begins;
  }
  // Logged before the verdict, so counting these lines counts how often the controller asked,
  // whatever the answer was.
  bool ValidatePosition(int32_t x, int32_t y) override {
    Note("validate " + Cell(x, y));
    return !invalid.contains({x, y});
  }
  void SetPreviewPosition(int32_t x, int32_t y, bool valid) override {
    preview = {x, y};
    Note("preview " + Cell(x, y) + (valid ? " valid" : " invalid"));
  }
  // Without a button the press is never taken. This call is not logged.
  bool TryHandlePointerAction(Vector3 at) override { return button && button->Contains({at.x, at.y}); }
  void Submit(int32_t x, int32_t y) override { Note("submit " + Cell(x, y)); }
  void End() override { Note("end"); }

 private:
  static std::string Cell(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }
  void Note(const std::string& what) { log_.push_back(name_ + "." + what); }
  std::string name_;
  std::vector<std::string>& log_;
};

// Adds nothing to BaseView; it stands for any window that is not the HUD.
class PlainTestView : public BaseView {};

// Runs a server and one logged-in client in the same process. Whatever touches the client's
// objects goes through InClient, and tests place their points relative to where the player stood
// after the login, since that position is not fixed here.
class WorldPlacement : public ::testing::Test {
 protected:
  template <class F>
  auto InClient(F f) {
    return LogicWorld::In(*client->context, f);
  }
  // The order matters: the player must have joined before it can get hit points, and the client
  // must have heard of them before a placement can last. ASSERT cannot be used in a constructor,
  // so each test opens by checking Local() itself.
  WorldPlacement() {
    world.StartServer();
    client = &world.AddClient("device-1");
    world.Login(*client, "ann", "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(*client, "ann_s1"));
    // A living player: the placement ends for a dead one.
    LogicWorld::In(*world.server, [&] {
      // A connection without an identity, or whose identity carries no player, is skipped.
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections())
        if (auto* p = connection->identity() ? connection->identity()->GetComponent<PlayerBehavior>() : nullptr)
          traptest::GiveHitPoints(*p, 100);
    });
    // The hit points were given on the server, so the world is ticked until the client sees them
    // and also has its token.
    EXPECT_TRUE(world.TickUntil(
        [&] { return InClient([&] { return Local() && Local()->GetApiToken() != 0 && Local()->GetHealth() >= 1; }); }));
    InClient([&] {
      pointer = std::make_unique<ScriptedPointer>();
      controller =
          platform::GameObject::Create("BuildingPlacementController")->AddComponent<BuildingPlacementController>();
      camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
      // The orthographic size is half the height of the view: 50 makes it 100 units high over 1000
      // pixels.
      camera->SetPixelSize(1000, 1000);
      camera->orthographicSize = 50;  // one pixel is a tenth of a cell
      // The event is static and the handler captures the fixture, so the returned handle is kept
      // for the destructor to unsubscribe with.
      ended = WorldPlacementController::OnPlacementEnded().Subscribe([this] { ++endings; });
    });
    // Read once, before any test moves the player. The camera is centred on it, so offsets of less
    // than 50 units stay on screen.
    origin = InClient([&] { return Local()->transform().position(); });
    InClient([&] { camera->transform().SetPosition(origin); });
  }
  // Members go in reverse order, so the log would be destroyed before the world that owns the
  // controller. Ending the placement here keeps the policy's last "end" line from being written
  // into a dead list.
  ~WorldPlacement() override {
    InClient([&] {
      // A placement still running ends while the policies' log is alive, not when the scene goes.
      if (controller) controller->ForceCleanupPlacement();
      WorldPlacementController::OnPlacementEnded().Unsubscribe(ended);
      pointer.reset();
    });
  }
  PlayerBehavior* Local() { return LoginWorld::LocalPlayer(*client); }
  // One frame of the client alone: nothing from the server moves the player meanwhile.
  void Frame() { client->context->engine.Tick(LoginWorld::kDt); }
  // The parameter hides the fixture's own world member; here it is a point in world units.
  Vector2 ScreenOf(Vector2 world) {
    return InClient([&] {
      const Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
      return Vector2{s.x, s.y};
    });
  }
  // The pointer held at a world point; `press` makes this frame the one it went down in.
  void Pointer(Vector2 world, bool press = false) {
    pointer->screen = ScreenOf(world);
    pointer->held = true;
    pointer->down = press;
    Frame();
    pointer->down = false;
  }
  // The frame is needed: the controller learns of a release only by seeing an update without the
  // pointer held.
  void Release() {
    pointer->held = false;
    Frame();
  }
  std::shared_ptr<ScriptedPolicy> Policy(const std::string& name) {
    auto policy = std::make_shared<ScriptedPolicy>(name, log);
    policy->start = origin;
    return policy;
  }
  bool Start(const std::shared_ptr<ScriptedPolicy>& policy) {
    return InClient([&] { return controller->StartWorldPlacement(policy); });
  }
  bool Placing() {
    return InClient([&] { return controller->IsPlacing(); });
  }
  Vector2Int Cell(float dx, float dy) {
    return {static_cast<int32_t>(std::lround(origin.x + dx)), static_cast<int32_t>(std::lround(origin.y + dy))};
  }
  Vector2 At(float dx, float dy) { return {origin.x + dx, origin.y + dy}; }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
  int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

  // Declared first and so destroyed last, which keeps it in place while the world shuts down.
  platform::LogCapture log_;
  LoginWorld world{"loopback"};
  Client* client = nullptr;
  std::unique_ptr<ScriptedPointer> pointer;
  BuildingPlacementController* controller = nullptr;
  platform::Camera* camera = nullptr;
  Vector3 origin;
  std::vector<std::string> log;
  // Counts the raised end events, while ended below is not a count but the subscription's handle.
  int endings = 0;
  int ended = 0;
};

// Three ways to end are tried in turn: being replaced by a second start, being cancelled, and
// being refused at Begin. The counts are read after each step, so an end that came twice or late
// would show.
TEST_F(WorldPlacement, OnePlacementRunsAtATimeAndEveryEndRaisesItsEventOnceAndRestoresTheJoystick) {
  ASSERT_NE(Local(), nullptr);
  const bool joystickBefore = InClient([] { return UIManager::instance()->joystickEnabled(); });
  auto first = Policy("first");
  ASSERT_TRUE(Start(first));
  // No frame has run since Start, so the first verdict comes from the start itself and not from
  // pointer input.
  EXPECT_TRUE(Logged("first.preview " + std::to_string(Cell(0, 0).x) + "," + std::to_string(Cell(0, 0).y) + " valid"))
      << "the preview starts on the initial cell and is judged at once";
  EXPECT_FALSE(InClient([] { return UIManager::instance()->joystickEnabled(); })) << "the joystick is hidden";
  // Other code reaches the controller through its interface, so the registered service must be
  // this same running one.
  EXPECT_TRUE(InClient([] { return platform::Service<IWorldPlacementController>::Get()->IsPlacing(); }));

  auto second = Policy("second");
  // The first policy must already have ended here, before anything cancels the second.
  ASSERT_TRUE(Start(second)) << "a second start ends the first";
  EXPECT_EQ(Count("first.end"), 1);
  EXPECT_EQ(endings, 1);
  InClient([&] { controller->CancelPlacement(); });
  EXPECT_EQ(Count("second.end"), 1);
  EXPECT_EQ(endings, 2);
  EXPECT_FALSE(Placing());
  EXPECT_EQ(InClient([] { return UIManager::instance()->joystickEnabled(); }), joystickBefore);

  // A policy that cannot begin leaves no trace.
  auto refused = Policy("refused");
  refused->begins = false;
  // The policy still gets its End so it can tidy up, but the event stays at two, since no
  // placement had begun.
  EXPECT_FALSE(Start(refused));
  EXPECT_EQ(Count("refused.end"), 1);
  EXPECT_FALSE(Placing());
  EXPECT_EQ(endings, 2);
  EXPECT_EQ(InClient([] { return UIManager::instance()->joystickEnabled(); }), joystickBefore);
  EXPECT_FALSE(InClient([&] { return controller->StartWorldPlacement(nullptr); }));
}

TEST_F(WorldPlacement, APushOfMoreThanHalfACellEndsThePlacement) {
  ASSERT_NE(Local(), nullptr);
  const struct {
    float push;
    bool placing;
  } cases[] = {{0.4f, true}, {0.6f, false}};
  // Each round starts a fresh placement. 0.4 stays under the half-cell limit and 0.6 goes over it.
  for (const auto& c : cases) {
    ASSERT_TRUE(Start(Policy("p")));
    InClient([&] {
      // Both the movement's client state and the transform get the same point, so the frame sees
      // one position whichever of them it reads.
      Local()->GetComponent<AuthorativePlayerMovement>()->SnapClientState({origin.x + c.push, origin.y});
      Local()->transform().SetPosition({origin.x + c.push, origin.y, 0});
    });
    Frame();
    EXPECT_EQ(Placing(), c.placing) << "pushed " << c.push;
    // Puts the player back for the next round. After the 0.6 push the placement is already over,
    // so this also cancels when nothing runs.
    InClient([&] {
      controller->CancelPlacement();
      Local()->GetComponent<AuthorativePlayerMovement>()->SnapClientState({origin.x, origin.y});
      Local()->transform().SetPosition(origin);
    });
  }
}

TEST_F(WorldPlacement, ThePreviewFollowsThePointerButNeitherThroughTheUiNorFromAPressOnItsButtons) {
  ASSERT_NE(Local(), nullptr);
  auto policy = Policy("p");
  // The button spans x -10 to -9 and y 4.5 to 5.5 from the origin. The later press at (-9.5, 5)
  // hits its middle, and the other points of this test lie well clear of it.
  policy->button = platform::Rect{origin.x - 10, origin.y + 4.5f, 1, 1};
  ASSERT_TRUE(Start(policy));

  Pointer(At(3, 0), true);
  EXPECT_EQ(policy->preview, Cell(3, 0));
  Pointer(At(3.2f, 0.3f));
  // Still one validation after two frames: the controller asks again only when the cell changes.
  EXPECT_EQ(policy->preview, Cell(3, 0)) << "the same cell is not judged again";
  EXPECT_EQ(Count("p.validate " + std::to_string(Cell(3, 0).x) + "," + std::to_string(Cell(3, 0).y)), 1);

  // Over a window: no position.
  platform::Image* panel = InClient([&] {
    if (!platform::EventSystem::Instance()) platform::UIBuilder::CreateEventSystem();
    platform::Canvas* canvas = platform::UIBuilder::CreateCanvas("PlacementTestCanvas", {1000, 1000});
    // Larger than the canvas on both sides, so the panel lies under the pointer wherever the test
    // puts it.
    return platform::UIBuilder::CreateImage("Panel", &canvas->gameObject(),
                                            platform::RectPlacement::At({0, 0}, {2000, 2000}));
  });
  ASSERT_NE(panel, nullptr);
  // The event system tracks its own pointer apart from the scripted one, so it is moved
  // separately. The assertion after it makes sure the press is ignored because of the panel and
  // not for some other reason.
  InClient([&] { platform::EventSystem::Instance()->PointerMove(ScreenOf(At(5, 0))); });
  ASSERT_TRUE(InClient([] { return platform::EventSystem::Instance()->IsPointerOverGameObject(-1); }));
  Pointer(At(5, 0), true);
  EXPECT_EQ(policy->preview, Cell(3, 0)) << "a press over the UI does not place";
  // A frame runs after the destruction before the pointer is moved again, so what lies under it is
  // worked out without the panel.
  InClient([&] { platform::Destroy(&panel->gameObject()); });
  Frame();
  InClient([&] { platform::EventSystem::Instance()->PointerMove(ScreenOf(At(5, 0))); });

  // A press that began on the preview's button holds the preview while dragged, until released.
  Pointer(At(-9.5f, 5), true);
  // The drag has left the button, but the press began there, so the preview must not jump to this
  // cell.
  Pointer(At(-6, 0));
  EXPECT_EQ(policy->preview, Cell(3, 0));
  Release();
  // No new press is flagged here: after the release, a held pointer alone is enough to move the
  // preview.
  Pointer(At(-6, 0));
  EXPECT_EQ(policy->preview, Cell(-6, 0));

  // A finger: began and moved place, ended gives nothing.
  pointer->held = false;
  // The last row puts the ending finger at 4 but expects 2, the cell of the move before it.
  const struct {
    TouchPhase phase;
    float dx;
    int32_t expectedDx;
  } touches[] = {{TouchPhase::Began, 1, 1}, {TouchPhase::Moved, 2, 2}, {TouchPhase::Ended, 4, 2}};
  for (const auto& t : touches) {
    pointer->fingers = {DeviceTouch{0, ScreenOf(At(t.dx, 0)), t.phase}};
    Frame();
    EXPECT_EQ(policy->preview, Cell(static_cast<float>(t.expectedDx), 0)) << static_cast<int>(t.phase);
  }
  // With no fingers left, the checks below go through the pointer again.
  pointer->fingers.clear();

  // A value that is no number never becomes a cell.
  pointer->screen = {std::numeric_limits<float>::quiet_NaN(), 0};
  pointer->held = true;
  Frame();
  EXPECT_EQ(policy->preview, Cell(2, 0));
  EXPECT_FALSE(WorldPlacementController::CellOf({std::numeric_limits<float>::infinity(), 0, 0}).has_value());
  // 4e9 is finite but beyond the largest int32, 2147483647, and converting it would be undefined,
  // so it must give no cell.
  EXPECT_FALSE(WorldPlacementController::CellOf({4e9f, 0, 0}).has_value());
  EXPECT_EQ(WorldPlacementController::CellOf({2.5f, 3.5f, 0}), (Vector2Int{2, 4})) << "halves to even";
}

TEST_F(WorldPlacement, ConfirmSendsOnlyAValidCellAndTheAnswerEndsOrKeepsThePlacement) {
  ASSERT_NE(Local(), nullptr);
  auto policy = Policy("p");
  const Vector2Int start = Cell(0, 0);
  // Makes the starting cell itself invalid, so the first confirm has something to refuse without
  // any dragging.
  policy->invalid = {{start.x, start.y}};
  ASSERT_TRUE(Start(policy));
  InClient([&] { controller->ConfirmPlacement(); });
  EXPECT_EQ(Count("p.submit " + std::to_string(start.x) + "," + std::to_string(start.y)), 0)
      << "an invalid cell is not sent";
  policy->invalid.clear();
  // No frame and no move came between clearing the set and this confirm, so it can succeed only if
  // the cell is judged afresh instead of by the verdict from the start.
  InClient([&] { controller->ConfirmPlacement(); });
  EXPECT_TRUE(InClient([&] { return controller->IsSubmitting(); }));
  EXPECT_EQ(Count("p.submit " + std::to_string(start.x) + "," + std::to_string(start.y)), 1);
  Pointer(At(2, 0), true);
  EXPECT_EQ(policy->preview, start) << "the preview stays still while the server decides";

  // Taken as a baseline because the start and the confirms have already validated this cell; only
  // the one extra call counts.
  const int validations = Count("p.validate " + std::to_string(start.x) + "," + std::to_string(start.y));
  // The first argument is the outcome, the second whether a failed placement goes on. Here it
  // does, and further down (false, false) ends it.
  InClient([&] { controller->CompleteSubmission(false, true); });
  EXPECT_TRUE(Placing()) << "a failure that keeps the placement re-judges the same cell";
  EXPECT_FALSE(InClient([&] { return controller->IsSubmitting(); }));
  EXPECT_EQ(Count("p.validate " + std::to_string(start.x) + "," + std::to_string(start.y)), validations + 1);
  Pointer(At(2, 0), true);
  EXPECT_EQ(policy->preview, Cell(2, 0)) << "and the player can drag again";

  InClient([&] {
    controller->ConfirmPlacement();
    controller->CompleteSubmission(false, false);
  });
  EXPECT_FALSE(Placing());
  // One event for the whole test: neither the refused confirm nor the failure that was kept going
  // raised any.
  EXPECT_EQ(endings, 1);
}

TEST_F(WorldPlacement, OpeningAnotherWindowEndsThePlacementAndTheHudDoesNot) {
  ASSERT_NE(Local(), nullptr);
  ASSERT_TRUE(Start(Policy("p")));
  InClient([&] {
    // The HUD is a view as well, so loading it checks that not every opened view ends the
    // placement.
    auto* hud = platform::GameObject::Create("HUD")->AddComponent<HUDView>();
    hud->Load(nullptr);
  });
  EXPECT_TRUE(Placing());
  // No frame runs before the check, so the placement has to end during the window's loading and
  // not at the next update.
  InClient([&] { platform::GameObject::Create("Shop")->AddComponent<PlainTestView>()->Load(nullptr); });
  EXPECT_FALSE(Placing());
  EXPECT_EQ(Count("p.end"), 1);
}

}  // namespace world_placement_test
