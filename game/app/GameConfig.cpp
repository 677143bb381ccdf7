/*
 * The configuration is built on the first call, so even a static initialiser in another source
 * file gets a complete object.
 */
#include "game/app/GameConfig.h"

const engine::AppConfig& berrytrekConfig() {
    static const engine::AppConfig config{
        .name = "Berrytrek",
        .designSize = engine::Size(640, 1136),
        .dataFolder = "berrytrek",
        .logPrefix = "[berrytrek]",
        .hostActivityClass = "com/berrytrek/game/HostActivity",
        .envPrefix = "BERRYTREK",
    };
    return config;
}
