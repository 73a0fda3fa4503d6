/*
 * Finds the link under a tap and maps its id to one of two operations on the target.
 * OnPointerClick gets the id from LinkIdAt and passes an operation name to RunOperation, which
 * casts the target and calls the matching method. RichTextLink shares the lookup but just logs the
 * id.
 */
#include "ui/widgets/RichTextLinkClickHandler.h"

#include "platform/engine/Debug.h"

using platform::Debug;

void RichTextLinkClickHandler::Awake() {
  if (!linkText) linkText = GetComponent<platform::RichText>();
  // UI canvases are hit-tested in screen pixels whatever camera draws them; a canvas does not name
  // its camera, so uiCamera stays as authored.
}

std::optional<std::string> RichTextLinkClickHandler::LinkIdAt(const platform::RichText& text,
                                                              platform::Vector2 screenPoint) {
  int index = text.FindIntersectingLink(screenPoint);
  const auto& links = text.linkInfo();
  // Checked before the cast below, where a negative index would turn into a huge unsigned one.
  if (index < 0 || index >= static_cast<int>(links.size())) return std::nullopt;
  return links[static_cast<std::size_t>(index)].GetLinkID();
}

bool RichTextLinkClickHandler::RunOperation(platform::Component* target, std::string_view operation) {
  auto* docs = dynamic_cast<ILegalDocumentsTarget*>(target);
  if (!docs) {
    Debug::LogWarning("[RichTextLinkClickHandler] the target has no operation " + std::string(operation));
    return false;
  }
  // Compares the text of the names, since operation is a string_view; an unknown name returns
  // false without a warning.
  if (operation == OnPrivacy)
    docs->OnPrivacy();
  else if (operation == OnTermService)
    docs->OnTermService();
  else
    return false;
  return true;
}

void RichTextLinkClickHandler::OnPointerClick(platform::PointerEventData& e) {
  if (!linkText) return;
  std::optional<std::string> link = LinkIdAt(*linkText, e.position);
  if (!link) return;
  const std::string& id = *link;
  // Tested after the link, so that a tap beside the links stays silent even without a target.
  if (!actionTarget) {
    Debug::LogWarning("[RichTextLinkClickHandler] actionTarget chưa gán. LinkID: " + id);
    return;
  }
  if (id == "privacy")
    RunOperation(actionTarget.get(), OnPrivacy);
  else if (id == "terms")
    RunOperation(actionTarget.get(), OnTermService);
}

void RichTextLink::OnPointerClick(platform::PointerEventData& e) {
  if (!text) return;
  if (std::optional<std::string> id = RichTextLinkClickHandler::LinkIdAt(*text, e.position))
    Debug::Log("linkInfo " + *id);
}
