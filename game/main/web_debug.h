#pragma once
// Read-only probes for the browser test, callable from the page's JavaScript.
extern "C" {
// The running scene, the level and its moves and the open dialogs, as one line of JSON
// (valid until the next call).
const char* berrytrek_state();
// Where cell (row, col) of the running level's board shows on the canvas, in CSS pixels,
// as "[x,y]"; "null" without a level.
const char* berrytrek_cell_point(int row, int col);
// Where design point (x, y) shows on the canvas, in CSS pixels, as "[x,y]".
const char* berrytrek_design_point(float x, float y);
}
