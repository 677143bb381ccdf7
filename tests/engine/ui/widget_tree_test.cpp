/*
 * Builds small widget trees by hand and checks how engine::ui widgets are looked up, cloned, sized
 * and reparented. Each test first constructs a UiStage, and tests that need images ask it for
 * pictures of a given size, so the expected content sizes follow directly from those numbers.
 * Widgets come from create() factories and are linked with addChild. Only the clone test puts a
 * widget into the stage's scene, because its taps have to reach the copy there.
 */
#include <gtest/gtest.h>

#include "UiStage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Find.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

using namespace engine;
using namespace engine::ui;
using ui_test::TouchLog;
using ui_test::UiStage;

TEST(WidgetTree, SeekFindsAnyDepthWhileGetChildByNameSeesDirectChildrenOnly) {
    UiStage s;
    Layout* root = Layout::create();
    root->setName("root");
    Layout* panel = Layout::create();
    panel->setName("panel");
    ImageView* icon = ImageView::create();
    icon->setName("icon");
    panel->addChild(icon);
    root->addChild(panel);

    // The search starts with the node it is given, so looking for "root" from root returns root
    // itself, and a name that is nowhere in the tree gives null.
    EXPECT_EQ(seekWidgetByName(root, "icon"), icon);
    EXPECT_EQ(seekWidgetByName(root, "root"), root);
    EXPECT_EQ(seekWidgetByName(root, "nothing"), nullptr);
    EXPECT_EQ(find<ImageView>(root, "icon"), icon);
    // The typed lookup checks the class as well as the name: a widget named icon exists, but it is
    // an ImageView, so asking for a Button gives null.
    EXPECT_EQ(find<Button>(root, "icon"), nullptr);
    EXPECT_EQ(root->getChildByName("icon"), nullptr);
    EXPECT_EQ(root->getChildByName("panel"), panel);
}

TEST(WidgetTree, CloneCopiesTheWholeTreeButNotTheCallbacks) {
    UiStage s;
    UiStage::picture("a.png", 30, 20);
    UiStage::picture("b.png", 30, 20);
    Layout* item = Layout::create();
    item->setName("item");
    item->setContentSize(Size(200, 60));
    item->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    item->setBackGroundColor(Color3B(10, 20, 30));
    item->setOpacity(128);
    item->setRotation(15);
    Button* b = Button::create("a.png", "b.png");
    b->setName("buy");
    b->setPosition(150, 30);
    b->setScale(1.5f, 0.5f);
    b->setBright(false);
    LoadingBar* bar = LoadingBar::create("a.png", 40);
    bar->setName("bar");
    bar->setLocalZOrder(-2);
    // The button goes in first with z-order 3 and the bar second with -2, so insertion order and
    // z-order differ. A copy that kept insertion order would have the button in front and fail the
    // front() check below.
    item->addChild(b, 3);
    item->addChild(bar, -2);
    int calls = 0;
    b->addTouchEventListener([&](Ref*, TouchEventType) { ++calls; });

    auto* copy = static_cast<Layout*>(item->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, item);
    EXPECT_EQ(copy->getName(), "item");
    EXPECT_EQ(copy->getContentSize(), Size(200, 60));
    EXPECT_EQ(copy->getOpacity(), 128);
    EXPECT_FLOAT_EQ(copy->getRotation(), 15);
    auto* buyCopy = dynamic_cast<Button*>(copy->getChildByName("buy"));
    auto* barCopy = dynamic_cast<LoadingBar*>(copy->getChildByName("bar"));
    // These stop the test before the pointers are dereferenced. The casts above give null for a
    // child of another class too, so this also shows that clone kept each child's concrete type.
    ASSERT_NE(buyCopy, nullptr);
    ASSERT_NE(barCopy, nullptr);
    EXPECT_NE(buyCopy, b);
    EXPECT_EQ(buyCopy->getPressedFile(), "b.png");
    EXPECT_EQ(buyCopy->getPosition(), Vec2(150, 30));
    EXPECT_FLOAT_EQ(buyCopy->getScaleX(), 1.5f);
    EXPECT_FALSE(buyCopy->isBright());
    EXPECT_EQ(buyCopy->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(barCopy->getPercent(), 40);
    EXPECT_EQ(copy->getChildren().front(), barCopy);  // z-order kept

    // The copy is touchable on its own and calls nobody.
    s.scene->addChild(copy);
    buyCopy->setBright(true);
    TouchLog log;
    // Vec2() relative to the anchor is the anchor itself, so the tap lands on the button whatever
    // the parent's rotation of 15 degrees and the uneven scale do to its outline.
    s.h.tap(buyCopy->convertToWorldSpaceAR(Vec2()));
    EXPECT_EQ(calls, 0);
    log.listen(buyCopy);
    // The same point is tapped again with a log attached. Without this, zero calls after the first
    // tap could also mean that the tap had missed the button.
    s.h.tap(buyCopy->convertToWorldSpaceAR(Vec2()));
    EXPECT_EQ(log.events, (std::vector<std::string>{"buy:began", "buy:ended"}));
}

TEST(WidgetTree, PictureWidgetsTakeThePictureSizeUntilASizeIsSet) {
    UiStage s;
    UiStage::picture("small.png", 30, 20);
    UiStage::picture("big.png", 90, 60);
    ImageView* image = ImageView::create("small.png");
    EXPECT_EQ(image->getContentSize(), Size(30, 20));
    image->loadTexture("big.png");
    EXPECT_EQ(image->getContentSize(), Size(90, 60));
    // An explicit size turns adaptation off, so loading the 30 x 20 picture next leaves 10 x 10 in
    // place. Turning adaptation back on restores the picture's size without another load.
    image->setContentSize(Size(10, 10));
    image->loadTexture("small.png");
    EXPECT_EQ(image->getContentSize(), Size(10, 10));
    image->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(image->getContentSize(), Size(30, 20));
}

TEST(WidgetTree, ScrollViewChildrenLiveInTheInnerContainer) {
    UiStage s;
    ScrollView* scroll = ScrollView::create();
    scroll->setContentSize(Size(200, 300));
    Layout* bg = Layout::create();
    bg->setName("bg");
    scroll->addChild(bg);
    // The scroll view passes the child on to its inner container, which therefore is the real
    // parent. Lookups by name on the scroll view still find it, and logicalParent skips the
    // container.
    EXPECT_EQ(bg->getParent(), scroll->getInnerContainer());
    EXPECT_EQ(scroll->getChildByName("bg"), bg);
    EXPECT_EQ(logicalParent(bg), scroll);
    EXPECT_EQ(seekWidgetByName(scroll, "bg"), bg);
    scroll->removeChild(bg);
    EXPECT_EQ(scroll->getChildByName("bg"), nullptr);
    Layout* tagged = Layout::create();
    tagged->setName("tagged");
    scroll->addChild(tagged, 0, 5);
    EXPECT_EQ(scroll->getChildByTag(5), tagged);
    scroll->removeChildByName("tagged");
    EXPECT_EQ(scroll->getChildByTag(5), nullptr);
    // Checks the container itself, since a failed lookup alone would not show that both removals
    // had really emptied it.
    EXPECT_EQ(scroll->getInnerContainer()->getChildrenCount(), 0u);
}

TEST(WidgetTree, TextWidgetsCloneTheirStringAndLook) {
    UiStage s;
    UiStage::picture("digits.png", 100, 14);
    Text* text = Text::create("Hello", Label::kDefaultFont, 32);
    text->setTextColor(Color4B(10, 20, 30, 255));
    text->setTextAreaSize(Size(200, 50));
    // Cells are 10 x 14 and start at '0', so the 100 x 14 picture holds ten of them. "305" is then
    // 3 * 10 = 30 wide and 14 high, the size expected of the copy.
    TextAtlas* number = TextAtlas::create("305", "digits.png", 10, 14, '0');
    Button* button = Button::create();
    button->setTitleText("Buy");
    button->setTitleFontSize(18);

    auto* textCopy = static_cast<Text*>(text->clone());
    EXPECT_EQ(textCopy->getString(), "Hello");
    EXPECT_FLOAT_EQ(textCopy->getFontSize(), 32);
    EXPECT_EQ(textCopy->getTextColor(), Color4B(10, 20, 30, 255));
    EXPECT_EQ(textCopy->getContentSize(), Size(200, 50));
    auto* numberCopy = static_cast<TextAtlas*>(number->clone());
    EXPECT_EQ(numberCopy->getString(), "305");
    EXPECT_EQ(numberCopy->getCharMapFile(), "digits.png");
    EXPECT_EQ(numberCopy->getContentSize(), Size(30, 14));
    auto* buttonCopy = static_cast<Button*>(button->clone());
    EXPECT_EQ(buttonCopy->getTitleText(), "Buy");
    EXPECT_FLOAT_EQ(buttonCopy->getTitleFontSize(), 18);
}
