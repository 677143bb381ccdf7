#pragma once
// `berrytrek --swap R1,C1,R2,C2@S` and `--tap X,Y@S`: a player's drag between two
// board cells, or a tap at design coordinates, S seconds of game time after the
// start. Enough to reach a level's result from the running game (for screenshots);
// `--seed N` makes such a run draw the same pieces every time.
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"

struct ScriptedInput {
    struct Step {
        float at = 0;
        bool swap = false;
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        float x = 0, y = 0;
    };
    std::vector<Step> steps;

    // Schedules the steps on the running director's clock.
    void start() const;
};

// "--swap" and "--tap", each as often as wanted, and "--seed".
void addScriptedInputOptions(engine::CommandLine& line, ScriptedInput& input);
