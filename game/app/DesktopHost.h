#pragma once
// The host of the desktop build: logs every call with its arguments (the
// advertisements with their placement) and answers askExit with a
// confirmation inside the game window, whose "sure" takes the same path as
// the Android host's nOnExit.
#include "engine/platform/HostBridge.h"
#include "engine/scene/Node.h"

class DesktopHost : public engine::LoggingHostBridge {
public:
    static constexpr const char* kExitQuestion = "Leave Berrytrek?\nYour progress is saved.";

    void callStaticVoid(const std::string& method, const std::string& signature,
                        const std::vector<engine::HostArg>& args) override;

    // The confirmation while it is open.
    engine::Node* exitDialog() const { return _exitDialog.get(); }

private:
    void askExit();
    engine::WeakPtr<engine::Node> _exitDialog;
};
