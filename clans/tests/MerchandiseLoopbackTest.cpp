// The clan caravan over a real server and two clients: the leader places it, its start is refused
// outside the merchandise event, and once the event is on it sets out for the origin; its
// position reports reach the HUD of its clan's online member and not an outsider's, and the end of
// the run hides the widget.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "characters/ports/IMerchandiseSkill.h"
#include "clans/tests/ClanVillageLoopback.h"
#include "core/utils/Signal.h"
#include "mobs/tests/CampAndCaravanFakes.h"
#include "ui/ports/IHUDView.h"
#include "ui/testing/NullHudWorld.h"

namespace merchandise_loopback_test {

using namespace clan_village_loopback;

using camp_caravan_fakes::MerchandiseEvents;

// The HUD's caravan widget: every position shown, and how often it was hidden.
class CaravanHud : public NullHudWorld {
 public:
  std::vector<platform::Vector2> shown;
  int hidden = 0;
  void DisplayMerchandise(float x, float y) override { shown.push_back({x, y}); }
  void DisableMerchandise() override { ++hidden; }
  void OnGetGameDataConfig(std::shared_ptr<const BM::GameDataConfig>) override {}
  void OnLocalPlayerLandTypeChange(BM::LandType) override {}
  KDR::Signal<std::string>& OnClickNavigationStop() override { return stop_; }

 private:
  KDR::Signal<std::string> stop_;
};

class CaravanUi : public VillageUi {
 public:
  CaravanHud hud;

 protected:
  void* FindViewAs(std::type_index type, Cast as, std::string_view name) override {
    if (type == typeid(IHudWorld)) return static_cast<IHudWorld*>(&hud);
    return VillageUi::FindViewAs(type, as, name);
  }
};

class MerchandiseLoopback : public ClanVillageLoopback {
 protected:
  MerchandiseLoopback() {
    for (Member* m : {&ann, &bob})
      In(*m, [&] {
        m->ui.reset();
        auto ui = std::make_unique<CaravanUi>();
        ui->window = m->heard.get();
        m->ui = std::move(ui);
      });
    // A member who is not online.
    OnServer([&] { clan->AddClanMember(std::make_shared<BM::ClanMember>("carl_s1", BM::MemberRole::Member)); });
  }
  CaravanHud& Hud(Member& m) { return static_cast<CaravanUi&>(*m.ui).hud; }
  bool Noticed(Member& m, std::size_t count) {
    return world.TickUntil(
        [&] {
          return In(m, [&] {
            std::size_t seen = 0;
            for (const auto& n : m.ui->notices) seen += n == "d269";
            return seen >= count;
          });
        },
        600);
  }

  std::optional<MerchandiseEvents> events;
};

TEST_F(MerchandiseLoopback, ARunningCaravanReportsItsPositionToItsOnlineMembersOnly) {
  Create(ann, kCaravan, kVillage, 16, 12, Token(ann));
  ASSERT_TRUE(Created(ann, 1));
  ASSERT_EQ(LastCreated(ann), ErrorCode::Success);
  const std::string id = IdAt(16, 12);
  IMerchandiseSkill* skill = OnServer([&]() -> IMerchandiseSkill* {
    auto* object = dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior(id));
    return object ? IMerchandiseSkill::Of(object->gameObject()) : nullptr;
  });
  ASSERT_NE(skill, nullptr) << "the caravan's template carries its skill";
  OnServer([&] { events.emplace(); });

  // Outside the event, and for someone else's building, the start is refused.
  In(ann, [&] { VillageBuildingCommands::RequestStartMerchandise(Local(ann), id); });
  ASSERT_TRUE(Noticed(ann, 1));
  In(bob, [&] { VillageBuildingCommands::RequestStartMerchandise(Local(bob), id); });
  ASSERT_TRUE(Noticed(bob, 1));
  EXPECT_FALSE(OnServer([&] { return skill->IsRunning(); }));
  EXPECT_TRUE(In(ann, [&] { return Hud(ann).shown.empty(); }));

  OnServer([&] { events->open = true; });
  In(ann, [&] { VillageBuildingCommands::RequestStartMerchandise(Local(ann), id); });
  ASSERT_TRUE(world.TickUntil([&] { return In(ann, [&] { return Hud(ann).shown.size() >= 5; }); }, 600));
  EXPECT_TRUE(OnServer([&] { return skill->IsRunning(); }));
  const std::vector<platform::Vector2> shown = In(ann, [&] { return Hud(ann).shown; });
  EXPECT_NEAR(shown.front().x, 16, 0.5f) << "it starts at home";
  EXPECT_LT(shown.back().x, shown.front().x) << "and heads for the origin";
  EXPECT_LT(shown.back().y, shown.front().y);
  EXPECT_FALSE(Noticed(ann, 2)) << "the leader's start in the event is not refused";

  // It arrives (about 20 units at 5 a second) and the widget is hidden.
  ASSERT_TRUE(world.TickUntil([&] { return In(ann, [&] { return Hud(ann).hidden >= 1; }); }, 900));
  EXPECT_TRUE(OnServer([&] { return skill->HasReachedDestination(); }));
  EXPECT_TRUE(In(bob, [&] { return Hud(bob).shown.empty() && Hud(bob).hidden == 0; })) << "not bob's clan";
}

}  // namespace merchandise_loopback_test
