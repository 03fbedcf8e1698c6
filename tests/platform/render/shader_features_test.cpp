// The variants of the shared scene shaders: each look picks exactly the features it needs,
// variants that differ in features have different numbers, and every variant of every shader
// file compiles both as GLSL 3.30 core (the desktop's) and as GLSL ES 3.00 (the browser's)
// with nothing but the version line and the default precisions put in front.

#include "platform/render/shader_features.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/file_text.h"
#include "platform/data/json_file.h"

namespace {

using engine::render::Look;
using engine::render::Shading;

// Checks the step from a look to a shader program: which defines it yields, which variant number
// it gets, and whether the resulting source compiles. Most of this runs over the 96 looks made
// here, three shadings times the 32 settings of the five flags that follow the shading in Look.
// Many of those looks give the same feature text, so the tests compare or gather by that text and
// not by look.
std::vector<Look> everyLook() {
  std::vector<Look> out;
  for (Shading s : {Shading::Lit, Shading::Unlit, Shading::Water})
    for (int bits = 0; bits < 32; ++bits)
      out.push_back({s, (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0,
                     (bits & 16) != 0});
  return out;
}

TEST(ShaderFeatures, EachLookAsksForWhatItUsesAndNothingElse) {
  struct Case {
    Look look;
    std::vector<std::string> defines;
  };
  // CUTOUT does not simply copy one flag: the water case gets it with the third flag set, the
  // textured case with the third flag clear.
  const Case cases[] = {
      {{Shading::Lit, false}, {"SHADE_LIT"}},
      {{Shading::Lit, true}, {"SHADE_LIT", "FOG"}},
      {{Shading::Unlit, false}, {"SHADE_UNLIT"}},
      {{Shading::Water, true, false, true}, {"SHADE_WATER", "FOG", "CUTOUT"}},
      {{Shading::Unlit, true, true, false, true}, {"SHADE_UNLIT", "FOG", "TEXTURED", "CUTOUT"}},
      // Culling and mirroring are raster state, not shader features.
      {{Shading::Lit, false, false, false, true, true}, {"SHADE_LIT"}},
  };
  for (const Case& c : cases) {
    // The defines are compared as one string, so their order counts as well as their presence.
    std::string expected;
    for (const std::string& d : c.defines) expected += "#define " + d + "\n";
    EXPECT_EQ(engine::render::shaderFeatures(c.look), expected);
  }
}

TEST(ShaderFeatures, VariantNumbersTellApartExactlyTheLooksWithDifferentFeatures) {
  std::map<int, std::string> seen;
  for (const Look& look : everyLook()) {
    const std::string features = engine::render::shaderFeatures(look);
    // emplace keeps the first text stored under a number, so a later look with that number is held
    // against it.
    const auto [it, fresh] = seen.emplace(engine::render::shaderVariant(look), features);
    EXPECT_EQ(it->second, features) << "variant " << it->first << " stands for two programs";
  }
  // Now the other way round: seen has one entry per number, so a text counted twice has two
  // numbers and would be built as two equal programs.
  std::map<std::string, int> byFeatures;
  for (const auto& [variant, features] : seen) ++byFeatures[features];
  for (const auto& [features, count] : byFeatures)
    EXPECT_EQ(count, 1) << "one program under two numbers:\n" << features;
}

// A failed read is recorded without stopping, since a function that returns a value cannot use the
// ASSERT macros.
std::string shaderText(const std::string& file) {
  const engine::FileText read = engine::readFileText(engine::assetPath("shaders/" + file));
  EXPECT_EQ(read.problem, engine::FileProblem::None) << file << ": " << read.why;
  return read.text;
}

TEST(ShaderFeatures, EveryVariantCompilesAsDesktopGlslAndAsGlslEs) {
  const std::string glslang = SKYHAUL_GLSLANG;
  if (glslang.empty()) GTEST_SKIP() << "glslangValidator is not installed (glslang-tools)";
  // The process id keeps test runs at the same time from writing over each other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("skyhaul_glsl_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The version line has to come before the defines and the shader text, so it leads each prefix.
  const std::map<std::string, std::string> prefixes{
      {"core", "#version 330 core\n"},
      {"es", "#version 300 es\nprecision highp float;\nprecision highp int;\n"}};
  // Indexing with the text is enough to insert it, and the map drops the repeats; the values stay
  // unused.
  std::map<std::string, std::string> variants;  // features text, once each
  for (const Look& look : everyLook()) variants[engine::render::shaderFeatures(look)];
  struct Job {
    std::string file, features;
  };
  std::vector<Job> jobs;
  for (const auto& [features, unused] : variants)
    for (const char* f : {"scene.vert", "scene.frag"}) jobs.push_back({f, features});
  // These files take no features, so each is compiled once per version.
  for (const char* f : {"sky.vert", "sky.frag", "sun.vert", "sun.frag", "limit.vert", "limit.frag"})
    jobs.push_back({f, ""});
  int compiled = 0;
  for (const Job& job : jobs)
    for (const auto& [version, prefix] : prefixes) {
      // The suffix is kept because glslangValidator tells the shader stage from it.
      const std::string stage = job.file.substr(job.file.find('.'));
      const std::filesystem::path source = dir / ("variant" + stage);
      // The temporary stream closes at the end of this statement, so the file is complete before
      // the compiler opens it.
      std::ofstream(source) << prefix << job.features << shaderText(job.file);
      const std::filesystem::path out = dir / "out.txt";
      // The quotes hold paths with spaces together, and both output streams go to one file so that
      // the compiler's messages can be shown on failure.
      const std::string command =
          "'" + glslang + "' '" + source.string() + "' > '" + out.string() + "' 2>&1";
      const int status = std::system(command.c_str());
      std::ifstream log(out);
      std::stringstream message;
      message << log.rdbuf();
      EXPECT_EQ(status, 0) << job.file << " as " << version << " with\n"
                           << job.features << message.str();
      compiled += status == 0;
    }
  std::filesystem::remove_all(dir);
  EXPECT_EQ(compiled, static_cast<int>(jobs.size() * prefixes.size()));
}

}  // namespace
