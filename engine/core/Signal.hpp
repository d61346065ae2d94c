#pragma once
// A typed event a component raises to whoever listens, without knowing who
// they are: the level controller raises "open all doors" and every door side
// that is enabled opens. Each connection belongs to a Behaviour; a connection
// whose owner has been destroyed never fires and is dropped, so a listener
// that forgets to disconnect costs nothing. Main thread only, like every
// Behaviour.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"

namespace engine {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  // Adds `handler`, owned by `owner`. One owner may hold several connections.
  void Connect(Behaviour& owner, Handler handler) {
    prune();
    connections_.push_back({++lastId_, Ref<Behaviour>(owner), std::move(handler)});
  }

  // Drops every connection `owner` holds.
  void Disconnect(const Behaviour& owner) {
    std::erase_if(connections_, [&](const Connection& c) { return c.owner.get() == &owner; });
  }

  // Calls every live owner's handler in the order they connected. A handler
  // that throws is logged like any other callback and the others still run.
  // Handlers may connect or disconnect while the signal is raised; a
  // connection added during the call first fires on the next one.
  void Emit(Args... args) {
    const std::vector<Connection> now = connections_;
    for (const Connection& c : now) {
      Behaviour* owner = c.owner.get();
      if (!owner || !connected(c)) continue;
      World::current().guarded(owner, "Signal", [&] { c.handler(args...); });
    }
    prune();
  }

  std::size_t ConnectionCount() const {
    return static_cast<std::size_t>(
        std::count_if(connections_.begin(), connections_.end(),
                      [](const Connection& c) { return bool(c.owner); }));
  }

 private:
  struct Connection {
    unsigned long id;
    Ref<Behaviour> owner;
    Handler handler;
  };

  // Still connected: a handler earlier in the same Emit may have disconnected it.
  bool connected(const Connection& c) const {
    return std::any_of(connections_.begin(), connections_.end(),
                       [&](const Connection& live) { return live.id == c.id; });
  }
  void prune() {
    std::erase_if(connections_, [](const Connection& c) { return !c.owner; });
  }

  std::vector<Connection> connections_;
  unsigned long lastId_ = 0;
};

}  // namespace engine
