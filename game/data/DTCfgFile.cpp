/*
 * Keeps the profile as a JSON object on disk and parses it anew for each access. A getter loads
 * the document, finds the member and checks its type, falling back to the default at any step. A
 * setter opens a Batch, which loads the whole document, changes one member and writes everything
 * back through the atomic write. Loading can itself change the disk: a damaged file is moved aside
 * and replaced by the values read before the fault, so even a getter may write.
 */
#include "game/data/DTCfgFile.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/data/AtomicWrite.h"
#include "game/data/ProfileSalvage.h"

namespace {
using profile_salvage::kParseFlags;
// Infinities and NaN are written as literals the reader takes back (see kParseFlags).
using ProfileWriter = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                        rapidjson::CrtAllocator, rapidjson::kWriteNanAndInfFlag>;

// Returned by reference, so defaultConfigure and destroyDefault change the same pointer.
DTCfgFile*& defaultSlot() {
    static DTCfgFile* instance = nullptr;
    return instance;
}
}  // namespace

DTCfgFile* DTCfgFile::defaultConfigure() {
    DTCfgFile*& instance = defaultSlot();
    if (!instance) {
        instance = new DTCfgFile(kDefaultName);
        // First use in this run: a write killed in the last run may have left its temporary file.
        data_io::removeLeftoverTemporary(instance->getPath());
    }
    return instance;
}

// Pointers handed out earlier by defaultConfigure are dead after this. Calling it with no instance
// is harmless, since deleting null does nothing.
void DTCfgFile::destroyDefault() {
    delete defaultSlot();
    defaultSlot() = nullptr;
}

// The path is fixed here, so a later change of the writable directory does not reach an existing
// instance. Directory and name are joined as they are, with no separator added.
DTCfgFile::DTCfgFile(const std::string& name)
    : _path(!name.empty() && name[0] == '/' ? name
                                            : engine::FileUtils::getInstance()->getWritablePath() + name) {}

bool DTCfgFile::load(rapidjson::Document& doc) const {
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    std::string text = fu->getStringFromFile(_path);
    if (text.empty()) {
        // No file is a first run; an empty one is a write that never happened.
        if (fu->isFileExist(_path)) engine::log("profile: \"%s\" is empty; using defaults", _path.c_str());
        // Removes an empty file, so the next load finds none; with no file it does nothing.
        clear();
        return false;
    }
    doc.Parse<kParseFlags>(text.c_str(), text.size());
    // Valid JSON need not be an object: a file holding [1] also returns true here. find and the
    // Batch constructor therefore check IsObject themselves.
    if (!doc.HasParseError()) return true;
    // Keep the unreadable file for a look later, and go on with what it held before the fault.
    std::string kept = getCorruptPath();
    rapidjson::Document salvaged;
    size_t count = profile_salvage::readMembersBeforeFault(text, salvaged);
    engine::log(
        "profile: \"%s\" is not valid JSON (%s at offset %zu); kept as \"%s\"; %zu values before "
        "the fault kept, defaults for the rest",
        _path.c_str(), rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset(), kept.c_str(),
        count);
    doc.SetNull();
    // If the file cannot be moved aside it is deleted, so that the next load does not meet the
    // same fault again.
    if (!fu->renameFile(_path, kept)) clear();
    if (count == 0) return false;
    // The profile becomes what was read, so later reads and writes start from it.
    std::string plain = serialise(salvaged);
    // When this write fails, the caller still gets the salvaged values for this one load.
    if (!plain.empty()) write(plain);
    // Swap exchanges the allocators along with the values, so the strings stay valid after
    // salvaged is destroyed.
    doc.Swap(salvaged);
    return true;
}

// Empty text can stand for failure because even an empty object is written as two characters.
std::string DTCfgFile::serialise(const rapidjson::Document& doc) const {
    rapidjson::StringBuffer buffer;
    ProfileWriter writer(buffer);
    if (!doc.Accept(writer)) {
        engine::log("profile: cannot write \"%s\" as JSON; the profile is unchanged", _path.c_str());
        return {};
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The pointer leads into doc and is good only while doc lives, so getters copy the value out
// before returning. HasMember requires an object, hence the check before it.
const rapidjson::Value* DTCfgFile::find(const rapidjson::Document& doc, const char* key) const {
    return doc.IsObject() && doc.HasMember(key) ? &doc[key] : nullptr;
}

bool DTCfgFile::write(const std::string& text) const {
    return data_io::writeFileAtomically(_path, text);
}

bool DTCfgFile::clear() const {
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    if (fu->isFileExist(_path) && !fu->removeFile(_path)) return false;
    return true;
}

// Getters ----------------------------------------------------------------

bool DTCfgFile::getBoolForKey(const char* key, bool defaultValue) const {
    // Booleans are stored as the integers 1 and 0. Any other non-zero int reads as true, while a
    // JSON true is not an integer and gives the default.
    return getIntegerForKey(key, defaultValue ? 1 : 0) != 0;
}

int DTCfgFile::getIntegerForKey(const char* key, int defaultValue) const {
    if (!key) return defaultValue;
    rapidjson::Document doc;
    if (!load(doc)) return defaultValue;
    const rapidjson::Value* v = find(doc, key);
    // A number outside the int range is not cut down: 3000000000 gives the default here, and so
    // does 5.0, which is parsed as a double.
    return v && v->IsInt() ? v->GetInt() : defaultValue;
}

int64_t DTCfgFile::getInteger64ForKey(const char* key, int64_t defaultValue) const {
    if (!key) return defaultValue;
    rapidjson::Document doc;
    if (!load(doc)) return defaultValue;
    const rapidjson::Value* v = find(doc, key);
    // IsInt64 also accepts small integers, so a value stored by setIntegerForKey can be read here.
    return v && v->IsInt64() ? v->GetInt64() : defaultValue;
}

float DTCfgFile::getFloatForKey(const char* key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double DTCfgFile::getDoubleForKey(const char* key, double defaultValue) const {
    if (!key) return defaultValue;
    rapidjson::Document doc;
    if (!load(doc)) return defaultValue;
    const rapidjson::Value* v = find(doc, key);
    // Integers count as numbers too: a stored 7 comes back as 7.0.
    return v && v->IsNumber() ? v->GetDouble() : defaultValue;
}

std::string DTCfgFile::getStringForKey(const char* key, const std::string& defaultValue) const {
    if (!key) return defaultValue;
    rapidjson::Document doc;
    if (!load(doc)) return defaultValue;
    const rapidjson::Value* v = find(doc, key);
    // The length is passed on, so a zero character inside the string does not cut it short.
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : defaultValue;
}

// Setters: a batch of one ------------------------------------------------

bool DTCfgFile::setBoolForKey(const char* key, bool value) {
    return setIntegerForKey(key, value ? 1 : 0);
}

bool DTCfgFile::setIntegerForKey(const char* key, int value) {
    // put would skip a null key as well, but commit would still rewrite the file and report
    // success.
    if (!key) return false;
    Batch batch(*this);
    batch.setIntegerForKey(key, value);
    return batch.commit();
}

bool DTCfgFile::setInteger64ForKey(const char* key, int64_t value) {
    if (!key) return false;
    Batch batch(*this);
    batch.setInteger64ForKey(key, value);
    return batch.commit();
}

// Widening a float to double loses nothing, so floats and doubles share one stored form.
bool DTCfgFile::setFloatForKey(const char* key, float value) {
    return setDoubleForKey(key, static_cast<double>(value));
}

bool DTCfgFile::setDoubleForKey(const char* key, double value) {
    if (!key) return false;
    Batch batch(*this);
    batch.setDoubleForKey(key, value);
    return batch.commit();
}

bool DTCfgFile::setStringForKey(const char* key, const std::string& value) {
    if (!key) return false;
    Batch batch(*this);
    batch.setStringForKey(key, value);
    return batch.commit();
}

// Batch ------------------------------------------------------------------

DTCfgFile::Batch::Batch(DTCfgFile& file) : _file(file) {
    // The document is read once, here. A set written to the file between this and commit() is
    // overwritten by the older copy. When nothing usable was loaded, or the root is not an object,
    // the batch starts from an empty object.
    if (!_file.load(_doc) || !_doc.IsObject()) _doc.SetObject();
}

// Takes the value over: rapidjson assignment and AddMember move it, leaving the caller's variable
// null. An existing member may change its type this way.
void DTCfgFile::Batch::put(const char* key, rapidjson::Value& value) {
    if (!key) return;
    if (_doc.HasMember(key)) {
        _doc[key] = value;  // keeps the member where it was
        return;
    }
    // Copies the key into the document, since the caller's characters may be gone before commit()
    // runs.
    rapidjson::Value name(key, _doc.GetAllocator());
    _doc.AddMember(name, value, _doc.GetAllocator());
}

void DTCfgFile::Batch::setIntegerForKey(const char* key, int value) {
    rapidjson::Value v(value);
    put(key, v);
}

void DTCfgFile::Batch::setInteger64ForKey(const char* key, int64_t value) {
    rapidjson::Value v(value);
    put(key, v);
}

void DTCfgFile::Batch::setDoubleForKey(const char* key, double value) {
    rapidjson::Value v(value);
    put(key, v);
}

void DTCfgFile::Batch::setStringForKey(const char* key, const std::string& value) {
    // The text is copied into the document's allocator, so the caller's string may change or go
    // before commit().
    rapidjson::Value v(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), _doc.GetAllocator());
    put(key, v);
}

// Failed serialisation stops before the file is touched. A batch with no sets still writes: where
// no profile exists, that creates one holding {}.
bool DTCfgFile::Batch::commit() {
    std::string text = _file.serialise(_doc);
    return !text.empty() && _file.write(text);
}
