#pragma once
// The message dialog: a text with "sure" and "close", each with its own
// continuation, and an optional automatic close that counts as "sure".
#include <functional>
#include <string>

#include "game/ui/MyBaseLayer.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class TipLayer : public MyBaseLayer {
public:
    using Continuation = std::function<void()>;
    static constexpr const char* kLayout = "TipLayer/TipLayer.csb";
    static constexpr float kNoAutoClose = -1;

    // Not yet added: the caller adds it to a parent. autoCloseSeconds: fade out
    // over that time, then run onSure and close (kNoAutoClose: stay until a button).
    static TipLayer* create(const std::string& text, Continuation onSure, Continuation onClose,
                            float autoCloseSeconds = kNoAutoClose);
    void setTextScale(float scale);
    // As the "close" button: button sound, onClose, gone (the back key).
    void dismiss();
    // The base dialog's close is this dialog's "close", so whoever closes it runs onClose.
    void close() override { dismiss(); }

    engine::ui::Text* text = nullptr;
    engine::ui::Button* sure = nullptr;
    engine::ui::Button* closeButton = nullptr;
    Continuation onSure;
    Continuation onClose;

private:
    bool initWithText(const std::string& message, Continuation sureStep, Continuation closeStep,
                      float autoCloseSeconds);
    // Runs the continuation, then removes the dialog.
    void finish(const Continuation& step);
};
