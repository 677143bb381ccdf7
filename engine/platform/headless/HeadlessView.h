#pragma once
#include "engine/platform/View.h"

namespace engine {

// A view without a window: a frame size and nothing to show.
class HeadlessView : public View {
public:
    // Without arguments: the configured design size and name.
    explicit HeadlessView(Size frame = appConfig().designSize, std::string title = appConfig().name)
        : _frame(frame), _title(std::move(title)) {}
    Size getFrameSize() const override { return _frame; }
    void setFrameSize(const Size& s) override { _frame = s; }
    const std::string& getTitle() const override { return _title; }
    void swapBuffers() override { ++_swaps; }
    void end() override { _ended = true; }
    unsigned swaps() const { return _swaps; }
    bool ended() const { return _ended; }

private:
    Size _frame;
    std::string _title;
    unsigned _swaps = 0;
    bool _ended = false;
};

}  // namespace engine
