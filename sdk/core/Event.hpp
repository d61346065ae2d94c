#pragma once
// A list of handlers an SDK object raises, in the order they were added (the
// shape of the events the game attaches to: ad opened, message received...).

#include <functional>
#include <utility>
#include <vector>

namespace sdk {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns the id that remove() takes.
  int add(Handler handler) {
    handlers_.emplace_back(next_, std::move(handler));
    return next_++;
  }
  void remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  bool empty() const { return handlers_.empty(); }
  void raise(const Args&... args) const {
    const auto handlers = handlers_;  // a handler may add or remove handlers
    for (const auto& [id, handler] : handlers) handler(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int next_ = 1;
};

}  // namespace sdk
