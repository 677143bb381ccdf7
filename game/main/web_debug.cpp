/*
 * Exports C functions through which the web page's script can ask the running game for its state,
 * for points in the window and for a good swap. The answers are JSON text, with "null" when there
 * is nothing to give. Other answers are kept in one string shared by all the functions, so a
 * returned pointer holds its text only until the next call that writes there, and the caller has
 * to copy it first. Points from cells, widgets and design coordinates all pass through
 * windowPoint().
 */
#include "game/main/web_debug.h"

#include <emscripten/emscripten.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <map>
#include <random>
#include <string>

#include "engine/Director.h"
#include "engine/platform/View.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneProbe.h"
#include "game/board/BoardGeometry.h"
#include "game/board/MapLayer.h"
#include "game/data/TTDataManager.h"
#include "game/data/TTItem.h"
#include "game/level/GameScene.h"
#include "tools/bot/Policy.h"

namespace {

std::string& answer() {
    // Static, so the pointer from c_str() outlives the function that returned it.
    static std::string text;
    return text;
}

const char* windowPoint(engine::Vec2 design) {
    engine::View* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return "null";
    engine::Vec2 p = view->designToWindow(design);
    // std::to_string writes six decimals, so the point 12.5, 40 becomes "[12.500000,40.000000]".
    answer() = "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
    return answer().c_str();
}

// What the running game holds, as the bag and the HUD count it; null before the game runs, as
// reading it then would load the player data before the stored profile is in place.
void writeInventory(rapidjson::Writer<rapidjson::StringBuffer>& w, bool gameRuns) {
    // Writes keys and values only, so the caller must have an object open. Both branches write the
    // same two keys, which keeps the shape of the answer the same before and after the game runs.
    w.Key("gold");
    if (!gameRuns) {
        w.Null();
        w.Key("items");
        w.Null();
        return;
    }
    const std::map<TTItem, int>& items = TTDataManager::getInstance()->items;
    // Gold lives in the same map as the items, so it also appears under "items" when it has an
    // entry. Without one it counts as 0.
    auto gold = items.find(TTItem::GOLD);
    w.Int(gold == items.end() ? 0 : gold->second);
    w.Key("items");
    w.StartObject();
    for (const auto& [item, count] : items) {
        w.Key(item_catalogue::catalogueName(item));
        w.Int(count);
    }
    w.EndObject();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* berrytrek_state() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    GameScene* level = GameScene::getRunningGameScene();
    w.StartObject();
    w.Key("scene");
    w.String(scene_probe::sceneName(running).c_str());
    // 0 stands for no running level, as real levels count from 1.
    w.Key("level");
    w.Int(level ? level->level : 0);
    w.Key("movesTotal");
    w.Int(level ? level->movesTotal : 0);
    w.Key("movesUsed");
    w.Int(level ? level->movesUsed : 0);
    w.Key("boardReady");
    // False also when there is no level or no board yet, so a script can wait on this one value
    // before it touches a cell.
    w.Bool(level && level->mapLayer && level->mapLayer->canTouchMap());
    w.Key("dialogs");
    w.StartArray();
    for (const std::string& name : scene_probe::openDialogs(running))
        w.String(name.c_str());
    w.EndArray();
    writeInventory(w, running != nullptr);
    w.EndObject();
    // Copied out because the buffer is local and ends with this call.
    answer() = buffer.GetString();
    return answer().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* berrytrek_cell_point(int row, int col) {
    GameScene* level = GameScene::getRunningGameScene();
    // The grid is checked before the conversion, so a cell outside it gives "null" and not a point
    // beside the board.
    if (!level || !level->mapLayer || !board::onGrid(row, col)) return "null";
    return windowPoint(level->mapLayer->mapNode->convertToWorldSpace(board::cellCentre(row, col)));
}

EMSCRIPTEN_KEEPALIVE const char* berrytrek_design_point(float x, float y) {
    return windowPoint(engine::Vec2(x, y));
}

EMSCRIPTEN_KEEPALIVE const char* berrytrek_widget_point(const char* path) {
    // A null path is looked up as an empty one.
    engine::Node* node = scene_probe::findWidget(path ? path : "");
    return node ? windowPoint(node->convertToWorldSpaceAR(engine::Vec2())) : "null";
}

EMSCRIPTEN_KEEPALIVE const char* berrytrek_best_swap() {
    GameScene* level = GameScene::getRunningGameScene();
    if (!level || !level->mapLayer) return "null";
    // The fixed seed gives the same run of tie-breaks on each page load. The generator is kept
    // between calls, so asking twice about the same board may pick a different one of several
    // equal swaps.
    static std::mt19937 ties(1);
    std::optional<BotSwap> swap = chooseSwap(level->mapLayer->rules.state, *level, ties, {});
    if (!swap) return "null";
    // Row comes before column, as berrytrek_cell_point() takes them: "[2,3,2,4]" swaps row 2,
    // column 3 with row 2, column 4, and each pair can be passed on as it is.
    answer() = "[" + std::to_string(swap->a.row) + "," + std::to_string(swap->a.col) + "," +
               std::to_string(swap->b.row) + "," + std::to_string(swap->b.col) + "]";
    return answer().c_str();
}

}  // extern "C"
