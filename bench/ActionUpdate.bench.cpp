// One frame's update with N nodes, each running a sequence of an eased move, a fade, a rotate
// and a call-back, repeated forever. Goal: 10,000 nodes under 2 ms a frame on one core.
#include <benchmark/benchmark.h>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

void BM_ActionFrame(benchmark::State& state) {
  engine::Director& director = engine::Director::instance();
  director.reset();
  engine::Scene* scene = engine::Scene::create();
  director.runWithScene(scene);
  director.step(1.0 / 60);
  long callbacks = 0;
  for (int i = 0; i < state.range(0); ++i) {
    engine::Node* node = engine::Node::create();
    node->setPosition(static_cast<float>(i % 1280), static_cast<float>(i % 768));
    scene->addChild(node);
    auto* sequence = engine::Sequence::create(
        {engine::EaseOut::create(engine::MoveBy::create(0.5, engine::Vec2(20, 0)), 2),
         engine::FadeTo::create(0.3, 100), engine::RotateTo::create(0.4, 90),
         engine::CallFunc::create([&callbacks] { ++callbacks; })});
    node->runAction(engine::RepeatForever::create(sequence));
  }
  director.step(1.0 / 60);
  for (auto _ : state) {
    director.step(1.0 / 60);
  }
  state.counters["callbacks"] = static_cast<double>(callbacks);
  director.reset();
}
BENCHMARK(BM_ActionFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
