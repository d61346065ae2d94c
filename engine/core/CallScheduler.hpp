#pragma once
// The World's scheduled calls, in a queue ordered by due time (scaled time),
// so a frame runs the due calls without looking at the others. Calls due in
// the same frame run earliest first, ties in the order they were scheduled.
// Each behaviour links its own calls, so cancelling them costs what it owns.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WaitQueues.hpp"

namespace engine {

class Behaviour;
class World;

namespace detail {
struct ScheduledCall {
  Behaviour* owner = nullptr;
  std::string name;
  double due = 0;
  float interval = -1;  // < 0: once
  std::function<void()> fn;
  ScheduledCall* newerOfOwner = nullptr;
  ScheduledCall* olderOfOwner = nullptr;
  std::uint64_t order = 0;
  std::uint32_t ticket = 0;  // changes when it is cancelled
  bool cancelled = false;
};
}  // namespace detail

class CallScheduler {
 public:
  explicit CallScheduler(World& world) : world_(world) {}
  CallScheduler(const CallScheduler&) = delete;
  CallScheduler& operator=(const CallScheduler&) = delete;

  void schedule(Behaviour& owner, std::string name, double due, float interval,
                std::function<void()> fn);
  void cancel(const Behaviour& owner, std::string_view name, bool all);
  bool isScheduled(const Behaviour& owner, std::string_view name) const;
  // Runs the calls due at scaled time `now`; calls scheduled meanwhile wait
  // for a later frame.
  void runDue(double now);
  // Returns the records of cancelled calls for reuse (end of the frame: a
  // call may cancel itself while it runs).
  void releaseCancelled();
  void clear();

 private:
  using Call = detail::ScheduledCall;
  void cancel(Call& c);

  World& world_;
  std::vector<std::unique_ptr<Call>> calls_;  // every record made, in use or free
  std::vector<Call*> free_;
  std::vector<Call*> cancelled_;
  std::vector<Call*> matching_;
  detail::DueQueue<Call> queue_;
  std::vector<detail::Ticket<Call>> due_;
  std::uint64_t nextOrder_ = 1;
  std::size_t stale_ = 0;
};

}  // namespace engine
