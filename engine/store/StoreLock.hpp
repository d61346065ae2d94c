#pragma once
// Who may write a store. A store has one writer at a time: the process (or browser tab) that
// holds its lock. Every other one opens the store read-only, so two games on one data folder
// can never undo each other's saves.
//
// The desktop's lock is FileStoreLock. A platform that knows better (the web build, whose tabs
// share one folder and have no file locks) passes its own StoreLock to Prefs, or
// HeldElsewhereLock when it already knows that another tab owns the store.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class StoreLock {
 public:
  virtual ~StoreLock() = default;
  // Tries to become the writer of the store file `store`. True when it is ours for as long as
  // this object lives; false with `why` saying, in the player's words, who has it.
  virtual bool Acquire(const std::filesystem::path& store, std::string& why) = 0;
};

using StoreLockFactory = std::function<std::unique_ptr<StoreLock>()>;

// An advisory lock (flock) on <store>.lock, which holds the owner's process id. The kernel lets go
// of it when the owner ends, however it ends, so a killed game never leaves its store locked. A
// lock file that cannot be made (a folder that cannot be written) refuses: such a store could
// not be written anyway.
class FileStoreLock : public StoreLock {
 public:
  ~FileStoreLock() override;
  bool Acquire(const std::filesystem::path& store, std::string& why) override;

 private:
  int fd_ = -1;
};

// Never acquires: for a platform that has already learnt that another instance owns the store.
class HeldElsewhereLock : public StoreLock {
 public:
  explicit HeldElsewhereLock(std::string why) : why_(std::move(why)) {}
  bool Acquire(const std::filesystem::path&, std::string& why) override {
    why = why_;
    return false;
  }

 private:
  std::string why_;
};

}  // namespace engine
