// Reading a picture or a particle file costs 0.5-1.5 ms the first time (read, decipher,
// decode, pack); a move that met them first would stall its frame, so the level reads
// them while it loads.
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleCache.h"
#include "game/board/BoardEffectFiles.h"
#include "game/board/MapLayer.h"

using namespace engine;
using namespace board;

void MapLayer::preloadPlay() const {
    for (const EliminateElement* piece : elementGrid)
        if (piece) piece->preload();
    for (const auto& cell : obstructionGrid)
        for (const Obstruction* obstacle : cell)
            obstacle->preload();
    EliminateElement::preloadShared();
    for (const std::string& picture : comboWordPictures())
        TextureCache::getInstance()->addImage(picture);
    for (const char* effect : {kSpecialFlightEffect, kSpecialLandingEffect})
        ParticleCache::getInstance().effect(effect);
}
