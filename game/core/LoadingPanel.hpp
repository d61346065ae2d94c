#pragma once
// The loading-panel sequence every scene change of the menus and gameplay
// controllers runs: wait, load the scene in the background, and show the
// progress on a slider, a percentage label and a fill image until the new
// scene replaces the current one.

#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

// The owner's display; parts that are not set are left alone.
struct LoadingDisplay {
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> label;
};

struct LoadingVariant {
  float initialWait;    // scaled seconds before the load begins
  float fillSeconds;    // the fill image is full after this long; 0: no fill
  bool holdActivation;  // begin with activation held back (allowed again each frame)
};

inline constexpr LoadingVariant kSplashLoading{3.f, 0.f, true};
inline constexpr LoadingVariant kSplashScreenLoading{1.2f, 5.f, false};
inline constexpr LoadingVariant kMenuLoading{3.f, 5.f, false};
inline constexpr LoadingVariant kGameplayLoading{3.f, 10.f, false};

// The label's text for a progress p in 0..1: p × 100 as a plain float, then "%".
std::string ProgressLabel(float p);

engine::Sequence LoadingPanelSequence(std::string sceneName, LoadingVariant variant,
                                      LoadingDisplay display);
