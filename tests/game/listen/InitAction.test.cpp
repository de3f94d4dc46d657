// The frame animation the prompts and the lion run: frames in rising or falling order, looping or
// once, and names that do not fit or frames that are missing left out with a log line.
#include <string>
#include <vector>

#include "Classes/listen/ListenGameScene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/listen/ListenStage.h"

namespace listen_test {
namespace {

struct FrameRun {
  const char* name;
  std::string stem;
  int count;
  bool loop;
  int reverse;
  std::vector<std::string> framesShown;  // every 0.1 s from the first frame on; empty: none run
  const char* logged;
};

void PrintTo(const FrameRun& run, std::ostream* out) {
  *out << run.name;
}

const std::string kTooLong(60, 'x');

const FrameRun kRuns[] = {
    {"RisingAndLooping",
     "s23hand",
     3,
     true,
     0,
     {"s23hand1.png", "s23hand2.png", "s23hand3.png", "s23hand1.png", "s23hand2.png"},
     nullptr},
    {"FallingForAnyNonZeroFlag",
     "s23hand",
     3,
     true,
     7,
     {"s23hand3.png", "s23hand2.png", "s23hand1.png", "s23hand3.png"},
     nullptr},
    {"OnceStaysOnTheLastFrame",
     "winlion",
     4,
     false,
     0,
     {"winlion1.png", "winlion2.png", "winlion3.png", "winlion4.png", "winlion4.png"},
     nullptr},
    {"AMissingFrameIsSkipped",
     "s23ear",
     3,
     true,
     0,
     {"s23ear1.png", "s23ear2.png", "s23ear1.png", "s23ear2.png"},
     "missing frame s23ear3.png"},
    {"ANameThatDoesNotFitIsSkipped", kTooLong, 2, true, 0, {}, "does not fit"},
    {"NoFramesRunNothing", "s23nothing", 2, true, 0, {}, "nothing to run"},
    {"ACountOfZeroRunsNothing", "s23hand", 0, true, 0, {}, "nothing to run"},
};

class InitAction : public ListenTest, public ::testing::WithParamInterface<FrameRun> {};

TEST_P(InitAction, RunsTheFramesThatExistInTheirOrder) {
  const FrameRun& run = GetParam();
  open();
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("s23star.png");
  stage.layer()->addChild(sprite);
  stage.logs().clear();
  game()->init_Action(run.stem, run.count, sprite, run.loop, run.reverse, 0.1f);
  if (run.logged) {
    EXPECT_TRUE(stage.logs().contains(run.logged)) << run.logged;
  }
  if (run.framesShown.empty()) {
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    return;
  }
  stage.frame();
  std::vector<std::string> shown;
  for (size_t i = 0; i < run.framesShown.size(); ++i) {
    shown.push_back(frameOf(sprite));
    stage.advance(0.1);
  }
  EXPECT_EQ(shown, run.framesShown);
}

INSTANTIATE_TEST_SUITE_P(All, InitAction, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace listen_test
