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

// The owner's process id as it wrote it, or empty.
std::string ReadOwner(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  std::string owner(text, n > 0 ? static_cast<std::size_t>(n) : 0);
  while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' ')) owner.pop_back();
  return owner;
}

}  // namespace

FileStoreLock::~FileStoreLock() {
  if (fd_ >= 0) close(fd_);  // closing the descriptor lets go of the lock
}

bool FileStoreLock::Acquire(const std::filesystem::path& store, std::string& why) {
  const std::string file = LockFile(store);
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = "the data folder cannot be written (" + file + ": " + std::strerror(errno) + ")";
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    const std::string owner = ReadOwner(fd);
    close(fd);
    why = error == EWOULDBLOCK
              ? "the game is already running with this data folder" +
                    (owner.empty() ? std::string() : " (process " + owner + ")")
              : "the store cannot be locked (" + file + ": " + std::strerror(error) + ")";
    return false;
  }
  const std::string pid = std::to_string(getpid()) + "\n";
  // The id only makes the message of a second game clearer; failing to write it changes nothing.
  [[maybe_unused]] const bool written =
      ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) > 0;
  fd_ = fd;
  return true;
}

}  // namespace engine
