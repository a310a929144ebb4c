#pragma once
// Time is stepped in float frames, whose sum falls a hair short of the mark (60 steps of
// 1/60 s add up to a little under 1 s). Actions, sequences, schedules and transitions count a
// time this close to its mark as reached, so they all end in the same frame.

namespace engine {

constexpr double TIME_EPSILON = 1e-6;

}  // namespace engine
