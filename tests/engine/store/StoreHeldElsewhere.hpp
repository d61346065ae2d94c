#pragma once
// Another process that opens the store in a data folder and keeps it open,
// as a second copy of the game would, until it is killed: by kill(), or when
// this object goes.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "engine/store/Prefs.hpp"

namespace store_test {

class StoreHeldElsewhere {
 public:
  // `first` runs in the other process once it holds the store, before this returns.
  explicit StoreHeldElsewhere(const std::filesystem::path& data,
                              const std::function<void(engine::Prefs&)>& first = {}) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
    owner_ = fork();
    if (owner_ == 0) {
      engine::Prefs store(data);
      if (first) first(store);
      char c = 1;
      [[maybe_unused]] auto n = write(ready[1], &c, 1);
      pause();
      _exit(0);
    }
    char c = 0;
    const bool held = owner_ > 0 && read(ready[0], &c, 1) == 1;
    close(ready[0]);
    close(ready[1]);
    if (!held) throw std::runtime_error("the other process did not open the store");
  }
  StoreHeldElsewhere(const StoreHeldElsewhere&) = delete;
  StoreHeldElsewhere& operator=(const StoreHeldElsewhere&) = delete;
  ~StoreHeldElsewhere() { kill(); }

  // Kills the other process (no clean close) and waits for it to be gone.
  void kill() {
    if (owner_ <= 0) return;
    ::kill(owner_, SIGKILL);
    waitpid(owner_, nullptr, 0);
    owner_ = 0;
  }

 private:
  pid_t owner_ = 0;
};

}  // namespace store_test
