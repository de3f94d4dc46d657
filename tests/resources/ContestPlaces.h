// Places the contest screens share or that more than one check needs.
#pragma once

#include "tests/resources/Geometry.h"

namespace resource_check {

// The switch buttons at the bottom left, and the furthest a bobbing one moves from its place
// (3 + 2 right, 5 + 4 down).
constexpr Point kFirstSwitch{59, 57}, kSecondSwitch{161, 57};
constexpr Point kSwitchBob{5, -9};

// The fat/thin dishes 1 to 6.
constexpr Point kDishes[] = {{161, 237}, {326, 244}, {498, 232},
                             {764, 232}, {926, 225}, {1097, 232}};

}  // namespace resource_check
