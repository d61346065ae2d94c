#pragma once
// The World's running timed sequences. Each waiting sequence sits in the
// queue of what it waits for (scaled time, real time, the frame pass, the end
// of the frame, the fixed step), so a pass resumes the due ones without
// looking at the others. Within one pass, sequences resume in the order they
// were started, whatever they waited for. Each behaviour links its own
// sequences, so stopping them costs what it owns, not what runs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.hpp"
#include "engine/core/WaitQueues.hpp"

namespace engine {

class Behaviour;
class World;

namespace detail {
struct SequenceRecord {
  Sequence::Handle handle;
  Behaviour* owner = nullptr;
  std::string name;
  SequenceRecord* parent = nullptr;  // waiting for this one to end
  SequenceRecord* newerOfOwner = nullptr;
  SequenceRecord* olderOfOwner = nullptr;
  std::uint64_t order = 0;   // start order
  std::uint32_t ticket = 0;  // changes whenever it stops waiting
  long long yieldFrame = 0;  // the frame of its last step
  bool finished = false;
};
}  // namespace detail

class Sequencer {
 public:
  explicit Sequencer(World& world);
  ~Sequencer();
  Sequencer(const Sequencer&) = delete;
  Sequencer& operator=(const Sequencer&) = delete;

  // Runs the first step now.
  void start(Behaviour& owner, std::string name, Sequence::Handle handle);
  // A sequence awaited by another; null when it ended in its first step.
  detail::SequenceRecord* startChild(Behaviour* owner, Sequence::Handle handle);
  void stop(const Behaviour& owner, std::string_view name, bool all);
  bool isRunning(const Behaviour& owner, std::string_view name) const;
  std::size_t runningCount() const { return running_; }

  void runFixedStep();
  // Sequences waiting for time, a frame or a predicate.
  void runFramePass();
  void runEndOfFrame();
  // Frees the frames of sequences that ended (end of the frame: a sequence
  // may stop itself from inside its own step).
  void releaseFinished();
  // The World is going away: every sequence frame is freed.
  void destroyAll();

 private:
  using Record = detail::SequenceRecord;
  using Ticket = detail::Ticket<Record>;
  enum class Pass { None, Fixed, Frame, EndOfFrame };

  Record& newRecord(Behaviour* owner, std::string name, Sequence::Handle handle);
  void resume(Record& r);
  void enqueue(Record& r);
  void finish(Record& r);
  void wake(Record& parent);
  void runPass(Pass pass, std::vector<Ticket>& queue);
  void collectDue(detail::DueQueue<Record>& queue, double now);
  bool predicateHolds(Record& r);
  void reportFailure(const Record& r, const char* message);

  World& world_;
  std::vector<std::unique_ptr<Record>> records_;  // every record made, in use or free
  std::vector<Record*> free_;
  std::vector<Record*> finished_;
  std::vector<Record*> releasing_;
  std::vector<Record*> matching_;
  std::vector<Ticket> frame_, endOfFrame_, fixed_, scratch_;
  detail::DueQueue<Record> scaled_, real_;
  std::vector<detail::DueQueue<Record>::Entry> notYet_;
  detail::OrderedPass<Record> pass_;
  Pass inPass_ = Pass::None;
  std::uint64_t cursor_ = 0;  // order of the sequence the pass is at
  std::uint64_t nextOrder_ = 1;
  std::size_t running_ = 0;
  std::size_t staleTimers_ = 0;  // entries of the due queues whose sequence ended
};

}  // namespace engine
