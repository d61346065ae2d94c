#include "engine/store/StoreLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {
namespace {

std::string LockFile(const std::filesystem::path& store) {
  return store.string() + ".lock";
}

}  // namespace

FileStoreLock::~FileStoreLock() {
  if (fd_ >= 0) close(fd_);  // closing the descriptor lets go of the lock
}

bool FileStoreLock::Acquire(const std::filesystem::path& store, std::string& why) {
  const std::string file = LockFile(store);
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    why = "the data folder cannot be written";
    if (error != EACCES && error != EPERM && error != EROFS)
      why += std::string(" (") + std::strerror(error) + ")";
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    why = error == EWOULDBLOCK
              ? "the game is already running with this data folder"
              : "the store cannot be locked (" + file + ": " + std::strerror(error) + ")";
    return false;
  }
  // Who holds it, for whoever looks at the file; failing to write it changes nothing.
  const std::string pid = std::to_string(getpid()) + "\n";
  [[maybe_unused]] const bool written =
      ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) > 0;
  fd_ = fd;
  return true;
}

}  // namespace engine
