/*
 * Exit only deactivates the object; showing it again is left to others.
 */
#include "flow/panel_deactive.h"

#include "platform/core/object.h"

void PanelDeactive::Exit() { object().setActive(false); }
