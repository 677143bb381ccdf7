/*
 * Turns a TMX level file into cells with properties for the board. loadLevelMap checks the file
 * and its piece group before it writes any output, then passes that group and the obstacle groups
 * it keeps through placedObjects. levelMapError runs the same load with the log diverted and makes
 * one text of a failed load's lines.
 */
#include "game/board/LevelMap.h"

#include <cmath>
#include <map>

#include "engine/base/Log.h"
#include "engine/scene/TMXObjectGroup.h"
#include "engine/scene/TMXTiledMap.h"
#include "game/board/BoardGeometry.h"

using namespace engine;

namespace {
// The group's objects on their cells, in file order; `what` names them in log lines. Pieces
// hold one cell each, so of two on a cell the later is kept; obstacles on a cell stack up.
std::vector<LevelObject> placedObjects(const std::string& file, const TMXObjectGroup& group,
                                       const TMXMapFrame& frame, const char* what, bool onePerCell) {
    const TMXObjectGroupInfo& info = group.getInfo();
    std::vector<LevelObject> placed;
    // Runs parallel to placed, index for index; byCell gives a cell's index in both.
    std::vector<int> objectIds;
    std::map<int, size_t> byCell;
    for (const TMXObjectInfo& o : info.objects) {
        // An object whose x or y is not a number lies nowhere, so off the board.
        Vec2 p = o.finitePosition ? reportedObjectPosition(o, info.offset, frame) : Vec2(NAN, NAN);
        int row = board::rowOfY(p.y), col = board::colOfX(p.x);
        if (!board::onGrid(row, col)) {
            log("map %s: %s object at (%g, %g) lies off the board; ignored", file.c_str(), what, p.x, p.y);
            continue;
        }
        if (onePerCell) {
            // try_emplace keeps an existing entry, so a second piece finds the first one's slot.
            // If objects 7 and 12 share a cell and 7 sits at index 0, 12 overwrites index 0 and
            // placed does not grow.
            auto [at, fresh] = byCell.try_emplace(board::cellIndex(row, col), placed.size());
            if (!fresh) {
                log("map %s: \"%s\" objects %d and %d lie on cell (%d, %d); object %d is used", file.c_str(),
                    info.name.c_str(), objectIds[at->second], o.id, row, col, o.id);
                placed[at->second] = {{row, col}, o.properties};
                objectIds[at->second] = o.id;
                continue;
            }
        }
        placed.push_back({{row, col}, o.properties});
        objectIds.push_back(o.id);
    }
    return placed;
}
}  // namespace

bool loadLevelMap(const std::string& file, LevelMap& out) {
    TMXTiledMap* map = TMXTiledMap::create(file);
    if (!map) {
        log("level map \"%s\" cannot be read", file.c_str());
        return false;
    }
    const TMXObjectGroup* elements = map->getObjectGroup("element");
    if (!elements) {
        log("level map \"%s\" has no \"element\" group", file.c_str());
        return false;
    }
    // Written only after both checks, so a false return leaves out untouched.
    out.tileNode = map;
    out.elementProps = elements->getProperties();
    out.elementObjects = placedObjects(file, *elements, map->getFrame(), "piece", true);
    out.obstructionGroups.clear();
    for (int n = 1;; ++n) {
        const TMXObjectGroup* group = map->getObjectGroup("obstruction_" + std::to_string(n));
        if (!group) break;  // numbering ends at the first gap
        // A hidden group is skipped without ending the numbering: with obstruction_2 hidden,
        // obstruction_3 lands at index 1.
        if (group->getProperty("isVisible").asString() == "false") continue;
        out.obstructionGroups.push_back(placedObjects(file, *group, map->getFrame(), "obstacle", false));
    }
    return true;
}

std::string levelMapError(const std::string& file) {
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    LevelMap map;
    bool loaded = loadLevelMap(file, map);
    // Put back before the loop below, which would otherwise log into the vector it is walking.
    setLogSink(previous);
    std::string error;
    for (const std::string& line : lines) {
        log("%s", line.c_str());
        // Lines from a map that does load, such as an object off the board, are logged but not
        // returned.
        if (!loaded) error += (error.empty() ? "" : "\n") + line;
    }
    return error;
}
