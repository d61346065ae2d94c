#pragma once
// Building figures out of the engine's shapes: every figure keeps its parts
// under one child object, "Body", the first child of the figure, so hiding
// child 0 hides the figure while its rig stays. Joints are pivot objects
// without a shape, so posing one turns everything below it; the shapes are
// leaves, scaled, so nothing under them inherits a stretch.

#include <string>
#include <string_view>

#include "engine/core/Color.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace figure {

inline constexpr float kTau = 6.2831853f;  // a full turn in radians

// A material of its own in one colour.
engine::MaterialRef Paint(engine::Color color);

// The figure's "Body" child, made when missing and kept as child 0. A scene
// may author it (with props or a hand-held-objects holder on it); `built`
// says whether it already holds the figure's parts, found by `firstPart`,
// as a copy of a built figure does.
engine::Transform& BodyOf(engine::Transform& figure, float groundLevel, std::string_view firstPart,
                          bool* built);

engine::Transform& Pivot(engine::Transform& parent, std::string name, engine::Vec3 at,
                         engine::Vec3 euler = {0, 0, 0});
engine::Transform& Shape(engine::Transform& parent, std::string name, engine::Primitive mesh,
                         engine::Vec3 at, engine::Vec3 size, const engine::MaterialRef& material,
                         engine::Vec3 euler = {0, 0, 0});

// A part below `body` by its path ("Hips/Spine"); throws engine::MissingReference
// naming the figure when it is not there (a copied body that lost a part).
engine::Transform& Find(engine::Transform& body, std::string_view path);

// A sine swing `hertz` times a second, `offset` a share of a cycle ahead.
float Wave(float time, float hertz, float offset = 0);

// Per-frame step towards a target: the share of the way covered in `dt`
// when a gap closes by e in `seconds`.
float Approach(float dt, float seconds);

}  // namespace figure
