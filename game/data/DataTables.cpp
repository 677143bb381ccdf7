/*
 * Turns the game's XML tables into maps and counts by running every row through one shared walker
 * and a callback per table. The callback's return value steers the walk: the map readers go
 * through the whole file, while the lookups for one role or level stop at their first match.
 * Nothing is cached, so each call reads and parses its file again. A file that yields no rows
 * leaves the result, or the counts passed in, as it was before the walk.
 */
#include "game/data/DataTables.h"

#include <tinyxml2.h>

#include <cstdio>
#include <functional>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace data_tables {

namespace {
using Row = const tinyxml2::XMLElement&;

// Walks the rows until fn returns false.
void forEachRow(const std::string& file, const std::function<bool(Row)>& fn) {
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty()) return;
    // The first argument has character entities decoded, so attribute values reach the readers as
    // plain text.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
        engine::log("data: \"%s\" is not valid XML (%s); its table stays empty", file.c_str(),
                    doc.ErrorStr());
        return;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root) return;
    for (const tinyxml2::XMLElement* row = root->FirstChildElement(); row; row = row->NextSiblingElement())
        if (!fn(*row)) return;
}

// A missing or non-numeric attribute leaves value as it was.
void readInt(Row row, const char* name, int& value) {
    row.QueryIntAttribute(name, &value);
}

std::string numbered(const char* pattern, int k) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, k);
    return name;
}
}  // namespace

TaskAwards readTaskAwards(const std::string& file) {
    TaskAwards awards;
    // Kept outside the callback so that it survives from row to row: id 3 with award 1, number 50,
    // then a row with only award 2, number 5, gives awards[3] both entries. Rows before the first
    // id go under 0.
    int id = 0;
    forEachRow(file, [&](Row row) {
        int award = 0, number = 0;
        readInt(row, "id", id);
        readInt(row, "award", award);
        readInt(row, "number", number);
        // Assigned, not added: a repeated award under the same id keeps the last number.
        awards[id][static_cast<TTItem>(award)] = number;
        return true;
    });
    return awards;
}

std::map<TTItem, std::string> readItemNames(const std::string& file) {
    std::map<TTItem, std::string> names;
    int id = 0;
    forEachRow(file, [&](Row row) {
        readInt(row, "item_id", id);
        const char* name = row.Attribute("name");
        names[static_cast<TTItem>(id)] = name ? name : "";
        return true;
    });
    return names;
}

std::map<std::string, std::string> readKeyedTexts(const std::string& file, const char* keyAttribute,
                                                  const char* valueAttribute) {
    std::map<std::string, std::string> texts;
    forEachRow(file, [&](Row row) {
        const char* key = row.Attribute(keyAttribute);
        // True here skips just this row; false would end the walk and lose the rows after it.
        if (!key) return true;
        const char* value = row.Attribute(valueAttribute);
        texts[key] = value ? value : "";
        return true;
    });
    return texts;
}

int readSkillPoint(const std::string& file, int role) {
    int point = 0;
    forEachRow(file, [&](Row row) {
        int id = 0;
        // The id is fresh for each row, unlike in the table readers above, so a row without one
        // cannot match, not even for role 0.
        if (row.QueryIntAttribute("id", &id) != tinyxml2::XML_SUCCESS || id != role) return true;
        readInt(row, "point", point);
        return false;
    });
    return point;
}

void addLevelAward(const std::string& file, int level, ItemCounts& counts) {
    forEachRow(file, [&](Row row) {
        int rowLevel = 0;
        if (row.QueryIntAttribute("level", &rowLevel) != tinyxml2::XML_SUCCESS || rowLevel != level)
            return true;
        for (int k = 1;; ++k) {
            // Both start at 0 in each round, so an absent attribute ends the list instead of
            // repeating the previous award.
            int award = 0, number = 0;
            readInt(row, numbered("award_%d", k).c_str(), award);
            if (award == 0) break;
            readInt(row, numbered("number_%d", k).c_str(), number);
            int& count = counts[static_cast<TTItem>(award)];
            // The sum is made in long long: 2147483647 + 1 would overflow an int before
            // boundedItemCount could see it.
            count = boundedItemCount(static_cast<long long>(count) + number);
        }
        return false;
    });
}

}  // namespace data_tables
