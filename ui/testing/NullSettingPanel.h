#pragma once
// A provider of ISettingPanel that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ISettingPanel.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullSettingPanel : public ISettingPanel {
 public:
  void InitializePanel(std::function<void()> closeWindow) override { (void)closeWindow; }
  void OnWindowOpened() override {}
  void OnLoadPanel() override {}
  void OnSaveBeforeClose(std::function<void()> close) override {
    if (close) close();
  }
  void OnClosePanel() override {}
  void OnPanelManagerReload() override {}
  void OnChangePassResult(bool success) override { (void)success; }
  void OnLinkAccountResult(bool success) override { (void)success; }
  void OnNavigateToLinkEmail() override {}
};

#pragma GCC diagnostic pop
