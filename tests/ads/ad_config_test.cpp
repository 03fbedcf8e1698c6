// Bad advertising configuration: a missing or malformed identifier resource, sequences file
// or SDK key gets one log line naming the file and the field, advertising stays off, every
// call is a no-op and nothing fails. The key never reaches the log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/ad_ids.h"
#include "ads/ad_sequences_file.h"
#include "ads/sdk_key.h"
#include "tests/ads/ads_fixture.h"
#include "tests/support/error_lines.h"

namespace {

namespace fs = std::filesystem;
using ads_test::AdsTest;
using ads_test::ScopedEnv;

// These paths are relative to the asset folder. The expected log lines below name just the last
// part, such as AD_IDS.json.
constexpr const char* kIds = "resources/AD_IDS.json";
constexpr const char* kSequences = "settings/ad_sequences.json";
constexpr const char* kSettings = "settings/ads.json";
// The key check accepts exactly 86 characters, here 43 + 43. The underscores take in one of the
// two permitted punctuation marks.
const std::string kGoodKey = std::string(43, 'k') + std::string(43, '_');
// Also 86 characters (40 + 1 + 45), but sharing none with kGoodKey, so a search of the log can
// tell which of the two keys leaked.
const std::string kOtherKey = std::string(40, 'Z') + "-" + std::string(45, '7');

/// A copy of the advertising files in a folder of its own, used as the asset folder.
class AdsConfig : public AdsTest {
 protected:
  // Starts every test from a sound set of files, so that a test has to break only what it is
  // about. SKYHAUL_ASSETS points the loaders at this folder instead of the game's own files.
  AdsConfig() : dir_(makeDir()), assets_("SKYHAUL_ASSETS", dir_.c_str()) {
    write(kIds, R"({"aSAppBannerID": "banner-1", "aSAppInterstitialID": "inter-1",
                    "aSAppRewardedID": "rewarded-1", "aSNovaAdsID": "4242"})");
    write(kSequences,
          R"({"sequences": [{"adSequence": ["AppINTERSTITIAL"]}, {"adSequence": ["NOVAADS"]},
                                         {"adSequence": ["EMPTY"], "failOver": "AppREWARDED"}]})");
    write(kSettings, "{\"sdkKey\": \"" + kGoodKey + "\", \"testPanel\": false}");
  }
  ~AdsConfig() override {
    // The overload taking an error code is used because an exception leaving a destructor would
    // end the test program.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  void write(const std::string& relative, const std::string& text) {
    // Creates the resources or settings folder on first use; an output stream does not create
    // missing folders and would silently write nothing.
    fs::create_directories(fs::path(dir_) / fs::path(relative).parent_path());
    // Replaces the earlier content. The temporary stream is closed at the end of the statement, so
    // the text is on disk before any loader reads it.
    std::ofstream(fs::path(dir_) / relative) << text;
  }
  void remove(const std::string& relative) { fs::remove(fs::path(dir_) / relative); }
  // Joins the captured lines into one text, so that a single search shows whether a key appears
  // anywhere in the log.
  std::string allLog() const {
    std::string out;
    for (const auto& t : logs.texts()) out += t + "\n";
    return out;
  }

 private:
  static std::string makeDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
    // afterwards the pattern holds the name of the folder it made.
    std::string pattern = (fs::temp_directory_path() / "skyhaul-ads-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
  }
  // Must stay declared before assets_. Members are built in declaration order, and the constructor
  // hands dir_.c_str() to assets_, which would otherwise read a string that does not exist yet.
  std::string dir_;
  ScopedEnv assets_;
};

TEST_F(AdsConfig, SoundFilesStartAdvertising) {
  AdManager& ads = startAds();
  EXPECT_TRUE(ads.advertisingOn());
  EXPECT_EQ(ads.AppInterstitialID, "inter-1");
  EXPECT_EQ(ads.novaAdsID, "4242");
  ASSERT_EQ(ads.adSequences.size(), 3u);
  EXPECT_EQ(ads.adSequences[2].failOver, AdNetwork::AppREWARDED);
  // The file does not mention skipFirst, so this is the default: a sequence skips its first
  // request unless told otherwise.
  EXPECT_TRUE(ads.adSequences[0].skipFirst);
  EXPECT_EQ(logs.errors(), 0u);
  // The key must stay out of the log on a successful start too, not just in error messages.
  EXPECT_EQ(allLog().find(kGoodKey), std::string::npos);
}

// One row of the table below: a single file is replaced or removed while the other two stay sound.
struct BadFile {
  const char* what;
  const char* file;
  std::optional<std::string> text;  // nothing: the file is missing
  const char* expected;             // part of the one error line
};

const BadFile kBadFiles[] = {
    {"identifiers missing", kIds, std::nullopt, "AD_IDS.json: cannot be read"},
    {"identifiers not JSON", kIds, "{\"aSAppBannerID\": ", "AD_IDS.json:1:19: not valid JSON"},
    {"identifiers not an object", kIds, "[1, 2]", "AD_IDS.json: must hold an object"},
    {"identifier missing", kIds,
     R"({"aSAppBannerID": "b", "aSAppInterstitialID": "i", "aSNovaAdsID": "n"})",
     "AD_IDS.json: field \"aSAppRewardedID\" is missing"},
    {"identifier not a text", kIds,
     R"({"aSAppBannerID": "b", "aSAppInterstitialID": "i", "aSAppRewardedID": "r", "aSNovaAdsID": 5381024})",
     "AD_IDS.json: field \"aSNovaAdsID\" must be a non-empty text"},
    {"identifier empty", kIds,
     R"({"aSAppBannerID": "", "aSAppInterstitialID": "i", "aSAppRewardedID": "r", "aSNovaAdsID": "n"})",
     "AD_IDS.json: field \"aSAppBannerID\" must be a non-empty text"},
    {"sequences missing", kSequences, std::nullopt, "ad_sequences.json: cannot be read"},
    {"sequences not JSON", kSequences, "{\"sequences\": [",
     "ad_sequences.json:1:16: not valid JSON"},
    {"no sequences field", kSequences, R"({"sequence": []})",
     "ad_sequences.json: field \"sequences\" is missing"},
    {"sequences not a list", kSequences, R"({"sequences": {}})",
     "ad_sequences.json: field \"sequences\" must be a list"},
    {"unknown format", kSequences,
     R"({"sequences": [{"adSequence": ["EMPTY"]}, {"adSequence": ["UNITYADS"]}]})",
     "ad_sequences.json: field \"sequences[1].adSequence[0]\" names no format: \"UNITYADS\""},
    {"format as a number", kSequences, R"({"sequences": [{"adSequence": [2]}]})",
     "field \"sequences[0].adSequence[0]\" must be the name of a format"},
    {"bad failover", kSequences,
     R"({"sequences": [{"adSequence": ["EMPTY"], "failOver": "video"}]})",
     "field \"sequences[0].failOver\" names no format"},
    {"flag as text", kSequences,
     R"({"sequences": [{"adSequence": ["EMPTY"], "skipFirst": "yes"}]})",
     "field \"sequences[0].skipFirst\" must be true or false"},
    {"count as fraction", kSequences, R"({"sequences": [{"adSequence": ["EMPTY"], "count": 0.5}]})",
     "field \"sequences[0].count\" must be a whole number"},
    {"count too large", kSequences,
     R"({"sequences": [{"adSequence": ["EMPTY"], "count": 18446744073709551615}]})",
     "field \"sequences[0].count\" must be a whole number"},
    {"misspelt field", kSequences,
     R"({"sequences": [{"adSequence": ["EMPTY"], "skipfirst": false}]})",
     "field \"sequences[0].skipfirst\" is not a field of a sequence"},
    {"formats missing", kSequences, R"({"sequences": [{"failOver": "EMPTY"}]})",
     "field \"sequences[0].adSequence\" is missing"},
    {"sequence not an object", kSequences, R"({"sequences": ["AppINTERSTITIAL"]})",
     "field \"sequences[0]\" must be an object"},
    {"settings missing", kSettings, std::nullopt, "ads.json: cannot be read"},
    {"key missing", kSettings, R"({"testPanel": false})", "ads.json: field \"sdkKey\" is missing"},
    {"key not a text", kSettings, R"({"sdkKey": 86})", "ads.json: field \"sdkKey\" must be a text"},
    {"key too short", kSettings, "{\"sdkKey\": \"" + kGoodKey.substr(1) + "\"}",
     "ads.json: field \"sdkKey\" must be 86 characters long (it has 85)"},
    {"key too long", kSettings, "{\"sdkKey\": \"" + kGoodKey + "x\"}",
     "must be 86 characters long (it has 87)"},
    {"key with a bad character", kSettings, "{\"sdkKey\": \"" + kGoodKey.substr(1) + "+\"}",
     "ads.json: field \"sdkKey\" may hold only letters, digits, '-' and '_'"},
    {"key empty", kSettings, R"({"sdkKey": ""})", "must be 86 characters long (it has 0)"},
    // The parser's message would quote the text it read, the key with it.
    {"key in a broken string", kSettings, "{\n  \"sdkKey\": \"" + kGoodKey + "\n\"}",
     "ads.json:2:100: not valid JSON: syntax error while parsing value - invalid string"},
};

TEST_F(AdsConfig, BadFileTurnsAdvertisingOffWithOneLine) {
  for (const BadFile& c : kBadFiles) {
    // Every row needs its own start and an empty log, or the count of exactly one error line would
    // include earlier rows.
    restart();
    logs.clear();
    // All three files are written again because the previous row may have broken or deleted one of
    // them. Each row then has a single fault.
    write(
        kIds,
        R"({"aSAppBannerID": "b", "aSAppInterstitialID": "i", "aSAppRewardedID": "r", "aSNovaAdsID": "n"})");
    write(kSequences,
          R"({"sequences": [{"adSequence": ["AppINTERSTITIAL"], "skipFirst": false}]})");
    write(kSettings, "{\"sdkKey\": \"" + kGoodKey + "\"}");
    if (c.text)
      write(c.file, *c.text);
    else
      remove(c.file);
    testing_support::expectErrorLine(c.expected);

    AdManager& ads = startAds();
    // Has to be an ASSERT: the search below dereferences its result, which would be the end of the
    // list if no error line existed.
    ASSERT_EQ(logs.errors(), 1u) << c.what << "\n" << allLog();
    const auto& line =
        *std::find_if(logs.lines().begin(), logs.lines().end(),
                      [](const engine::LogLine& l) { return l.kind == engine::LogKind::Error; });
    EXPECT_NE(line.text.find(c.expected), std::string::npos) << c.what << ": " << line.text;
    EXPECT_NE(line.text.find("; advertising is off"), std::string::npos) << c.what;
    // Start-up runs to its end even with bad files. It is advertisingOn that tells whether adverts
    // are available.
    EXPECT_TRUE(ads.initialized) << c.what;
    EXPECT_FALSE(ads.advertisingOn()) << c.what;

    // The sequence written above has skipFirst false, so this request would show an interstitial
    // if advertising were on. A skipped first request would prove nothing.
    ads.ShowSequence(0);
    ads.ShowFB_Banner();
    ads.HideFB_Banner();
    // Gives delayed work, such as load retries, time to show up before the call records are
    // checked.
    run(3);
    // The records must be empty altogether: with advertising off the SDKs are not even
    // initialised.
    EXPECT_TRUE(mediation().calls().calls().empty()) << c.what;
    EXPECT_TRUE(video().calls().calls().empty()) << c.what;
    EXPECT_TRUE(sdks->servicesCore().calls().calls().empty()) << c.what;
    // Still one line after the calls above, so a disabled controller does not log again for each
    // request.
    EXPECT_EQ(logs.errors(), 1u) << c.what;
    // Searches for the key without its first character, because the rows with a short key or a bad
    // character contain only those 85 characters. The shorter text also finds the full key.
    EXPECT_EQ(allLog().find(kGoodKey.substr(1)), std::string::npos) << c.what;
  }
}

// Loading does not stop at the first bad file. Identifiers and key are both broken here and both
// get reported, while the sound sequences file adds no line.
TEST_F(AdsConfig, SeveralBadFilesGetOneLineEach) {
  remove(kIds);
  write(kSettings, "{}");
  testing_support::expectErrorLine("AD_IDS.json: cannot be read");
  testing_support::expectErrorLine("\"sdkKey\" is missing");
  AdManager& ads = startAds();
  EXPECT_EQ(logs.errors(), 2u);
  EXPECT_TRUE(logs.contains("AD_IDS.json"));
  EXPECT_TRUE(logs.contains("\"sdkKey\""));
  EXPECT_FALSE(ads.advertisingOn());
}

// A value in the variable decides alone: a good one hides a broken file, and a broken one is not
// rescued by a good file.
TEST_F(AdsConfig, EnvironmentKeyTakesPrecedence) {
  struct Case {
    const char* what;
    std::string environment;
    std::string file;
    bool on;
    const char* expected;
  };
  // The broken variable loses two characters and gains "!!", so it is still 86 long and fails on
  // its characters, not its length.
  const Case cases[] = {
      {"sound variable, broken file", kOtherKey, "short", true, nullptr},
      {"broken variable, sound file", kOtherKey.substr(2) + "!!", kGoodKey, false,
       "environment variable SKYHAUL_AD_SDK_KEY may hold only letters, digits, '-' and '_'"},
      {"empty variable counts as unset", "", kGoodKey, true, nullptr},
  };
  for (const Case& c : cases) {
    restart();
    logs.clear();
    // Lives for one pass of the loop and has to be set before startAds, which is when the key is
    // read.
    ScopedEnv env("SKYHAUL_AD_SDK_KEY", c.environment.c_str());
    write(kSettings, "{\"sdkKey\": \"" + c.file + "\"}");
    AdManager& ads = startAds();
    EXPECT_EQ(ads.advertisingOn(), c.on) << c.what;
    // The SDK receives a key exactly when advertising is on, so a rejected key is never handed
    // over.
    EXPECT_EQ(mediation().hasSdkKey(), c.on) << c.what;
    if (c.expected) {
      testing_support::expectErrorLine(c.expected);
      EXPECT_TRUE(logs.contains(c.expected)) << c.what << "\n" << allLog();
    }
    EXPECT_EQ(logs.errors(), c.on ? 0u : 1u) << c.what;
    // These 40 characters (38 times Z, the hyphen and one 7) occur in the sound variable and in
    // the broken one, so one search covers both.
    EXPECT_EQ(allLog().find(kOtherKey.substr(2, 40)), std::string::npos) << c.what;
    EXPECT_EQ(allLog().find(kGoodKey), std::string::npos) << c.what;
  }
}

TEST_F(AdsConfig, KeyAlphabet) {
  EXPECT_EQ(SdkKey::problemWith(kGoodKey), "");
  // 26 + 26 + 30 + 4 = 86 characters, covering lower case, upper case, digits and both punctuation
  // marks.
  EXPECT_EQ(SdkKey::problemWith(std::string(26, 'a') + std::string(26, 'Z') + std::string(30, '9') +
                                "-_-_"),
            "");
  // Includes the characters of ordinary Base64 that this alphabet leaves out ('+', '/', '='), a
  // zero byte, which must not be taken for the end of the text, and a byte outside ASCII.
  for (char bad : {' ', '.', '=', '/', '+', '\n', '\0', '\xc3'}) {
    std::string key = kGoodKey;
    // Overwrites a character in the middle, so the length stays 86 and only the alphabet check can
    // object.
    key[40] = bad;
    EXPECT_NE(SdkKey::problemWith(key), "") << int(bad);
  }
}

// Such a sequence is well formed and merely useless, so it is logged as a warning and the rest of
// advertising stays on. With a single format the only count inside the range is 0; 3 and -1 lie on
// either side of it.
TEST_F(AdsConfig, SequenceThatCanNeverShowIsAWarningOnly) {
  write(kSequences, R"({"sequences": [{"adSequence": []}, {"adSequence": ["NOVAADS"], "count": 3},
                                       {"adSequence": ["NOVAADS"], "count": -1}]})");
  AdManager& ads = startAds();
  EXPECT_TRUE(ads.advertisingOn());
  EXPECT_EQ(logs.errors(), 0u);
  EXPECT_TRUE(logs.contains("sequence 0 has no formats"));
  EXPECT_TRUE(logs.contains("sequence 1: field \"count\" lies outside its 1 formats"));
  EXPECT_TRUE(logs.contains("sequence 2: field \"count\" lies outside"));
}

// Both flags are true by default, so reading them as false proves that the file's values were
// taken. A count of 1 is the last valid position for two formats.
TEST_F(AdsConfig, AllFieldsOfASequenceAreRead) {
  auto parsed = parseAdSequences(engine::Json::parse(R"({"sequences": [
      {"adSequence": ["NOVAADSREWARDEDVIDEO", "EMPTY"], "failOver": "AppINTERSTITIAL",
       "skipFirst": false, "isFirst": false, "count": 1}]})"),
                                 "seq.json");
  // An ASSERT, because the next line dereferences the value. On failure the parser's own message
  // is printed.
  ASSERT_TRUE(parsed.value) << parsed.error;
  const AdSequence& s = parsed.value->at(0);
  EXPECT_EQ(s.adSequence,
            (std::vector<AdNetwork>{AdNetwork::NOVAADSREWARDEDVIDEO, AdNetwork::EMPTY}));
  EXPECT_EQ(s.failOver, AdNetwork::AppINTERSTITIAL);
  EXPECT_FALSE(s.skipFirst);
  EXPECT_FALSE(s.isFirst);
  EXPECT_EQ(s.count, 1);
}

// Deleting the file does not disturb the loaded resource: Instance returns the same pointer until
// resetAdStatics drops it, and only then is the disk read again.
TEST_F(AdsConfig, IdentifierResourceIsCachedAfterItsFirstLoad) {
  const AD_IDS* first = AD_IDS::Instance();
  ASSERT_NE(first, nullptr);
  remove(kIds);
  EXPECT_EQ(AD_IDS::Instance(), first);
  resetAdStatics();
  testing_support::expectErrorLine("AD_IDS.json: cannot be read");
  EXPECT_EQ(AD_IDS::Instance(), nullptr);  // loaded afresh: now missing
  // A failed load leaves the static pointer null, so no earlier resource lingers there.
  EXPECT_EQ(AD_IDS::Localinstance, nullptr);
}

// Uses no fixture, so SKYHAUL_ASSETS is not redirected to a temporary folder and the loaders are
// called directly, without starting the controller.
TEST(AdsShippedConfig, GameFilesAreSound) {
  // Removes the variable for this test. A key set on the developer's machine would take precedence
  // and hide a fault in the file.
  ScopedEnv noKey("SKYHAUL_AD_SDK_KEY", nullptr);
  // Must exist before the first load, so that warnings from all three loaders are captured.
  engine::LogCapture logs;
  const auto ids = AD_IDS::load();
  EXPECT_TRUE(ids.value) << ids.error;
  const auto sequences = loadAdSequences();
  ASSERT_TRUE(sequences.value) << sequences.error;
  EXPECT_GE(sequences.value->size(), 3u);
  const auto key = SdkKey::load();
  EXPECT_TRUE(key.value) << key.error;
  EXPECT_TRUE(logs.lines().empty());  // not even a warning
}

}  // namespace
