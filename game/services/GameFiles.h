#pragma once
// How the game finds its files, set up once at start-up by the game, the
// simulator and the game's test harness alike, so all of them see the same files.

namespace game_files {

// The search paths the game's asset names are written against ("res" after
// the pack's root). Adding them again changes nothing.
void addSearchPaths();

// The packaged files as the game reads them: deciphered on read, found through the search paths.
void setUp();

}  // namespace game_files
