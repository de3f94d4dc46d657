// The include check: every engine, game and entry-point file includes only from its own floor or
// the floors below it. The rule table shows what each floor may and may not reach; the tree scan
// fails, naming file and line, as soon as a change breaks a floor.
#include "tests/layout/IncludeFloors.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

// Checks the include rules twice: first on a table of made-up file and target pairs with known
// answers, then on the includes that scan() reads from the real source tree. In both, violation()
// and platformHeaderRule() return a reason when an include is refused and nothing when it is
// allowed, and that reason becomes the failure message. Loops among engine folders need a check of
// their own, because violation() judges one include at a time and lets folders on the same floor
// include each other.
struct RuleCase {
  const char* file;
  const char* target;
  bool allowed;
};

// GoogleTest finds this overload by the type of its argument and uses it wherever it prints a row.
// The test names are built from this text too, so a change here renames the tests.
void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.file << " includes " << c.target;
}

// A file and target pair may stand here only once: the test name comes from these two paths, and
// GoogleTest requires the names within a suite to be unique. Pairs that differ only in punctuation
// would clash as well.
const RuleCase kRuleCases[] = {
    // file                                   target                                   allowed
    {"engine/core/Ref.cpp", "engine/core/Ref.h", true},
    {"engine/scene/Node.cpp", "engine/render/Renderer.h", true},
    {"engine/action/ActionManager.h", "engine/scene/ActionRunner.h", true},
    {"engine/director/Director.cpp", "engine/action/ActionManager.h", true},
    {"engine/data/Files.cpp", "engine/platform/Platform.h", true},
    {"engine/core/Seams.cpp", "engine/input/Keypad.h", false},
    {"engine/core/Log.cpp", "engine/director/Director.h", false},
    {"engine/scene/Node.cpp", "engine/action/Action.h", false},
    {"engine/input/Keypad.cpp", "engine/scene/Layer.h", false},
    {"engine/action/Sequence.cpp", "engine/director/Director.h", false},
    {"engine/scene/Sprite.cpp", "Classes/shell/ScreenKit.h", false},
    {"engine/net/HttpClient.cpp", "jni/NativeSurface.h", false},
    {"engine/newfolder/Thing.cpp", "engine/core/Ref.h", false},
    {"Classes/menu/VXMainScene.cpp", "Classes/shell/LoadingLayer.h", true},
    {"Classes/menu/VXMainScene.cpp", "Classes/menu/StudyTargetLayer.h", true},
    {"Classes/contest/BigSmallLayer.cpp", "Classes/contest/TallShortLayer.h", true},
    {"Classes/plugins/ads/PublicADS.cpp", "Classes/shell/JNItools.h", true},
    {"Classes/menu/StudyTargetLayer.cpp", "Classes/flashcard/BigAndSmallFlashcardLayer.h", false},
    {"Classes/listen/ListenGameScene.cpp", "Classes/menu/VXMainScene.h", false},
    {"Classes/plugins/ads/ADS.cpp", "Classes/menu/VXMainScene.h", false},
    {"Classes/shell/LoadingLayer.cpp", "Classes/menu/VXMainScene.h", false},
    {"Classes/menu/VXMainScene.cpp", "Classes/app/AppDelegate.h", false},
    {"Classes/shell/JNItools.cpp", "jni/NativeSurface.h", false},
    {"Classes/app/SceneRoutes.cpp", "Classes/flashcard/BigAndSmallFlashcardLayer.h", true},
    {"Classes/app/SceneRoutes.cpp", "Classes/plugins/ads/ADS.h", true},
    {"jni/NativeSurface.cpp", "Classes/app/AppDelegate.h", true},
    {"jni/HostNatives.cpp", "engine/director/Director.h", true},
    {"jni/HostNatives.cpp", "Classes/shell/ANDROIDPlayMovie.h", false},
    {"jni/HostNatives.cpp", "Classes/menu/VXMainScene.h", false},
    {"samples/engine_sample.cpp", "engine/director/Director.h", true},
    {"samples/engine_sample.cpp", "Classes/shell/ScreenKit.h", false},
    {"bench/ScreenFrames.cpp", "Classes/shell/TargetScenes.h", true},
    {"bench/ScreenFrames.cpp", "tests/support/StageHarness.h", true},
    {"bench/ScreenFrames.cpp", "Classes/flashcard/BigAndSmallFlashcardLayer.h", false},
    {"bench/screen_rows_data.cpp", "Classes/listen/ListenGameScene.h", true},
    {"bench/OutsidePictures.cpp", "Classes/plugins/ads/VXHttpSingleton.h", true},
    {"web/native/main.cpp", "jni/NativeSurface.h", true},
    {"web/native/main.cpp", "Classes/app/HostEvents.h", true},
    {"web/native/main.cpp", "Classes/menu/VXMainScene.h", false},
};

class IncludeRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(IncludeRuleTest, FloorsDecide) {
  const RuleCase& c = GetParam();
  // An empty result means allowed, hence the negation below. When a row that should pass is
  // refused, the message gives the rule's reason; when one that should be refused passes, it says
  // "allowed".
  const auto why = include_floors::violation(c.file, c.target);
  EXPECT_EQ(!why.has_value(), c.allowed) << (why ? *why : "allowed");
}

// The row's words as a test name: letters and digits kept, everything else an underscore.
std::string ruleName(const ::testing::TestParamInfo<RuleCase>& info) {
  // The printed row "jni/HostNatives.cpp includes engine/director/Director.h" becomes
  // jni_HostNatives_cpp_includes_engine_director_Director_h.
  std::string name = ::testing::PrintToString(info.param);
  for (char& c : name) {
    // The cast is needed because isalnum is undefined for a negative char value other than EOF.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, IncludeRuleTest, ::testing::ValuesIn(kRuleCases), ruleName);

TEST(IncludeFloors, AFolderLoopOnOneFloorIsFound) {
  using include_floors::Include;
  // Data, platform and render share floor 1 and core is on floor 0, so each of these includes is
  // allowed by itself and the chain ends at core without coming back.
  const std::vector<Include> includes = {
      {"engine/data/Files.cpp", 1, "engine/platform/Platform.h"},
      {"engine/platform/desktop_sdl.cpp", 1, "engine/render/Renderer.h"},
      {"engine/render/Renderer.cpp", 1, "engine/core/Log.h"},
  };
  EXPECT_EQ(include_floors::engineFolderLoop(includes), std::nullopt);
  std::vector<Include> looped = includes;
  // Render to data is also allowed by itself, but it closes the circle data, platform, render.
  looped.push_back({"engine/render/Texture.cpp", 1, "engine/data/Files.h"});
  const auto loop = include_floors::engineFolderLoop(looped);
  ASSERT_TRUE(loop.has_value());
  // The folders are searched in sorted order, so the walk starts at data and the loop is reported
  // from there. Starting elsewhere would name the same loop with its words rotated, and this text
  // would not be found.
  EXPECT_NE(loop->find("data -> platform -> render -> data"), std::string::npos) << *loop;
}

TEST(IncludeFloors, TheSourceTreeKeepsItsFloors) {
  const auto includes = include_floors::scan(
      OPPOSITES_SOURCE_DIR, {"engine", "Classes", "jni", "web", "samples", "bench"});
  // scan() skips a folder that does not exist without a word, so a wrong root would give an empty
  // list and the loop below would pass with nothing checked.
  ASSERT_GT(includes.size(), 100u) << "the scan found the sources";
  for (const auto& inc : includes) {
    if (auto why = include_floors::violation(inc.file, inc.target)) {
      // A non-fatal failure lets the loop go on, so one run lists every broken include.
      ADD_FAILURE() << inc.file << ":" << inc.line << ": " << *why;
    }
  }
  const auto loop = include_floors::engineFolderLoop(includes);
  // The loop is dereferenced only when the expectation fails, which is just when it holds a value.
  EXPECT_EQ(loop, std::nullopt) << "engine folders include each other in a loop: " << *loop;
}

TEST(IncludeFloors, OnlyTheEngineServicesNameTheMachinesLibraries) {
  using include_floors::platformHeaderRule;
  // Platform and render are on floor 1, the highest that may name these headers, and "string" is
  // no platform header, so it passes from anywhere. Scene is on floor 2 and is refused. Classes
  // and web are outside engine/ and so on no floor, which refuses them too, even the web entry
  // point.
  EXPECT_EQ(platformHeaderRule("engine/platform/web_browser.cpp", "emscripten/html5.h"),
            std::nullopt);
  EXPECT_EQ(platformHeaderRule("engine/render/TextRaster.cpp", "SDL_ttf.h"), std::nullopt);
  EXPECT_EQ(platformHeaderRule("engine/scene/Label.cpp", "string"), std::nullopt);
  EXPECT_NE(platformHeaderRule("engine/scene/Label.cpp", "SDL_ttf.h"), std::nullopt);
  EXPECT_NE(platformHeaderRule("Classes/shell/JNItools.cpp", "emscripten.h"), std::nullopt);
  EXPECT_NE(platformHeaderRule("web/native/main.cpp", "emscripten.h"), std::nullopt);

  const auto includes =
      include_floors::scan(OPPOSITES_SOURCE_DIR, {"engine", "Classes", "jni", "web"},
                           /*systemHeaders=*/true);
  // Guards against a scan that finds nothing, as in the test of the floors, here for angled
  // includes.
  ASSERT_GT(includes.size(), 100u) << "the scan found the sources";
  for (const auto& inc : includes) {
    if (auto why = platformHeaderRule(inc.file, inc.target)) {
      ADD_FAILURE() << inc.file << ":" << inc.line << ": " << *why;
    }
  }
}

}  // namespace
