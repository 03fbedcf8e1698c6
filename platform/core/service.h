#pragma once
// Engine services (physics, input, audio, ad SDKs, drawing) hook into the frame through
// this interface. Each hook runs at its place in the frame order documented in engine.h.

namespace engine {

class Engine;
class Object;

/// A service belongs to at most one engine at a time. Whichever of the two goes first
/// unhooks the pair: a service destroyed while registered leaves its engine, and an engine
/// destroyed first forgets its services, so neither keeps a dangling pointer.
class EngineService {
 public:
  EngineService() = default;
  EngineService(const EngineService&) = delete;
  EngineService& operator=(const EngineService&) = delete;
  virtual ~EngineService();

  /// The engine this service is registered with, or null.
  Engine* registeredWith() const { return engine_; }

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

 private:
  friend class Engine;
  Engine* engine_ = nullptr;
};

}  // namespace engine
