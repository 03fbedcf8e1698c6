/*
 * Resets the two class-wide advertising holders, the controller before the resource.
 */
#include "ads/ad_statics.h"

#include "ads/ad_ids.h"
#include "ads/ad_manager.h"

void resetAdStatics() {
  AdManager::Instance.reset();
  AD_IDS::Localinstance.reset();
}
