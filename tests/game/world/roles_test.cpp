/*
 * Drives the level map's role panel through taps and simulated time, then checks node visibility,
 * portrait files and the shared role data. Each test enters the map with a JSON profile, which
 * decides the roles already owned, and usually opens the panel before tapping inside it. The
 * results are read both from the scene and from the TTDataManager singleton, so a test sees
 * whether the two agree. The later tests also follow roleGuideStep and roleJustUnlocked, which
 * change as time advances and as the player taps.
 */
#include "WorldMapFixture.h"
#include "engine/ui/ImageView.h"
#include "game/ui/TTHelper.h"

using namespace game_testing;

namespace {

class RolesTest : public WorldMapTest {
protected:
    LevelSelectScene* map = nullptr;

    void enterMap(const std::string& json, int level = 1) { map = enter(json, level); }
    engine::Node* panel(int role) { return find(map->rolePanel, "panel_role_" + std::to_string(role)); }
    // The child is looked up below its own role's panel because the panels reuse the same child
    // names. The result is used unchecked, so the name must exist there.
    bool shown(int role, const char* child) { return find(panel(role), child)->isVisible(); }
    // Time has to pass after the tap before tests touch the panel's buttons. A failed assertion
    // here leaves this helper, not the test that called it.
    void openPanel() {
        tap(map->roleButton);
        env.harness.advance(1.0);
        ASSERT_TRUE(map->rolePanelOpen);
    }
    std::string markerPortrait() {
        return dynamic_cast<engine::ui::ImageView*>(find(map->marker, "head"))->getFile();
    }
};

TEST_F(RolesTest, FreshProfileOwnsRoleOneOnly) {
    enterMap("{}");
    EXPECT_TRUE(shown(1, "have_fight"));
    EXPECT_FALSE(shown(1, "bt_fight"));
    EXPECT_FALSE(shown(1, "lock"));
    for (int role : {2, 3}) {
        EXPECT_TRUE(shown(role, "lock")) << role;
        EXPECT_TRUE(shown(role, "bt_unlock")) << role;
        EXPECT_FALSE(shown(role, "bt_fight")) << role;
        EXPECT_FALSE(shown(role, "have_fight")) << role;
        EXPECT_FALSE(shown(role, "img_role_word")) << role;
        EXPECT_TRUE(find(map->rootLayout, "head_unlock_" + std::to_string(role))->isVisible()) << role;
    }
    EXPECT_EQ(map->roleButton->getNormalFile(), "LevelSelect/roleSelect.png");
}

TEST_F(RolesTest, TheOpenPanelDimsTheMapAndItsCloseButtonOrTheDimmerClosesIt) {
    enterMap("{}");
    engine::Node* dimmer = find(map->rootLayout, "role_dimmer");
    ASSERT_NE(dimmer, nullptr);
    EXPECT_FALSE(dimmer->isVisible());
    openPanel();
    EXPECT_TRUE(dimmer->isVisible());
    EXPECT_EQ(dimmer->getOpacity(), 255);
    // The dimmer's own opacity is 255, so it doesn't tell how dark the veil is. The drawn quads
    // do: one must be black, with alpha 150, and span the full 640 units.
    bool dimmed = false;
    for (const auto& quad : env.harness.renderer().lastFrameQuads())
        dimmed |= quad.v[0].a == 150 && quad.v[0].r == 0 && quad.v[1].x - quad.v[0].x == 640;
    EXPECT_TRUE(dimmed) << "a black veil over the whole map";
    tap(find(map->rolePanel, "bt_role_close"));
    EXPECT_FALSE(map->rolePanelOpen);
    EXPECT_FALSE(dimmer->isVisible());

    openPanel();
    env.harness.tap(engine::Vec2(600, 200));  // the dimmed map beside the panel
    EXPECT_FALSE(map->rolePanelOpen);
    EXPECT_FALSE(dimmer->isVisible());
    EXPECT_EQ(dialog("LevelStartLayer"), nullptr) << "the tap closes the panel, nothing under it";
}

TEST_F(RolesTest, OnATallScreenTheDimmerCoversTheWholeMapUnderTheTopDockedPanel) {
    // A 390 x 844 phone: 249 design units taller than 9:16, the menu bar at the bottom included.
    env.harness.view().setFrameSize(engine::Size(390, 844));
    // With the width fixed at 640, the height becomes 640 * 844 / 390, about 1385 units. Both
    // sizes are set before entering the map so that it is laid out for the tall screen.
    env.harness.view().setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FIXED_WIDTH);
    enterMap("{}");
    openPanel();
    engine::Node* dimmer = find(map->rootLayout, "role_dimmer");
    // The dimmer's lower and upper edges are converted to world space, so the check holds wherever
    // its parent is placed. They must reach from 0 or below up to at least 1385.
    engine::Vec2 bottom = dimmer->convertToWorldSpace(engine::Vec2(0, 0));
    engine::Vec2 top = dimmer->convertToWorldSpace(engine::Vec2(0, dimmer->getContentSize().height));
    EXPECT_LE(bottom.y, 0);
    EXPECT_GE(top.y, 1385);
    env.harness.tap(engine::Vec2(70, 92));  // "Shop" in the menu bar, under the veil
    EXPECT_FALSE(map->rolePanelOpen);
    EXPECT_EQ(dialog("ShopLayer"), nullptr) << "the veil takes the tap, not the bar under it";
}

TEST_F(RolesTest, ALockedRolesRibbonStillNamesIt) {
    enterMap("{}");
    for (int role : {2, 3}) {
        EXPECT_FALSE(shown(role, "img_role_word")) << role;
        EXPECT_TRUE(shown(role, "locked_word")) << role;
    }
}

TEST_F(RolesTest, ChoosingRoleThreeChangesBothPortraits) {
    enterMap(R"({"role_unlock_3":1})");
    openPanel();
    tap(find(panel(3), "bt_fight"));
    EXPECT_EQ(TTDataManager::getInstance()->getCurRole(), 3);
    EXPECT_EQ(map->roleButton->getNormalFile(), "LevelSelect/mirel.png");
    EXPECT_EQ(markerPortrait(), "LevelSelect/mirel.png");
    EXPECT_TRUE(shown(3, "have_fight"));
    EXPECT_TRUE(shown(1, "bt_fight"));
    EXPECT_FALSE(map->rolePanelOpen);
}

TEST_F(RolesTest, UnlockByOfferKeepsTheRoleInUseAndLeadsTheHandToIt) {
    enterMap(R"({"role_unlock_3":1,"cur_role":3})");
    // This callback does nothing, so the unlocked flag checked below doesn't come from it.
    grant = [](OfferType) {};
    openPanel();
    tap(find(panel(2), "bt_unlock"));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0], OfferType::UNLOCK_ROLE_2);
    // The array counts from zero: role 2 is at index 1, role 3 at index 2.
    EXPECT_TRUE(TTDataManager::getInstance()->roleUnlocked[1]);
    EXPECT_EQ(TTDataManager::getInstance()->getCurRole(), 3);
    EXPECT_TRUE(shown(2, "bt_fight"));
    EXPECT_FALSE(map->rolePanelOpen);
    env.harness.advance(1.35);
    EXPECT_FALSE(find(map->rootLayout, "head_unlock_2")->isVisible());
    // The guide goes from step 1, with the hand on show, to step 2 when the panel opens, and back
    // to 0 when a role is chosen.
    EXPECT_EQ(map->roleGuideStep, 1);
    EXPECT_EQ(map->roleJustUnlocked, 2);
    EXPECT_NE(TTHelper::getInstance()->guideHand.get(), nullptr);
    // The hand walks into the panel, then goes once a role is chosen.
    tap(map->roleButton);
    EXPECT_EQ(map->roleGuideStep, 2);
    env.harness.advance(1.0);
    tap(find(panel(2), "bt_fight"));
    EXPECT_EQ(map->roleGuideStep, 0);
    EXPECT_EQ(TTHelper::getInstance()->guideHand.get(), nullptr);
    EXPECT_EQ(TTDataManager::getInstance()->getCurRole(), 2);
}

TEST_F(RolesTest, AnOwnedRoleAtItsLevelPlaysNothing) {
    // Role 2 is owned before the map opens, so three seconds pass without a guide step, and the
    // just-unlocked role stays at -1.
    enterMap(R"({"cur_max_level":18,"role_unlock_2":1})", 19);
    env.harness.advance(3.0);
    EXPECT_EQ(map->roleGuideStep, 0);
    EXPECT_EQ(map->roleJustUnlocked, -1);
}

TEST_F(RolesTest, RoleThreeUnlocksAtThirtyThree) {
    // Entering level 34 with 33 as the highest level unlocks role 3 without a tap. Role 2 stays
    // locked although 33 is past eighteen.
    enterMap(R"({"cur_max_level":33})", 34);
    EXPECT_TRUE(TTDataManager::getInstance()->roleUnlocked[2]);
    EXPECT_FALSE(TTDataManager::getInstance()->roleUnlocked[1]) << "only by its offer after eighteen";
    env.harness.advance(2.35);
    EXPECT_EQ(map->roleJustUnlocked, 3);
    tap(map->roleButton);
    // Opening the panel leads to step 3 here, where the offer path above gives 2.
    EXPECT_EQ(map->roleGuideStep, 3);
}

}  // namespace
