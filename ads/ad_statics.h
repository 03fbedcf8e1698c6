#pragma once
// Puts the advertising subsystem's class-wide values back to their values at process
// start: no controller in AdManager::Instance, no cached AD_IDS resource. For test fixtures.

void resetAdStatics();
