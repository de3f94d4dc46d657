#include "Classes/contest/big_small_data.h"

#include "engine/scene/Node.h"

namespace big_small {

// clang-format off

constexpr SetSide kSets[kCharacterSets][2] = {
    // left: child, balloon, balloon at                       right: child, balloon, balloon at
    {{{458, 378}, "s22BSch1Bubble.png",     {470, 330}}, {{810, 405}, "s22BSch1Bubble.png",      {825, 372}}},
    {{{442, 346}, "s22BSch2LeftBubble.png", {440, 328}}, {{892, 405}, "s22BSch2RightBubble.png", {878, 343}}},
    {{{416, 402}, "s22BSch3LeftBubble.png", {467, 386}}, {{828, 422}, "s22BSch3RightBubble.png", {824, 481}}},
};

constexpr const char* kBursts[kCharacterSets] = {
    "CompeteGame/image/whitebob.plist",
    "CompeteGame/image/yellowbob.plist",
    "CompeteGame/image/greenbob.plist",
};

constexpr SideTags kSides[2] = {
    // bunch  at          child  balloon  prompt  word  from         to            big word           small word
    {3,       {290, 464}, 5,     7,       9,      11,   {{-76, 594},  {76, 594}},   "s22bigleft.png",  "s22smallleft.png"},
    {4,       {940, 464}, 6,     8,       10,     12,   {{1352, 594}, {1204, 594}}, "s22bigright.png", "s22smallright.png"},
};

// The fat/thin button (tag 1) is built before the tall/short one (tag 2).
constexpr contest::BarButton kSwitchBar[2] = {
    // image                                   position   tag  on at build
    {"CompeteGame/image/s22labmouse-ipad.png", {161, 57}, 1,   true},
    {"CompeteGame/image/s22labtree-ipad.png",  {59, 57},  2,   false},
};
constexpr contest::BarButton kBackButton =
    {"PublicImage/pubback.png",                {63, 707}, engine::Node::kNoTag, true};

constexpr const char* kBuildImages[] = {
    "CompeteGame/image/s22Bigch1ch2Pics-ipad.png",
    "CompeteGame/image/s22Bigch3Pics-ipad.png",
    "CompeteGame/image/s22BigPics-ipad.png",
    "PublicImage/pubback.png",
    "CompeteGame/image/s22labmouse-ipad.png",
    "CompeteGame/image/s22labtree-ipad.png",
    "CompeteGame/image/s22bigbg-ipad.jpg",
    "CompeteGame/image/s22prompt-ipad.png",
    "CompeteGame/image/s22clourbubles-ipad.png",
};
const size_t kBuildImageCount = sizeof kBuildImages / sizeof kBuildImages[0];

// The countdown's board and the popped balloons' particles.
constexpr const char* kRoundImages[] = {
    "CompeteGame/image/s22middle-ipad.png",
    "CompeteGame/image/bobparticle.png",
};
const size_t kRoundImageCount = sizeof kRoundImages / sizeof kRoundImages[0];

constexpr Timeline kTimeline = {
    10,           // countdown start
    {625, 868},   // board from
    {625, 721},   // board to
    {625, 721},   // time label
    1.0,          // result delay
    1.5,          // curtain after a winner
    1.0,          // curtain after a tie
    0.05f,        // win by
    0.4,          // second word gap
    {0.2, true},  // word motion
    0.1,          // balloon start
    0.025,        // balloon per tap
    1.0f / 12,    // child frame seconds
    3,            // sway from
    3,            // sway span
    0.2,          // sway out
    0.4,          // sway back
    0.2,          // sway home
    5,            // bee interval from
    3,            // bee interval span
    20,           // bee draws
    10,           // bee left below
    0.2f,         // bee min scale
    868,          // bee start y
    1.0,          // bee flight
    550,          // balloon height for the bee
    0.5f,         // bee height share
    1.0f / 12,    // bee frame seconds
    120,          // burst above
    {640, 100},   // opening curtain from
    3.0,          // opening curtain seconds
    {640, -600},  // round curtain from
    5.0,          // round curtain seconds
    {640, 1500},  // curtain to
    2.0,          // reset after
};

// clang-format on

}  // namespace big_small
