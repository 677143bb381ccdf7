#include "game/ui/DialogClose.h"

#include "game/ui/TipLayer.h"

namespace dialog_close {

void close(engine::Node* dialog) {
    if (auto* tip = dynamic_cast<TipLayer*>(dialog))
        tip->dismiss();
    else if (auto* base = dynamic_cast<MyBaseLayer*>(dialog))
        base->close();
    else
        dialog->removeFromParent();
}

}  // namespace dialog_close
