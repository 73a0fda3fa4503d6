#pragma once
// The login window (`LoginView`). The UI manager finds and opens it by this interface.
class ILoginWindow {
 public:
  virtual ~ILoginWindow() = default;
};
