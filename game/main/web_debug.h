#pragma once
// Read-only probes for the browser test, callable from the page's JavaScript.
extern "C" {
// The running scene, the level and its moves, the open dialogs and the inventory the running
// game holds (gold, and every item's count by its catalogue name), as one line of JSON
// (valid until the next call).
const char* berrytrek_state();
// Where cell (row, col) of the running level's board shows on the canvas, in CSS pixels,
// as "[x,y]"; "null" without a level.
const char* berrytrek_cell_point(int row, int col);
// Where design point (x, y) shows on the canvas, in CSS pixels, as "[x,y]".
const char* berrytrek_design_point(float x, float y);
// Where the front-most visible widget named by "NAME[/CHILD...]" shows, as "[x,y]"; "null"
// when none shows.
const char* berrytrek_widget_point(const char* path);
// The swap the level bot would make on the running level, as "[r1,c1,r2,c2]"; "null" without one.
const char* berrytrek_best_swap();
}
