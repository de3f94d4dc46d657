#include "Classes/contest/fat_thin_data.h"

#include "engine/scene/Node.h"

namespace fat_thin {

// clang-format off

constexpr engine::Vec2 kDishAt[kDishes] = {
    // dish 1    dish 2      dish 3      dish 4      dish 5      dish 6
    {161, 237},  {326, 244}, {498, 232}, {764, 232}, {926, 225}, {1097, 232},
};

constexpr MicePlaces kMice[kCharacterSets] = {
    // left mouse  right mouse
    {{318, 476},   {924, 469}},
    {{331, 476},   {887, 469}},
    {{331, 476},   {908, 469}},
};

constexpr SideLayout kSides[2] = {
    // mouse  frame side  bite to     door closed  door open    flipped  word from    word to      fat tag, word          thin tag, word
    {11,      "1",        {330, 390}, {320, 384},  {-704, 384}, true,    {-124, 465}, {76, 465},   14, "s22fatleft.png",  16, "s22thinleft.png"},
    {12,      "2",        {910, 390}, {960, 384},  {1984, 384}, false,   {1407, 465}, {1207, 465}, 17, "s22fatright.png", 15, "s22thinright.png"},
};

constexpr contest::BarButton kSwitchBar[2] = {
    // image                                    position   tag                   on at build
    {"CompeteGame/image/s22labtree-ipad.png",   {59, 57},  engine::Node::kNoTag, true},
    {"CompeteGame/image/s22labbuble-ipad.png",  {161, 57}, engine::Node::kNoTag, true},
};
constexpr contest::BarButton kBackButton =
    {"PublicImage/pubback.png",                 {63, 720}, engine::Node::kNoTag, true};

constexpr const char* kBuildImages[] = {
    "CompeteGame/image/s22ch1Pics-ipad.png",
    "CompeteGame/image/s22ch2Pics-ipad.png",
    "CompeteGame/image/s22ch3Pics-ipad.png",
    "CompeteGame/image/s22fatPics-ipad.png",
    "PublicImage/pubback.png",
    "CompeteGame/image/s22labtree-ipad.png",
    "CompeteGame/image/s22labbuble-ipad.png",
    "CompeteGame/image/s22fatbg1-ipad.png",
    "CompeteGame/image/s22fatbg2-ipad.png",
    "CompeteGame/image/s24door-ipad.png",
};
const size_t kBuildImageCount = sizeof kBuildImages / sizeof kBuildImages[0];

// The countdown's board and the closed sign.
constexpr const char* kRoundImages[] = {
    "CompeteGame/image/s22middle-ipad.png",
    "CompeteGame/image/s24close-ipad.png",
};
const size_t kRoundImageCount = sizeof kRoundImages / sizeof kRoundImages[0];

constexpr Timeline kTimeline = {
    15,            // countdown start
    {640, 820},    // board made
    {640, 720},    // board down
    {64.5f, 50},   // time label on the board
    0.3,           // board drop
    32,            // mice drop
    0.1,           // mice move
    1.8,           // music after
    1.5,           // door seconds
    2.5f,          // door scale x
    2.0f,          // door scale y
    0.4,           // bite flight
    0.5f,          // bite scale
    360,           // bite turns
    0.1f,          // eat frame seconds
    0.4,           // result delay
    2.3,           // curtain delay
    {0.4, false},  // word motion
    0.8,           // thin word wait
    {589, 896},    // sign from
    {589, 296},    // sign to
    2.0,           // sign wait
    0.5,           // sign drop
    1.0,           // sign hold
    0.3,           // sign fade
};

// clang-format on

}  // namespace fat_thin
