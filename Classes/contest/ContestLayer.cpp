/*
 * Gives the contest layers their common stage behaviour by forwarding touch registration and the
 * back key to the shared helpers and stopping the music before the base class leaves.
 */
#include "Classes/contest/ContestLayer.h"

#include "Classes/contest/ContestFrame.h"
#include "engine/audio/AudioEngine.h"

namespace contest {

void ContestLayer::onExit() {
  engine::AudioEngine::instance().stopBackgroundMusic();
  engine::Layer::onExit();
}

void ContestLayer::touchMoved(engine::Touch*) {}

void ContestLayer::touchEnded(engine::Touch*) {}

void ContestLayer::registerWithTouchDispatcher() {
  registerLayerTouch(this);
}

void ContestLayer::keyBackClicked() {
  leaveByBackKey();
}

}  // namespace contest
