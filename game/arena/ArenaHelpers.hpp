#pragma once
// The arena's shared helpers: the smooth-step grow and shrink of every unit
// kind, the sliding banners, showing renderers, and "play unless busy".

#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace KaploshotArena {

// from + (to - from) * (3u² - 2u³) with u = t clamped to [0, 1].
float Smooth(float from, float to, float t);
engine::Vec3 Smooth(engine::Vec3 from, engine::Vec3 to, float t);

// Sets the scale to `from`, then each frame adds the frame time to t and sets
// the scale to Smooth(from, to, t), while t < 1. Ends early when the object
// is gone.
engine::Sequence ScaleBetween(engine::Ref<engine::Transform> target, engine::Vec3 from,
                              engine::Vec3 to);

// The grow-in (dir +1: from `small` to the current scale) or shrink (dir -1:
// from the current scale to `small`) of a unit kind.
engine::Sequence ScaleInOrOut(engine::Ref<engine::Transform> target, int dir, engine::Vec3 small);

// An object of an attempt that is over stops where it is and neither pushes
// nor is pushed by the next layout while it shrinks away.
void Retire(engine::GameObject& object);

// A UI element that takes the pointer (a panel, a button) is at this screen
// point: a press or tap there stays with the UI and never reaches the pitch.
bool UiTakesPointAt(engine::Vec3 screenPoint);

// Player and opponent units: grow in, or shrink (retired) and then go at once.
engine::Sequence ScaleUnit(engine::Ref<engine::GameObject> unit, int dir);

// A vector as the game's log lines write it: "(1.00, -2.50, 0.00)".
std::string VectorText(engine::Vec3 v);

// Slides a banner along x at y = 0, z = -2: each frame t grows by the frame
// time times `rate` and the banner stands at Smooth(fromX, toX, t); the first
// step is always taken, and it repeats while t < 1.
engine::Sequence SlideBanner(engine::Ref<engine::Transform> banner, float fromX, float toX,
                             float rate);

// Shows or hides every mesh renderer of the object and its children.
void ShowRenderers(const engine::Ref<engine::GameObject>& object, bool shown);

// Assigns the clip and starts it only when the source is not playing already.
void PlayIfIdle(engine::AudioSource* source, const engine::AudioClipRef& clip);

// A uniformly drawn clip of the list; an empty clip for an empty list.
engine::AudioClipRef RandomClip(const engine::List<engine::AudioClipRef>& clips);

}  // namespace KaploshotArena
