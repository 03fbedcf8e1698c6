#pragma once
// What the menu's 3D set looks like: the three showroom trucks built from primitive shapes,
// the turntable and floor they stand on, hills and trees around for the swaying camera,
// the sky, fog and sun, and the two cameras (the orbit camera draws in front of the swaying
// one). Looks only: no colliders, no behaviour.

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace scenes {

struct ShowroomObjects {
  engine::Object* set = nullptr;          // "Showroom"
  engine::Object* trucks[3] = {};         // Truck1..Truck3
  engine::Object* menuCamera = nullptr;   // the swaying camera
  engine::Object* orbitCamera = nullptr;  // the showroom's orbit camera
  engine::Object* sky = nullptr;          // the turning sky
};

void addShowroomLooks(engine::Engine& engine, const ShowroomObjects& objects);

/// A truck of shapes under `parent`, its wheels on the parent's y = 0, facing +z.
/// `style` 0 is a box truck, 1 a tipper, 2 a tanker.
void addTruckModel(engine::Engine& engine, engine::Object& parent, int style);

}  // namespace scenes
