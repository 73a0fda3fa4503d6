#pragma once
// Stand-ins for real screens while a layout is designed in a scene of its own; the game uses none.
#include <cstdint>
#include <vector>

#include "data/model/CurrencyData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class PlayerBehavior;

// The reward amount and currency an ad layout shows.
class AdMockup : public platform::Component {
 public:
  int32_t amount = 10;
  KDR::DataModels::BaseModels::CurrencyID currencyId{};
};
class ArtifactMockup : public platform::Component {};
class CaptchaMockup : public platform::Component {
 public:
  std::vector<int32_t> captchaIds;
};
class CraftViewMockup : public platform::Component {};
class EventMockup : public platform::Component {
 public:
  void CreateEvent() {}
};
class EventViewMockup : public platform::Component {
 public:
  // Opens the season event window through the UI manager, when both are there.
  void OpenView();
  void PopupReward() {}
};
class PlayerMockup : public platform::Component {
 public:
  platform::Ref<PlayerBehavior> playerBehavior;
};
class QuestMockup : public platform::Component {};
class ShopMockup : public platform::Component {};
class MixCharacter : public platform::Component {};
class TestSpawn : public platform::Component {};
