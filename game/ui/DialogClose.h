#pragma once
// The back key closes one dialog a press: the one drawn in front of all others, whatever
// holds it (the engine scene, a layer, another dialog), through its own close, so the
// step that opened it hears its answer.
namespace engine {
class Node;
}
class MyBaseLayer;

namespace dialog_close {
// The shown dialog drawn in front of every other under root; null when none is shown.
MyBaseLayer* front(engine::Node* root);
// Closes front(root); false when there is none.
bool closeFront(engine::Node* root);
}  // namespace dialog_close
