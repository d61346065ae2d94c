#pragma once
// Working lists for code that runs every frame and may be re-entered from
// the callbacks it makes (a trigger callback that disables a collider, an
// OnEnable that activates another object). Each nesting level borrows a list
// of its own; a returned list keeps its capacity for the next borrower, so
// once the deepest nesting a game reaches has been seen, no call goes to the
// heap for its lists again.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T>
class ScratchPool {
 public:
  // One borrowed list, empty when borrowed, given back when it goes.
  class Lease {
   public:
    explicit Lease(ScratchPool& pool) : pool_(pool), list_(pool.borrow()) {}
    ~Lease() { pool_.giveBack(list_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    std::vector<T>& operator*() const { return list_; }
    std::vector<T>* operator->() const { return &list_; }

   private:
    ScratchPool& pool_;
    std::vector<T>& list_;
  };

 private:
  std::vector<T>& borrow() {
    // Lists are held by pointer, so a deeper level that adds one does not
    // move the lists the levels above it are using.
    if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<T>>());
    return *lists_[depth_++];
  }
  void giveBack(std::vector<T>& list) {
    list.clear();
    --depth_;
  }

  std::vector<std::unique_ptr<std::vector<T>>> lists_;
  std::size_t depth_ = 0;
};

}  // namespace engine
