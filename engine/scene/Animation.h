#pragma once
// A frame animation: pictures shown one after another, each for the same delay.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* create();
    // Pictures that cannot be loaded are left out (the texture cache logs them).
    static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerFrame,
                                      unsigned loops = 1);

    void addFrameWithFile(const std::string& file);
    void addFrame(Texture* texture);
    const std::vector<RefPtr<Texture>>& getFrames() const { return _frames; }

    void setDelayPerUnit(float seconds) { _delay = seconds; }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    // Whether the sprite gets its own picture back when the animation ends.
    void setRestoreOriginalFrame(bool on) { _restoreOriginal = on; }
    bool getRestoreOriginalFrame() const { return _restoreOriginal; }
    // Seconds of one pass through the frames.
    float getDuration() const { return _delay * static_cast<float>(_frames.size()); }

private:
    Animation() = default;
    std::vector<RefPtr<Texture>> _frames;
    float _delay = 0.1f;
    unsigned _loops = 1;
    bool _restoreOriginal = false;
};

}  // namespace engine
