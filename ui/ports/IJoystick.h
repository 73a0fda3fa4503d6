#pragma once
// An on-screen joystick's axes (the joystick objects the UI manager's scene authors).
class IJoystick {
 public:
  virtual ~IJoystick() = default;
  virtual float Vertical() const = 0;
  virtual float Horizontal() const = 0;
};
