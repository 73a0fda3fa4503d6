#pragma once
// The loading banner of a season event; remembers the last one shown in the local settings.
#include "data/model/ModelEnums.h"
#include "platform/widgets/Image.h"

class BannerUI : public platform::Component {
 public:
  using SeasonEventType = KDR::DataModels::BaseModels::SeasonEventType;
  static constexpr const char* BANNER_KEY = "Banner";

  bool isInitOnCreate = false;
  platform::Ref<platform::Image> banner;

  // Shows the banner of the remembered season event type (None when nothing is stored).
  void Init();
  void LoadBanner(SeasonEventType seasonEventType, bool isSavePrefs);
  // The type's banner, else the banner of None.
  static platform::SpriteRef GetBanner(SeasonEventType seasonEventType);
  void SetBanner(const platform::SpriteRef& sprite);
  static void SaveBanner(SeasonEventType seasonEventType);

 protected:
  void Awake() override {
    if (isInitOnCreate) Init();
  }
};
