#pragma once

// While the engine holds the window (its pauses, a sound heard out) clicks and keys pile up in
// the window system's queue. Carried out afterwards they would play a card, clear a trick or open
// a menu by themselves seconds later, so the end of such a hold throws them away. Only these holds
// do: the remote-play waits process their events as they come.
namespace ulvo {

// Delivers what queued up during the hold, dropping every click, key and wheel turn. Timers and
// sockets are not served here (their turn comes when the event loop runs again); a close request
// goes through as before and so stays deferred until the engine's event has returned.
void DropInputQueuedDuringHold();

} // namespace ulvo
