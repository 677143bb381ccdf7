#pragma once
// The loss dialog: which targets were met and how many each missed one still
// lacked, "again" (no energy spent) and "close" (the world map, nothing to hand out).
#include <map>
#include <string>

#include "engine/ui/Widget.h"
#include "game/ui/MyBaseLayer.h"

class GameLossLayer : public MyBaseLayer {
public:
    static constexpr const char* kLayout = "GameLossLayer/GameLossLayer.csb";

    // remaining: every target key with its count still to go (0 when met).
    static GameLossLayer* create(const std::map<std::string, int>& remaining, int level);
    ~GameLossLayer() override = default;

    // The back key: the same as "close", while the exits are usable.
    void close() override;
    void againCallback();
    void closeCallback();
    bool exitsUsable() const { return _exitsUsable; }

    int level = 0;
    engine::ui::Widget* closeButton = nullptr;
    engine::ui::Widget* againButton = nullptr;

private:
    bool initWith(const std::map<std::string, int>& remaining, int level);
    bool chooseExit();
    bool _exitsUsable = true;
};
