// Scene stack and frame order.
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/StageHarness.h"

namespace {

// Records its life on the stage into a shared journal.
class JournalLayer : public engine::Layer {
 public:
  // The journal is borrowed and must outlive the layer, whose destructor still writes to it. The
  // layer is autoreleased, so a parent has to take it before the pool is drained.
  static JournalLayer* create(std::vector<std::string>* journal, std::string name) {
    auto* l = engine::createAutoreleased<JournalLayer>();
    l->journal_ = journal;
    l->name_ = std::move(name);
    return l;
  }
  ~JournalLayer() override {
    // A layer destroyed before create() has set the pointer has no journal to write to.
    if (journal_) journal_->push_back(name_ + " freed");
  }
  void onEnter() override {
    engine::Layer::onEnter();
    journal_->push_back(name_ + " enter");
  }
  void onExit() override {
    // Noted before the base class leaves the stage, mirroring onEnter(), which notes after the
    // base class has entered.
    journal_->push_back(name_ + " exit");
    engine::Layer::onExit();
  }

 private:
  std::vector<std::string>* journal_ = nullptr;
  std::string name_;
};

// The layer is the scene's child, so its lines in the journal stand for the scene's own entering,
// leaving and freeing.
engine::Scene* sceneWith(std::vector<std::string>* journal, const std::string& name) {
  engine::Scene* s = engine::Scene::create();
  s->addChild(JournalLayer::create(journal, name));
  return s;
}

TEST(Director, ReplaceAppliesNextFrameAndFreesTheOldScene) {
  std::vector<std::string> journal;  // outlives the stage, whose teardown still writes to it
  testing_support::StageHarness stage;
  stage.run(sceneWith(&journal, "a"));
  EXPECT_EQ(journal, (std::vector<std::string>{"a enter"}));

  engine::Director::instance().replaceScene(sceneWith(&journal, "b"));
  EXPECT_EQ(journal.size(), 1u) << "replacement waits for the next frame";
  stage.frame();
  // The old scene is gone completely before the new one enters, so the two are not on the stage
  // together.
  EXPECT_EQ(journal, (std::vector<std::string>{"a enter", "a exit", "a freed", "b enter"}));
  EXPECT_EQ(engine::Director::instance().sceneStackSize(), 1u);
}

TEST(Director, RunWithSceneWhileOneRunsPushesAboveIt) {
  std::vector<std::string> journal;  // outlives the stage, whose teardown still writes to it
  testing_support::StageHarness stage;
  stage.run(sceneWith(&journal, "menu"));
  stage.run(sceneWith(&journal, "end1"));
  stage.run(sceneWith(&journal, "end2"));
  EXPECT_EQ(engine::Director::instance().sceneStackSize(), 3u);
  // A covered scene exits but is not freed: the journal has "menu exit" and no "menu freed".
  EXPECT_EQ(journal, (std::vector<std::string>{"menu enter", "menu exit", "end1 enter", "end1 exit",
                                               "end2 enter"}));
  // Replacing swaps only the top; the scenes below stay.
  engine::Director::instance().replaceScene(sceneWith(&journal, "loading"));
  stage.frame();
  // The depth stays at 3 because "loading" took the place of "end2".
  EXPECT_EQ(engine::Director::instance().sceneStackSize(), 3u);
  EXPECT_EQ(journal.back(), "loading enter");
}

TEST(Director, PopToRootThenReplaceLeavesOnlyTheNewScene) {
  std::vector<std::string> journal;  // outlives the stage, whose teardown still writes to it
  testing_support::StageHarness stage;
  stage.run(sceneWith(&journal, "menu"));
  stage.run(sceneWith(&journal, "end1"));
  stage.run(sceneWith(&journal, "end2"));
  // Cleared so that the comparison below sees just what the pop and the replacement cause.
  journal.clear();
  // Both requests are made before a frame runs and must combine: the pop cuts three scenes down to
  // the root, and the replacement then takes the root's place, leaving one.
  engine::Director::instance().popToRootScene();
  engine::Director::instance().replaceScene(sceneWith(&journal, "loading"));
  stage.frame();
  EXPECT_EQ(engine::Director::instance().sceneStackSize(), 1u);
  // Only the running scene exits; the ones below left the stage when they were covered.
  EXPECT_EQ(journal, (std::vector<std::string>{"end2 exit", "end2 freed", "end1 freed",
                                               "menu freed", "loading enter"}));

  // Alone on the stack it removes nothing.
  engine::Director::instance().popToRootScene();
  stage.frame();
  EXPECT_EQ(engine::Director::instance().sceneStackSize(), 1u);
  EXPECT_EQ(journal.back(), "loading enter");
}

// A running scene "a" that counts its every-frame ticks.
class TickingSceneTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the stage, whose teardown still writes to it
  // Members are destroyed in reverse order, so declaring the stage after the journal makes it go
  // first.
  testing_support::StageHarness stage;
  int ticks = 0;
  void SetUp() override {
    engine::Scene* a = sceneWith(&journal, "a");
    stage.run(a);
    // Scheduled after run(), so the count is still 0 when the test body starts.
    a->schedule(
        "t", [this](float) { ++ticks; }, 0);
  }
};

// A scene that calls back as it enters the stage.
class EnteringScene : public engine::Scene {
 public:
  static EnteringScene* create(std::function<void(engine::Scene*)> onEntering) {
    auto* s = engine::createAutoreleased<EnteringScene>();
    s->onEntering_ = std::move(onEntering);
    return s;
  }
  // The base class goes first, so the call-back finds a scene that has already entered and can run
  // actions on it.
  void onEnter() override {
    engine::Scene::onEnter();
    if (onEntering_) onEntering_(this);
  }

 private:
  std::function<void(engine::Scene*)> onEntering_;
};

// An action run during a frame gets its first step in the next frame, whoever runs it: a timer's
// tick or a scene entering the stage, before the actions' turn, as much as another action's
// call-back. One run between frames (by a touch) is stepped in the frame that follows.
TEST(DirectorFrameOrder, AnActionRunDuringAFrameIsFirstSteppedInTheNext) {
  enum class RunBy { TimerTick, SceneEntering, ActionCallback, TouchBetweenFrames };
  struct Case {
    const char* name;
    RunBy by;
    // How many frames after the one it was run in the action must get its first step.
    uint64_t framesLater;
  };
  const Case cases[] = {
      {"a timer's tick", RunBy::TimerTick, 1},
      {"a scene entering", RunBy::SceneEntering, 1},
      {"an action's call-back", RunBy::ActionCallback, 1},
      {"a touch between frames", RunBy::TouchBetweenFrames, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::StageHarness stage;
    engine::Scene* scene = engine::Scene::create();
    stage.run(scene);
    engine::Director& director = engine::Director::instance();
    // Zero means "not yet"; the frames advanced below take the counter past it before the probe
    // runs.
    uint64_t ranIn = 0, steppedIn = 0;
    // A CallFunc is done in its first step, so the frame it notes is the frame in which the action
    // was first stepped. The node is a parameter because the entering case runs the probe on a
    // different scene.
    auto runProbe = [&](engine::Node* on) {
      ranIn = director.frameCount();
      on->runAction(engine::CallFunc::create([&] { steppedIn = director.frameCount(); }));
    };
    stage.advance(0.1);
    switch (c.by) {
      case RunBy::TimerTick:
        scene->schedule(
            "probe",
            [&](float) {
              // Taken off at its first tick; otherwise each later tick would run another probe and
              // overwrite ranIn.
              scene->unschedule("probe");
              runProbe(scene);
            },
            0);
        break;
      case RunBy::SceneEntering:
        // The replacement applies inside the next frame, so the new scene's onEnter(), and the
        // probe with it, runs during that frame.
        director.replaceScene(EnteringScene::create(runProbe));
        break;
      case RunBy::ActionCallback:
        // The outer action is stepped in the coming frame and starts the probe from within the
        // actions' turn. The probe must still wait for the frame after.
        scene->runAction(engine::CallFunc::create([&] { runProbe(scene); }));
        break;
      case RunBy::TouchBetweenFrames:
        // Runs at once, outside a frame. The expected distance is 0 because frameCount() already
        // gives the number of the frame that follows.
        runProbe(scene);
        break;
    }
    stage.advance(0.1);
    // Checked first, since a probe that did not run would leave 0 and make the comparison below
    // misleading.
    ASSERT_NE(steppedIn, 0u) << "the probe never ran";
    EXPECT_EQ(steppedIn, ranIn + c.framesLater)
        << "run in frame " << ranIn << ", first stepped in frame " << steppedIn;
  }
}

TEST_F(TickingSceneTest, PauseStopsActionsAndTimersButNotSceneChanges) {
  engine::Director::instance().pause();
  // A second would bring about 60 ticks if the timers were running.
  stage.advance(1);
  EXPECT_EQ(ticks, 0);
  engine::Director::instance().replaceScene(sceneWith(&journal, "b"));
  stage.frame();
  EXPECT_EQ(journal.back(), "b enter");
  // The director is shared by the whole process, so the pause must not be left on for the next
  // test.
  engine::Director::instance().resume();
}

TEST_F(TickingSceneTest, StoppedAnimationFreezesTheMainLoop) {
  engine::Director::instance().stopAnimation();
  stage.advance(1);
  EXPECT_EQ(ticks, 0);
  engine::Director::instance().startAnimation();
  stage.advance(0.1);
  // 0.1 s at 60 frames a second is 6 ticks. The second spent stopped is not made up for, or there
  // would be about 66.
  EXPECT_EQ(ticks, 6);
}

TEST(Director, EndRunsTheScenesOffAndStopsTheLoop) {
  std::vector<std::string> journal;  // outlives the stage, whose teardown still writes to it
  testing_support::StageHarness stage;
  stage.run(sceneWith(&journal, "a"));
  engine::Director::instance().end();
  // The loop is turned by hand once after end(): the call answers false, and by then the scene has
  // exited and been freed.
  EXPECT_FALSE(engine::Director::instance().mainLoop(1.0 / 60));
  EXPECT_FALSE(engine::Director::instance().isMainLoopRunning());
  EXPECT_EQ(journal, (std::vector<std::string>{"a enter", "a exit", "a freed"}));
}

TEST(Director, WindowPixelsMapToDesignUnitsWithExactFit) {
  testing_support::StageHarness stage;
  auto& d = engine::Director::instance();
  d.setFrameSize(640, 480);
  // The two axes scale separately: 640 by 480 pixels cover 1280 by 768 units, so x = 320 becomes
  // 640. The y axis also flips: the window's top row, 0, is 768 in design units, and its bottom,
  // 480, is 0.
  engine::Vec2 p = d.windowToDesign(engine::Vec2(320, 0));
  EXPECT_FLOAT_EQ(p.x, 640);
  EXPECT_FLOAT_EQ(p.y, 768);
  p = d.windowToDesign(engine::Vec2(0, 480));
  EXPECT_FLOAT_EQ(p.y, 0);
}

TEST(Director, DumpDescribesTheRunningTree) {
  std::vector<std::string> journal;
  testing_support::StageHarness stage;
  EXPECT_EQ(stage.dump(), "{\"scene\":null}");
  stage.run(sceneWith(&journal, "a"));
  const std::string dump = stage.dump();
  // Searched for as fragments, so other fields in the dump may change without failing the test.
  EXPECT_NE(dump.find("\"type\":\"Scene\""), std::string::npos);
  EXPECT_NE(dump.find("\"type\":\"Layer\""), std::string::npos);
}

}  // namespace

namespace {

TEST(Director, TwoReplacementsInOneFrameEnterOnlyTheLast) {
  std::vector<std::string> journal;
  testing_support::StageHarness stage;
  stage.run(sceneWith(&journal, "a"));
  engine::Director::instance().replaceScene(sceneWith(&journal, "b"));
  // Takes the place of the pending "b", which has not reached the stage.
  engine::Director::instance().replaceScene(sceneWith(&journal, "c"));
  stage.frame();
  // b never enters; the frame's end frees it.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a enter", "a exit", "a freed", "c enter", "b freed"}));
}

}  // namespace

namespace {

// Creating a sprite is enough to put its picture in the texture cache, even before the scene runs.
// The sprites then hold the textures for as long as the scene lives.
engine::Scene* sceneShowing(std::initializer_list<const char*> images) {
  engine::Scene* s = engine::Scene::create();
  for (const char* image : images) s->addChild(engine::Sprite::create(image));
  return s;
}

// A lookup that does not load, so asking does not bring a purged texture back.
bool cached(const char* image) {
  return engine::TextureCache::instance().textureForKey(image) != nullptr;
}

// The names give each picture's part in the replacement tests: shown by the old scene alone, by
// both scenes, by the new one alone, or also held outside any scene.
constexpr char kOnlyOld[] = "UnitMenu/image/bg.jpg";
constexpr char kShared[] = "PublicImage/pubback.png";
constexpr char kOnlyNew[] = "UnitMenu/image/tvendbg.jpg";
constexpr char kHeldElsewhere[] = "UnitMenu/image/blackBg.png";

TEST(DirectorTexturePurge, AfterAReplacedSceneIsFreedOnlyTexturesNoOneHoldsGo) {
  testing_support::StageHarness stage;
  stage.run(sceneShowing({kOnlyOld, kShared, kHeldElsewhere}));
  // A second reference beside the sprite's, which outlasts the old scene and so must keep the
  // texture in the cache.
  engine::RefPtr<engine::Texture> held(
      engine::TextureCache::instance().textureForKey(kHeldElsewhere));
  // Without this, a picture that failed to load would later pass as purged.
  ASSERT_TRUE(cached(kOnlyOld) && cached(kShared) && held);

  engine::Director::instance().replaceScene(sceneShowing({kShared, kOnlyNew}));
  EXPECT_TRUE(cached(kOnlyOld)) << "nothing is purged before the change applies";
  stage.frame();
  EXPECT_FALSE(cached(kOnlyOld)) << "the old scene's own texture went with it";
  EXPECT_TRUE(cached(kShared)) << "the new scene shows it";
  EXPECT_TRUE(cached(kOnlyNew));
  EXPECT_TRUE(cached(kHeldElsewhere)) << "someone else still holds it";
}

TEST(DirectorTexturePurge, WhatWasMadeInTheFrameTheSceneLeftGoesWithIt) {
  // A touch in the same frame turns a page: its new picture is only in the pool when the
  // replace applies, and is let go once the frame ends.
  testing_support::StageHarness stage;
  stage.run(sceneShowing({kOnlyOld}));
  engine::Director::instance().replaceScene(sceneShowing({kShared}));
  // The result is dropped on purpose: the autorelease pool is the sprite's sole holder. The purge
  // therefore has to come after the pool is drained, or this texture would still count as held.
  engine::Sprite::create(kOnlyNew);
  ASSERT_TRUE(cached(kOnlyNew));
  stage.frame();
  EXPECT_FALSE(cached(kOnlyOld));
  EXPECT_FALSE(cached(kOnlyNew)) << "no one holds it once the frame's pool is drained";
  EXPECT_TRUE(cached(kShared));
}

TEST(DirectorTexturePurge, PushingAboveAScenePurgesNothing) {
  testing_support::StageHarness stage;
  stage.run(sceneShowing({kOnlyOld}));
  engine::Director::instance().pushScene(sceneShowing({kOnlyNew}));
  // A push covers the old scene without freeing it, so its sprite goes on holding the texture.
  stage.frame();
  EXPECT_TRUE(cached(kOnlyOld)) << "the scene below still shows it";
  engine::Director::instance().popScene();
  stage.frame();
  EXPECT_FALSE(cached(kOnlyNew)) << "the popped scene was freed, and its texture with it";
  EXPECT_TRUE(cached(kOnlyOld));
}

}  // namespace

namespace {

TEST(Director, EndFreesAPendingSceneWhoseBuildStartedActions) {
  std::vector<std::string> journal;  // outlives the stage
  testing_support::StageHarness stage;
  // A plain scene that writes no journal, so the lines below can come from the pending one alone.
  stage.run(engine::Scene::create());
  engine::Scene* pending = sceneWith(&journal, "pending");
  // Started on a layer that has not entered the stage. Five seconds is far longer than the single
  // 1/60 s turn below, so the action cannot finish and let go of its target by itself.
  pending->getChildren().front()->runAction(engine::MoveBy::create(5, engine::Vec2(1, 0)));
  engine::Director::instance().replaceScene(pending);
  engine::Director::instance().end();
  engine::Director::instance().mainLoop(1.0 / 60);
  // There is no "pending enter": the scene is dropped without reaching the stage.
  EXPECT_EQ(journal, (std::vector<std::string>{"pending freed"}))
      << "its action must not keep it alive";
}

}  // namespace
