#pragma once
// Particle files the board starts from more than one place, named once so the
// level's preload reads the same files the moves start.
namespace board {
constexpr const char* kSpecialFlightEffect = "effect/bouns.plist";
constexpr const char* kSpecialLandingEffect = "effect/5effect_explode.plist";
}  // namespace board
