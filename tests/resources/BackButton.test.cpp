// The back button shows whole wherever a screen puts it, however near the top-left corner, and
// its touch box stays a fingertip: the picture keeps its size while its visible disc is smaller.
#include <gtest/gtest.h>

#include <string>

#include "tests/resources/Geometry.h"
#include "tests/resources/ResourceIndex.h"

namespace resource_check {
namespace {

constexpr char kBackButton[] = "PublicImage/pubback.png";
constexpr double kLeastTouchBox = 80;

struct Place {
  const char* screens;
  Point at;
};

const Place kPlaces[] = {
    {"listen game, sea and beach", {50, 730}},
    {"flashcards", {60, 713}},
    {"parents' page, tall/short, big/small", {63, 707}},
    {"fat/thin", {63, 720}},
};

TEST(BackButton, ShowsWholeOnTheStageWhereverAScreenPutsItAndKeepsAFingertipBox) {
  ScreenArt art("back button", {});
  std::optional<Picture> button = art.get(kBackButton);
  ASSERT_TRUE(button);
  EXPECT_GE(std::min(button->width(), button->height()), kLeastTouchBox)
      << "the touch box is the picture: " << button->width() << " x " << button->height();
  for (const Place& place : kPlaces) {
    const Box seen = visibleBox(*button, place.at);
    EXPECT_TRUE(inside(seen, kStage)) << place.screens << ": the button at " << str(place.at)
                                      << " shows at " << str(seen) << ", cut by the stage's edge";
  }
}

}  // namespace
}  // namespace resource_check
