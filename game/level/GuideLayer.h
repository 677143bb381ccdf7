#pragma once
// The tutorial picture of a level: an animated layout over the dimmed level;
// the end of the first touch closes it, and the level then starts its girl
// picture and its first board hint.
#include "game/ui/MyBaseLayer.h"

class GuideLayer : public MyBaseLayer {
public:
    // Null for a level without a tutorial, or when its layout cannot be read.
    static GuideLayer* create(int level);
    // The tutorial layout of a level; null when the level has none.
    static const char* layoutOf(int level);
    void onExit() override;
    // The back key closes it as the first touch does.
    void close() override { removeFromParent(); }

private:
    bool initWithLevel(int level);
};
