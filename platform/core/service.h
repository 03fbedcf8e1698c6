#pragma once
// Engine services (physics, input, audio, ad SDKs, drawing) hook into the frame through
// this interface. Each hook runs at its place in the frame order documented in engine.h.

namespace engine {

class Object;

class EngineService {
 public:
  virtual ~EngineService() = default;
  /// One physics step of `seconds`, after the components' physics steps.
  virtual void physicsStep(float /*seconds*/) {}
  /// Delivers the input events of this frame.
  virtual void input() {}
  /// After the frame steps, before deferred calls: services deliver queued events here.
  virtual void update() {}
  virtual void draw() {}
  /// A scene has just become active (its objects are created and enabled).
  virtual void sceneActivated(int /*sceneIndex*/) {}
  /// An object is about to be freed.
  virtual void objectDestroyed(Object&) {}
};

}  // namespace engine
