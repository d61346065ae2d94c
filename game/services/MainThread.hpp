#pragma once
// The outside SDKs call back on their own worker thread unless asked
// otherwise; the game's objects, the store and the scene may only be touched
// from the main thread. OnMainThread runs a callback right away when it is
// already on the main thread, and otherwise queues it for the main thread,
// which runs the queue in the input phase of the frame, just after the SDKs'
// dispatch point (so in the same frame, in the order the callbacks came).

#include <functional>

namespace services {

void OnMainThread(std::function<void()> fn);

// Makes sure the queue exists in the current World; called from the main
// thread by every component that hands SDK callbacks to OnMainThread.
void PrepareMainThreadQueue();

}  // namespace services
