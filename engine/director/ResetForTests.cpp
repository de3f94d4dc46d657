/*
 * Puts the process-wide services back one after another through their own calls, keeping no state
 * here. The order matters: scenes are torn down while the services they use still stand, and the
 * stored settings are reloaded last.
 */
#include "engine/director/ResetForTests.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Notifications.h"
#include "engine/core/Seams.h"
#include "engine/data/FileWorker.h"
#include "engine/data/Files.h"
#include "engine/data/Settings.h"
#include "engine/director/Director.h"
#include "engine/director/Recorder.h"
#include "engine/net/HttpClient.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/Renderer.h"

namespace engine {

void resetForTests() {
  recording::endSession();
  // Scenes go first: their exits may still post, play or send.
  Director& director = Director::instance();
  director.reset();
  director.setRenderer(nullptr);
  director.setDrawEveryFrame(false);
  director.setPreparingBudget(-1);
  director.setFrameSize(1280, 768);
  director.setAnimationInterval(1.0 / 60);
  director.setDisplayStats(false);

  NotificationCenter::instance().reset();
  // Replaced after the scenes are gone, so sounds their exits start reach the old backend and the
  // fresh one begins with no recorded calls.
  AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());

  HttpClient& http = HttpClient::instance();
  http.shutdown();
  http.setTimeouts(HttpClient::kDefaultConnectSeconds, HttpClient::kDefaultTotalSeconds);
  http.setMaxBodyBytes(HttpClient::kDefaultMaxBodyBytes);

  FileWorker::instance().discardForTesting();
  DecodeQueue::instance().stopWorkers();

  seams::setWallClock({});
  seams::setFrameClock({});
  seams::setRandom32({});

  Files::instance().resetForTesting();
  // Comes after the files reset, because the settings are read from the writable folder it has
  // just looked up again.
  Settings::instance().reloadForTesting();
}

}  // namespace engine
