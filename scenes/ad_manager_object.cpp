/*
 * Creates a fresh object with an AdManager component on every call, without looking for an earlier
 * one.
 */
#include "scenes/ad_manager_object.h"

#include "ads/ad_manager.h"

namespace scenes {

engine::Object& addAdManager(engine::Engine& engine) {
  engine::Object& object = engine.createObject("AdManager");
  object.add<AdManager>();
  return object;
}

}  // namespace scenes
