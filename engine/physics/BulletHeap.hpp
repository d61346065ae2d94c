#pragma once
// Bullet's allocations, served from kept free lists (internal). A pair that
// starts touching a compound body, a trigger pair and their contact arrays
// each allocate, and free again when they part: with the blocks kept, a
// steady level's physics does not go to the heap. Blocks of up to 16 KiB are
// kept by size class once freed; larger ones go back to the C allocator.

#include <cstddef>

namespace engine::detail {

// Routes Bullet's allocations here from now on (the first call; later calls
// do nothing). It is called as the program starts, so that every block Bullet
// frees is one of the heap's; the physics world calls it too, which keeps
// the heap linked into every program that simulates.
void UseBulletHeap();
// How many blocks the heap has taken from the C allocator to keep, so far.
std::size_t BulletHeapBlocks();

}  // namespace engine::detail
