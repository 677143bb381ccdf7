/*
 * Tests how a list clones its model into items, stacks them from the top down and keeps them in
 * order through inserting, removing and cloning. The shared stage builds one list with a model
 * row, and the tests then push default items and read back positions, sizes and tags. Positions
 * are read straight after each change with no frame run between, so the list has to be laid out by
 * the time it is asked.
 */
#include <gtest/gtest.h>

#include "UiStage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiStage;

namespace {
// A 300 x 400 list with 10 units between items, whose model is a 300 x 100
// row holding a "buy" button.
struct ListStage : UiStage {
    ListView* list = ListView::create();
    // Counts touches that reach the listener on the model's own button; taps on clones must leave
    // it at 0.
    int modelTouches = 0;
    ListStage() {
        list->setContentSize(Size(300, 400));
        list->setItemsMargin(10);
        scene->addChild(list);
        Layout* row = Layout::create();
        row->setName("row");
        row->setContentSize(Size(300, 100));
        UiStage::picture("buy.png", 80, 40);
        Button* buy = Button::create("buy.png");
        buy->setName("buy");
        buy->setPosition(250, 50);
        // The listener captures this, so the stage must outlive the button and not be moved.
        buy->addTouchEventListener([this](Ref*, TouchEventType) { ++modelTouches; });
        row->addChild(buy);
        list->setItemModel(row);
    }
    // The top edge of each item, in item order: its position is its lower edge, so the height is
    // added. The first value equals the height of the inner container.
    std::vector<float> tops() const {
        std::vector<float> y;
        for (Widget* item : list->getItems())
            y.push_back(item->getPositionY() + item->getContentSize().height);
        return y;
    }
};
}  // namespace

TEST(ListView, DefaultItemsAreSeparateClonesOfTheModel) {
    ListStage s;
    for (int i = 0; i < 3; ++i)
        s.list->pushBackDefaultItem();
    ASSERT_EQ(s.list->getItems().size(), 3u);
    EXPECT_NE(s.list->getItem(0), s.list->getItem(1));
    EXPECT_NE(s.list->getItem(0), s.list->getItemModel());
    for (Widget* item : s.list->getItems()) {
        EXPECT_EQ(item->getName(), "row");
        EXPECT_EQ(item->getContentSize(), Size(300, 100));
        EXPECT_NE(item->getChildByName("buy"), nullptr);
    }
    // Changing one clone leaves the others alone.
    s.list->getItem(0)->getChildByName("buy")->setVisible(false);
    EXPECT_TRUE(s.list->getItem(1)->getChildByName("buy")->isVisible());
    // The model's callbacks stay with the model.
    s.h.tap(s.list->getItem(0)->getChildByName("buy")->convertToWorldSpaceAR(Vec2()));
    // The first item's button was hidden above, so this is the tap that lands on a visible clone.
    s.h.tap(s.list->getItem(1)->getChildByName("buy")->convertToWorldSpaceAR(Vec2()));
    EXPECT_EQ(s.modelTouches, 0);
}

TEST(ListView, StacksItemsFromTheTopAndReLaysThemOutWhenOneIsRemoved) {
    ListStage s;
    for (int i = 0; i < 5; ++i) {
        s.list->pushBackDefaultItem();
        // The tag records the order of adding, which shows later which item moved up into a freed
        // index.
        s.list->getItem(static_cast<size_t>(i))->setTag(i);
    }
    // 5 x 100 + 4 x 10 = 540: taller than the view.
    EXPECT_EQ(s.list->getInnerContainerSize(), Size(300, 540));
    // Each top is 110 below the one before: 100 of row and 10 of margin.
    EXPECT_EQ(s.tops(), (std::vector<float>{540, 430, 320, 210, 100}));
    EXPECT_FLOAT_EQ(s.list->getScrolledPercentVertical(), 0);

    s.list->removeItem(1);
    ASSERT_EQ(s.list->getItems().size(), 4u);
    EXPECT_EQ(s.list->getItem(1)->getTag(), 2);
    EXPECT_EQ(s.list->getInnerContainerSize(), Size(300, 430));
    // Four rows need 4 x 100 + 3 x 10 = 430, and the items below the gap close up.
    EXPECT_EQ(s.tops(), (std::vector<float>{430, 320, 210, 100}));

    s.list->removeItem(99);                  // ignored
    s.list->getItem(0)->removeFromParent();  // removing an item any other way re-lays the list too
    EXPECT_EQ(s.list->getItems().size(), 3u);
    EXPECT_EQ(s.list->getInnerContainerSize(), Size(300, 400));  // never smaller than the view
    // Three rows need only 320, so the container stays at the view's 400 and the stack hangs from
    // there.
    EXPECT_EQ(s.tops(), (std::vector<float>{400, 290, 180}));
}

TEST(ListView, InsertsAtAnIndexAndPlacesItemsByGravity) {
    ListStage s;
    s.list->pushBackDefaultItem();
    s.list->pushBackDefaultItem();
    Layout* narrow = Layout::create();
    narrow->setName("narrow");
    narrow->setContentSize(Size(100, 50));
    s.list->insertCustomItem(narrow, 1);
    EXPECT_EQ(s.list->getIndex(narrow), 1);
    // The narrow item takes index 1: its top is 400 - 110 = 290, and the row pushed down by it
    // starts at 290 - 50 - 10 = 230.
    EXPECT_EQ(s.tops(), (std::vector<float>{400, 290, 230}));
    // The free width is 300 - 100 = 200: none of it, half of it or all of it lies left of the
    // item.
    const std::pair<ListView::Gravity, float> cases[] = {{ListView::Gravity::LEFT, 0},
                                                         {ListView::Gravity::CENTER_HORIZONTAL, 100},
                                                         {ListView::Gravity::RIGHT, 200}};
    for (auto [gravity, x] : cases) {
        s.list->setGravity(gravity);
        EXPECT_FLOAT_EQ(narrow->getPositionX(), x);
    }
}

TEST(ListView, CloneOfAListKeepsItsItemsAndModel) {
    ListStage s;
    s.list->pushBackDefaultItem();
    s.list->pushBackDefaultItem();
    auto* copy = static_cast<ListView*>(s.list->clone());
    ASSERT_EQ(copy->getItems().size(), 2u);
    EXPECT_NE(copy->getItem(0), s.list->getItem(0));
    // The copied items must hang in the copy's own container, not in that of the source list.
    EXPECT_EQ(copy->getItem(1)->getParent(), copy->getInnerContainer());
    ASSERT_NE(copy->getItemModel(), nullptr);
    EXPECT_NE(copy->getItemModel(), s.list->getItemModel());
    // Works only if the model was cloned along with the items.
    copy->pushBackDefaultItem();
    EXPECT_EQ(copy->getItems().size(), 3u);
}
