/*
 * Brackets the node's normal drawing with a stencil pass and passes lifecycle calls on to the
 * stencil, which gets none as a child would. Entering reaches the node before its stencil; exit
 * and cleanup reach the stencil first.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* n = new ClippingNode();
    return autoreleased(n, n->initWithStencil(stencil));
}

bool ClippingNode::initWithStencil(Node* stencil) {
    setStencil(stencil);
    return true;
}

// The old stencil exits before the assignment drops this node's reference to it. Setting the same
// node again does nothing, so it is not restarted.
void ClippingNode::setStencil(Node* stencil) {
    if (_stencil.get() == stencil) return;
    if (_stencil && _running) _stencil->onExit();
    _stencil = stencil;
    if (_stencil && _running) _stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

// The three renderer calls must stay paired and in this order: mask, content, end.
void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                         const Color3B& parentColor) {
    if (!_visible) return;
    // Without a stencil nothing limits the content (an inverted clip of nothing shows all).
    if (!_stencil || !_stencil->isVisible()) {
        if (_inverted) Node::visit(renderer, parentTransform, parentOpacity, parentColor);
        return;
    }
    // Holds a reference so the node outlives the visit, up to endClip.
    RefPtr<Node> keep(this);
    // The stencil lives in this node's space, so it gets the combined transform, while Node::visit
    // starts from the parent's.
    AffineTransform world = parentTransform * getNodeToParentTransform();
    renderer.beginStencil(_alphaThreshold, _inverted);
    // The mask counts by shape, not by how faded the clipping node is.
    _stencil->visit(renderer, world, 255, Color3B::white());
    renderer.beginClippedContent();
    Node::visit(renderer, parentTransform, parentOpacity, parentColor);
    renderer.endClip();
}

}  // namespace engine
