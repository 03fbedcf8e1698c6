#include "bots/flying_bot.h"

#include <algorithm>
#include <cmath>

#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "flight/pickup_sphere.h"
#include "flow/checkpoint_manager.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/axes.h"
#include "platform/input/keys.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/scrollbar.h"

namespace bots {
namespace {

using engine::Vec3;

constexpr float kPi = 3.14159265f;
constexpr float kRadToDeg = 180.0f / kPi;

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

float wrapDegrees(float a) {
  while (a > 180.0f) a -= 360.0f;
  while (a < -180.0f) a += 360.0f;
  return a;
}

float headingDegrees(Vec3 v) { return std::atan2(v.x, v.z) * kRadToDeg; }

AeroplaneController* planeModel(engine::Engine& e) {
  engine::Object* player = e.findWithTag("Player");
  return player && player->activeInHierarchy() ? player->get<AeroplaneController>() : nullptr;
}

}  // namespace

FlyingBot::FlyingBot(engine::Engine& engine, FlyingBotSettings settings)
    : engine_(&engine), settings_(settings) {
  engine.addService(*this);
}

// Lets go of the stick and the keys, if the engine is still there.
FlyingBot::~FlyingBot() {
  engine::Engine* e = registeredWith();
  if (!e) return;
  for (const char* key : held_) engine::input::queueKey(*e, key, false);
  engine::Axes& axes = e->use<engine::Axes>();
  axes.set(AeroplaneUserControl4Axis::kRollAxis, 0);
  axes.set(AeroplaneUserControl4Axis::kPitchAxis, 0);
}

// The strip, and the pickups and rings ordered by how far along the way they lie.
bool FlyingBot::findLevel() {
  engine::Object* plane = engine_->findWithTag("Player");
  engine::Object* strip = engine_->findWithTag("Finishpoint");
  if (!plane || !strip) return false;
  const Vec3 from = plane->transform().position();
  const Vec3 centre = strip->transform().position();
  way_ = flat(centre - from).normalized();
  float length = 0;
  if (auto* box = strip->get<engine::BoxCollider>())
    length = box->size().z * strip->transform().localScale().z;
  Vec3 along = flat(strip->transform().forward()).normalized();
  if (engine::dot(along, way_) < 0) along = -along;
  stripStart_ = centre - along * (length * 0.5f);
  stripEnd_ = centre + along * (length * 0.5f);

  for (Skylane::PickupSphere* p : engine_->findAll<Skylane::PickupSphere>())
    if (p->running())
      targets_.push_back({&p->object(), p->object().transform().position(), false, false});
  for (CheckpointManager* course : engine_->findAll<CheckpointManager>())
    for (const auto& ring : course->checkpoints)
      if (engine::Object* r = ring.get())
        targets_.push_back({r, r->transform().position(), true, false});
  std::stable_sort(targets_.begin(), targets_.end(), [&](const Target& a, const Target& b) {
    return engine::dot(a.position - from, way_) < engine::dot(b.position - from, way_);
  });
  found_ = true;
  return true;
}

// A pickup is done once collected, a ring once it has been shown and put away again (the
// course shows one ring at a time and hides the one passed). Either is given up once the
// aeroplane is past it, or close by but turned too far away to reach it without circling.
bool FlyingBot::done(Target& t, Vec3 at, float heading) const {
  if (t.ring) {
    if (t.object->activeInHierarchy())
      t.seen = true;
    else if (t.seen)
      return true;
  } else if (auto* p = t.object->get<Skylane::PickupSphere>(); p && p->activated()) {
    return true;
  }
  if (engine::dot(t.position - at, way_) < -settings_.reachRadius) return true;
  const Vec3 to = flat(t.position - at);
  return to.length() < settings_.missRadius &&
         std::fabs(wrapDegrees(headingDegrees(to) - heading)) > 75.0f;
}

void FlyingBot::write(float bar, float roll, float pitch) {
  engine::Axes& axes = engine_->use<engine::Axes>();
  axes.set(AeroplaneUserControl4Axis::kRollAxis, roll);
  axes.set(AeroplaneUserControl4Axis::kPitchAxis, pitch);
  if (engine::Object* player = engine_->findWithTag("Player"))
    if (auto* input = player->get<AeroplaneUserControl4Axis>())
      if (engine::Scrollbar* lever = input->Throttle.get()) lever->setValue(bar);
}

void FlyingBot::hold(const char* key, bool down) {
  const auto it = std::find(held_.begin(), held_.end(), key);
  if (down == (it != held_.end())) return;
  engine::input::queueKey(*engine_, key, down);
  if (down)
    held_.push_back(key);
  else
    held_.erase(it);
}

// Keys are all or nothing: each frame a key is held or not so that what was given follows
// what was asked (the rest is carried to the next frame). The throttle keys move the bar
// towards where it should stand and let go close to it.
void FlyingBot::pressKeys(float bar, float roll, float pitch) {
  auto pulse = [](float asked, float& debt) {
    debt += asked;
    const int given = debt >= 0.5f ? 1 : debt <= -0.5f ? -1 : 0;
    debt -= static_cast<float>(given);
    return given;
  };
  const int r = pulse(roll, rollDebt_);
  const int p = pulse(pitch, pitchDebt_);
  hold("Right", r > 0);
  hold("Left", r < 0);
  hold("Up", p > 0);  // the stick forward: nose down
  hold("Down", p < 0);
  float now = bar;
  if (engine::Object* player = engine_->findWithTag("Player"))
    if (auto* input = player->get<AeroplaneUserControl4Axis>())
      if (engine::Scrollbar* lever = input->Throttle.get()) now = lever->value();
  constexpr float kNear = 0.02f;
  hold("Left Shift", now < bar - kNear || (bar >= 1.0f && now < 1.0f));
  hold("Left Ctrl", now > bar + kNear || (bar <= 0.0f && now > 0.0f));
}

void FlyingBot::update() {
  AeroplaneController* model = planeModel(*engine_);
  if (!model || engine_->timeScale() <= 0.0f) return;
  if (!found_ && !findLevel()) return;
  auto* input = model->object().get<AeroplaneUserControl4Axis>();
  engine::RigidBody* body = model->rigidBody();
  if (!input || !input->enabled() || !body) return;

  const Vec3 at = model->transform().position();
  const Vec3 velocity = body->velocity();
  const float heading = headingDegrees(flat(model->transform().forward()));
  while (next_ < targets_.size() && done(targets_[next_], at, heading)) ++next_;

  // Where to, and how high.
  Vec3 aim = at;
  float height = at.y;
  float bar = 1.0f;
  const float toStrip = engine::dot(stripStart_ - at, way_);
  if (phase_ == Phase::TakeOff) {
    aim = at + way_ * 50.0f;
    height = at.y + 10.0f;
    if (model->Altitude() > 6.0f) phase_ = Phase::Route;
  }
  if (phase_ == Phase::Route && next_ >= targets_.size()) phase_ = Phase::Approach;
  if (phase_ == Phase::Route) {
    aim = targets_[next_].position;
    height = aim.y;
  } else if (phase_ == Phase::Approach) {
    // Down the glide slope onto the first third of the strip, chasing a point on the strip's
    // centre line a little ahead, so the aeroplane turns onto the line on its way in.
    const Vec3 touchdown = stripStart_ + (stripEnd_ - stripStart_) * 0.25f;
    const float toTouchdown = engine::dot(touchdown - at, way_);
    const float ahead = std::min(engine::dot(at - stripStart_, way_) + settings_.leadDistance,
                                 engine::dot(stripEnd_ - stripStart_, way_));
    aim = stripStart_ + way_ * ahead;
    height = touchdown.y + std::max(0.0f, toTouchdown) * settings_.glideSlope;
    bar = toStrip > 0.0f ? settings_.approachThrottle : 0.0f;
    if (toStrip < 0.0f && model->Altitude() < 2.5f) phase_ = Phase::Rollout;
  }
  if (phase_ == Phase::Rollout) {
    aim = stripEnd_ + way_ * 50.0f;
    height = stripStart_.y;
    bar = 0.0f;
  }
  if (settings_.closeThrottleAfterTakeOff && phase_ != Phase::TakeOff) bar = 0.0f;

  // Bank towards the aim.
  const float error = phase_ == Phase::TakeOff || phase_ == Phase::Rollout
                          ? 0.0f
                          : wrapDegrees(headingDegrees(flat(aim - at)) - heading);
  const float bank = engine::clamp(error * settings_.bankPerDegree, -settings_.maxBankDegrees,
                                   settings_.maxBankDegrees);
  // Pitch for the climb rate the height error asks for; on the runway, lift the nose once
  // fast enough.
  float pitchUp;
  if (phase_ == Phase::TakeOff && model->Altitude() < 1.0f) {
    pitchUp = model->ForwardSpeed() > settings_.rotateSpeed ? 8.0f : 0.0f;
  } else if (phase_ == Phase::Rollout) {
    pitchUp = 0.0f;
  } else {
    const float climb = engine::clamp((height - at.y) * settings_.climbPerMetre,
                                      -settings_.maxClimb, settings_.maxClimb);
    pitchUp = engine::clamp((climb - velocity.y) * settings_.pitchPerClimb,
                            -settings_.maxPitchDegrees, settings_.maxPitchDegrees);
  }
  const float roll = input->maxRollAngle > 0 ? bank / input->maxRollAngle : 0.0f;
  const float pitch = input->maxPitchAngle > 0 ? -pitchUp / input->maxPitchAngle : 0.0f;
  if (settings_.keysOnly)
    pressKeys(bar, engine::clamp(roll, -1.0f, 1.0f), engine::clamp(pitch, -1.0f, 1.0f));
  else
    write(bar, engine::clamp(roll, -1.0f, 1.0f), engine::clamp(pitch, -1.0f, 1.0f));
}

}  // namespace bots
