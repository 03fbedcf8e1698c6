#pragma once
// The advert test panel: an object "AdTestPanel" holding the `Testing` component and one
// button per handler, each named after the handler it calls ("ShowBannerTop", "ShowAd1",
// ..., "Reload", "load"). The menu scene adds it only when the setting "testPanel" of the
// advertising settings (settings/ads.json) is true; it is off by default.

#include "platform/core/engine.h"

namespace scenes {

/// Whether the settings ask for the test panel; false when the file or field is missing,
/// and false with a log line when the field is not true or false.
bool adTestPanelEnabled();

/// Builds the panel under `parent` (a root object when null) and returns it.
engine::Object& addAdTestPanel(engine::Engine& engine, engine::Object* parent = nullptr);

}  // namespace scenes
