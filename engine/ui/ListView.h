#pragma once
// A scroll view that stacks its items from the top down with a margin
// between them. Items are usually clones of one template (the item model).
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, CENTER_HORIZONTAL, RIGHT };

    static ListView* create();
    const char* getKind() const override { return "ListView"; }
    bool isKindOf(std::string_view kind) const override {
        return kind == "ListView" || ScrollView::isKindOf(kind);
    }

    // The template that the default items are cloned from (kept, not shown).
    void setItemModel(Widget* model) { _model = model; }
    Widget* getItemModel() const { return _model.get(); }
    void pushBackDefaultItem();
    void insertDefaultItem(size_t index);
    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, size_t index);
    // Out-of-range indices are ignored.
    void removeItem(size_t index);

    Widget* getItem(size_t index) const;
    const std::vector<Widget*>& getItems() const { return _items; }
    // -1 when the widget is not an item.
    long getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    void setGravity(Gravity gravity);

    void setContentSize(const Size& size) override;
    // Lays the items out again (after an item changed its size).
    void refreshView();

protected:
    ListView() = default;
    Widget* createCloneInstance() const override { return ListView::create(); }
    void copySpecialProperties(const Widget* source) override;
    void onContainerChildAdded(Node* child) override;
    void onContainerChildRemoved(Node* child) override;

private:
    RefPtr<Widget> _model;
    std::vector<Widget*> _items;  // owned by the inner container
    float _margin = 0;
    Gravity _gravity = Gravity::LEFT;
    size_t _insertAt = SIZE_MAX;  // where the next added child goes
};

}  // namespace engine::ui
