#include "game/ui/DialogClose.h"

#include "game/ui/MyBaseLayer.h"

namespace dialog_close {

namespace {
// In draw order: the children below the node, the node, the children above it; the
// last dialog met is the one in front.
void walk(engine::Node* node, MyBaseLayer*& found) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        walk(children[i], found);
    if (auto* dialog = dynamic_cast<MyBaseLayer*>(node)) found = dialog;
    for (; i < children.size(); ++i)
        walk(children[i], found);
}
}  // namespace

MyBaseLayer* front(engine::Node* root) {
    MyBaseLayer* found = nullptr;
    if (root) walk(root, found);
    return found;
}

bool closeFront(engine::Node* root) {
    MyBaseLayer* dialog = front(root);
    if (!dialog) return false;
    dialog->close();
    return true;
}

}  // namespace dialog_close
