#pragma once
// A provider of IAnnouncementWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IAnnouncementWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAnnouncementWindow : public IAnnouncementWindow {
 public:
};

#pragma GCC diagnostic pop
