#pragma once
// The currency widgets: a label bound to one currency of the client currency manager (some
// currencies shown as amount/maximum), a panel that copies four inventory amounts into its labels
// every frame, and the pooled coin icon that flies to the HUD's counter.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "events/ClientCurrencyManager.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Tween.h"
#include "ui/UIElementHost.h"

// The announcement window as the currency label tells it that the player has none left.
class IAnnouncementAmount {
 public:
  virtual ~IAnnouncementAmount() = default;
  // false: show the buy panel instead of the announcement display.
  virtual void LoadAmountAnnouncement(bool hasAnnouncement) = 0;
};

// Registered with the currency manager exactly while it is enabled; a disabled label keeps its
// last amount.
class CurrencyUI : public KDR::Manager::Client::CurrencyListener {
 public:
  platform::Ref<UIElementHost> uiBehavior;  // the widget's registry; its own object's when unset
  bool useSuffixValue = false;              // large amounts in the short form ("15.3k")

  platform::Text* text() const { return text_.get(); }
  void Load(int32_t newValue) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowOverMaximum(int32_t value, int32_t maximum);
  platform::Ref<platform::Text> text_;
};

class UiCurrencyComponent : public platform::Component {
 public:
  platform::List<TextElement> textElements = platform::List<TextElement>();

  void DisplayCurrency();
  void SetTextUI(::UIElementType type, int32_t value);
  // The label of the first entry with that role and index, else null.
  platform::Text* FindText(::UIElementType textID, int32_t id);

 protected:
  void Update() override { DisplayCurrency(); }
};

// A pooled coin that flies from where currency was gained to the HUD's counter, then goes back to
// its pool.
class CurrencyObject : public platform::Component {
 public:
  platform::Ease SpawnEase = platform::Ease::InBack;
  float Duration = 0.5f;
  std::string poolName;

  void Init(float delay, platform::Vector3 target, std::function<void()> callback);
  void CollectionAnimation(platform::Vector3 target);
  void OnComplete();

 private:
  float delay_ = 0;
  std::function<void()> onComplete_;
};
