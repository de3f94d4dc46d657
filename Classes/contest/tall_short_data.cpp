#include "Classes/contest/tall_short_data.h"

#include "engine/scene/Node.h"

namespace tall_short {

// clang-format off

// Rain falls from x = 130 + 238 + (random mod 162) on the left, 130 + 632 + (random mod 160) on
// the right.
constexpr SideLayout kSides[2] = {
    // cloud      prompt  young tree  grown tree  bolt        bolt hidden  rain x from  rain x span
    {{450, 676},  13,     {426, 99},  {428, 227}, {450, 500}, true,        368,         162},
    {{834, 676},  90,     {845, 99},  {847, 227}, {834, 500}, false,       762,         160},
};

constexpr SideWords kWords[2] = {
    // tag  from          to            tall word                short word
    {11,    {{-76, 594},  {76, 594}},   "s22tallleft-ipad.png",  "s22shortleft-ipad.png"},
    {12,    {{1352, 594}, {1204, 594}}, "s22tallright-ipad.png", "s22shortright-ipad.png"},
};

constexpr GrowthRow kGrowth[] = {
    // from step  to step  change                       y base  y per step  skip to
    {0,           11,      TreeChange::kRise,           99,     10,         0},
    {12,          12,      TreeChange::kReplaceBigger,  0,      0,          0},
    {13,          14,      TreeChange::kStay,           0,      0,          0},
    {15,          15,      TreeChange::kReplaceFinal,   77,     10,         16},
    {16,          25,      TreeChange::kRise,           77,     10,         0},
};
constexpr int kGrowthRows = sizeof kGrowth / sizeof kGrowth[0];

constexpr contest::BarButton kSwitchBar[2] = {
    // image                                   position   tag  on at build
    {"CompeteGame/image/s22labbuble-ipad.png", {59, 57},  1,   false},
    {"CompeteGame/image/s22labmouse-ipad.png", {161, 57}, 2,   true},
};
constexpr contest::BarButton kBackButton =
    {"PublicImage/pubback.png",                {63, 707}, engine::Node::kNoTag, true};

constexpr CurtainPiece kOpeningCurtain[2] = {
    // closed     open         flip x  flip y
    {{386, 384},  {-512, 384}, false,  false},
    {{898, 384},  {1536, 384}, true,   false},
};
constexpr CurtainPiece kRoundCurtain[2] = {
    {{386, 384},  {-512, 384}, false,  false},
    {{898, 384},  {1536, 384}, false,  true},
};

// The countdown's board, the rain, the lightning, the trees grown (2, then one of 3 to 5) and the
// result words.
constexpr const char* kRoundImages[] = {
    "CompeteGame/image/s22middle-ipad.png",
    "CompeteGame/image/s22raindrop-ipad.png",
    "CompeteGame/image/s22lightning-ipad.png",
    "CompeteGame/image/s22tree2-ipad.png",
    "CompeteGame/image/s22tree3-ipad.png",
    "CompeteGame/image/s22tree4-ipad.png",
    "CompeteGame/image/s22tree5-ipad.png",
    "CompeteGame/image/s22tallleft-ipad.png",
    "CompeteGame/image/s22shortleft-ipad.png",
    "CompeteGame/image/s22tallright-ipad.png",
    "CompeteGame/image/s22shortright-ipad.png",
};
const size_t kRoundImageCount = sizeof kRoundImages / sizeof kRoundImages[0];

constexpr Timeline kTimeline = {
    15,           // countdown start
    {625, 868},   // board from
    {625, 721},   // board to
    {625, 721},   // time label
    1.0,          // result delay
    1.5,          // curtain after a winner
    1.0,          // curtain after a tie
    10,           // tie below
    0.6,          // second word gap
    {0.2, true},  // word motion
    1.0,          // curtain seconds
    0.5f,         // curtain ease rate
    1.0,          // closed seconds
    3,            // lightning interval from
    4,            // lightning interval span
    20,           // arm draws
    10,           // arm left below
    1.5,          // bolt penalty
    0.2,          // bolt flash
    10,           // drops
    500,          // drop y from
    100,          // drop y span
    500,          // drop fall
    0.8,          // drop seconds
    3,            // first full-grown tree
    3,            // full-grown tree count
};

// clang-format on

}  // namespace tall_short
