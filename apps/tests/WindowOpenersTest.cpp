// The windows a person opens, opened as a person does in the window of game-client
// (WindowedClientFixture.h): only synthetic taps and keys reach the client, each tap aimed at where
// the frame drew its target. A new account registers and names its character in the window the
// game opens for it; then one table: each window, where the player stands for it (a place, or by
// the NPC that offers it, the server moving the character there as the land's trip would) and the
// taps that reach it; each shows, then Escape (a phone's back button) closes it, whoever opened it
// (a tap on the HUD or in a window, a tap on the world, the game), and leaves nothing of it drawn;
// the windows that stay open from the start with nothing to show are not what it closes. By an NPC the
// player walks the last steps with the arrow keys until the HUD offers the NPC button; a figure in
// the world is tapped where the camera shows its body.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/tests/WindowChecks.h"
#include "apps/tests/WindowedClientFixture.h"
#include "characters/AuthorativePlayerMovement.h"
#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "data/records/Quest.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HUDMenu.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/DrawList.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/ScrollRect.h"
#include "quests/profile/ChangeNameView.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/ViewShown.h"
#include "ui/ports/IHUDView.h"

namespace windowed_client_test {

namespace {

using T = UIElementType;
using NpcType = KDR::DataModels::BaseModels::NpcType;

// A tap of the table: what a person presses.
struct Tap {
  enum Kind { HudButton, MenuEntry, NpcButton, WindowButton, WorldNpc } kind = HudButton;
  T type = T::None;
  // WindowButton: the window and the button's object path under it.
  const char* window = nullptr;
  const char* button = nullptr;
  // WorldNpc: the NPC whose figure in the world is tapped.
  std::optional<NpcType> npc = std::nullopt;
};
Tap HudTap(T type) { return {Tap::HudButton, type}; }
Tap MenuTap(T type) { return {Tap::MenuEntry, type}; }
Tap NpcTap() { return {Tap::NpcButton}; }
Tap WindowTap(const char* window, const char* button) { return {Tap::WindowButton, T::None, window, button}; }
Tap WorldTap(NpcType npc) { return {Tap::WorldNpc, T::None, nullptr, nullptr, npc}; }

// Where the player stands first: by the NPC of this kind in this land, else at `at` in it.
struct ByNpc {
  const char* land;
  std::optional<NpcType> npc = std::nullopt;
  platform::Vector2 at{};
  // How far below the NPC the player is put.
  float below = 1.5f;
};

struct Opener {
  const char* window;
  std::optional<ByNpc> place;
  std::vector<Tap> taps;
  // The window's own button that closes it, for a window the back key is not meant to close.
  const char* closeButton = nullptr;
};

class WindowOpenersTest : public WindowedClientFixture {
 protected:
  // Taps `go` where the frame drew it; false where it drew nothing of it.
  bool TapOn(platform::GameObject* go, const std::string& what) {
    Frames(1);
    const platform::Vector2 at = DrawnTapPoint(go);
    if (at.x < 0) {
      ADD_FAILURE() << what << " is drawn nowhere a tap reaches";
      std::string file = what;
      for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
      Screenshot(file);
      return false;
    }
    Click(at);
    return true;
  }

  HUDView* Hud() {
    return InClient([&] { return dynamic_cast<HUDView*>(parts.ui->FindViewWith<IHudContextButtons>()); });
  }
  // The windows open now, for the messages.
  std::string OpenWindows() {
    return InClient([&] {
      std::string all;
      for (const auto& view : parts.ui->Views())
        if (BaseView* v = view.get(); v && v->IsOpen()) all += v->gameObject().name() + " ";
      return all;
    });
  }
  BaseView* WindowNamed(const std::string& name) {
    return InClient([&]() -> BaseView* {
      for (const auto& view : parts.ui->Views())
        if (BaseView* v = view.get(); v && v->gameObject().name() == name) return v;
      return nullptr;
    });
  }
  platform::GameObject* ObjectOf(const Tap& tap) {
    return InClient([&]() -> platform::GameObject* {
      HUDView* hud = dynamic_cast<HUDView*>(parts.ui->FindViewWith<IHudContextButtons>());
      UIElementHost* host = hud ? hud->Host() : nullptr;
      switch (tap.kind) {
        case Tap::HudButton:
          if (TabButtonUI* button = host ? host->FindButtonUI(tap.type) : nullptr) return &button->gameObject();
          if (platform::Button* button = host ? host->FindButton(tap.type) : nullptr) return &button->gameObject();
          return nullptr;
        case Tap::MenuEntry: {
          HUDMenu* menu = hud ? hud->menuPanel.get() : nullptr;
          platform::Button* entry = menu && menu->ui ? menu->ui->FindButton(tap.type) : nullptr;
          return entry ? &entry->gameObject() : nullptr;
        }
        case Tap::NpcButton: return hud && hud->buttonNPC ? &hud->buttonNPC->gameObject() : nullptr;
        case Tap::WorldNpc:
          for (CharacterBehavior* character : platform::FindObjectsOfType<CharacterBehavior>())
            if (character && character->GetNpcType() == tap.npc) return &character->gameObject();
          return nullptr;
        case Tap::WindowButton: {
          // By its path under the window, or (inside a scroll's content, say) by the end of it.
          const std::string tail = std::string("/") + tap.button;
          for (const auto& view : parts.ui->Views())
            if (BaseView* v = view.get(); v && v->gameObject().name() == tap.window) {
              if (platform::Transform* found = v->transform().Find(tap.button)) return &found->gameObject();
              std::vector<platform::GameObject*> left{&v->gameObject()};
              while (!left.empty()) {
                platform::GameObject* part = left.back();
                left.pop_back();
                if (window_checks::PathOf(*part).ends_with(tail)) return part;
                for (const auto& child : part->children()) left.push_back(child.get());
              }
            }
          return nullptr;
        }
      }
      return nullptr;
    });
  }
  // Presses a tap of the table; a menu entry with the menu button first while the menu is closed.
  bool Do(const Tap& tap, const std::string& row, const std::optional<ByNpc>& place) {
    if (tap.kind == Tap::MenuEntry) {
      const bool open = InClient([&] {
        HUDView* hud = dynamic_cast<HUDView*>(parts.ui->FindViewWith<IHudContextButtons>());
        return hud && hud->menuPanel && hud->menuPanel->IsOpen();
      });
      if (!open && !TapOn(ObjectOf(HudTap(T::HUDMenu)), row + ": the HUD's menu button")) return false;
      Frames(10);
    }
    const auto npcButtonShows = [&] { return ObjectOf(tap) && ObjectOf(tap)->activeInHierarchy(); };
    if (tap.kind == Tap::NpcButton && place) {
      // The last steps up to the NPC, walked with the arrow keys as a person does, towards where it
      // stands now (a keeper that walks its ground has moved on since).
      for (int step = 0; step < 24 && !InClient(npcButtonShows); ++step) {
        std::string known;
        const std::optional<platform::Vector2> npc = NpcPlace(*place, known);
        const std::optional<platform::Vector2> me = InClient([]() -> std::optional<platform::Vector2> {
          platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
          auto* movement = local ? local->GetComponent<AuthorativePlayerMovement>() : nullptr;
          if (!movement || !movement->hasServerPosition) return std::nullopt;
          return movement->latestServerPosition;
        });
        if (!npc || !me) break;
        // NpcPlace answers a spot just below the NPC: aim at the NPC itself.
        const platform::Vector2 to = *npc + platform::Vector2{0, place->below} - *me;
        const SDL_Keycode key =
            std::abs(to.x) > std::abs(to.y) ? (to.x > 0 ? SDLK_RIGHT : SDLK_LEFT) : (to.y > 0 ? SDLK_UP : SDLK_DOWN);
        Key(key, true);
        Frames(8);
        Key(key, false);
        Frames(2);
      }
    }
    if (tap.kind == Tap::NpcButton && !Frames(180, npcButtonShows)) {
      ADD_FAILURE() << row << ": no NPC button shows by the NPC";
      Screenshot(row + "-no-npc-button");
      return false;
    }
    if (tap.kind == Tap::WindowButton) WheelIntoReach(ObjectOf(tap));
    if (tap.kind == Tap::WorldNpc && !Frames(300, [&] { return ObjectOf(tap) != nullptr; }))
      ADD_FAILURE() << row << ": the client has no " << KDR::EnumName(*tap.npc) << " NPC; it has " << InClient([&] {
        std::ostringstream all;
        for (CharacterBehavior* c : platform::FindObjectsOfType<CharacterBehavior>(true)) {
          const auto type = c->GetNpcType();
          const platform::Vector2 at = c->Position2D();
          all << (type ? KDR::EnumName(*type) : "-") << "@(" << at.x << "," << at.y
              << "):" << c->gameObject().activeInHierarchy() << " ";
        }
        return all.str();
      });
    const std::string what = tap.button ? tap.button : tap.npc ? KDR::EnumName(*tap.npc) : KDR::EnumName(tap.type);
    if (tap.kind == Tap::WorldNpc) {
      // A figure in the world is tapped where its body stands: at the middle of what it collides
      // with, as the camera shows it.
      const std::optional<platform::Vector2> at = InClient([&]() -> std::optional<platform::Vector2> {
        platform::GameObject* figure = ObjectOf(tap);
        const platform::Camera* camera = platform::Camera::main();
        if (!figure || !camera) return std::nullopt;
        auto* collider = figure->GetComponentInChildren<platform::Collider2D>();
        if (!collider) return std::nullopt;
        const platform::Vector3 p = collider->transform().position();
        const platform::Vector2 o = collider->offset();
        const platform::Vector3 screen = camera->WorldToScreenPoint({p.x + o.x, p.y + o.y, 0});
        // The camera's screen has the engine's pixels, which a high-density window has more of.
        const float scale = static_cast<float>(window->width()) / static_cast<float>(platform::Screen::width());
        return platform::Vector2{screen.x * scale, screen.y * scale};
      });
      if (!at) {
        ADD_FAILURE() << row << ": the " << what << " NPC stands nowhere a tap reaches";
        return false;
      }
      Click(*at);
      return true;
    }
    return TapOn(ObjectOf(tap), row + ": " + what);
  }

  // Whether the last frame drew `go` whole inside what it drew of `outer` (a scroll's well).
  bool Within(platform::GameObject* go, platform::GameObject* outer) {
    return InClient([&] {
      const platform::DrawItem* own = nullptr;
      const platform::DrawItem* around = nullptr;
      for (const platform::DrawItem& item : window->drawList().items) {
        if (item.source == go && !own) own = &item;
        const bool well = item.source == outer || (item.source && item.source->parent() == outer);
        if (well && !around) around = &item;
      }
      if (!own || !around) return false;
      const platform::Rect a = own->bounds, b = around->bounds;
      return a.xMin() >= b.xMin() && a.xMax() <= b.xMax() && a.yMin() >= b.yMin() && a.yMax() <= b.yMax();
    });
  }
  // A part inside a scroll that a tap does not reach yet: the mouse wheel turned over the scroll,
  // a notch at a time, as a person brings it into sight.
  void WheelIntoReach(platform::GameObject* go) {
    std::string over;
    const auto scrollOf = [&]() -> platform::GameObject* {
      for (platform::GameObject* up = go ? go->parent() : nullptr; up; up = up->parent())
        if (up->GetComponent<platform::ScrollRect>()) return up;
      return nullptr;
    };
    platform::GameObject* scroll = InClient(scrollOf);
    if (!scroll) return;
    for (int notch = 0; notch < 600; ++notch) {
      Frames(1);
      if (notch % 5 == 0 && Within(go, scroll) && TopmostAtItsCentre(go, over)) return;
      const platform::Vector2 at = DrawnTapPoint(scroll);
      if (at.x < 0) return;
      SDL_Event move{};
      move.type = SDL_MOUSEMOTION;
      move.motion.windowID = window->windowId();
      move.motion.x = static_cast<Sint32>(at.x);
      move.motion.y = static_cast<Sint32>(static_cast<float>(window->height()) - at.y);
      Push(move);
      SDL_Event wheel{};
      wheel.type = SDL_MOUSEWHEEL;
      wheel.wheel.windowID = window->windowId();
      wheel.wheel.y = -1;
      wheel.wheel.preciseY = -1;
      wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      Push(wheel);
    }
  }

  // The parts the last frame drew as a plain white rectangle: an image that has no picture and
  // keeps its builder's white, which a person sees as a blank square over what lies under it.
  std::vector<std::string> BlankWhiteParts() {
    return InClient([&] {
      std::vector<std::string> found;
      const float w = static_cast<float>(window->width()), h = static_cast<float>(window->height());
      for (const platform::DrawItem& item : window->drawList().items) {
        const platform::Rect b = item.bounds;
        if (item.kind != platform::DrawKind::Picture || item.texture || !item.source) continue;
        if (!(b.xMax() > 0 && b.yMax() > 0 && b.xMin() < w && b.yMin() < h)) continue;
        const platform::Color c = item.color;
        if (c.a < 0.9f || c.r < 0.9f || c.g < 0.9f || c.b < 0.9f) continue;
        std::ostringstream at;
        at << window_checks::PathOf(*item.source) << " at (" << b.x << ", " << b.y << ") " << b.width << "x"
           << b.height;
        found.push_back(at.str());
      }
      return found;
    });
  }
  // Whether a tap at the centre of where the frame drew `go` reaches it (the hit test's topmost
  // object there is it or one of its children).
  bool TopmostAtItsCentre(platform::GameObject* go, std::string& over) {
    const platform::Vector2 at = DrawnTapPoint(go);
    if (at.x < 0) return false;
    return InClient([&] {
      platform::EventSystem* events = platform::EventSystem::Instance();
      const auto hits = events ? events->RaycastAll(at) : std::vector<platform::RaycastResult>{};
      if (hits.empty()) {
        over = "nothing";
        return false;
      }
      const platform::GameObject* top = hits.front().gameObject.get();
      for (const platform::GameObject* up = top; up; up = up->parent())
        if (up == go) return true;
      over = top ? window_checks::PathOf(*top) : std::string("nothing");
      return false;
    });
  }

  // The player's object on the server, by its account.
  PlayerBehavior* ServerPlayer() {
    return server.In([&]() -> PlayerBehavior* {
      for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
        if (auto* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
            player && player->GetUserName().starts_with(kAccount))
          return player;
      return nullptr;
    });
  }
  // A place by the NPC of `place` on the server, or none (with the NPCs there are, to say why).
  std::optional<platform::Vector2> NpcPlace(const ByNpc& place, std::string& known) {
    return server.In([&]() -> std::optional<platform::Vector2> {
      std::ostringstream all;
      for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects()) {
        auto* npc = identity ? identity->GetComponent<CharacterBehavior>() : nullptr;
        const auto type = npc ? npc->GetNpcType() : std::nullopt;
        if (!type || identity->GetComponent<PlayerBehavior>()) continue;
        const platform::Vector2 at = npc->Position2D();
        all << KDR::EnumName(*type) << "@(" << at.x << "," << at.y << ") ";
        if (type == place.npc && npc->IsInLand(place.land)) return at + platform::Vector2{0, -place.below};
      }
      known = all.str();
      return std::nullopt;
    });
  }
  static const char* LandReply(std::string_view land) {
    if (land == "CenterLand") return "System.Void PlayerBehavior::RpctTeleportToCenterLand(RemoteClient)";
    if (land == "UndeadLand") return "System.Void PlayerBehavior::RpctTeleportToUndeadLand(RemoteClient)";
    if (land == "WarLand") return "System.Void PlayerBehavior::RpcTeleportToWarLand(RemoteClient)";
    if (land == "SurvivalLand") return "System.Void PlayerBehavior::RpcTeleportToSurvivalLand(RemoteClient)";
    return nullptr;
  }
  // The server moves the character by the NPC, as a walk there would; true once the client stands
  // there.
  bool StandBy(const ByNpc& place, const std::string& row) {
    std::string known;
    const std::optional<platform::Vector2> npc = place.npc ? NpcPlace(place, known) : place.at;
    if (!npc) {
      ADD_FAILURE() << row << ": no " << KDR::EnumName(*place.npc) << " NPC in " << place.land << "; there are "
                    << known;
      return false;
    }
    const platform::Vector2 at = *npc;
    PlayerBehavior* player = ServerPlayer();
    const bool moved = player && server.In([&] {
      if (!player->TeleportToLand(platform::Str(place.land), at, true, PlayerBehavior::TeleportMode::Normal, 0, false))
        return false;
      // The reply of the server's land trip there, which tells the client the land it stands in.
      if (const char* reply = LandReply(place.land)) player->SendToOwner(reply);
      return true;
    });
    const bool there =
        moved && Frames(60 * 10, [&] {
          platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
          auto* movement = local ? local->GetComponent<AuthorativePlayerMovement>() : nullptr;
          return movement && movement->hasServerPosition && (movement->latestServerPosition - at).magnitude() < 1.5f;
        });
    if (!there) {
      const std::string players = server.In([] {
        std::string all;
        for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
          if (auto* p = identity ? identity->GetComponent<PlayerBehavior>() : nullptr)
            all += p->GetUserName() + " (" + p->characterName.Value().str() + ") ";
        return all;
      });
      ADD_FAILURE() << row << ": the character was not moved by the NPC in " << place.land << " (found " << !!player
                    << ", moved " << moved << "; players " << players << ")";
    }
    return there;
  }

  // Stands where the row says, presses its taps, checks that its window shows, and closes it with
  // Escape (a phone's back button), back to the HUD with nothing of the window left drawn.
  void OpenAndClose(const Opener& row, HUDView* hud) {
    SCOPED_TRACE(row.window);
    BaseView* view = WindowNamed(row.window);
    ASSERT_NE(view, nullptr) << row.window << " is not in the scene";
    if (row.place && !StandBy(*row.place, row.window)) return;
    Frames(30);
    bool tapped = true;
    for (const Tap& tap : row.taps) tapped = tapped && Do(tap, row.window, row.place);
    if (!tapped) {
      // What the taps before opened is closed, so that the next row starts on the HUD.
      for (int i = 0; i < 4; ++i) Press(SDLK_ESCAPE);
      return;
    }
    const bool shows = Frames(180, [&] { return view->IsOpen() && view->gameObject().activeInHierarchy(); });
    EXPECT_TRUE(shows) << row.window << " opens from its control";
    if (!shows) Screenshot(std::string(row.window) + "-closed");
    if (row.closeButton)
      EXPECT_TRUE(Do(WindowTap(row.window, row.closeButton), row.window, std::nullopt));
    else
      Press(SDLK_ESCAPE);
    EXPECT_TRUE(Frames(60, [&] { return !view->IsOpen(); }))
        << row.window << " closes with " << (row.closeButton ? row.closeButton : "Escape");
    // A window that another one opened over it is closed the same way.
    for (int i = 0; i < 3 && InClient([&] { return !hud->IsOpen(); }); ++i) Press(SDLK_ESCAPE);
    EXPECT_TRUE(Frames(60, [&] { return hud->IsOpen(); })) << "the HUD is back after " << row.window;
    Frames(30);
    for (const std::string& blank : BlankWhiteParts())
      ADD_FAILURE() << "after " << row.window << " closed the HUD shows a blank square: " << blank;
  }

  static constexpr const char* kAccount = "opener";
};

}  // namespace

TEST_F(WindowOpenersTest, ANewAccountNamesItsCharacterAndTheHudAndItsMenuOpenTheirWindows) {
  gamePictures = true;
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  ASSERT_NO_FATAL_FAILURE(StartClient());
  LoginView* login = parts.loginView;
  ASSERT_TRUE(Frames(600, [&] { return login->IsOpen() && login->panelLogin->activeInHierarchy(); }));

  // A new account: typed in and registered with the login view's fields and button.
  ASSERT_TRUE(TapOn(&login->inputField->gameObject(), "the account field"));
  Type(kAccount);
  ASSERT_TRUE(TapOn(&login->passwordField->gameObject(), "the password field"));
  Type("pw-opener");
  Frames(2);
  ASSERT_EQ(InClient([&] { return login->inputField->text(); }), kAccount);
  ASSERT_EQ(InClient([&] { return login->passwordField->text(); }), "pw-opener");
  ASSERT_TRUE(TapOn(&login->registerButton->gameObject(), "the register button"));
  ASSERT_TRUE(Frames(60 * 60, [&] { return parts.session->IsLoginInitCompleted(); })) << "registered and in";
  ASSERT_NE(ServerPlayer(), nullptr) << "the account's character is in the server's world";

  // The game opens the window a new account names its character in; its name typed and its button
  // pressed, the server's answer closes it.
  BaseView* rename = WindowNamed("ForceChangeNameView");
  ASSERT_NE(rename, nullptr);
  ASSERT_TRUE(Frames(600, [&] { return rename->IsOpen() && rename->gameObject().activeInHierarchy(); }))
      << "a new account is asked to name its character";
  auto* renameView = dynamic_cast<ChangeNameView*>(rename);
  ASSERT_TRUE(TapOn(&renameView->changeNameInputField->gameObject(), "the name field"));
  Type("Openhero");
  ASSERT_TRUE(TapOn(&renameView->buttonChangeName->gameObject(), "the rename button"));
  ASSERT_TRUE(Frames(600, [&] { return !rename->IsOpen(); })) << "the server took the name";
  const auto named = [] {
    const ILocalPlayer* me = UIManager::LocalPlayer();
    return me ? me->characterName() : std::string("no character");
  };
  EXPECT_TRUE(Frames(300, [&] { return named() == "Openhero"; })) << "the character is named " << InClient(named);
  HUDView* hud = Hud();
  ASSERT_TRUE(Frames(120, [&] { return hud->IsOpen(); })) << "back on the HUD";
  // The windows the game keeps open from the start with nothing to show (the tooltip, the offers
  // strip, the settings' pages while the settings are closed) do not show, take no tap from the
  // world and are not what the back key closes: on the HUD alone, it closes nothing.
  for (const char* waiting : {"TooltipView", "PackageSuggestView", "ChangePassView", "LinkAccountView"}) {
    BaseView* view = WindowNamed(waiting);
    ASSERT_NE(view, nullptr) << waiting;
    EXPECT_FALSE(InClient([&] { return IsShown(*view); })) << waiting << " shows on the HUD";
  }
  EXPECT_TRUE(Frames(120, [&] { return !login->IsOpen(); })) << "the login view closes";
  // The news the game shows as the player comes in: a window the game opened, which the back key
  // closes as it closes the player's.
  BaseView* news = WindowNamed("NewsGameView");
  ASSERT_NE(news, nullptr);
  if (InClient([&] { return news->IsOpen(); })) {
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(Frames(60, [&] { return !news->IsOpen(); })) << "Escape closes the news the game showed";
  }
  const std::string before = OpenWindows();
  Press(SDLK_ESCAPE);
  Frames(10);
  EXPECT_EQ(OpenWindows(), before) << "Escape on the HUD alone closed a window";
  // A new character begins in the beginner land, by the governor who gives its quests.
  OpenAndClose({"QuestView", ByNpc{"BeginnerLand", NpcType::Governor}, {NpcTap()}}, hud);
  // Meeting the governor ends the beginner's first step, and the game offers the trip to the centre
  // land: a window the game opened, which the back key closes as it closes the player's.
  BaseView* trip = WindowNamed("TeleportView");
  ASSERT_NE(trip, nullptr);
  EXPECT_TRUE(Frames(300, [&] { return trip->IsOpen(); })) << "the trip is offered; open: " << OpenWindows();
  if (InClient([&] { return trip->IsOpen(); })) {
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(Frames(60, [&] { return !trip->IsOpen(); })) << "Escape closes the offered trip";
  }

  // The centre land's village, where the menu offers every entry (the beginner land's fewer).
  const ByNpc village{"CenterLand", std::nullopt, {1, 1}};
  ASSERT_TRUE(StandBy(village, "the village"));
  // The HUD, and its menu once open, show no blank square, and each of the menu's entries is what
  // a tap at its middle reaches.
  Frames(30);
  for (const std::string& blank : BlankWhiteParts()) ADD_FAILURE() << "the HUD shows a blank square: " << blank;
  if (HasFailure()) Screenshot("hud-blank");
  ASSERT_TRUE(TapOn(ObjectOf(HudTap(T::HUDMenu)), "the HUD's menu button"));
  Frames(10);
  ASSERT_TRUE(InClient([&] { return hud->menuPanel && hud->menuPanel->IsOpen(); })) << "the menu opens";
  for (const std::string& blank : BlankWhiteParts()) ADD_FAILURE() << "the open menu shows a blank square: " << blank;
  // The open menu lies on the screen legibly beside the HUD's buttons, each entry's caption whole.
  const std::vector<std::string> menuFaults = InClient([&] { return window_checks::GeometryFaults(*hud); });
  for (const std::string& fault : menuFaults) ADD_FAILURE() << "the HUD with its menu open: " << fault;
  const std::vector<platform::GameObject*> entries = InClient([&] {
    std::vector<platform::GameObject*> shown;
    for (platform::Button* button : hud->menuPanel->gameObject().GetComponentsInChildren<platform::Button>(false))
      if (button->gameObject().parent() == &hud->menuPanel->gameObject()) shown.push_back(&button->gameObject());
    return shown;
  });
  EXPECT_FALSE(entries.empty()) << "the open menu shows its entries";
  for (platform::GameObject* entry : entries) {
    std::string over;
    EXPECT_TRUE(TopmostAtItsCentre(entry, over))
        << "a tap on the menu's " << InClient([&] { return entry->name(); }) << " reaches " << over;
  }
  ASSERT_TRUE(TapOn(ObjectOf(HudTap(T::HUDMenu)), "the HUD's menu button, again"));
  EXPECT_TRUE(Frames(60, [&] { return !hud->menuPanel->IsOpen(); })) << "its button closes the menu";

  const Opener openers[] = {
      // The HUD's own buttons.
      {"IngredientView", village, {HudTap(T::Bag)}},
      // The HUD's Quest button is off in the stored layouts until the player turns it on in the
      // settings' HUD layout editor and applies it; the settings then close and the button opens the
      // daily quests.
      {"DailyQuestsView",
       village,
       {MenuTap(T::Setting), WindowTap("SettingView", "Tabs/TabButtons/Setting.HudLayout"),
        WindowTap("SettingView", "PanelMiddleCenter/Quest/Toggle"),
        WindowTap("SettingView", "TabContents/Setting.HudLayout/SettingHudLayoutPanel/Apply"),
        WindowTap("SettingView", "Close"), HudTap(T::Quest)}},
      {"HistoryRewardView", village, {HudTap(T::HistoryReward)}},
      {"AutomationV2View", village, {HudTap(T::Automation)}},
      {"MyCharacterInfoView", village, {HudTap(T::Avatar)}},
      {"SeasonProgressView", village, {HudTap(T::RegionTime)}},
      {"WorldMapView", village, {HudTap(T::Position)}},
      // The HUD menu's entries.
      {"MailBoxView", village, {MenuTap(T::Mail)}},
      {"FriendView", village, {MenuTap(T::Friend)}},
      {"SocialView", village, {MenuTap(T::Social)}},
      {"GiftcodeView", village, {MenuTap(T::InputCode)}},
      {"ShopIAPView", village, {MenuTap(T::Shop)}},
      {"WalletView", village, {MenuTap(T::Wallet)}},
      {"NoClanView", village, {MenuTap(T::Clan)}},
      {"CollectionView", village, {MenuTap(T::Collection)}},
      {"EventView", village, {MenuTap(T::Event)}},
      {"SeasonInfoView", village, {MenuTap(T::SeasonTime)}},
      {"ChatView", village, {MenuTap(T::Chat)}},
      {"HelpView", village, {MenuTap(T::Help)}},
      {"SettingView", village, {MenuTap(T::Setting)}},
      {"DailyQuestsView", village, {MenuTap(T::DailyQuest)}},
      {"LeaderboardV2View", village, {MenuTap(T::Leaderboard)}},
      // The NPC button, by the NPC that offers each window.
      {"ShopView", ByNpc{"CenterLand", NpcType::Shop}, {NpcTap()}},
      {"HealerShopView", ByNpc{"CenterLand", NpcType::Healer}, {NpcTap()}},
      {"ArenaShopView", ByNpc{"CenterLand", NpcType::ArenaShop}, {NpcTap()}},
      {"CosmeticShopView", ByNpc{"CenterLand", NpcType::CosmeticShop}, {NpcTap()}},
      {"MergeIngredientView", ByNpc{"CenterLand", NpcType::Merge}, {NpcTap()}},
      {"ArtifactView", ByNpc{"CenterLand", NpcType::Artifact}, {NpcTap()}},
      {"AssasinView", ByNpc{"CenterLand", NpcType::Assasin}, {NpcTap()}},
      {"RoyalForceView", ByNpc{"CenterLand", NpcType::RoyalGuard}, {NpcTap()}},
      {"ChangeNameView", ByNpc{"CenterLand", NpcType::ChangeName}, {NpcTap()}},
      {"ClanManagerView", ByNpc{"CenterLand", NpcType::Clan}, {NpcTap()}},
      {"ColosseumView", ByNpc{"CenterLand", NpcType::Colosseum}, {NpcTap()}},
      {"ClanWarView", ByNpc{"CenterLand", NpcType::ClanWar}, {NpcTap()}},
      {"ShipLandView", ByNpc{"CenterLand", NpcType::Tournament}, {NpcTap()}},
      {"TeleportView", ByNpc{"CenterLand", NpcType::Teleport}, {NpcTap()}},
      {"TeleportUndeadView", ByNpc{"CenterLand", NpcType::UndeadTeleport}, {NpcTap()}},
      // The jail's warden stands behind its walls: a free player taps its figure from outside (a
      // window a tap on the world opened, which the back key closes too).
      {"UnlockJailView", ByNpc{"CenterLand", NpcType::Jail, {}, -5.5f}, {WorldTap(NpcType::Jail)}},
      {"TeleportBackToCenterLandView", ByNpc{"UndeadLand", NpcType::UndeadTeleport}, {NpcTap()}},
      {"TeleportBattleModeView", ByNpc{"WarLand", NpcType::UndeadTeleport}, {NpcTap()}},
      {"FactionWarView", ByNpc{"WarLand", NpcType::FactionWar}, {NpcTap()}},
      {"FactionWarUnregisterView", ByNpc{"WarLand", NpcType::FactionWarUnregister}, {NpcTap()}},
      {"SurvivalBattleView", ByNpc{"SurvivalLand", NpcType::SurvivalWar}, {NpcTap()}},
  };
  for (const Opener& row : openers) OpenAndClose(row, hud);
}

}  // namespace windowed_client_test
