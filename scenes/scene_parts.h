#pragma once
// The plain pieces every builder makes: an object, shown or hidden, and a part drawn as a
// primitive shape in its parent's space (the rigs, the prefabs, the showroom's trucks and
// set).

#include <string>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/render/shape_renderer.h"

namespace scenes {

/// A new object `name` under `parent` (at the root for none), inactive unless `shown`.
engine::Object& makeObject(engine::Engine& e, const std::string& name, engine::Object* parent,
                           bool shown = true);

/// A child `name` of `parent` at `local`, turned by `euler` degrees, drawn as `shape` of
/// `size` in `color`.
engine::Object& shapePart(engine::Engine& e, engine::Object& parent, const std::string& name,
                          engine::Vec3 local, engine::PrimitiveShape shape, engine::Vec3 size,
                          engine::Color color, engine::Vec3 euler = {});

}  // namespace scenes
