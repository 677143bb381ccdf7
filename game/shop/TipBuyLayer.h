#pragma once
// The gold confirmation: count of an item for cost gold, with "sure" and
// "close", each running its own continuation once. A count of -1 shows the
// thanks after a purchase instead. It neither dims nor swallows by itself.
#include <functional>

#include "game/data/TTItem.h"
#include "game/ui/MyBaseLayer.h"

class TipBuyLayer : public MyBaseLayer {
public:
    using Continuation = std::function<void()>;
    static constexpr const char* kLayout = "TipLayer/TipBuyLayer.csb";

    // Null (with a log line) when the layout or its buttons are missing: a dialog
    // that cannot be answered would hold the screen for ever.
    static TipBuyLayer* create(TTItem item, int count, int cost, Continuation onSure, Continuation onClose);

    Continuation onSure;
    Continuation onClose;

    // The back key: the same as "close", so the step that asked still hears its answer.
    void close() override;

private:
    bool initWith(TTItem item, int count, int cost, Continuation sureStep, Continuation closeStep);
    void showPurchase(TTItem item, int count, int cost);
    // Runs the answer's continuation once, then closes.
    void answer(bool sure);
    bool _answered = false;
};
