#pragma once
// The player's profile: one compact JSON object in one file of the writable
// directory. The file is parsed once and reads are served from memory; every
// set rewrites the file at once (atomically), so a value is on disk when its
// setter returns. A file replaced or removed behind the store's back (a test,
// the simulator's restart, a second store on the same file) is read again at
// the next use. A Batch applies many sets with one write (saveData).
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include <rapidjson/document.h>

#include "game/data/FileStamp.h"

class DTCfgFile {
public:
    // The shared instance on "berrytrek.profile".
    static DTCfgFile* defaultConfigure();
    // Forgets the shared instance, so the next use opens the profile of the current writable directory
    // (tests).
    static void destroyDefault();
    static constexpr const char* kDefaultName = "berrytrek.profile";

    // A name beginning with "/" is the path itself; any other name lives in the writable directory.
    explicit DTCfgFile(const std::string& name);
    const std::string& getPath() const { return _path; }
    // Where a broken profile is kept instead of being lost: the newest one kept, or with an age
    // (1 .. kKeptBrokenProfiles - 1) the ones kept before it.
    std::string getCorruptPath() const { return getCorruptPath(0); }
    std::string getCorruptPath(int age) const;
    static constexpr int kKeptBrokenProfiles = 5;

    // A null key returns the default. A member of another type reads as the default and is logged
    // once with its key.
    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    int64_t getInteger64ForKey(const char* key, int64_t defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0) const;
    double getDoubleForKey(const char* key, double defaultValue = 0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = "") const;

    // Each sets or appends the member and writes the file; true when written. A null key does nothing.
    bool setBoolForKey(const char* key, bool value);
    bool setIntegerForKey(const char* key, int value);
    bool setInteger64ForKey(const char* key, int64_t value);
    bool setFloatForKey(const char* key, float value);
    bool setDoubleForKey(const char* key, double value);
    bool setStringForKey(const char* key, const std::string& value);

    // Deletes the file; false only when an existing file cannot be removed.
    bool clear() const;

    // Sets gathered in memory, written by commit() exactly as the same sets one by one would.
    class Batch {
    public:
        void setBoolForKey(const char* key, bool value) { setIntegerForKey(key, value ? 1 : 0); }
        void setIntegerForKey(const char* key, int value);
        void setInteger64ForKey(const char* key, int64_t value);
        void setFloatForKey(const char* key, float value) {
            setDoubleForKey(key, static_cast<double>(value));
        }
        void setDoubleForKey(const char* key, double value);
        void setStringForKey(const char* key, const std::string& value);
        // One serialisation, one atomic write; true when written.
        bool commit();

    private:
        friend class DTCfgFile;
        explicit Batch(DTCfgFile& file);
        void put(const char* key, rapidjson::Value& value);
        DTCfgFile& _file;
        // The members set, in the order first set.
        rapidjson::Document _sets;
    };
    Batch beginBatch() { return Batch(*this); }

private:
    // The profile as the file now holds it (an object), read again when the file changed.
    const rapidjson::Document& document() const;
    // Reads the file into memory. A broken file is kept aside and replaced by its whole values.
    void load() const;
    // Moves the file to the newest corrupt slot, the older copies one slot along.
    bool keepAside() const;
    // The member for key when `is` holds for it; null when there is none, or (logged) it is of
    // another type than `wanted`.
    const rapidjson::Value* find(const char* key, bool (rapidjson::Value::*is)() const,
                                 const char* wanted) const;
    // Compact JSON, or empty (logged) when the document cannot be written.
    std::string serialise(const rapidjson::Document& doc) const;
    bool write(const std::string& text) const;
    // The profile with the sets applied, written; memory follows only a written file.
    bool commit(const rapidjson::Value& sets);
    // Member positions by key, for the document just read or written.
    void index() const;

    std::string _path;
    mutable rapidjson::Document _doc;
    mutable bool _loaded = false;
    mutable data_io::FileStamp _stamp;
    mutable std::unordered_map<std::string_view, rapidjson::SizeType> _members;
    mutable std::set<std::string> _reported;
};
