#pragma once
// The player's profile: one compact JSON object in one file of the writable
// directory. No cache: every get parses the file, every set rewrites it, so a
// value is on disk when its setter returns. A Batch applies many sets with
// one parse and one write (saveData).
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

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
    // Where an unparsable profile is kept instead of being lost.
    std::string getCorruptPath() const { return _path + ".corrupt"; }

    // A null key returns the default.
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
        rapidjson::Document _doc;
    };
    Batch beginBatch() { return Batch(*this); }

private:
    // Parses the file; false when it is missing, empty or unparsable with nothing readable
    // before the fault. An unparsable file is kept aside and replaced by what was readable.
    bool load(rapidjson::Document& doc) const;
    // Compact JSON, or empty (logged) when the document cannot be written.
    std::string serialise(const rapidjson::Document& doc) const;
    // The member for key, or null.
    const rapidjson::Value* find(const rapidjson::Document& doc, const char* key) const;
    bool write(const std::string& text) const;
    std::string _path;
};
