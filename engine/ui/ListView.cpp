/*
 * Keeps an ordered list of the widgets in the inner container and stacks them from its top edge
 * down. The list changes only in the child hooks, so adding or removing a child updates it and
 * lays everything out again. An item that changes its own size or scale triggers nothing here;
 * call refreshView() afterwards.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::ui {

ListView* ListView::create() {
    auto* l = new ListView();
    return autoreleased(l, l->init());
}

void ListView::pushBackDefaultItem() {
    insertDefaultItem(_items.size());
}

void ListView::insertDefaultItem(size_t index) {
    if (_model) insertCustomItem(_model->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, _items.size());
}

void ListView::insertCustomItem(Widget* item, size_t index) {
    // An item that already has a parent is ignored, not moved.
    if (!item || item->getParent()) return;
    // Hands the index to onContainerChildAdded(), which runs inside addChild(). The reset
    // afterwards makes children added by other ways go to the end.
    _insertAt = std::min(index, _items.size());
    addChild(item);
    _insertAt = SIZE_MAX;
}

void ListView::removeItem(size_t index) {
    // The removal hook erases the list entry.
    if (index < _items.size()) removeChild(_items[index], true);
}

Widget* ListView::getItem(size_t index) const {
    return index < _items.size() ? _items[index] : nullptr;
}

long ListView::getIndex(const Widget* item) const {
    auto it = std::find(_items.begin(), _items.end(), item);
    return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
}

void ListView::setItemsMargin(float margin) {
    _margin = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    refreshView();
}

void ListView::setContentSize(const Size& size) {
    // The base goes first because the layout reads the new content size.
    ScrollView::setContentSize(size);
    refreshView();
}

void ListView::onContainerChildAdded(Node* child) {
    auto* w = dynamic_cast<Widget*>(child);
    if (!w) return;
    size_t at = std::min(_insertAt, _items.size());
    _items.insert(_items.begin() + static_cast<long>(at), w);
    refreshView();
}

void ListView::onContainerChildRemoved(Node* child) {
    auto it = std::find(_items.begin(), _items.end(), child);
    if (it == _items.end()) return;
    _items.erase(it);
    refreshView();
}

void ListView::refreshView() {
    Layout* inner = getInnerContainer();
    if (!inner) return;
    float total = 0;
    for (const Widget* item : _items)
        total += item->getContentSize().height * std::fabs(item->getScaleY());
    // Margins lie only between items: three items with margin 10 add 20. The test also keeps
    // size() - 1 from wrapping round on an empty list.
    if (_items.size() > 1) total += _margin * static_cast<float>(_items.size() - 1);
    setInnerContainerSize(Size(getContentSize().width, total));

    // Read back after resizing, so stacking starts at the container's actual top.
    const Size& area = inner->getContentSize();
    float top = area.height;
    for (Widget* item : _items) {
        // The absolute scale gives a mirrored item positive room.
        float w = item->getContentSize().width * std::fabs(item->getScaleX());
        float h = item->getContentSize().height * std::fabs(item->getScaleY());
        float left = 0;
        if (_gravity == Gravity::CENTER_HORIZONTAL) left = (area.width - w) / 2;
        if (_gravity == Gravity::RIGHT) left = area.width - w;
        const Vec2& anchor = item->getAnchorPoint();
        // With top 300, height 50 and anchor 0.5, y is 300 - 50 + 25 = 275; a margin of 10 puts
        // the next top at 240.
        item->setPosition(left + anchor.x * w, top - h + anchor.y * h);
        top -= h + _margin;
    }
}

void ListView::copySpecialProperties(const Widget* source) {
    ScrollView::copySpecialProperties(source);
    auto* l = dynamic_cast<const ListView*>(source);
    if (!l) return;
    _margin = l->_margin;
    _gravity = l->_gravity;
    // Each list gets its own template.
    _model = l->_model ? l->_model->clone() : nullptr;
}

}  // namespace engine::ui
