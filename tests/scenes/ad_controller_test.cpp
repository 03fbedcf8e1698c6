// The advertising controller's life: one for the run, created with the boot scene, kept
// across scene changes; a second copy destroys itself; start-up with and without network.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ads/ad_ids.h"
#include "platform/ads/services_core.h"
#include "platform/core/service.h"
#include "scenes/ad_manager_object.h"
#include "tests/ads/ads_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using ads_test::AdsTest;
using N = AdNetwork;

// Scene 0 stands for the boot scene and adds an AdManager each time it loads, which is how a test
// gets a second copy. Scene 1 adds none, so a controller found there must have survived the
// change.
class AdsController : public AdsTest {
 protected:
  AdsController() {
    game->registerScene(0, [](engine::Engine& e) {
      e.createObject("Loading");
      scenes::addAdManager(e);
    });
    game->registerScene(1, [](engine::Engine& e) { e.createObject("Menu"); });
  }
  // Counts the components alive in the game, not the Instance pointer, so a duplicate that failed
  // to remove itself would show up as 2.
  size_t controllers() const { return game->findAll<AdManager>().size(); }
};

TEST_F(AdsController, FirstControllerStartsBothNetworksOnce) {
  installSdks();
  game->loadScene(0);
  frames(4);
  AdManager* ads = AdManager::Instance.get();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->initialized);
  EXPECT_TRUE(ads->advertisingOn());
  EXPECT_TRUE(engine::keepScreenAwake(*game));
  EXPECT_EQ(ads->AppBannerID, AD_IDS::Instance()->aSAppBannerID);
  EXPECT_EQ(ads->novaAdsID, AD_IDS::Instance()->aSNovaAdsID);
  EXPECT_EQ(video().calls().count("initialize"), 1u);
  EXPECT_EQ(video().calls().named("initialize")[0].argument, ads->novaAdsID);
  EXPECT_EQ(mediation().calls().count("setSdkKey"), 1u);
  EXPECT_EQ(mediation().calls().count("initializeSdk"), 1u);
  EXPECT_TRUE(mediation().hasSdkKey());
  EXPECT_EQ(sdks->servicesCore().calls().named("initialize").at(0).argument, "Production");
  EXPECT_TRUE(logs.contains("Init Success"));
  // The SDK-initialised handler set both formats up and created the banner, unshown.
  EXPECT_TRUE(ads->initFB_Banner);
  EXPECT_TRUE(ads->initFB_Interstitial);
  EXPECT_TRUE(ads->initFB_Rewarded);
  // One load for each full-screen format means both are fetched ahead of the first show, while the
  // banner has to wait for a request.
  EXPECT_EQ(mediation().calls().count("loadInterstitial"), 1u);
  EXPECT_EQ(mediation().calls().count("loadRewardedAd"), 1u);
  EXPECT_EQ(mediation().calls().count("showBanner"), 0u);
  EXPECT_EQ(ads->retryInterstitialAttempt, 0);
}

TEST_F(AdsController, SurvivesSceneChangesAndASecondCopyDestroysItself) {
  installSdks();
  game->loadScene(0);
  frames(4);
  AdManager* first = AdManager::Instance.get();
  ASSERT_NE(first, nullptr);
  // Gives the first controller state that a replacement would lack: one show leaves count at 1,
  // and both scene changes below must keep it.
  first->adSequences = {sequence({N::AppINTERSTITIAL, N::AppREWARDED})};
  first->ShowSequence(0);
  run(3);

  game->loadScene(1);
  frames(2);
  EXPECT_EQ(AdManager::Instance.get(), first);
  EXPECT_EQ(controllers(), 1u);

  game->loadScene(0);  // carries a second controller
  // The copy is created with the scene and then removes itself, so the count is taken only after a
  // couple of frames.
  frames(2);
  EXPECT_EQ(AdManager::Instance.get(), first);
  EXPECT_EQ(controllers(), 1u);
  EXPECT_EQ(game->findAllWithTag("Untagged").size(), 2u);  // "Loading" and the one "AdManager"
  EXPECT_EQ(first->adSequences[0].count, 1);
  EXPECT_EQ(first->currentSeqNum, 0);
  // The second copy must step aside before its start-up reaches the networks, or these counts
  // would be 2.
  EXPECT_EQ(video().calls().count("initialize"), 1u);
  EXPECT_EQ(mediation().calls().count("initializeSdk"), 1u);
}

TEST_F(AdsController, OfflineStartUpCountsAsDoneAndStartsNoSdk) {
  installSdks();
  // Has to come before the controller is created, because start-up decides by the network state it
  // finds then.
  engine::setReachability(*game, engine::Reachability::NotReachable);
  AdManager& ads = createController();
  frames(8);
  // The flag tells that start-up has ended, not that a network runs: all three call lists below
  // are empty.
  EXPECT_TRUE(ads.initialized);
  EXPECT_TRUE(ads.advertisingOn());
  EXPECT_EQ(ads.AppInterstitialID, AD_IDS::Instance()->aSAppInterstitialID);
  EXPECT_TRUE(video().calls().calls().empty());
  EXPECT_TRUE(mediation().calls().calls().empty());
  EXPECT_TRUE(sdks->servicesCore().calls().calls().empty());

  // Online later: the video network is started by its own show, never the mediation SDK.
  engine::setReachability(*game, engine::Reachability::LocalAreaNetwork);
  ads.adSequences = {sequence({N::NOVAADS})};
  ads.ShowSequence(0);
  // The count goes from 0 to 1 within ShowSequence itself, as no frame runs between the request
  // and this check.
  EXPECT_EQ(video().calls().count("initialize"), 1u);
  EXPECT_EQ(video().calls().count("load"), 1u);
  // Leaves time for a delayed start of the mediation SDK, so the zeros below are not just early
  // readings.
  frames(8);
  EXPECT_EQ(mediation().calls().count("initializeSdk"), 0u);
  EXPECT_EQ(mediation().calls().count("setSdkKey"), 0u);
}

TEST_F(AdsController, NoSdkInstalledKeepsAdvertisingOff) {
  // installSdks is left out on purpose. Start-up then finishes during creation, with no frame
  // needed.
  AdManager& ads = createController();
  EXPECT_TRUE(ads.initialized);
  EXPECT_FALSE(ads.advertisingOn());
  EXPECT_EQ(logs.count("No ad SDKs are installed; advertising is off"), 1u);
  // No SDK is there to receive these requests, yet each must return without logging an error.
  ads.ShowSequence(0);
  ads.ShowFB_Banner();
  ads.HideFB_Banner();
  frames(4);
  EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(AdsController, AFailingSdkAtStartUpIsLoggedAndTheRestIsSkipped) {
  // A services core that fails: the last start-up step.
  struct FailingCore : engine::ServicesCore, engine::EngineService {
    // The exception's text is the tail of the error line expected below.
    void initialize(const std::string&) override { throw std::runtime_error("core is down"); }
  } failing;
  installSdks();
  // The working core goes first, so that the failing one is the only core start-up can find.
  game->removeService(sdks->servicesCore());
  game->addService(failing);
  testing_support::expectErrorLine("AdManager (AdManager) initialize: core is down");
  AdManager& ads = createController();
  frames(4);
  EXPECT_TRUE(ads.initialized);
  // The core is started last, so its failure comes after the mediation SDK is already running and
  // does not turn advertising off.
  EXPECT_TRUE(ads.advertisingOn());
  EXPECT_EQ(mediation().calls().count("initializeSdk"), 1u);
  EXPECT_EQ(logs.errors(), 1u);
  // The engine belongs to the fixture and outlives this local service, so it must be unregistered
  // before it goes out of scope.
  game->removeService(failing);
}

TEST_F(AdsController, InstanceReadsEmptyOnceTheControllerIsDestroyed) {
  installSdks();
  AdManager& ads = createController();
  frames(2);
  ASSERT_EQ(AdManager::Instance.get(), &ads);
  // From the next frame on, the reference ads is dead, so the checks below go through Instance and
  // the SDK fakes only.
  game->destroy(ads.object());
  frames(1);
  EXPECT_EQ(AdManager::Instance.get(), nullptr);
  // The SDK fakes outlive the controller. A handler still subscribed would call into a destroyed
  // object at the next event.
  EXPECT_EQ(mediation().sdkInitialized.size(), 0u);
  EXPECT_EQ(mediation().interstitial.loaded.size(), 0u);
}

}  // namespace
