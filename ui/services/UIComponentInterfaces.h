#pragma once
// What the UI framework asks of widgets and windows that later parts of the UI provide. A component
// takes part by implementing the interface; the framework finds it on the objects it is given.
#include <string>

#include "events/IShopPanel.h"
#include "platform/widgets/Canvas.h"
#include "ui/services/FAQDataSO.h"

class BaseView;

// A label whose text follows the chosen language.
class ILanguageLabel {
 public:
  virtual ~ILanguageLabel() = default;
  virtual void ChangeLanguage() = 0;
};

// A width adjuster of a view, fitted to the main canvas.
class IWidthAdjuster {
 public:
  virtual ~IWidthAdjuster() = default;
  virtual void Init(platform::Canvas* mainCanvas) = 0;
  virtual void Adjust(platform::Canvas* mainCanvas) = 0;
};

// A view decoration (seasonal art and the like) that the view drives.
class IViewRender {
 public:
  virtual ~IViewRender() = default;
  virtual void StartRender() = 0;
  virtual void OnUpdateRender() = 0;
  virtual void EndRender() = 0;
};

// An on-screen joystick's axes.
class IJoystick {
 public:
  virtual ~IJoystick() = default;
  virtual float Vertical() const = 0;
  virtual float Horizontal() const = 0;
};

// The global loading overlay's view.
class ILoadingView {
 public:
  virtual ~ILoadingView() = default;
  virtual void SetLoadingRootActive(bool active) = 0;
  // A blocking step: the label shown, the summary and percent emptied, the progress panel hidden.
  virtual void ShowBlockingStep(const std::string& label) = 0;
  virtual void ShowProgress(const std::string& step, const std::string& summary, float progress01) = 0;
};

// The HUD window, as the UI manager drives it.
class IHudWindow {
 public:
  virtual ~IHudWindow() = default;
  virtual bool IsMinimizeMode() const = 0;
  // 0 Normal, 1 Minimize.
  virtual void ApplyLayoutMode(int mode) = 0;
  virtual bool IsMenuPanelOpen() const = 0;
};

// The inventory window's part in the per-account options.
class IInventoryWindow {
 public:
  virtual ~IInventoryWindow() = default;
  virtual void OnCharacterSet() = 0;
  virtual void SetDragDropEnabled(bool enabled) = 0;
};

// The help popup that shows one help page.
class IHelpPopup {
 public:
  virtual ~IHelpPopup() = default;
  virtual void DisplayWiki(const FAQDataSORef& page, bool displayAtTop, BaseView* sender) = 0;
};

// A shop panel that registered itself with the UI manager.
// IShopPanel (a shop window's panel) is shared with the shop manager: events/IShopPanel.h.
