#pragma once
// Where the game finds the ad SDKs: the executable or a test installs them, the
// advertising controller looks them up at each use. A missing one reads as null.
// Installing does not transfer ownership; whoever installs one clears it before it dies.

namespace engine {

class MediationSdk;
class VideoAdNetwork;
class ServicesCore;

MediationSdk* mediationSdk();
VideoAdNetwork* videoAdNetwork();
ServicesCore* servicesCore();

void setMediationSdk(MediationSdk* sdk);
void setVideoAdNetwork(VideoAdNetwork* network);
void setServicesCore(ServicesCore* core);

}  // namespace engine
