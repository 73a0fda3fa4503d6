#pragma once
// The UI manager and the view base as names only, for the many headers that hold a pointer to them.

class BaseView;
class UIManager;
