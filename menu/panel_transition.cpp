// Panel transitions: the target is shown at alpha 0 and both panels fade at once on the
// real clock; the source is hidden when its fade-out completes. The completion hides the
// panel that `_canvasfrom` holds when it runs, which is the source of a later transition
// if one started in the meantime.

#include "flight/fader.h"
#include "menu/main_menu.h"
#include "platform/core/log.h"

bool mainmenu::shown(const engine::Ref<engine::CanvasGroup>& panel) const {
  const engine::CanvasGroup* group = panel.get();
  return group && group->object().activeInHierarchy();
}

void mainmenu::hide(const engine::Ref<engine::CanvasGroup>& panel) {
  if (engine::CanvasGroup* group = panel.get()) group->object().setActive(false);
}

void mainmenu::transition(PanelField from, PanelField to) {
  _canvasfrom = this->*from;
  _canvasto = this->*to;
  Activate();
}

void mainmenu::Activate() {
  engine::CanvasGroup* to = _canvasto.get();
  engine::CanvasGroup* from = _canvasfrom.get();
  if (!to || !from) {
    engine::log::error("mainmenu: a panel transition needs a source and a target panel");
    return;
  }
  to->object().setActive(true);
  to->alpha = 0.0f;
  to->interactable = true;
  from->interactable = false;

  startRoutine(
      Skylane::Fader::FadeAlpha(*from, false, kFadeSpeed, [self = engine::Ref<mainmenu>(this)] {
        if (!self) return;
        if (engine::CanvasGroup* source = self->_canvasfrom.get())
          source->object().setActive(false);
      }));
  startRoutine(Skylane::Fader::FadeAlpha(*to, true, kFadeSpeed, nullptr));
}
