#pragma once
// The announcements (`AnnouncementView`). The UI manager finds and opens it by this interface.
class IAnnouncementWindow {
 public:
  virtual ~IAnnouncementWindow() = default;
};
