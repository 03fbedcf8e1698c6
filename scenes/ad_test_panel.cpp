/*
 * Reads the settings flag, and builds the panel by walking the handler list that Testing itself
 * publishes, so a handler added to that list gets its button with no change here. The two
 * functions are independent: addAdTestPanel() does not check the flag, so that is left to its
 * caller.
 */
#include "scenes/ad_test_panel.h"

#include "ads/ad_settings_file.h"
#include "ads/testing.h"
#include "platform/core/log.h"
#include "platform/data/json_file.h"
#include "platform/data/strict_fields.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace scenes {
namespace {
constexpr const char* kField = "testPanel";
// A column of buttons along the right edge of a 1920 x 1080 screen.
constexpr float kLeft = 1680, kTop = 1000, kWidth = 220, kHeight = 60, kPitch = 72;
}  // namespace

bool adTestPanelEnabled() {
  engine::JsonLoad file = engine::loadAssetJson(kAdSettingsFile);
  if (!file.value) return false;
  engine::StrictFields r(*file.value, engine::assetPath(kAdSettingsFile));
  bool enabled = false;
  if (!r.has(kField) || r.flag(kField, enabled)) return enabled;
  engine::log::warning(r.line() + "; the advert test panel stays off");
  return false;
}

engine::Object& addAdTestPanel(engine::Engine& engine, engine::Object* parent) {
  engine::Object& panel = engine.createObject("AdTestPanel", parent);
  auto& testing = panel.add<Testing>();
  float top = kTop;
  for (const engine::Method& handler : testing.methods()) {
    engine::Object& buttonObject = engine.createObject(std::string(handler.name), &panel);
    // The rectangle starts from its lower edge: the first button spans y 940 to 1000 and the next
    // 868 to 928, leaving a gap of 12.
    buttonObject.add<engine::RectTransform>(kLeft, top - kHeight, kWidth, kHeight);
    buttonObject.add<engine::Text>(std::string(handler.name));
    // Holds a Ref and not a plain pointer, so a click after the component is gone does nothing.
    // The handler is held by reference, so the method list must outlive the buttons.
    buttonObject.add<engine::Button>().addClickHandler(
        [target = engine::Ref<Testing>(&testing), &handler] {
          if (Testing* t = target.get()) handler.call(*t);
        });
    top -= kPitch;
  }
  return panel;
}

}  // namespace scenes
