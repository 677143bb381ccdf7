#pragma once
// The task dialog: five one-time star tasks (all three stars on a range of
// levels) and fourteen daily tasks (a count of one event today) with the daily
// points bar and its three gold tiers. It only shows progress the player data
// keeps and hands out the rewards.
#include <map>
#include <vector>

#include "game/ui/MyBaseLayer.h"

namespace engine::ui {
class ScrollView;
class Widget;
}  // namespace engine::ui

class TaskLayer : public MyBaseLayer {
public:
    static constexpr const char* kLayout = "TaskLayer/TaskLayer.csb";
    static constexpr int kTierThresholds[] = {20, 100, 200};
    static constexpr int kTierGold[] = {50, 100, 200};
    static constexpr int kPointsPerTask = 15;

    struct Progress {
        int id = 0;
        int done = 0;
        int target = 0;
        bool collected = false;
    };
    // Ready rows first, then open ones, then collected ones, each by ascending id.
    static std::vector<int> displayOrder(const std::vector<Progress>& rows);

    static TaskLayer* create();

    void initBasic();
    void initDaily();
    void updateBasic(int id);
    void updateDaily(int id);
    void updateBasicTop();
    void updateDailyTop();

    // Display order of the rows, top first.
    std::vector<int> basicOrder;
    std::vector<int> dailyOrder;
    int dailyPointMax = 210;

private:
    bool init() override;
    // The header of the tab shown fades in when asked.
    void showTab(bool basic, bool fadeIn);
    engine::ui::Widget* basicRow(int id) const;
    engine::ui::Widget* dailyRow(int id) const;
    Progress basicProgress(int id) const;
    Progress dailyProgress(int id) const;
    void getBasicAwardCallback(int id);
    void getDailyAwardCallback(int id);
    void dailyPointAwardCallback(int tier);
    engine::ui::Widget* listRow(bool basic, int id) const;
    // Orders one list's rows and places them top down, wiring their collect buttons.
    void placeRows(bool basic);
    // The collected row shrinks away and comes back in the last slot; the rows below slide up.
    void moveRowLast(bool basic, int id);

    engine::Node* basicMark = nullptr;
    engine::Node* dailyMark = nullptr;
    engine::Node* basicTop = nullptr;
    engine::Node* dailyTop = nullptr;
    engine::ui::ScrollView* basicList = nullptr;
    engine::ui::ScrollView* dailyList = nullptr;
    bool basicShown = true;
};
