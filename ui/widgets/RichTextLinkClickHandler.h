#pragma once
// Turns a tap on a tagged link of a rich text into an action. On the account and consent screens a
// tap on the link "privacy" or "terms" asks the target to open the privacy policy or the terms of
// service. Link ids are compared exactly; no link opens an address by itself.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Camera.h"
#include "platform/widgets/EventData.h"
#include "platform/widgets/Text.h"

// The component that opens the legal documents (the session manager, the account identity window).
class ILegalDocumentsTarget {
 public:
  virtual ~ILegalDocumentsTarget() = default;
  virtual void OnPrivacy() = 0;
  virtual void OnTermService() = 0;
};

class RichTextLinkClickHandler : public platform::Component, public platform::IPointerClickHandler {
 public:
  static constexpr const char* OnPrivacy = "OnPrivacy";
  static constexpr const char* OnTermService = "OnTermService";

  platform::Ref<platform::RichText> linkText;       // the label on the same object when not authored
  platform::Ref<platform::Component> actionTarget;  // an ILegalDocumentsTarget, authored
  platform::Ref<platform::Camera> uiCamera;

  void OnPointerClick(platform::PointerEventData& e) override;
  // Runs the target's operation of that name; false when the target has none.
  static bool RunOperation(platform::Component* target, std::string_view operation);
  // The id of the link of `text` under `screenPoint`, if any.
  static std::optional<std::string> LinkIdAt(const platform::RichText& text, platform::Vector2 screenPoint);

 protected:
  void Awake() override;
};

// The diagnostic variant: writes the tapped link's id to the console.
class RichTextLink : public platform::Component, public platform::IPointerClickHandler {
 public:
  platform::Ref<platform::RichText> text;

  void OnPointerClick(platform::PointerEventData& e) override;
};
