// Services and their engine: whichever goes first unhooks the pair.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"

namespace {

struct CountingService : engine::EngineService {
  int updates = 0;
  void update() override { ++updates; }
};

TEST(CoreServices, AServiceDestroyedFirstLeavesItsEngine) {
  engine::Engine game;
  CountingService other;
  auto service = std::make_unique<CountingService>();
  game.addService(*service);
  game.addService(other);
  game.frame(0.01);
  EXPECT_EQ(service->updates, 1);
  // The service goes while its engine still lives, so its destruction has to take it off the
  // engine's list before the next frame walks that list.
  service.reset();
  game.frame(0.01);  // reaching the freed service here is caught by the sanitizer build
  // One update for each of the two frames: removing its neighbour did not cost this service a
  // turn.
  EXPECT_EQ(other.updates, 2);
  EXPECT_EQ(other.registeredWith(), &game);
}

TEST(CoreServices, AnEngineDestroyedFirstForgetsItsServices) {
  CountingService service;
  {
    engine::Engine game;
    game.addService(service);
    EXPECT_EQ(service.registeredWith(), &game);
  }
  EXPECT_EQ(service.registeredWith(), nullptr);  // its destructor has no engine to leave
}

TEST(CoreServices, AddingToAnotherEngineMovesTheService) {
  engine::Engine first, second;
  CountingService service;
  first.addService(service);
  first.addService(service);  // twice is once
  second.addService(service);
  first.frame(0.01);
  second.frame(0.01);
  // The first engine's frame no longer reaches the service and the second's updates it once.
  // Staying in both engines would give 2 or more.
  EXPECT_EQ(service.updates, 1);
  EXPECT_EQ(service.registeredWith(), &second);
  first.removeService(service);  // not registered there: nothing happens
  EXPECT_EQ(service.registeredWith(), &second);
}

}  // namespace

namespace {

// Keeps the engine passed to its constructor, so the test can see which one use() handed over.
struct MadeService : engine::EngineService {
  explicit MadeService(engine::Engine& e) : made(&e) {}
  engine::Engine* made;
};
struct Interface {
  virtual ~Interface() = default;
};
// Found below through Interface, a base unrelated to EngineService.
struct Implementation : Interface, engine::EngineService {};

TEST(CoreServices, UseMakesTheServiceOnceAndTheEngineKeepsIt) {
  engine::Engine game;
  // service() only looks; unlike use(), it does not make what is missing.
  EXPECT_EQ(game.service<MadeService>(), nullptr);
  MadeService& made = game.use<MadeService>();
  EXPECT_EQ(made.made, &game);
  EXPECT_EQ(made.registeredWith(), &game);
  EXPECT_EQ(&game.use<MadeService>(), &made);
  EXPECT_EQ(game.service<MadeService>(), &made);
  engine::Engine other;
  EXPECT_NE(&other.use<MadeService>(), &made) << "every engine has its own";
}

TEST(CoreServices, ServiceFindsARegisteredInterfaceUntilItLeaves) {
  engine::Engine game;
  Implementation impl;
  // Asked before registering on purpose: an empty answer must not stick once the service is added.
  EXPECT_EQ(game.service<Interface>(), nullptr);
  game.addService(impl);
  EXPECT_EQ(game.service<Interface>(), &impl);
  game.removeService(impl);
  EXPECT_EQ(game.service<Interface>(), nullptr) << "a cached lookup is forgotten";
}

}  // namespace
