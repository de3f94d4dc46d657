/*
 * Passes the host's end-of-video report on to the waiting player, or logs it and drops it when
 * sharePlayer() gives none.
 */
#include "Classes/app/HostEvents.h"

#include "Classes/shell/ANDROIDPlayMovie.h"
#include "engine/core/Log.h"

namespace host_events {

void videoEnded() {
  engine::log("########ANDROIDPlayMovie  removeMoviePlayer");
  ANDROIDPlayMovie* player = ANDROIDPlayMovie::sharePlayer();
  // The null check lets a second report for one video end here.
  if (!player) {
    engine::log("ANDROIDPlayMovie: no video is waiting for its end; report ignored");
    return;
  }
  player->moviePlayEnd();
}

}  // namespace host_events
