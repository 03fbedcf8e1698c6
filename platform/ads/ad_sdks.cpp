/*
 * Keeps one process-wide pointer per ad SDK. Each reads as null until its setter is called, and
 * the pointers are borrowed: nothing here deletes them.
 */
#include "platform/ads/ad_sdks.h"

namespace engine {
namespace {
MediationSdk* g_mediation = nullptr;
VideoAdNetwork* g_video = nullptr;
ServicesCore* g_servicesCore = nullptr;
}  // namespace

MediationSdk* mediationSdk() { return g_mediation; }
VideoAdNetwork* videoAdNetwork() { return g_video; }
ServicesCore* servicesCore() { return g_servicesCore; }

void setMediationSdk(MediationSdk* sdk) { g_mediation = sdk; }
void setVideoAdNetwork(VideoAdNetwork* network) { g_video = network; }
void setServicesCore(ServicesCore* core) { g_servicesCore = core; }

}  // namespace engine
