/*
 * Builds the frame list of an animation from textures or from files loaded through the texture
 * cache.
 */
#include "engine/scene/Animation.h"

#include "engine/render/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delayPerFrame,
                                      unsigned loops) {
    // A skipped picture also shortens the pass: five files at 0.1 s with one missing last 0.4 s,
    // not 0.5.
    Animation* a = create();
    for (const std::string& f : files)
        a->addFrameWithFile(f);
    a->setDelayPerUnit(delayPerFrame);
    a->setLoops(loops);
    return a;
}

void Animation::addFrameWithFile(const std::string& file) {
    addFrame(TextureCache::getInstance()->addImage(file));
}

// Null is ignored, which is how a failed load drops out.
void Animation::addFrame(Texture* texture) {
    if (texture) _frames.emplace_back(texture);
}

}  // namespace engine
