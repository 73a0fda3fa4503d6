#pragma once
// The clan window's and the clan manager window's panels with their widgets and list cells, for a
// window placed without its layout (the client's built scene). Only panels the window lacks are
// made, before the window initialises; the quest panel's quest lists belong to the quest windows
// and are left to the caller.
namespace platform {
class GameObject;
}
class ClanManagerView;
class ClanView;
class MemberUI;

namespace ClanWindowLayout {

// The member list, the clan quest panel's own widgets and the recruitment tab (join requests and
// the settings form).
void Fill(ClanView& view);
// The founding form, the search with its filter and result cells, and the own applications.
void Fill(ClanManagerView& view);
// One member row of the member list (or of the building list), under `parent` (a root when null).
MemberUI* MakeMemberRow(platform::GameObject* parent = nullptr);

}  // namespace ClanWindowLayout
