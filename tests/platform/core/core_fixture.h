#pragma once
// Shared pieces of the engine core tests: a trace of hook calls, a component that records
// every lifecycle hook into it, a service that records its own frame hooks, and a fixture
// owning an engine and a log capture. Frames are driven on a fixed frame time, like the
// simulated clock of headless runs.
//
// Member order matters: the engine is torn down first, and its teardown still calls
// onDestroy (into the trace) and the services (objectDestroyed).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace core_test {

/// 0.25 s is exact in binary floating point, so sums of frame times compare exactly.
inline constexpr double kQuarter = 0.25;
inline constexpr double kSixtieth = 1.0 / 60.0;

struct Trace {
  std::vector<std::string> events;

  void add(std::string event) { events.push_back(std::move(event)); }
  size_t count(std::string_view event) const {
    return static_cast<size_t>(std::count(events.begin(), events.end(), event));
  }
  /// Position of the first `event`, or -1 if it never happened.
  long indexOf(std::string_view event) const {
    auto it = std::find(events.begin(), events.end(), event);
    return it == events.end() ? -1 : static_cast<long>(it - events.begin());
  }
  /// The events that start with `prefix`, in order.
  std::vector<std::string> startingWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (std::string_view(e).substr(0, prefix.size()) == prefix) out.push_back(e);
    return out;
  }
  void clear() { events.clear(); }
};

/// Records every lifecycle hook as "<label>.<hook>".
class Probe : public engine::Component {
 public:
  Probe(Trace& trace, std::string label) : trace_(&trace), label_(std::move(label)) {}

  void onCreate() override { record("create"); }
  void onEnable() override { record("enable"); }
  void onDisable() override { record("disable"); }
  void onStart() override { record("start"); }
  void onFrame() override { record("frame"); }
  void onAfterFrame() override { record("afterFrame"); }
  void onPhysicsStep() override { record("physics"); }
  void onDestroy() override { record("destroy"); }

  const std::string& label() const { return label_; }

 protected:
  void record(const char* hook) { trace_->add(label_ + "." + hook); }
  Trace& trace() const { return *trace_; }

 private:
  Trace* trace_;
  std::string label_;
};

/// Records the engine's calls into services as "service.<hook>".
class TraceService : public engine::EngineService {
 public:
  explicit TraceService(Trace& trace) : trace_(&trace) {}
  void physicsStep(float) override { trace_->add("service.physics"); }
  void input() override { trace_->add("service.input"); }
  void update() override { trace_->add("service.update"); }
  void draw() override { trace_->add("service.draw"); }
  void sceneActivated(int index) override {
    trace_->add("service.sceneActivated " + std::to_string(index));
  }
  void objectDestroyed(engine::Object& o) override {
    trace_->add("service.objectDestroyed " + o.name());
  }

 private:
  Trace* trace_;
};

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() { engine::log::setEcho(false); }
  ~CoreTest() override { engine::log::setEcho(true); }

  void frames(int n, double seconds = kSixtieth) {
    for (int i = 0; i < n; ++i) engine.frame(seconds);
  }
  engine::Object& make(std::string name, engine::Object* parent = nullptr) {
    return engine.createObject(std::move(name), parent);
  }

  Trace trace;
  engine::LogCapture logs;
  engine::Engine engine;
};

}  // namespace core_test
