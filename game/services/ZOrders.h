#pragma once
// The layers of the screen, bottom to top, in one table: whatever a screen adds
// takes its z-order from here, so nothing meant to stay under the dialogs ends
// up over one, and nothing over the dialogs ends up under.
namespace z_order {

// Inside the board's clipped node: removal effects over the pieces (particles,
// colour-bomb strikes, the bonus bursts), and the line flashes and area blasts over those.
constexpr int kBoardEffect = 9000;
constexpr int kBoardFlash = 9999;

// On a scene: dialogs (pause, results, tutorial, the level start, the world map's
// dialogs and the rewards they show) ...
constexpr int kDialog = 100;
// ... just under them what the level shows outside the board's cells (flights,
// combo words, wave points, the level's tutorial hands) ...
constexpr int kOverBoard = kDialog - 1;
// ... and over every dialog: offers and confirmations opened over one, touch
// blockers, guide hands by default, reward flights and the messages over a dialog.
constexpr int kAboveDialogs = 9999;
// The desktop's watch notes, over everything the game shows.
constexpr int kDeveloperNote = 20000;

}  // namespace z_order
