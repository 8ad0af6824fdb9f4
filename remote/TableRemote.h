#pragma once

// Remote play in a table window: the window's side of the link (RemoteTable), the link pump on
// the window's Timer1 after the clock, and ProgramGlobal::Link while the window lives. The table
// window knows nothing of remote play: the program installs it into every table window through
// the configure hook of CreateProgramWindows, with the pump that carries the remote match.

#include "remote/LinkPump.h"

#include <functional>
#include <memory>

namespace ulvo {

class Form1;

// Makes the table window's link (the pump with the remote match flows) for its RemoteTable.
using LinkPumpFactory = std::function<std::unique_ptr<LinkPump>(RemoteTable &)>;

// Gives the table window its link. The link lives as long as the window; while it does it is
// ProgramGlobal::Link, and the window puts off a close while one of its waits runs.
void InstallRemotePlay(Form1 &table, const LinkPumpFactory &makePump);

} // namespace ulvo
