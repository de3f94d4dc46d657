// The tour: drives the game headlessly through every screen's key moments and writes one PNG per
// moment, plus a contact sheet of them all, for people to look at.
//
//   opposites_tour [--out DIR]   pictures into DIR (default build/tour)
//   opposites_tour --check       every moment reached, no pictures drawn (quick; run by ctest)
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/shell/ANDROIDPlayMovie.h"
#include "tests/tour/ContactSheet.h"
#include "tests/tour/TourMoments.h"

namespace {

struct Options {
  std::string out = "build/tour";
  bool check = false;
};

bool parse(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) {
      options->check = true;
    } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      options->out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--out DIR] [--check]\n", argv[0]);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, &options)) return 2;
  if (!options.check) std::filesystem::create_directories(options.out);

  std::vector<tour::Shot> shots;
  int missed = 0;
  for (size_t i = 0; i < tour::kMomentCount; ++i) {
    const tour::Moment& moment = tour::kMoments[i];
    bool reached = false;
    {
      tour::Stage stage;
      stage.run(moment.build());
      reached = !moment.play || moment.play(stage);
      stage.advance(moment.seconds);
      if (reached && !options.check) {
        const std::string path = options.out + "/" + moment.name + ".png";
        if (stage.screenshot(path)) {
          shots.push_back({moment.name, path});
        } else {
          std::fprintf(stderr, "tour: %s: no screenshot\n", moment.name);
          reached = false;
        }
      }
      // A video the screen asked for holds a scene; let it go with the stage.
      if (ANDROIDPlayMovie* player = ANDROIDPlayMovie::sharePlayer()) player->moviePlayEnd();
    }
    std::printf("tour: %-30s %s\n", moment.name, reached ? "ok" : "NOT REACHED");
    if (!reached) ++missed;
  }
  if (!options.check) {
    const std::string sheet = options.out + "/contact_sheet.png";
    if (!tour::writeContactSheet(shots, sheet)) ++missed;
    std::printf("tour: %zu pictures and %s\n", shots.size(), sheet.c_str());
  }
  std::printf("%d passed, %d failed\n", static_cast<int>(tour::kMomentCount) - missed, missed);
  return missed ? 1 : 0;
}
