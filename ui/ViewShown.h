#pragma once
// Whether a window shows on the screen: open, its object active, not faded out by its canvas
// groups, and drawing something. A window the game opens at start that has nothing to show yet
// (the tooltip, the offers strip) and a page of a window that is closed are open and show nothing:
// they hold no tap back from the world and are not what the back key closes.
class BaseView;

bool IsShown(BaseView& view);
