/*
 * Checks how pictures are placed on texture pages: small ones share an atlas page, big ones get a
 * page to themselves, and a page is freed once its last user is gone. A Harness has to exist
 * before the Director or TextureCache singletons are used, and its renderer supplies the page and
 * draw call counts. Draw calls are read after h.frame(), which renders the scene. Pictures come
 * from fixture files or from solid, whose results are passed to addImage with a key and a flag
 * that allows packing.
 */
#include <gtest/gtest.h>

#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

using namespace engine;
using testing_support::fixturePath;

namespace {

Sprite* spriteOf(Scene* scene, const std::string& file, float x) {
    Sprite* s = Sprite::create(file);
    s->setPosition(x, 100);
    scene->addChild(s);
    return s;
}

// Sets all bytes to 255 and then only the red ones to r, so the picture is opaque with full green
// and blue: r = 10 gives (10, 255, 255, 255). Differing r values keep the pictures distinct.
Image solid(int w, int h, uint8_t r) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        img.rgba[i] = r;
    return img;
}

}  // namespace

TEST(Atlas, SmallPicturesShareAPageAndBatchIntoOneDrawCall) {
    Harness h;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Sprite* red = spriteOf(scene, fixturePath("render/small_red.png"), 50);
    Sprite* blue = spriteOf(scene, fixturePath("render/small_blue.png"), 150);
    // A third sprite from the first file: three quads still fit in one draw call, as they all use
    // the same page.
    spriteOf(scene, fixturePath("render/small_red.png"), 250);
    ASSERT_TRUE(red->getTexture() && blue->getTexture());
    EXPECT_EQ(red->getTexture()->getPage(), blue->getTexture()->getPage());
    EXPECT_EQ(red->getContentSize(), Size(32, 32));
    h.frame();
    EXPECT_EQ(h.renderer().lastFrameStats().drawCalls, 1);
    EXPECT_EQ(h.renderer().lastFrameStats().quads, 3);
    EXPECT_EQ(h.renderer().livePages(), 1u);
}

TEST(Atlas, PackedPicturesGetTheirOwnRectangleOfThePage) {
    Harness h;
    Texture* red = TextureCache::getInstance()->addImage(fixturePath("render/small_red.png"));
    Texture* blue = TextureCache::getInstance()->addImage(fixturePath("render/small_blue.png"));
    ASSERT_TRUE(red && blue);
    // Texture coordinates are fractions of the page, so multiplying by its side turns them back
    // into pixels.
    const float page = AtlasPage::kSize;
    // Each rectangle spans exactly the picture's pixels...
    EXPECT_FLOAT_EQ((red->u1() - red->u0()) * page, 32);
    EXPECT_FLOAT_EQ((red->v1() - red->v0()) * page, 32);
    EXPECT_FLOAT_EQ((blue->u1() - blue->u0()) * page, 64);
    EXPECT_FLOAT_EQ((blue->v1() - blue->v0()) * page, 48);
    // ...and the two, with their borders, do not touch.
    const float gap = 2.0f * AtlasPage::kBorder / page;
    // The gap is two borders wide because both neighbours bring their own. Being apart on one axis
    // is enough, and the small tolerance absorbs float rounding.
    bool apartX = red->u1() + gap <= blue->u0() + 1e-6f || blue->u1() + gap <= red->u0() + 1e-6f;
    bool apartY = red->v1() + gap <= blue->v0() + 1e-6f || blue->v1() + gap <= red->v0() + 1e-6f;
    EXPECT_TRUE(apartX || apartY);
    // Even a picture at the left edge of the page keeps its border inside it.
    EXPECT_GE(red->u0() * page, AtlasPage::kBorder);
}

TEST(Atlas, BigPicturesGetAPageOfTheirOwnAndBreakTheBatch) {
    Harness h;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    spriteOf(scene, fixturePath("render/small_red.png"), 50);
    // Packing is allowed here, but the width is one pixel over kMaxPackedSide, so the size alone
    // rules it out.
    Sprite* big = Sprite::createWithTexture(
        TextureCache::getInstance()->addImage(solid(AtlasPage::kMaxPackedSide + 1, 40, 20), "wide", true));
    big->setPosition(150, 100);
    scene->addChild(big);
    spriteOf(scene, fixturePath("render/small_blue.png"), 250);
    ASSERT_TRUE(big->getTexture());
    EXPECT_EQ(big->getTexture()->u0(), 0);
    EXPECT_EQ(big->getTexture()->u1(), 1);
    h.frame();
    // Red and blue share a page, but the big sprite is drawn between them, so the batch breaks
    // twice and there are three calls.
    EXPECT_EQ(h.renderer().lastFrameStats().drawCalls, 3);
    // The renderer counts every page, the cache only the shared ones: one atlas page plus the big
    // picture's own makes 2 against 1.
    EXPECT_EQ(h.renderer().livePages(), 2u);
    EXPECT_EQ(TextureCache::getInstance()->atlasPageCount(), 1u);
}

TEST(Atlas, AFullPageOpensANewOne) {
    Harness h;
    TextureCache* cache = TextureCache::getInstance();
    // A quarter of the page less its borders: four fit on a page, the fifth opens another.
    const int side = AtlasPage::kSize / 2 - 2 * AtlasPage::kBorder;
    // A side plus its two borders is exactly half of kSize, so tile0 to tile3 fill the page two by
    // two and tile4 finds no room.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(cache->addImage(solid(side, side, 10), "tile" + std::to_string(i), true));
    EXPECT_EQ(cache->atlasPageCount(), 2u);
    EXPECT_NE(cache->getTextureForKey("tile0")->getPage(), cache->getTextureForKey("tile4")->getPage());
}

TEST(Atlas, APageGoesWhenNothingUsesItAnyMore) {
    Harness h;
    TextureCache* cache = TextureCache::getInstance();
    cache->addImage(solid(8, 8, 1), "a", true);
    cache->addImage(solid(8, 8, 2), "b", true);
    // Without the packing flag even a tiny picture gets its own page, which makes two live pages
    // with the one that "a" and "b" share.
    cache->addImage(solid(8, 8, 3), "own");
    Sprite* holder = Sprite::createWithTexture(cache->getTextureForKey("b"));
    // The sprite is in no scene, so this reference is what keeps it, and through it the texture
    // "b", until the release below.
    holder->retain();
    h.frame();
    EXPECT_EQ(h.renderer().livePages(), 2u);
    cache->removeTextureForKey("a");
    cache->removeTextureForKey("b");
    cache->removeTextureForKey("own");
    h.frame();
    // The sprite still shows "b", so the atlas page stays.
    EXPECT_EQ(h.renderer().livePages(), 1u);
    holder->release();
    // No frame is run in between: the page must go as soon as its last user does.
    EXPECT_EQ(h.renderer().livePages(), 0u);
    EXPECT_EQ(cache->atlasPageCount(), 0u);
}

TEST(Atlas, BorderRepeatsTheEdgePixels) {
    Image img;
    img.width = 2;
    img.height = 1;
    img.rgba = {10, 0, 0, 255, 20, 0, 0, 255};
    Image out = withExtrudedBorder(img, 2);
    // The border is added on both sides: 2 + 2 * 2 = 6 wide and 1 + 2 * 2 = 5 high.
    ASSERT_EQ(out.width, 6);
    ASSERT_EQ(out.height, 5);
    // Every row reads 10 10 10 20 20 20.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            EXPECT_EQ(out.rgba[(y * out.width + x) * 4], x < 3 ? 10 : 20) << x << "," << y;
}

// A texture kept past a clear (the harness ends, the game shuts down) must not
// free the page that now has its old number.
TEST(Atlas, ATextureOutlivingAClearLeavesTheNextPagesAlone) {
    // Declared outside the block so that it outlives the first harness.
    RefPtr<Texture> stale;
    {
        Harness first;
        stale = TextureCache::getInstance()->addImage(solid(8, 8, 1), "old");
    }
    Harness h;
    TextureCache* cache = TextureCache::getInstance();
    Texture* fresh = cache->addImage(solid(8, 8, 2), "new");
    // If the numbers differed, dropping the old texture could not touch the new page and the rest
    // would prove nothing.
    ASSERT_EQ(fresh->getPage(), stale->getPage());  // the new renderer reuses the number
    EXPECT_EQ(h.renderer().livePages(), 1u);
    // Drops the old texture while its page number belongs to "new"; the live page count must not
    // change.
    stale.reset();
    EXPECT_EQ(h.renderer().livePages(), 1u);
    EXPECT_EQ(cache->getTextureForKey("new"), fresh);
}
