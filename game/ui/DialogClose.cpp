/*
 * Picks the close by the node's runtime type; dialog must not be null.
 */
#include "game/ui/DialogClose.h"

#include "game/ui/MyBaseLayer.h"

namespace dialog_close {

void close(engine::Node* dialog) {
    if (auto* base = dynamic_cast<MyBaseLayer*>(dialog))
        base->close();
    else
        dialog->removeFromParent();
}

}  // namespace dialog_close
