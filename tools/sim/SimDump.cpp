/*
 * Writes the running game as a single JSON object for a program that reads the simulator's output.
 * dumpGameState looks up the scene, level, board and player data once, then streams the fields in
 * order through one writer, with helpers for the nested parts. Outside a level the same top-level
 * keys are still written with default values, so a reader need not test for them. A dump is not a
 * pure read: it moves the caller's host call index forward and takes the sound effects, so two
 * dumps in a row can differ.
 */
#include "SimDump.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <vector>

#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneProbe.h"
#include "game/board/MapLayer.h"
#include "game/data/TTDataManager.h"
#include "game/level/GameLossLayer.h"
#include "game/level/GameScene.h"
#include "game/level/GameWinLayer.h"
#include "game/shop/GiftLayer.h"

using namespace engine;
using namespace scene_probe;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

namespace {
// JSON keys have to be strings, so the item's enum number is written as text: two of item 3 become
// "3":2. Renumbering TTItem therefore changes the output format.
void writeItems(Writer& w, const std::map<TTItem, int>& items) {
    w.StartObject();
    for (const auto& [item, count] : items) {
        w.Key(std::to_string(static_cast<int>(item)).c_str());
        w.Int(count);
    }
    w.EndObject();
}

void writeCounts(Writer& w, const std::map<std::string, int>& counts) {
    w.StartObject();
    for (const auto& [key, n] : counts) {
        w.Key(key.c_str());
        w.Int(n);
    }
    w.EndObject();
}

// The result dialog of the level, null while none is open.
void writeResult(Writer& w, Harness& harness, const GameScene* level) {
    auto* win = dynamic_cast<GameWinLayer*>(harness.find("GameWinLayer"));
    auto* loss = dynamic_cast<GameLossLayer*>(harness.find("GameLossLayer"));
    // Past this return at least one dialog exists, which lets the lines below use `loss` unchecked
    // whenever `win` is null. Should both be found, the win is reported.
    if (!win && !loss) {
        w.Null();
        return;
    }
    w.StartObject();
    w.Key("dialog");
    w.String(win ? "GameWinLayer" : "GameLossLayer");
    w.Key("exitsUsable");
    w.Bool(win ? win->exitsUsable() : loss->exitsUsable());
    if (win) {
        w.Key("awards");
        writeItems(w, win->awards);
        w.Key("reachedNewLevel");
        w.Bool(win->reachedNewLevel);
    } else if (level) {
        // What is still missing is written per target key, and only for a loss with a level at
        // hand. A reader has to treat "remaining" as optional.
        w.Key("remaining");
        w.StartObject();
        for (const auto& entry : level->targets) {
            w.Key(entry.first.c_str());
            w.Int(level->remainingOf(entry.first));
        }
        w.EndObject();
    }
    w.EndObject();
}

// The kinds of the open offers, front first.
void writeOffers(Writer& w, Scene* scene) {
    // The nodes are collected in draw order, where later ones lie on top, so walking the list
    // backwards gives the front offer first. Gift layers that are not open are skipped.
    std::vector<Node*> all;
    if (scene) inDrawOrder(scene, all);
    w.StartArray();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (auto* offer = dynamic_cast<GiftLayer*>(*it); offer && offer->open)
            w.Int(static_cast<int>(offer->kind));
    w.EndArray();
}

// Writes one entry per cell whatever the state, so the position in the array is the cell index. An
// absent element gives null, and without a board the whole array is nulls.
void writeBoard(Writer& w, const MapLayer* board) {
    w.StartArray();
    for (int i = 0; i < board::kCells; ++i) {
        const EliminateElement* e = board ? board->elementGrid[i] : nullptr;
        if (!e) {
            w.Null();
            continue;
        }
        w.StartObject();
        w.Key("id");
        w.Int(e->id);
        w.Key("type");
        w.Int(e->type);
        w.Key("effect");
        w.Int(e->effect);
        w.Key("collectable");
        w.Bool(e->canBeCollected);
        w.Key("gift");
        w.Int(e->giftType);
        w.Key("obs");
        w.StartArray();
        for (const Obstruction* o : board->obstructionGrid[i]) {
            w.StartObject();
            w.Key("id");
            w.Int(o->id);
            w.Key("specialType");
            w.Int(o->specialType);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
}

// The method name comes first and its arguments follow in call order. An argument that is not an
// int is taken as a string, and std::get throws on a different type, so a new kind of HostArg
// needs its own branch here.
void writeHostCall(Writer& w, const RecordingHostBridge::Call& call) {
    w.StartArray();
    w.String(call.method.c_str());
    for (const HostArg& a : call.args) {
        if (const int* n = std::get_if<int>(&a))
            w.Int(*n);
        else
            w.String(std::get<std::string>(a).c_str());
    }
    w.EndArray();
}
}  // namespace

std::string dumpGameState(Harness& harness, size_t& hostCallsSeen) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    Scene* running = Director::getInstance()->getRunningScene();
    GameScene* level = GameScene::getRunningGameScene();
    const MapLayer* board = level ? level->mapLayer : nullptr;
    TTDataManager* data = TTDataManager::getInstance();
    // The plain Writer adds no line breaks and escapes those inside strings, which keeps the
    // object on one line. Each Key must be followed by exactly one value.
    w.StartObject();
    w.Key("scene");
    w.String(sceneName(running).c_str());
    auto number = [&](const char* key, int value) {
        w.Key(key);
        w.Int(value);
    };
    number("level", level ? level->level : 0);
    number("movesTotal", level ? level->movesTotal : 0);
    number("movesUsed", level ? level->movesUsed : 0);
    number("score", level ? level->score : 0);
    number("stars", level ? level->stars : 0);
    w.Key("finished");
    w.Bool(level && level->finished);
    number("levelState", board ? static_cast<int>(board->levelState) : 0);
    number("skillPoints", level ? level->skillPoints : 0);
    number("skillMax", level ? level->skillMax : 0);
    w.Key("skillReady");
    w.Bool(level && level->skillReady());
    // Here -1 stands for no board, unlike the counters above, which fall back to 0.
    number("armedItem", board ? board->armedItem : -1);
    number("armedSkill", board ? board->armedSkill : -1);
    // The counts the four item buttons show (owned plus level-only), in a level.
    w.Key("itemButtons");
    w.StartArray();
    // The test of `level` inside the loop condition leaves the array empty outside a level.
    // Buttons are numbered from 1 and the number is used directly as the TTItem value.
    for (int i = 1; level && i <= GameScene::kItemButtons; ++i)
        w.Int(data->getItemNumber(static_cast<TTItem>(i)));
    w.EndArray();
    number("comboCount", board ? board->comboCount : 0);
    w.Key("targets");
    writeCounts(w, level ? level->targets : LevelTargets{});
    w.Key("collected");
    writeCounts(w, level ? level->collected : std::map<std::string, int>{});
    w.Key("board");
    writeBoard(w, board);
    w.Key("dialogs");
    w.StartArray();
    for (const std::string& name : openDialogs(running))
        w.String(name.c_str());
    w.EndArray();
    w.Key("result");
    writeResult(w, harness, level);
    w.Key("offers");
    writeOffers(w, running);
    w.Key("events");
    w.StartArray();
    const auto& calls = harness.host().calls;
    // The index belongs to the caller and persists between dumps. With 5 calls recorded and 3
    // seen, entries 3 and 4 are written and the index ends at 5, so the next dump starts with
    // whatever was recorded since.
    for (; hostCallsSeen < calls.size(); ++hostCallsSeen)
        writeHostCall(w, calls[hostCallsSeen]);
    w.EndArray();
    w.Key("sounds");
    w.StartArray();
    for (const auto& effect : harness.audio().takeEffects())
        w.String(effect.file.c_str());
    w.EndArray();
    w.Key("items");
    writeItems(w, data->items);
    w.Key("levelItems");
    writeItems(w, data->levelItems);
    w.EndObject();
    // GetString points into the local buffer. The conversion to std::string copies the text before
    // that buffer is destroyed.
    return buffer.GetString();
}
