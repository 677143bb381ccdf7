#pragma once
// Readers of the game's XML data files. A file is an asset (deciphered on
// read); its rows are the child elements of the root, whatever their names.
// A missing or unparsable file yields no rows.
#include <map>
#include <string>

#include "game/data/TTItem.h"

namespace data_tables {

using ItemCounts = std::map<TTItem, int>;
using TaskAwards = std::map<int, ItemCounts>;

// "data/task_basic.xml", "data/task_daily.xml": rows (id, award, number); a row
// without "id" belongs to the id of the row before it.
TaskAwards readTaskAwards(const std::string& file);
// "data/item_name.xml": rows (item_id, name); item_id carries over from the row before.
std::map<TTItem, std::string> readItemNames(const std::string& file);
// "data/language.xml" (name, text) and "data/sound_config.xml" (key, file_name):
// rows without the key attribute are skipped, a missing value is empty.
std::map<std::string, std::string> readKeyedTexts(const std::string& file, const char* keyAttribute,
                                                  const char* valueAttribute);
// "data/skill_point.xml": "point" of the first row whose "id" is role; 0 otherwise.
int readSkillPoint(const std::string& file, int role);
// "data/level_award_%d.xml": adds the rewards of the first row for level to counts;
// the list ends at the first missing or zero "award_%d".
void addLevelAward(const std::string& file, int level, ItemCounts& counts);

}  // namespace data_tables
