// The shared video player: holds the scene to show once the host reports the end of a video.
// At most one is current; sharePlayer() answers it (null when none).
#pragma once

namespace engine {
class Scene;
}

class ANDROIDPlayMovie {
 public:
  // The caller has taken one counted reference on `scene`; it passes to the player.
  static ANDROIDPlayMovie* create(engine::Scene* scene);
  static ANDROIDPlayMovie* sharePlayer();

  void PlayVideo();  // the intro video
  void PlayVideo(int number);
  // Hands the scene to the engine's run-with-scene, drops the reference, destroys the player.
  void moviePlayEnd();

 private:
  explicit ANDROIDPlayMovie(engine::Scene* scene) : pendingScene(scene) {}
  ~ANDROIDPlayMovie();

  engine::Scene* pendingScene;
  static ANDROIDPlayMovie* sharedPlayer;
};
