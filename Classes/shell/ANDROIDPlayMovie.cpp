#include "Classes/shell/ANDROIDPlayMovie.h"

#include "Classes/shell/JNItools.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

ANDROIDPlayMovie* ANDROIDPlayMovie::sharedPlayer = nullptr;

ANDROIDPlayMovie* ANDROIDPlayMovie::create(engine::Scene* scene) {
  // A player still waiting is superseded: its scene could never be shown, so free it.
  delete sharedPlayer;
  sharedPlayer = new ANDROIDPlayMovie(scene);
  return sharedPlayer;
}

ANDROIDPlayMovie* ANDROIDPlayMovie::sharePlayer() {
  return sharedPlayer;
}

ANDROIDPlayMovie::~ANDROIDPlayMovie() {
  if (pendingScene) {
    // Never shown: what its build started (actions, timers) holds its nodes; stop it so that the
    // scene, and what its screen loaded, is freed.
    pendingScene->cleanup();
    pendingScene->release();
  }
  if (sharedPlayer == this) sharedPlayer = nullptr;
}

void ANDROIDPlayMovie::PlayVideo() {
  JNItools::callJavaStaticVoidMathod("sendMSG_PlayVedio");
}

void ANDROIDPlayMovie::PlayVideo(int number) {
  JNItools::callJavaStaticIntegerMathod("sendMSG_PlayVedio", number);
}

void ANDROIDPlayMovie::moviePlayEnd() {
  engine::Scene* scene = pendingScene;
  pendingScene = nullptr;
  if (scene) {
    engine::Director::instance().runWithScene(scene);
    scene->release();
  }
  delete this;
}
