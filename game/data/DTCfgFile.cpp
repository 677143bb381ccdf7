/*
 * Keeps named values in a JSON file and gives the caller's default for a key that is missing or
 * holds another type. Getters go through find and document, which loads the file again whenever
 * its stamp differs from the last one seen. Setters fill a Batch, whose commit merges it into a
 * copy of the document, writes that copy and swaps it in only if the write succeeded. _doc,
 * _members and _stamp must change together, since _members holds positions in _doc. A file that
 * cannot be read or parsed is moved aside, and the values before the fault are kept.
 */
#include "game/data/DTCfgFile.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/io/AssetStore.h"
#include "engine/io/FileUtils.h"
#include "game/data/AtomicWrite.h"
#include "game/data/ProfileParse.h"
#include "game/data/ProfileSalvage.h"

namespace {
// Infinities and NaN are written as literals the reader takes back (see kParseFlags).
using ProfileWriter = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                        rapidjson::CrtAllocator, rapidjson::kWriteNanAndInfFlag>;

// Returned by reference, so that defaultConfigure and destroyDefault can both set the one pointer.
DTCfgFile*& defaultSlot() {
    static DTCfgFile* instance = nullptr;
    return instance;
}

std::string_view nameOf(const rapidjson::Value& name) {
    return {name.GetString(), name.GetStringLength()};
}

// A value as the log shows it: short, escaped as in the file.
std::string describe(const rapidjson::Value& value) {
    if (value.IsArray()) return "an array";
    if (value.IsObject()) return "an object";
    rapidjson::StringBuffer buffer;
    ProfileWriter writer(buffer);
    value.Accept(writer);
    // The limit counts the quotes too: a plain string of 38 characters still shows whole, one of
    // 39 is cut.
    constexpr size_t kShown = 40;
    std::string text(buffer.GetString(), buffer.GetSize());
    return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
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

// Setting the slot to null lets a later defaultConfigure build a new instance; pointers handed out
// earlier are dead.
void DTCfgFile::destroyDefault() {
    delete defaultSlot();
    defaultSlot() = nullptr;
}

DTCfgFile::DTCfgFile(const std::string& name)
    : _path(!name.empty() && name[0] == '/' ? name
                                            : engine::FileUtils::getInstance()->getWritablePath() + name) {}

// Age 0 is the newest copy and has no number: ".corrupt", then ".corrupt.1", ".corrupt.2".
std::string DTCfgFile::getCorruptPath(int age) const {
    return _path + ".corrupt" + (age > 0 ? "." + std::to_string(age) : "");
}

// A call may reload, which ends the life of every reference taken from the earlier content.
const rapidjson::Document& DTCfgFile::document() const {
    // One stat: far cheaper than a read, and it sees any change made by another hand.
    if (!_loaded || data_io::FileStamp::of(_path) != _stamp) load();
    return _doc;
}

void DTCfgFile::load() const {
    // Swapping with a fresh document also frees the old one's memory pool, which resetting the
    // value alone would not.
    rapidjson::Document().Swap(_doc);
    _doc.SetObject();
    _loaded = true;
    _reported.clear();
    // Taken before the read, so a change made during it shows as a different stamp and causes
    // another load.
    _stamp = data_io::FileStamp::of(_path);
    // Indexes the empty object now, so that the early return below leaves no positions from the
    // old content.
    index();
    if (!_stamp.exists) return;  // a first run

    std::string text;
    engine::ReadStatus status;
    {
        // The inner scope frees the raw bytes before the text is parsed.
        std::vector<uint8_t> bytes;
        status = engine::readFileBytes(_path, bytes);
        text.assign(bytes.begin(), bytes.end());
    }
    std::string fault;
    if (status != engine::ReadStatus::OK) {
        fault = std::string("cannot be read (") + engine::toString(status) + ")";
    } else if (text.empty()) {
        // A write that never happened.
        engine::log("profile: \"%s\" is empty; using defaults", _path.c_str());
        clear();
        // Removing the file changed its stamp; without this the next read would load again for
        // nothing.
        _stamp = data_io::FileStamp::of(_path);
        return;
    } else {
        rapidjson::Document doc;
        // Parses into a separate document, so a fault leaves _doc the empty object set above.
        if (profile_parse::parse(text, doc, fault)) {
            _doc.Swap(doc);
            index();
            return;
        }
    }
    // Keep the file for a look later, and go on with the values in it that are whole.
    rapidjson::Document salvaged;
    size_t count = profile_salvage::readMembersBeforeFault(text, salvaged);
    bool aside = keepAside();
    std::string where = aside ? "kept as \"" + getCorruptPath() + "\"" : "left where it is";
    engine::log("profile: \"%s\" %s; %s; %zu whole values kept, defaults for the rest", _path.c_str(),
                fault.c_str(), where.c_str(), count);
    if (count > 0) {
        // The profile becomes what was read, so later reads and writes start from it; a file that
        // could not be moved aside is not written over here.
        std::string plain = serialise(salvaged);
        // Written only when the broken file was moved aside, as it would otherwise be overwritten,
        // and when serialise did not fail. The salvaged values are used in memory in either case.
        if (aside && !plain.empty()) write(plain);
        _doc.Swap(salvaged);
        index();
    }
    // Comes last, since both the move and the write above change what is at the path.
    _stamp = data_io::FileStamp::of(_path);
}

// Makes room from the oldest end, so no rename lands on a copy still to be moved. If three are
// kept, ".corrupt.2" is deleted, ".corrupt.1" becomes ".corrupt.2", ".corrupt" becomes
// ".corrupt.1", and the broken file takes ".corrupt".
bool DTCfgFile::keepAside() const {
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    fu->removeFile(getCorruptPath(kKeptBrokenProfiles - 1));
    for (int age = kKeptBrokenProfiles - 2; age >= 0; --age)
        if (fu->isFileExist(getCorruptPath(age)))
            fu->renameFile(getCorruptPath(age), getCorruptPath(age + 1));
    return fu->renameFile(_path, getCorruptPath());
}

void DTCfgFile::index() const {
    _members.clear();
    // A repeated key reads as its first member, as a search of the members would.
    rapidjson::SizeType at = 0;
    // The position advances for a repeated key too, although emplace ignores it: members a, b, a,
    // c give a = 0, b = 1, c = 3.
    for (const auto& m : static_cast<const rapidjson::Value&>(_doc).GetObject())
        _members.emplace(nameOf(m.name), at++);
}

const rapidjson::Value* DTCfgFile::find(const char* key, bool (rapidjson::Value::*is)() const,
                                        const char* wanted) const {
    if (!key) return nullptr;
    // Must come before the lookup, because a reload rebuilds _members.
    const rapidjson::Document& doc = document();
    auto it = _members.find(key);
    if (it == _members.end()) return nullptr;
    const rapidjson::Value& value = doc.MemberBegin()[it->second].value;
    if ((value.*is)()) return &value;
    // insert succeeds only the first time, so a key is logged once until the next load clears
    // _reported.
    if (_reported.insert(key).second)
        engine::log("profile: \"%s\" holds %s, not %s; using the default", key, describe(value).c_str(),
                    wanted);
    return nullptr;
}

// An empty result means failure; even a document without members gives "{}".
std::string DTCfgFile::serialise(const rapidjson::Document& doc) const {
    rapidjson::StringBuffer buffer;
    ProfileWriter writer(buffer);
    if (!doc.Accept(writer)) {
        engine::log("profile: cannot write \"%s\" as JSON; the profile is unchanged", _path.c_str());
        return {};
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool DTCfgFile::write(const std::string& text) const {
    return data_io::writeFileAtomically(_path, text);
}

// Until the write succeeds only the copy changes, so a failure leaves _doc and the index as they
// were. A batch with nothing set still writes the file.
bool DTCfgFile::commit(const rapidjson::Value& sets) {
    rapidjson::Document next;
    // document() may reload first, so the positions in _members fit the copy made from it.
    next.CopyFrom(document(), next.GetAllocator());
    for (const auto& m : sets.GetObject()) {
        // Copied into next's own allocator, because the batch's memory may be gone while next
        // lives on as _doc.
        rapidjson::Value value(m.value, next.GetAllocator());
        auto at = _members.find(nameOf(m.name));
        if (at != _members.end()) {
            next.MemberBegin()[at->second].value = value;  // keeps the member where it was
            continue;
        }
        rapidjson::Value name(m.name, next.GetAllocator());
        next.AddMember(name, value, next.GetAllocator());
    }
    std::string text = serialise(next);
    if (text.empty() || !write(text)) return false;
    _doc.Swap(next);
    // Records our own write, so the next document() does not take it for a change from outside.
    _stamp = data_io::FileStamp::of(_path);
    index();
    return true;
}

// True also when there was no file. The values in memory stay until document() notices the new
// stamp.
bool DTCfgFile::clear() const {
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    if (fu->isFileExist(_path) && !fu->removeFile(_path)) return false;
    return true;
}

// Getters ----------------------------------------------------------------

bool DTCfgFile::getBoolForKey(const char* key, bool defaultValue) const {
    // Booleans are stored as 0 or 1, so a JSON true in the file is not an integer and gives the
    // default.
    return getIntegerForKey(key, defaultValue ? 1 : 0) != 0;
}

int DTCfgFile::getIntegerForKey(const char* key, int defaultValue) const {
    // IsInt also refuses 3.0 and numbers beyond 32 bits, such as 3000000000.
    const rapidjson::Value* v = find(key, &rapidjson::Value::IsInt, "an integer");
    return v ? v->GetInt() : defaultValue;
}

int64_t DTCfgFile::getInteger64ForKey(const char* key, int64_t defaultValue) const {
    const rapidjson::Value* v = find(key, &rapidjson::Value::IsInt64, "a 64-bit integer");
    return v ? v->GetInt64() : defaultValue;
}

float DTCfgFile::getFloatForKey(const char* key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double DTCfgFile::getDoubleForKey(const char* key, double defaultValue) const {
    // IsNumber takes integers as well: a stored 3 reads as 3.0.
    const rapidjson::Value* v = find(key, &rapidjson::Value::IsNumber, "a number");
    return v ? v->GetDouble() : defaultValue;
}

std::string DTCfgFile::getStringForKey(const char* key, const std::string& defaultValue) const {
    const rapidjson::Value* v = find(key, &rapidjson::Value::IsString, "a string");
    // Passing the length keeps a string with a zero character inside whole.
    return v ? std::string(v->GetString(), v->GetStringLength()) : defaultValue;
}

// Setters: a batch of one ------------------------------------------------

bool DTCfgFile::setBoolForKey(const char* key, bool value) {
    return setIntegerForKey(key, value ? 1 : 0);
}

bool DTCfgFile::setIntegerForKey(const char* key, int value) {
    // put would skip a null key and the commit would still report success, so it is refused here.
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

bool DTCfgFile::setFloatForKey(const char* key, float value) {
    // Widening a float to double is exact, so nothing is lost before the write.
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
    // A new document is null, and the member calls in put need an object.
    _sets.SetObject();
}

// Takes the value over, leaving the caller's null. Setting a key twice in a batch keeps the last
// value.
void DTCfgFile::Batch::put(const char* key, rapidjson::Value& value) {
    if (!key) return;
    if (_sets.HasMember(key)) {
        _sets[key] = value;  // keeps the member where it was
        return;
    }
    // Copies the key, so the caller's string need not live until commit.
    rapidjson::Value name(key, _sets.GetAllocator());
    _sets.AddMember(name, value, _sets.GetAllocator());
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
    rapidjson::Value v(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), _sets.GetAllocator());
    put(key, v);
}

bool DTCfgFile::Batch::commit() {
    // The batch keeps its values, so committing again applies them again.
    return _file.commit(_sets);
}
