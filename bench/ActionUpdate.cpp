// One frame's update with 10,000 nodes, each running a sequence of an eased move, a fade, a
// rotate and a call-back, repeated forever.
#include "bench/Sections.h"
#include "bench/Timing.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/StageHarness.h"

namespace bench {

// Attaches the nodes to a running scene, lets one frame pass, then times 120 director steps one by
// one and reports their median against the 2 ms goal.
void actionUpdate(Table& table) {
  table.heading("actions");
  testing_support::StageHarness stage;
  engine::Scene* scene = engine::Scene::create();
  stage.run(scene);
  long callbacks = 0;
  constexpr int kNodes = 10000;
  for (int i = 0; i < kNodes; ++i) {
    engine::Node* node = engine::Node::create();
    node->setPosition(static_cast<float>(i % 1280), static_cast<float>(i % 768));
    scene->addChild(node);
    // One round lasts 0.5 + 0.3 + 0.4 = 1.2 s, so the 2 s timed below hold one call-back per node;
    // the second would come at 2.4 s.
    auto* sequence = engine::Sequence::create(
        {engine::EaseOut::create(engine::MoveBy::create(0.5, engine::Vec2(20, 0)), 2),
         engine::FadeTo::create(0.3, 100), engine::RotateTo::create(0.4, 90),
         engine::CallFunc::create([&callbacks] { ++callbacks; })});
    node->runAction(engine::RepeatForever::create(sequence));
  }
  // Runs outside the samples, so work done only on the first update isn't counted.
  stage.frame();
  Samples times;
  {
    // The block ends the pin's lifetime before the row is built.
    PinnedToOneCore pin;
    for (int i = 0; i < 120; ++i) {
      const double t0 = nowSeconds();
      engine::Director::instance().step(1.0 / 60);
      times.add((nowSeconds() - t0) * 1e3);
    }
  }
  table.add({"10,000 nodes with running actions: update", times.median(), "ms", "", NAN,
             Goal::valueBelow(2), times.spread(),
             std::to_string(callbacks) + " call-backs in 2 s of frames"});
}

}  // namespace bench
