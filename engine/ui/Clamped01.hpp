#pragma once
// A float that always holds a value from 0 to 1: every write is clamped,
// whether it comes from game code (`image->fillAmount += dt / 5`) or from a
// scene file. Not-a-number reads as 0.

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.hpp"

namespace engine {

class Clamped01 {
 public:
  Clamped01(float v = 0) : value_(clamp(v)) {}
  Clamped01& operator=(float v) {
    value_ = clamp(v);
    return *this;
  }
  Clamped01& operator+=(float d) { return *this = value_ + d; }
  Clamped01& operator-=(float d) { return *this = value_ - d; }
  operator float() const { return value_; }

 private:
  static float clamp(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
  float value_;
};

template <>
struct Codec<Clamped01> {
  static Json write(const Clamped01& v, const DumpContext&) { return static_cast<float>(v); }
  static float read(const Json& j, LoadContext& ctx) { return Codec<float>::read(j, ctx); }
};

}  // namespace engine
