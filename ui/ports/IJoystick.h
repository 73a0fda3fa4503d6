#pragma once
// An on-screen joystick's axes (the joystick objects the UI manager's scene authors).
class IJoystick {
 public:
  virtual ~IJoystick() = default;
  virtual float Vertical() const = 0;
  virtual float Horizontal() const = 0;
  // Holds the stick at (horizontal, vertical), as a hand would (the quest guide walks this way).
  virtual void SetInput(float horizontal, float vertical) = 0;
};
