// Handlers that pull the rug: a layer whose own touch, back-key, timer or action call-back removes
// it from the stage. The layer must stay alive until its handler returns (a handler reads its own
// fields after the removal) and be freed once the dispatch is over; a layer removed by an earlier
// handler of the same dispatch hears nothing more. Run under ASan these also catch use after free.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/StageHarness.h"

namespace {

// What the test learns about one layer; kept outside it so that nothing reads a freed layer.
struct Fate {
  int heard = 0;
  bool destroyed = false;
  bool aliveAfterRemovingItself = false;
};

class RugLayer : public engine::Layer {
 public:
  static RugLayer* create(Fate* fate) {
    auto* layer = engine::createAutoreleased<RugLayer>();
    layer->fate_ = fate;
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    return layer;
  }
  ~RugLayer() override { fate_->destroyed = true; }

  // Runs inside this layer's first handler call; may remove this layer or others.
  std::function<void(RugLayer*)> inHandler;

  void handle() {
    Fate* fate = fate_;
    ++fate->heard;
    // Once only: timers and repeated taps fire again, and the set-up acts on layers that may be
    // gone by then.
    std::function<void(RugLayer*)> once = std::move(inHandler);
    inHandler = nullptr;
    if (once) once(this);
    // Only the fate is touched from here on, so a freed layer is seen, not read.
    fate->aliveAfterRemovingItself = !fate->destroyed;
    if (!fate->destroyed) marker_ = fate->heard;  // a field of the handler's own layer
  }

  bool touchBegan(engine::Touch*) override {
    if (firesOn == Fires::TouchBegan) handle();
    return true;
  }
  void touchEnded(engine::Touch*) override {
    if (firesOn == Fires::TouchEnded) handle();
  }
  void keyBackClicked() override {
    if (firesOn == Fires::BackKey) handle();
  }

  enum class Fires { TouchBegan, TouchEnded, BackKey, Timer, Action };
  Fires firesOn = Fires::TouchBegan;

 private:
  Fate* fate_ = nullptr;
  int marker_ = 0;
};

// One kind of handler: how a layer is set to fire on it, and how the stage sets it off.
struct HandlerKind {
  const char* name;
  RugLayer::Fires fires;
  std::function<void(RugLayer*)> arm;  // extra set-up on the layer (timers, actions)
  std::function<void(testing_support::StageHarness&)> trigger;
};

void PrintTo(const HandlerKind& kind, std::ostream* os) {
  *os << kind.name;
}

const HandlerKind kHandlerKinds[] = {
    {"TouchBegan", RugLayer::Fires::TouchBegan, nullptr,
     [](testing_support::StageHarness& stage) { stage.tap(10, 10); }},
    {"TouchEnded", RugLayer::Fires::TouchEnded, nullptr,
     [](testing_support::StageHarness& stage) { stage.tap(10, 10); }},
    {"BackKey", RugLayer::Fires::BackKey, nullptr,
     [](testing_support::StageHarness& stage) { stage.backKey(); }},
    {"Timer", RugLayer::Fires::Timer,
     [](RugLayer* layer) {
       layer->schedule(
           "rug", [layer](float) { layer->handle(); }, 0);
     },
     [](testing_support::StageHarness& stage) { stage.frame(); }},
    {"ActionCallback", RugLayer::Fires::Action,
     [](RugLayer* layer) {
       layer->runAction(engine::CallFunc::create([layer] { layer->handle(); }));
     },
     [](testing_support::StageHarness& stage) { stage.frame(); }},
};

class HandlerSafetyTest : public ::testing::TestWithParam<HandlerKind> {
 protected:
  // Declared before the stage: layers still on it are freed when the stage goes, and write here.
  Fate fate, first, second;
  testing_support::StageHarness stage;
  engine::Scene* scene = engine::Scene::create();

  void SetUp() override { stage.run(scene); }

  RugLayer* addLayer(Fate* fate) {
    RugLayer* layer = RugLayer::create(fate);
    layer->firesOn = GetParam().fires;
    scene->addChild(layer);
    if (GetParam().arm) GetParam().arm(layer);
    return layer;
  }
  // Lets go of the creators' references, as the end of a frame would, without running one: the
  // scene is then all that holds the layers.
  void trigger() {
    engine::AutoreleasePool::instance().drain();
    GetParam().trigger(stage);
  }
};

TEST_P(HandlerSafetyTest, ALayerRemovingItselfLivesUntilItsHandlerReturns) {
  RugLayer* layer = addLayer(&fate);
  layer->inHandler = [](RugLayer* self) { self->removeFromParent(true); };
  trigger();
  EXPECT_EQ(fate.heard, 1);
  EXPECT_TRUE(fate.aliveAfterRemovingItself);
  stage.frame();
  EXPECT_TRUE(fate.destroyed) << "freed once nothing runs it any more";
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_P(HandlerSafetyTest, ALayerRemovedByAnEarlierHandlerHearsNothingMore) {
  RugLayer* a = addLayer(&first);
  RugLayer* b = addLayer(&second);
  a->inHandler = [b](RugLayer*) { b->removeFromParent(true); };
  b->inHandler = [](RugLayer*) { ADD_FAILURE() << "a removed layer heard its handler"; };
  trigger();
  EXPECT_EQ(first.heard, 1);
  EXPECT_EQ(second.heard, 0);
  stage.frame();
  EXPECT_TRUE(second.destroyed);
  EXPECT_FALSE(first.destroyed);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_P(HandlerSafetyTest, AHandlerMayReplaceTheSceneThatHoldsIt) {
  RugLayer* layer = addLayer(&fate);
  layer->inHandler = [](RugLayer* self) {
    engine::Director::instance().replaceScene(engine::Scene::create());
    self->removeFromParent(true);
  };
  trigger();
  EXPECT_TRUE(fate.aliveAfterRemovingItself);
  stage.frame();
  EXPECT_TRUE(fate.destroyed);
  EXPECT_NE(stage.scene(), scene);
}

INSTANTIATE_TEST_SUITE_P(All, HandlerSafetyTest, ::testing::ValuesIn(kHandlerKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
