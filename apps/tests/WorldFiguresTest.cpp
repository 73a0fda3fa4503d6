// The world drawn as a player's client draws it, off screen, from the pictures the build makes
// (scripts/make-pictures; with GAME_RENDER_TEST_PICTURES=<folder> the kinds' frames are written
// there as PNG files):
//   - every kind of world object of the built-in data (each monster and NPC card, each building in
//     its states, each pet, chest, key, trap, horse and effect) from the pools and templates the
//     client composes, with a picture of its own, never a placeholder; each egg in the hatching
//     window, cracking tap by tap and playing the hatch's frames;
//   - the local player's figure, taken from the pool "Mounts", in drawn frames a few frames apart as
//     the player stands (idle), walks (run), hits the ground (attack) and falls (dead): the pictures
//     move, and the figure's arm is drawn at the turn the state's frame gives it; a worn attack skin
//     that fits plays its numbered strike; the NPCs the player meets wear their cards' names;
//   - a monster sent walking near the player, drawn a run frame apart: its run's pictures, in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "appearance/BodyTemplates.h"
#include "appearance/CharacterVisual.h"
#include "appearance/FigureLook.h"
#include "apps/common/ClientComposition.h"
#include "apps/common/MapItemTemplates.h"
#include "apps/tests/ClientLoopback.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterBodySprites.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterEquipments.h"
#include "clans/BuildingFigure.h"
#include "clans/BuildingSprites.h"
#include "clans/ui/HatchPetView.h"
#include "core/utils/EnumNames.h"
#include "data/records/Card.h"
#include "data/records/CharacterRecords.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Equipment.h"
#include "data/static/DataHolder.h"
#include "mobs/MobBehavior.h"
#include "mobs/NpcBehavior.h"
#include "mobs/PetFollowBehavior.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/EffectPools.h"
#include "platform/media/Resources.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/PictureFiles.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "server/tests/LoginTestWorld.h"
#include "ui/AnimationHelper.h"
#include "ui/UIManager.h"
#include "world/view/MapManager.h"

namespace world_figures_test {

namespace BM = KDR::DataModels::BaseModels;
using login_test::LogicWorld;
using login_test::ScratchContext;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

constexpr int kSide = 240;
constexpr float kDt = 1.0f / 60.0f;

// The screen's canvases off: what a frame then draws is the world alone.
void HideScreenCanvases() {
  for (platform::Canvas* canvas : platform::FindObjectsOfType<platform::Canvas>())
    if (canvas && canvas->renderMode != platform::RenderMode::WorldSpace) canvas->SetEnabled(false);
}

// The main camera over `at`, `half` units each way.
void Look(Vector2 at, float half) {
  for (platform::Camera* camera : platform::FindObjectsOfType<platform::Camera>())
    if (camera && camera->gameObject().name() == "Main Camera") {
      camera->transform().SetPosition({at.x, at.y, -10});
      camera->orthographicSize = half;
    }
}

// What a drawn sprite renderer showed: the item of its sprite, or null when it was not drawn.
const platform::DrawItem* ItemOf(const platform::DrawList& list, const platform::SpriteRenderer& renderer) {
  if (!renderer.sprite) return nullptr;
  for (const platform::DrawItem& item : list.items)
    if (item.kind == platform::DrawKind::Picture && item.texture == &renderer.sprite->texture() &&
        item.name == &renderer.sprite->name)
      return &item;
  return nullptr;
}

// The sprites an object shows, as a key that tells one picture from another.
using PictureKey = std::tuple<std::string, float, float, float, float>;
PictureKey KeyOf(const platform::Sprite& s) {
  return {s.texture() ? s.texture()->name : std::string(), s.rect().x, s.rect().y, s.rect().width, s.rect().height};
}

// How many pixels of `r` (sampled every other pixel) differ from the frame's background.
int Painted(const platform::FrameRenderer& frame, const platform::Rect& r) {
  const platform::Color32 bg{20, 23, 28, 255};
  int painted = 0;
  for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); y += 2)
    for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); x += 2) {
      const platform::Color32 c = frame.PixelAt(x, y);
      if (std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 24) ++painted;
    }
  return painted;
}

// ---- every kind of world object, drawn from the client's own pools and templates

class WorldKinds : public ::testing::Test {
 protected:
  WorldKinds() {
    LogicWorld::In(client, [&] {
      platform::Engine::Current().SetBatchMode(true);
      platform::Engine::Current().environment().SetResourcesPath(platform::Environment().resourcesPath());
      parts = app::ComposeClient(app::ClientOptions{});
    });
    for (int i = 0; i < 120 && !In([&] { return parts.ui->InitializedComplete(); }); ++i) client.engine.Tick(kDt);
    In([&] {
      HideScreenCanvases();
      frame = platform::FrameRenderer::CreateOffscreen(kSide, kSide, &error);
    });
  }
  ~WorldKinds() override {
    In([&] {
      frame.reset();
      platform::Engine::Current().Shutdown();
    });
  }
  template <class F>
  auto In(F f) -> decltype(f()) {
    return LogicWorld::In(client, f);
  }

  // `root` placed far from everything else, a few frames on, drawn: every sprite it shows is
  // checked; the first is its picture, which no other kind may share.
  void Probe(const std::string& kind, GameObject& root, float half = 3) {
    const Vector2 at{5000, 5000};
    root.transform().SetPosition({at.x, at.y, 0});
    root.SetActive(true);
    Look(at, half);
    for (int i = 0; i < 3; ++i) client.engine.Tick(kDt);
    frame->Draw(client.engine);
    // GAME_RENDER_TEST_PICTURES=<folder>: each kind's frame there, for a person to look at.
    if (const char* folder = std::getenv("GAME_RENDER_TEST_PICTURES"))
      frame->WritePng(std::string(folder) + "/" + kind + ".png");
    EXPECT_EQ(frame->stats().placeholders, 0) << kind << ": a picture drawn as a placeholder";
    int drawn = 0;
    bool first = true;
    for (platform::SpriteRenderer* r : root.GetComponentsInChildren<platform::SpriteRenderer>(false)) {
      if (!r->enabled() || !r->sprite || r->color.a <= 0) continue;
      const platform::DrawItem* item = ItemOf(frame->drawList(), *r);
      if (!item) continue;
      ++drawn;
      // A picture the game makes as it runs (the health bar's strip) has pixels of its own.
      if (r->sprite->texture()->name.empty()) continue;
      EXPECT_FALSE(files.Find(r->sprite->texture()->name).empty())
          << kind << ": no picture file for " << r->sprite->texture()->name;
      EXPECT_GT(Painted(*frame, item->bounds), 0) << kind << ": nothing painted where " << r->gameObject().name();
      if (first && r->gameObject().name() != "Bar") {
        first = false;
        EXPECT_TRUE(pictures.insert(KeyOf(*r->sprite)).second) << kind << " shares its picture with another kind";
      }
    }
    EXPECT_GT(drawn, 0) << kind << " is not drawn";
    root.SetActive(false);
  }

  ScratchContext client{"figures"};
  app::ClientParts parts;
  std::unique_ptr<platform::FrameRenderer> frame;
  std::string error;
  platform::PictureFiles files;
  std::set<PictureKey> pictures;
};

TEST_F(WorldKinds, EveryKindOfTheBuiltInDataIsDrawnWithAPictureOfItsOwn) {
  ASSERT_NE(frame, nullptr) << error;
  In([&] {
    platform::ObjectPools& pools = platform::ObjectPools::Current();
    int kinds = 0;
    for (const std::shared_ptr<BM::Card>& card : BM::GetAllCards()) {
      if (!card || card->GetName(0).empty()) continue;
      const std::string name = card->GetName(0).str();
      const std::string kind = KDR::EnumName(card->equipmentType) + " " + name;
      switch (card->equipmentType) {
        case BM::EquipmentType::Mob:
        case BM::EquipmentType::Npc: {
          GameObject* go = pools.Get("Characters/" + name + " Body");
          ASSERT_NE(go, nullptr) << kind << " has no pooled body";
          // Without a character the body hides itself; its figure is what is looked at here.
          go->GetComponent<CharacterBody>()->SetEnabled(false);
          Probe(kind, *go, name.find("Dragon") != std::string::npos ? 4.0f : 3.0f);
          break;
        }
        case BM::EquipmentType::Building: {
          GameObject* go = pools.Get("Characters/" + name + " Body");
          ASSERT_NE(go, nullptr) << kind << " has no pooled body";
          auto* body = go->GetComponent<CharacterBody>();
          body->SetEnabled(false);
          auto* sprites = go->GetComponent<BuildingSprites>();
          ASSERT_NE(sprites, nullptr) << kind;
          sprites->SetSpriteByLevel(1, card->id);
          if (card->id != 218) {
            EXPECT_EQ(sprites->RequestedSprite(), name + " Level1") << kind;
          }
          Probe(kind + " built", *go, 4);
          // Damaged: the smoke over it; protected: the shield and its countdown.
          GameObject* smoke = go->GetComponent<BuildingDamageLook>()->smoke.get();
          ASSERT_NE(smoke, nullptr) << kind;
          smoke->SetActive(true);
          body->ShowProtectionCountdown(100, 0, 0, false, 0);
          ASSERT_TRUE(body->protectIcon && body->protectIcon->activeSelf()) << kind << ": no protection shown";
          go->SetActive(true);
          for (int i = 0; i < 3; ++i) client.engine.Tick(kDt);
          frame->Draw(client.engine);
          for (GameObject* part : {smoke, body->protectIcon.get()}) {
            auto* r = part->GetComponent<platform::SpriteRenderer>();
            ASSERT_NE(r, nullptr) << kind;
            const platform::DrawItem* item = ItemOf(frame->drawList(), *r);
            EXPECT_NE(item, nullptr) << kind << ": " << part->name() << " not drawn";
          }
          smoke->SetActive(false);
          body->DeActiveProtectionIcon();
          go->SetActive(false);
          break;
        }
        case BM::EquipmentType::Pet: {
          GameObject* go = pools.Get("Pets/" + name);
          ASSERT_NE(go, nullptr) << kind << " has no pooled pet";
          auto* pet = go->GetComponent<PetFollowBehavior>();
          pet->SetEnabled(false);
          // As a pet bound to its owner shows it.
          pet->body->SetActive(true);
          Probe(kind, *go, 1.5f);
          break;
        }
        case BM::EquipmentType::Chest:
        case BM::EquipmentType::Key:
        case BM::EquipmentType::Trap: {
          FigureLook* figure = FigureLook::Create(name, nullptr, FigureLook::SheetPath(FigureLook::kMapItems, name));
          Probe(kind, figure->gameObject(), 1.5f);
          break;
        }
        case BM::EquipmentType::Horse: {
          GameObject* go = pools.Get("Mounts/" + name);
          ASSERT_NE(go, nullptr) << kind << " has no pooled figure";
          auto* doll = go->GetComponent<CharacterBodySprites>();
          ASSERT_NE(doll, nullptr) << kind;
          doll->ResetAllEquipmentSprite();
          BM::EquipmentVisual horse;
          horse.itemId = card->id;
          horse.equipmentType = BM::EquipmentType::Horse;
          doll->LoadEquipment(horse, false, false, false);
          ASSERT_FALSE(doll->spriteLists[9].itemList.empty()) << kind;
          ASSERT_TRUE(doll->spriteLists[9].itemList[0]->sprite) << kind << ": the horse layer is empty";
          // The horse is the figure's picture of its own here: looked at first.
          GameObject* horsePart = &doll->spriteLists[9].itemList[0]->gameObject();
          EXPECT_TRUE(pictures.insert(KeyOf(*doll->spriteLists[9].itemList[0]->sprite)).second)
              << kind << " shares its picture";
          horsePart->SetActive(true);
          go->transform().SetPosition({5000, 5000, 0});
          go->SetActive(true);
          Look({5000, 5000.7f}, 1.5f);
          client.engine.Tick(kDt);
          frame->Draw(client.engine);
          EXPECT_NE(ItemOf(frame->drawList(), *doll->spriteLists[9].itemList[0]), nullptr) << kind << " not drawn";
          EXPECT_EQ(frame->stats().placeholders, 0) << kind;
          go->SetActive(false);
          break;
        }
        default: continue;
      }
      ++kinds;
    }
    EXPECT_GT(kinds, 200) << "the kinds of the built-in data";
  });
}

TEST_F(WorldKinds, TheEffectsOfFightsAndSkillsAreAnimatedPicturesOfTheirOwn) {
  ASSERT_NE(frame, nullptr) << error;
  In([&] {
    for (const char* name :
         {"PlayerHitEffect", "EnermyCriticalEffect", "PlayerHealEffect", "PoisonEffect", "MapHitEffect",
          "MapBrokenEffect", "PlayerDodgeEffect", "VFX Buff AOE", "VFX Debuff Target", "VFX Buff Chest"}) {
      const std::string pool =
          std::string(name).rfind("VFX", 0) == 0 ? std::string(platform::EffectPools::kShared) : std::string(name);
      GameObject* go = platform::EffectPools::Spawn(pool, name, {});
      ASSERT_NE(go, nullptr) << name;
      FigureLook* figure = go->GetComponentInChildren<FigureLook>(true);
      ASSERT_NE(figure, nullptr) << name;
      ASSERT_TRUE(figure->animator->HasState(platform::Animator::StringToHash("play"))) << name;
      const platform::AnimationClip* clip = figure->animator->ClipOf(platform::Animator::StringToHash("play"));
      ASSERT_GT(clip->frames.size(), 1u) << name << " does not animate";
      Probe(name, *go, 1);
    }
  });
}

// The hatching window of the composed client, opened on each egg of the built-in cards: the egg
// shows its card's cracking pictures one tap at a time, and the last tap plays the hatch, whose
// frames the egg's picture shows in turn to the end.
TEST_F(WorldKinds, EachEggCracksTapByTapAndItsHatchPlaysItsFrames) {
  In([&] {
    HatchPetView* view = UIManager::instance()->OpenView<HatchPetView>();
    ASSERT_NE(view, nullptr) << "no hatching window";
    for (int i = 0; i < 10; ++i) client.engine.Tick(kDt);
    platform::Image* egg = view->eggSprite.get();
    platform::Animator* animator = view->eggAnimator.get();
    ASSERT_NE(egg, nullptr);
    ASSERT_NE(animator, nullptr) << "the egg has no animator";
    const int32_t hatch = platform::Animator::StringToHash(HatchPetView::kHatchState);
    ASSERT_TRUE(animator->HasState(platform::Animator::StringToHash("Idle")));
    const platform::AnimationClip* clip = animator->ClipOf(hatch);
    ASSERT_NE(clip, nullptr) << "the egg has no hatch";
    std::set<const platform::Sprite*> hatchFrames;
    for (const auto& frame : clip->frames)
      for (const platform::AnimationKey& key : frame)
        if (key.sprite) hatchFrames.insert(key.sprite.get());
    ASSERT_GT(hatchFrames.size(), 1u) << "the hatch does not animate";
    int eggs = 0;
    for (const std::shared_ptr<BM::Card>& card : BM::GetAllCards()) {
      if (!card || card->equipmentType != BM::EquipmentType::Egg || card->GetName(0).empty()) continue;
      const std::string name = card->GetName(0).str();
      ++eggs;
      view->Load();
      client.engine.Tick(kDt);
      auto item = std::make_shared<BM::Equipment>();
      item->id = platform::Str("test-egg");
      item->itemId = card->id;
      item->equipmentType = BM::EquipmentType::Egg;
      view->TestAnimPet(item);
      ASSERT_GE(view->eggStateSprites.size(), 2u) << name << ": no cracking pictures";
      ASSERT_EQ(view->tapCount, static_cast<int32_t>(view->eggStateSprites.size())) << name;
      std::set<const platform::Sprite*> shown{egg->sprite().get()};
      EXPECT_EQ(egg->sprite()->name, name) << "the egg opens on its card's picture";
      while (view->tapCount > 1) {
        view->OnTap();
        EXPECT_TRUE(shown.insert(egg->sprite().get()).second) << name << ": a tap shows no new crack";
      }
      view->OnTap();
      std::set<const platform::Sprite*> played;
      for (int i = 0; i < 120 && animator->normalizedTime() < 1; ++i) {
        client.engine.Tick(kDt);
        EXPECT_EQ(animator->currentStateHash(), hatch) << name;
        if (egg->sprite()) played.insert(egg->sprite().get());
      }
      EXPECT_GE(animator->normalizedTime(), 1.0f) << name << ": the hatch does not end";
      EXPECT_TRUE(std::includes(played.begin(), played.end(), hatchFrames.begin(), hatchFrames.end()))
          << name << ": the egg did not show each of the hatch's frames";
      EXPECT_EQ(egg->sprite().get(), clip->frames.back().front().sprite.get()) << name << ": the hatch's end";
      view->Close();
      client.engine.Tick(kDt);
    }
    EXPECT_GT(eggs, 0) << "the built-in cards hold no egg";
  });
}

// ---- the local player's figure in its states, against the composed server

class PlayerFigure : public client_loopback::ClientLoopback {
 protected:
  // The figure's front arm: the body layer's fourth renderer (rig.py).
  static platform::SpriteRenderer* Arm(const CharacterBody& body) {
    platform::GameObject* figure = body.figure();
    auto* doll = figure ? figure->GetComponent<CharacterBodySprites>() : nullptr;
    if (!doll || doll->spriteLists.size() < 8 || doll->spriteLists[7].itemList.size() < 4) return nullptr;
    return doll->spriteLists[7].itemList[3].get();
  }
  // The drawn direction of the arm's picture (its top edge, left to right), in the frame.
  static Vector2 Axis(const platform::DrawList& list, const platform::DrawItem& item) {
    if (item.vertexCount >= 2) {
      const Vector2 d = list.vertices[item.firstVertex + 1].position - list.vertices[item.firstVertex].position;
      const float n = std::sqrt(d.x * d.x + d.y * d.y);
      return {d.x / n, d.y / n};
    }
    const platform::DrawQuad& q = list.quads[item.firstQuad];
    return {q.u0 <= q.u1 ? 1.0f : -1.0f, 0};
  }
  // The arm's turn in the world that the current frame of the playing state gives: the turns of the
  // parts it hangs from, and its own.
  static float ArmDegrees(const platform::Animator& animator) {
    const platform::AnimationClip* clip = animator.ClipOf(animator.currentStateHash());
    if (!clip || clip->frames.empty()) return 0;
    float degrees = 0;
    for (const platform::AnimationKey& key : clip->frames[animator.currentFrame()]) {
      const std::string& path = clip->tracks[key.track];
      if (key.posed && std::string("Rider/Hip/Torso/ArmFront").rfind(path, 0) == 0) degrees += key.degrees;
    }
    return degrees;
  }

  struct Shot {
    int32_t state = 0;
    std::size_t frame = 0;
    Vector2 axis;
    float expectedDegrees = 0;
    bool mirrored = false;
    bool drawn = false;
  };

  // The world drawn about `at` (looking `up` above it, `half` units each way), the screen's canvases
  // left out.
  const platform::DrawList& DrawAround(Vector3 at, float up, float half) {
    if (!renderer) {
      HideScreenCanvases();
      renderer = platform::FrameRenderer::CreateOffscreen(kSide, kSide, nullptr);
    }
    Look({at.x, at.y + up}, half);
    renderer->Draw(client->engine);
    return renderer->drawList();
  }
  // Draws the local player and tells what its arm shows.
  Shot Take() {
    Shot shot;
    InClient([&] {
      PlayerBehavior* me = Player();
      auto* body = me ? me->GetComponentInChildren<CharacterBody>(true) : nullptr;
      platform::SpriteRenderer* arm = body ? Arm(*body) : nullptr;
      if (!arm || !body->animator) return;
      const platform::DrawItem* item = ItemOf(DrawAround(body->transform().position(), 0.7f, 1.5f), *arm);
      if (!item) return;
      shot.drawn = true;
      shot.state = body->animator->currentStateHash();
      shot.frame = body->animator->currentFrame();
      shot.axis = Axis(renderer->drawList(), *item);
      shot.expectedDegrees = ArmDegrees(*body->animator);
      shot.mirrored = body->body && body->body->transform().localRotation.y > 0.5f;
    });
    return shot;
  }
  // The arm as drawn lies at the turn its state's frame gives it (mirrored when the body faces right).
  static void ExpectMatchesItsFrame(const Shot& shot, const char* what) {
    ASSERT_TRUE(shot.drawn) << what;
    const float r = shot.expectedDegrees * 3.14159265f / 180.0f;
    const Vector2 expected{shot.mirrored ? -std::cos(r) : std::cos(r), std::sin(r)};
    EXPECT_NEAR(shot.axis.x, expected.x, 0.03f) << what << " frame " << shot.frame;
    EXPECT_NEAR(shot.axis.y, expected.y, 0.03f) << what << " frame " << shot.frame;
  }
  // Two shots `apart` frames apart in `state`: each as its frame gives it, and not the same frame.
  void ExpectPlays(int32_t state, int apart, const char* what) {
    const Shot a = Take();
    Tick(apart);
    const Shot b = Take();
    EXPECT_EQ(a.state, state) << what;
    EXPECT_EQ(b.state, state) << what;
    ExpectMatchesItsFrame(a, what);
    ExpectMatchesItsFrame(b, what);
    EXPECT_NE(a.frame, b.frame) << what << ": the frames taken apart show the same picture";
  }
  CharacterState State() {
    return InClient([&] { return Player()->characterState; });
  }
  // Walks out of the village onto the ground's tiles and stops there: the player hits the tile it
  // stands on.
  void HitTheGround() {
    auto onGround = [&] {
      return InClient([&] {
        MapManager* map = MapManager::Instance();
        const Vector3 at = Player()->transform().position();
        return map && map->HaveMap(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
      });
    };
    GiveStick();
    InClient([] { UIManager::instance()->SetJoystickValues(1, 0); });
    Tick(60 * 30, onGround);
    ASSERT_TRUE(onGround()) << "no ground tile reached";
    InClient([] { UIManager::instance()->SetJoystickValues(0, 0); });
    Tick(120, [&] { return State() == CharacterState::Attack; });
    ASSERT_EQ(State(), CharacterState::Attack);
  }

  std::unique_ptr<platform::FrameRenderer> renderer;
};

TEST_F(PlayerFigure, TheFigureFromThePoolPlaysIdleRunAttackAndDeadInDrawnFrames) {
  ASSERT_NO_FATAL_FAILURE(LogIn("vela", true));
  Tick(120, [&] { return Player() && State() == CharacterState::Idle; });
  InClient([&] {
    auto* body = Player()->GetComponentInChildren<CharacterBody>(true);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->figureTemplate(), BodyTemplates::kUnit);
    ASSERT_TRUE(body->animator);
    // Every state the animation helper names.
    for (const char* state :
         {"idle",   "idle0",   "idle1",   "idle2",   "idle3",   "run",     "Run1",    "Run2",    "Run3", "Run4",
          "attack", "attack1", "attack2", "attack3", "attack4", "attack5", "attack6", "attack7", "dead", "openchest"})
      EXPECT_TRUE(body->animator->HasState(platform::Animator::StringToHash(state))) << state;
  });
  ASSERT_EQ(State(), CharacterState::Idle);
  ExpectPlays(AnimationHelper::HashIdle, 22, "standing");

  // Walking, steered as the arrow keys and the joystick steer.
  GiveStick();
  InClient([] { UIManager::instance()->SetJoystickValues(1, 0); });
  Tick(60, [&] { return State() == CharacterState::Run; });
  ASSERT_EQ(State(), CharacterState::Run);
  ExpectPlays(AnimationHelper::HashRun, 7, "walking");

  // Out of the village on the ground's tiles, stopped: the player hits the tile it stands on.
  ASSERT_NO_FATAL_FAILURE(HitTheGround());
  ExpectPlays(AnimationHelper::HashAttack, 6, "hitting");

  // Felled on the server: the player's health reaches 0.
  const std::string user = InClient([&] { return Player()->userName.Value().str(); });
  server.In([&] {
    for (PlayerBehavior* p : platform::FindObjectsOfType<PlayerBehavior>())
      if (p->userName.Value().str() == user) p->SetHealth(0);
  });
  Tick(120, [&] { return State() == CharacterState::Dead; });
  ASSERT_EQ(State(), CharacterState::Dead);
  ExpectPlays(AnimationHelper::HashDead, 20, "falling");
}

TEST_F(PlayerFigure, AFittingAttackSkinPlaysItsNumberedStrike) {
  ASSERT_NO_FATAL_FAILURE(LogIn("skye", true));
  Tick(120, [&] { return Player() != nullptr; });
  // A skin for a rider without a horse (its first craft output 31) whose name ends in "Attack_3",
  // appended to the client's cards.
  const int32_t skinId = InClient([&] {
    BM::DataHolder& data = BM::DataHolder::Instance();
    const int32_t id = data.GetDataCount<BM::Card>();
    std::string text = platform::Resources::LoadText("Data/Card.txt").value_or("[]");
    const std::size_t end = text.rfind(']');
    text.insert(end, ",\n{\"id\": " + std::to_string(id) +
                         ", \"languageItem\": [{\"Name\": \"Storm Attack_3\", \"Description\": \"\"}], "
                         "\"equipmentType\": 23, \"rareType\": 1, \"craftOutputIds\": [31]}\n");
    data.Reload("Card", platform::Str(text));
    UIManager::instance()->RefreshDataCaches();
    return id;
  });
  ASSERT_NE(InClient([&] { return UIManager::instance()->GetCard(skinId); }), nullptr);
  const std::string user = InClient([&] { return Player()->userName.Value().str(); });
  server.In([&] {
    // Worn: the server's look follows the worn items.
    for (PlayerBehavior* p : platform::FindObjectsOfType<PlayerBehavior>()) {
      auto* worn = p->userName.Value().str() == user ? p->GetComponent<ICharacterEquipments>() : nullptr;
      if (!worn) continue;
      auto skin = std::make_shared<BM::Equipment>();
      skin->id = platform::Str("test-attack-skin");
      skin->itemId = skinId;
      skin->equipmentType = BM::EquipmentType::SkinAttack;
      skin->rareType = BM::RareType::Rare;
      worn->AddEquipment(skin);
    }
  });
  Tick(30);
  InClient([&] {
    auto* look = Player()->GetComponent<CharacterVisual>();
    ASSERT_NE(look, nullptr);
    bool worn = false;
    for (const auto& v : look->EquipmentVisuals()) worn = worn || (v && v->itemId == skinId);
    ASSERT_TRUE(worn) << "the skin reached the client";
  });
  ASSERT_NO_FATAL_FAILURE(HitTheGround());
  Tick(3);
  const Shot a = Take();
  EXPECT_EQ(a.state, AnimationHelper::HashAttack3) << "the skin's numbered strike";
  ExpectMatchesItsFrame(a, "the skin's strike");
}

// A monster sent walking on the server: its figure plays its run, frame after frame, as drawn.
TEST_F(PlayerFigure, AWalkingMonstersFigureAnimates) {
  ASSERT_NO_FATAL_FAILURE(LogIn("moss", true));
  ASSERT_NO_FATAL_FAILURE(HitTheGround());
  const std::string user = InClient([&] { return Player()->userName.Value().str(); });
  // A monster able to walk (the first of the server's), set down a few steps from the player, on
  // the player's ground, and sent to where the player stands.
  const auto send = [&] {
    return server.In([&]() -> uint32_t {
      PlayerBehavior* me = nullptr;
      for (PlayerBehavior* p : platform::FindObjectsOfType<PlayerBehavior>())
        if (p->userName.Value().str() == user) me = p;
      if (!me) return 0;
      for (MobBehavior* mob : platform::FindObjectsOfType<MobBehavior>()) {
        if (!(mob->canMove || mob->canChase) || mob->speed <= 0 || mob->GetHealth() < 1 || mob->isSummonMob) continue;
        const Vector3 goal = me->transform().position();
        const Vector3 from = goal + Vector3{4, 0, 0};
        mob->landId = me->landId;
        mob->lockAreaId = platform::Str::Null();
        mob->transform().SetPosition(from);
        mob->startPosition = mob->originalPos = from;
        mob->targetMovement = goal;
        mob->timeMove = 0;
        auto* identity = mob->GetComponent<platform::NetworkIdentity>();
        return identity ? identity->netId() : 0;
      }
      return 0;
    });
  };
  const uint32_t sent = send();
  ASSERT_NE(sent, 0u) << "no monster of the built-in world walks";
  const int32_t run = platform::Animator::StringToHash("run");
  auto walking = [&]() -> MobBehavior* {
    for (MobBehavior* mob : platform::FindObjectsOfType<MobBehavior>()) {
      auto* identity = mob->GetComponent<platform::NetworkIdentity>();
      auto* body = mob->GetComponentInChildren<CharacterBody>(true);
      if (identity && identity->netId() == sent && mob->characterState == CharacterState::Run && body &&
          body->animator && body->animator->currentStateHash() == run)
        return mob;
    }
    return nullptr;
  };
  // Walking for some ticks on end (the tick it comes into sight counts as a step).
  int walked = 0;
  Tick(60 * 5, [&] { return (walked = walking() ? walked + 1 : 0) >= 4; });
  MobBehavior* mob = InClient(walking);
  ASSERT_NE(mob, nullptr) << "the monster sent walking does not walk on the client";
  // Its look as drawn: one of the run's pictures (null when it is not drawn or shows another).
  auto shot = [&] {
    return InClient([&]() -> const platform::Sprite* {
      auto* body = mob->GetComponentInChildren<CharacterBody>(true);
      FigureLook* figure = body ? body->GetComponentInChildren<FigureLook>(true) : nullptr;
      if (!figure || !figure->look || !figure->animator) return nullptr;
      if (!ItemOf(DrawAround(body->transform().position(), 0.5f, 2), *figure->look)) return nullptr;
      const platform::AnimationClip* clip = figure->animator->ClipOf(run);
      if (!clip) return nullptr;
      for (const auto& frame : clip->frames)
        for (const platform::AnimationKey& key : frame)
          if (key.sprite && key.sprite == figure->look->sprite) return figure->look->sprite.get();
      return nullptr;
    });
  };
  // Taken a run frame's time apart (a frame of the run lasts about 8 ticks) while it walks on.
  const platform::Sprite* first = shot();
  ASSERT_NE(first, nullptr) << "its drawn picture is no frame of its run";
  Tick(9);
  ASSERT_EQ(InClient([&] { return mob->characterState; }), CharacterState::Run) << "the walk ended early";
  const platform::Sprite* later = shot();
  ASSERT_NE(later, nullptr) << "its drawn picture is no frame of its run";
  EXPECT_NE(later, first) << "the walk shows one picture only";
}

TEST_F(PlayerFigure, TheNpcsAPlayerMeetsWearTheirCardsNames) {
  ASSERT_NO_FATAL_FAILURE(LogIn("nell", true));
  Tick(240, [&] { return !InClient([] { return platform::FindObjectsOfType<NpcBehavior>(); }).empty(); });
  InClient([&] {
    const auto npcs = platform::FindObjectsOfType<NpcBehavior>();
    ASSERT_FALSE(npcs.empty()) << "no NPC near the new character";
    for (NpcBehavior* npc : npcs) {
      const std::shared_ptr<BM::Card> card = BM::FindCard(npc->mobId);
      ASSERT_NE(card, nullptr);
      auto* body = npc->GetComponentInChildren<CharacterBody>(true);
      ASSERT_NE(body, nullptr) << card->GetName(0).str() << " has no body";
      EXPECT_EQ(body->figureTemplate(), "") << "an NPC's figure is its body's own";
      ASSERT_TRUE(body->playerNameText) << card->GetName(0).str();
      EXPECT_EQ(body->playerNameText->text(), card->GetName(0).str());
      FigureLook* figure = body->GetComponentInChildren<FigureLook>(true);
      ASSERT_NE(figure, nullptr);
      EXPECT_EQ(figure->sheet(), FigureLook::SheetPath(FigureLook::kCharacters, card->GetName(0).str()));
    }
  });
}

// Each NPC of the centre land stands on the client where the server has it, the jail's warden
// behind its walls among them: its figure is where a tap on it must land.
TEST_F(PlayerFigure, TheCentreLandsNpcsStandWhereTheServerHasThem) {
  ASSERT_NO_FATAL_FAILURE(LogIn("nora", true));
  const std::string user = InClient([&] { return Player()->userName.Value().str(); });
  // The server's NPCs of the centre land by their network ids, with the warden's place to go to.
  struct Placed {
    uint32_t netId;
    std::string name;
    Vector2 at;
  };
  std::vector<Placed> placed;
  std::optional<Vector2> warden;
  server.In([&] {
    for (NpcBehavior* npc : platform::FindObjectsOfType<NpcBehavior>()) {
      auto* identity = npc->GetComponent<platform::NetworkIdentity>();
      if (!identity || !npc->IsInLand("CenterLand")) continue;
      placed.push_back({identity->netId(), npc->gameObject().name(), npc->Position2D()});
      if (npc->GetNpcType() == BM::NpcType::Jail) warden = npc->Position2D();
    }
  });
  ASSERT_TRUE(warden) << "the centre land has no warden";
  // The character goes by the warden, outside the jail's walls, as a trip there would leave it.
  const bool moved = server.In([&] {
    for (PlayerBehavior* p : platform::FindObjectsOfType<PlayerBehavior>())
      if (p->userName.Value().str() == user)
        return p->TeleportToLand(platform::Str("CenterLand"), *warden + Vector2{0, 6}, true,
                                 PlayerBehavior::TeleportMode::Normal, 0, false);
    return false;
  });
  ASSERT_TRUE(moved);
  const auto onClient = [&](uint32_t netId) -> NpcBehavior* {
    for (NpcBehavior* npc : platform::FindObjectsOfType<NpcBehavior>())
      if (auto* identity = npc->GetComponent<platform::NetworkIdentity>(); identity && identity->netId() == netId)
        return npc;
    return nullptr;
  };
  const uint32_t wardenId = [&] {
    for (const Placed& p : placed)
      if (p.at.x == warden->x && p.at.y == warden->y) return p.netId;
    return 0u;
  }();
  Tick(60 * 10, [&] { return InClient([&] { return onClient(wardenId) != nullptr; }); });
  Tick(60);
  int seen = 0;
  InClient([&] {
    for (const Placed& p : placed) {
      NpcBehavior* npc = onClient(p.netId);
      if (!npc) continue;
      ++seen;
      const Vector3 at = npc->transform().position();
      EXPECT_NEAR(at.x, p.at.x, 0.25f) << p.name;
      EXPECT_NEAR(at.y, p.at.y, 0.25f) << p.name;
      // Its figure stands on it.
      auto* body = npc->GetComponentInChildren<CharacterBody>(true);
      ASSERT_NE(body, nullptr) << p.name;
      const Vector3 drawn = body->transform().position();
      EXPECT_NEAR(drawn.x, p.at.x, 0.25f) << p.name << "'s figure";
      EXPECT_NEAR(drawn.y, p.at.y, 0.25f) << p.name << "'s figure";
    }
    EXPECT_NE(onClient(wardenId), nullptr) << "the warden is not on the client";
  });
  EXPECT_GT(seen, 0);
  // The warden's pictures as drawn stand over its place: the frame about it, turned back into the
  // world's units, holds the warden's feet under its figure, and its figure (mirrored as it faces
  // right) is drawn as its own, so that what a look at the frame finds of the warden is not only its
  // health bar and name over its head.
  InClient([&] {
    NpcBehavior* npc = onClient(wardenId);
    ASSERT_NE(npc, nullptr);
    constexpr float kHalf = 4;
    const platform::DrawList& list = DrawAround({warden->x, warden->y, 0}, 0, kHalf);
    const float unit = 2 * kHalf / static_cast<float>(kSide);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    int parts = 0;
    bool figureDrawn = false;
    FigureLook* figure = npc->GetComponentInChildren<FigureLook>(true);
    ASSERT_TRUE(figure && figure->look) << "the warden has no figure";
    for (const platform::DrawItem& item : list.items) {
      if (item.kind != platform::DrawKind::Picture) continue;
      bool own = false;
      for (const GameObject* up = item.source; up && !own; up = up->parent()) own = up == &npc->gameObject();
      if (!own) continue;
      ++parts;
      figureDrawn = figureDrawn || item.source == &figure->look->gameObject();
      x0 = std::min(x0, warden->x + (item.bounds.xMin() - kSide / 2.0f) * unit);
      x1 = std::max(x1, warden->x + (item.bounds.xMax() - kSide / 2.0f) * unit);
      y0 = std::min(y0, warden->y + (item.bounds.yMin() - kSide / 2.0f) * unit);
      y1 = std::max(y1, warden->y + (item.bounds.yMax() - kSide / 2.0f) * unit);
    }
    ASSERT_GT(parts, 0) << "the warden is not drawn";
    EXPECT_TRUE(figureDrawn) << "the warden's figure is drawn as no object's";
    EXPECT_LE(x0, warden->x + 0.5f) << "drawn from " << x0 << " to " << x1;
    EXPECT_GE(x1, warden->x - 0.5f) << "drawn from " << x0 << " to " << x1;
    EXPECT_LE(y0, warden->y + 0.5f) << "drawn from " << y0 << " to " << y1;
    EXPECT_GE(y1, warden->y + 0.5f) << "drawn from " << y0 << " to " << y1;
    EXPECT_LT(y1 - y0, 4.0f) << "drawn from " << y0 << " to " << y1;
  });
}

}  // namespace world_figures_test
