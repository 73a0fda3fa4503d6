// How the world map, the clan window, the quest windows and the leaderboard read on the logged-in
// client's scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/tests/GalleryReview.h"
#include "characters/PlayerBehavior.h"
#include "events/ports/ISession.h"
#include "hud/map/ObjectSelection.h"
#include "hud/map/WorldMapView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "ui/TabButtonUI.h"
#include "uiscene/WindowLayout.h"

namespace map_clan_quest_look_test {

namespace {

using gallery_review_test::GalleryReview;
using platform::Rect;

class MapClanQuestLook : public GalleryReview {
 protected:
  std::string Account() {
    return InClient([&] {
      const auto& info = parts.session->myAccountInfo;
      return info ? info->username.str() : std::string();
    });
  }
  // The character walks to `cell` of the centre land, as a trip there takes it, and its client
  // follows.
  void GoTo(platform::Vector2 cell) {
    const std::string account = Account();
    ASSERT_TRUE(server.In([&] {
      for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
        if (auto* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
            player && player->authenticatedAccount() == account) {
          if (!player->TeleportToLand(std::string_view("CenterLand"), std::string_view(), cell, true,
                                      PlayerBehavior::TeleportMode::Normal, 0, false))
            return false;
          player->SendToOwner("System.Void PlayerBehavior::RpctTeleportToCenterLand(RemoteClient)");
          return true;
        }
      return false;
    }));
    const auto there = [&] {
      ISession* session = platform::Service<ISession>::Get();
      ILocalPlayer* me = session ? session->myCharacter() : nullptr;
      if (!me) return false;
      const platform::Vector2 at = me->position();
      return std::abs(at.x - cell.x) < 0.6f && std::abs(at.y - cell.y) < 0.6f;
    };
    Tick(600, there);
    ASSERT_TRUE(InClient(there)) << "the character stands at " << cell.x << "," << cell.y;
  }
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Describe(const Rect& r) {
  return std::to_string(std::lround(r.x)) + "," + std::to_string(std::lround(r.y)) + " " +
         std::to_string(std::lround(r.width)) + "x" + std::to_string(std::lround(r.height));
}

// Where the text's letters stand on the screen (its layout round the middle of its place).
Rect Ink(const platform::Text& text) {
  auto* rect = platform::RectTransform::Of(const_cast<platform::GameObject&>(text.gameObject()));
  const Rect world = rect->worldRect();
  const float scale = rect->rect().width > 0 ? world.width / rect->rect().width : text.transform().lossyScale().x;
  const platform::TextLayout layout = text.CurrentLayout();
  const platform::Vector2 middle = world.center();
  return {middle.x - layout.width * scale / 2, middle.y - layout.height * scale / 2, layout.width * scale,
          layout.height * scale};
}

struct Label {
  std::string what;
  Rect ink;
};

}  // namespace

// Every place's name and the player's cell stand clear of every pin of the map and of each other,
// wherever the player stands: by the area clash's buildings round the main village, between the
// arenas, or where the gallery found the cell over a building.
TEST_F(MapClanQuestLook, TheMapsNamesAndThePlayersCellStandClearOfEveryPin) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("mcq"));
  const platform::Vector2 standings[] = {{-40, -29}, {-22, -38}, {0, -54}, {12, 0}};
  for (const platform::Vector2 at : standings) {
    SCOPED_TRACE(std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)));
    ASSERT_NO_FATAL_FAILURE(GoTo(at));
    auto* map = OpenAs<WorldMapView>("WorldMapView");
    ASSERT_NE(map, nullptr);
    Tick(20);
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      TabButtonUI* me = map->myPos.get();
      ASSERT_NE(me, nullptr);
      std::vector<Label> pins, labels;
      const auto add = [&](const platform::Text* text, const std::string& what) {
        if (!text || text->text().empty() || !text->gameObject().activeInHierarchy()) return;
        EXPECT_GE(text->fontSize(), window_layout::kLegibleTextSize) << what << " is legible";
        labels.push_back({what, Ink(*text)});
      };
      for (TabButtonUI* marker : map->mapHolder->GetComponentsInChildren<TabButtonUI>(false)) {
        if (marker == me || !marker->gameObject().activeInHierarchy()) continue;
        pins.push_back({marker->gameObject().name(), platform::RectTransform::Of(marker->gameObject())->worldRect()});
        const platform::Transform* name = marker->transform().Find(ObjectSelection::kNameLabel);
        add(name ? name->gameObject().GetComponent<platform::Text>() : nullptr,
            "the name of " + marker->gameObject().name());
      }
      add(me->text.get(), "the player's cell");
      ASSERT_GE(pins.size(), 4u) << "the map shows its places";
      ASSERT_GE(labels.size(), 5u) << "the places' names and the player's cell show";
      for (std::size_t i = 0; i < labels.size(); ++i) {
        for (const Label& pin : pins) {
          EXPECT_FALSE(Overlap(labels[i].ink, pin.ink))
              << labels[i].what << " (" << Describe(labels[i].ink) << ") lies over the pin of " << pin.what << " ("
              << Describe(pin.ink) << ")";
        }
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
          EXPECT_FALSE(Overlap(labels[i].ink, labels[j].ink)) << labels[i].what << " runs into " << labels[j].what;
        }
      }
      map->Close();
    });
    Tick(10);
  }
}

}  // namespace map_clan_quest_look_test
