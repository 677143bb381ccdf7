/*
 * Turns one parsed JSON object into a widget, and its "children" into the subtree below it.
 * readWidget picks a factory by "kind", sends the other members through fieldTable in file order,
 * and leaves the children for readChildren, which calls readWidget again one level deeper. The
 * JsonFields object is shared by the whole tree: a false return from a field handler means an
 * error was recorded there, and it unwinds the recursion to a null result. Content that is
 * unknown, or not used by the widget's kind, is only noted, and reading goes on.
 */
#include "engine/io/LayoutWidgetReader.h"

#include <functional>
#include <map>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace engine::layout_reader {

using rapidjson::Value;
using namespace engine::ui;

namespace {

// What a field handler needs to report a problem: the error record shared by the tree and the text
// that locates this widget. `fields` is a reference, so a Context must not outlive the caller's
// JsonFields.
struct Context {
    JsonFields& fields;
    std::string where;
};

// The lookup is exact and case-sensitive, so "button" is an unknown kind. The table is built on
// the first call and kept. Each entry makes a widget with default settings, which the fields of
// the file then change.
const std::map<std::string, std::function<Widget*()>>& factories() {
    static const std::map<std::string, std::function<Widget*()>> table = {
        {"Node", [] { return Widget::create(); }},
        {"Layout", [] { return Layout::create(); }},
        {"Button", [] { return Button::create(); }},
        {"ImageView", [] { return ImageView::create(); }},
        {"LoadingBar", [] { return LoadingBar::create(); }},
        {"Scale9Sprite", [] { return Scale9Sprite::create(); }},
        {"ScrollView", [] { return ScrollView::create(); }},
        {"ListView", [] { return ListView::create(); }},
        {"Text", [] { return Text::create(); }},
        {"TextAtlas", [] { return TextAtlas::create(); }},
    };
    return table;
}

// A field that the widget's kind does not use is noted and skipped.
template <typename T>
T* as(Context& c, Widget* w, const char* field) {
    // The cast also accepts classes derived from T. A null result tells the caller to do nothing
    // and still return true, because a field on the wrong kind does not stop the load.
    auto* t = dynamic_cast<T*>(w);
    if (!t && w)
        c.fields.note(c.where, std::string("field \"") + field + "\" is not used by kind " + w->getKind() +
                                   ", skipped");
    return t;
}

// `out` is written only after all four numbers were read, so a failure leaves it as it was. [10,
// 4, 12, 6] gives left 10, top 4, right 12, bottom 6; three or five entries are an error.
bool readInsets(Context& c, const Value& v, const char* field, CapInsets& out) {
    if (!v.IsArray() || v.Size() != 4)
        return c.fields.fail(c.where,
                             std::string("\"") + field + "\" must be [left, top, right, bottom] numbers");
    float n[4];
    for (unsigned i = 0; i < 4; ++i)
        if (!c.fields.number(v[i], c.where, field, n[i])) return false;
    out = CapInsets{n[0], n[1], n[2], n[3]};
    return true;
}

// Reads the members of a small object ("pictures", "background", "charMap") by name.
bool readMembers(Context& c, const Value& v, const char* field,
                 const std::map<std::string, std::function<bool(const Value&)>>& members) {
    // Unlike an unknown member, a value that is not an object ends the load.
    if (!c.fields.object(v, c.where, field)) return false;
    for (const auto& m : v.GetObject()) {
        std::string key(m.name.GetString(), m.name.GetStringLength());
        auto read = members.find(key);
        if (read == members.end()) {
            c.fields.note(c.where, std::string("unknown field \"") + field + "." + key + "\", skipped");
            continue;
        }
        // Stops at the first member that fails. Members before it have already changed the widget,
        // which does no harm because readWidget then returns null instead of that widget. A member
        // given twice is read twice, and the later value stands.
        if (!read->second(m.value)) return false;
    }
    return true;
}

using Apply = std::function<bool(Context&, const Value&, Widget*)>;

// The kind is checked before the value is looked at, so a malformed "pictures" on another kind
// gives a note and not an error.
bool applyPictures(Context& c, const Value& v, Widget* w) {
    auto* b = as<Button>(c, w, "pictures");
    if (!b) return true;
    std::string file;
    // Builds the reader for one picture, with the member pointer choosing which Button state is
    // loaded. The reader holds references to `c` and `file`, so it may be used only while
    // applyPictures runs; readMembers calls it before returning. `file` is scratch space that each
    // read overwrites.
    auto load = [&](void (Button::*loader)(const std::string&), const char* key) {
        return [&c, &file, b, loader, key](const Value& value) {
            if (!c.fields.string(value, c.where, key, file)) return false;
            (b->*loader)(file);
            return true;
        };
    };
    return readMembers(c, v, "pictures",
                       {{"normal", load(&Button::loadTextureNormal, "pictures.normal")},
                        {"pressed", load(&Button::loadTexturePressed, "pictures.pressed")},
                        {"disabled", load(&Button::loadTextureDisabled, "pictures.disabled")}});
}

// The value is read before the kind is checked, so a "texture" that is not a string ends the load
// on every kind, even one that has no texture.
bool applyTexture(Context& c, const Value& v, Widget* w) {
    std::string file;
    if (!c.fields.string(v, c.where, "texture", file)) return false;
    // Three kinds take a texture through different calls. The closing as<ImageView> cannot
    // succeed, since that cast was already tried here; it is called for the note it logs.
    if (auto* i = dynamic_cast<ImageView*>(w))
        i->loadTexture(file);
    else if (auto* bar = dynamic_cast<LoadingBar*>(w))
        bar->loadTexture(file);
    else if (auto* s = dynamic_cast<Scale9Sprite*>(w))
        s->setTexture(file);
    else
        as<ImageView>(c, w, "texture");
    return true;
}

// The member readers capture locals by reference and run inside readMembers, before this function
// returns. Each member works alone: any subset may be given, in any order.
bool applyBackground(Context& c, const Value& v, Widget* w) {
    auto* l = as<Layout>(c, w, "background");
    if (!l) return true;
    return readMembers(c, v, "background",
                       {{"color",
                         [&](const Value& m) {
                             Color3B color;
                             if (!c.fields.color(m, c.where, "background.color", color)) return false;
                             l->setBackGroundColor(color);
                             // Giving a colour is what selects the solid fill. "opacity" alone
                             // sets the opacity and leaves the fill type as it was.
                             l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
                             return true;
                         }},
                        {"opacity",
                         [&](const Value& m) {
                             int o = 0;
                             // The range is checked before the cast to uint8_t; without it 256
                             // would wrap to 0 and make the background transparent.
                             if (!c.fields.integerIn(m, c.where, "background.opacity", 0, 255, o))
                                 return false;
                             l->setBackGroundColorOpacity(static_cast<uint8_t>(o));
                             return true;
                         }},
                        {"picture",
                         [&](const Value& m) {
                             std::string file;
                             if (!c.fields.string(m, c.where, "background.picture", file)) return false;
                             l->setBackGroundImage(file);
                             return true;
                         }},
                        {"capInsets", [&](const Value& m) {
                             CapInsets insets;
                             if (!readInsets(c, m, "background.capInsets", insets)) return false;
                             l->setBackGroundImageCapInsets(insets);
                             // Giving the insets also turns on nine-slice drawing; the format has
                             // no separate switch for it, here or in applyCapInsets.
                             l->setBackGroundImageScale9Enabled(true);
                             return true;
                         }}});
}

// The insets are validated first, whatever the kind. Button and ImageView need nine-slice drawing
// switched on as well, while for a Scale9Sprite setting the insets is enough.
bool applyCapInsets(Context& c, const Value& v, Widget* w) {
    CapInsets insets;
    if (!readInsets(c, v, "capInsets", insets)) return false;
    if (auto* b = dynamic_cast<Button*>(w)) {
        b->setCapInsets(insets);
        b->setScale9Enabled(true);
    } else if (auto* i = dynamic_cast<ImageView*>(w)) {
        i->setCapInsets(insets);
        i->setScale9Enabled(true);
    } else if (auto* s = as<Scale9Sprite>(c, w, "capInsets")) {
        s->setCapInsets(insets);
    }
    return true;
}

// For a Button the text becomes its title. The last branch goes through as<Button>, so a kind with
// no text at all is noted there; applyFontSize and applyFont follow the same pattern.
bool applyText(Context& c, const Value& v, Widget* w) {
    std::string text;
    if (!c.fields.string(v, c.where, "text", text)) return false;
    if (auto* t = dynamic_cast<Text*>(w))
        t->setString(text);
    else if (auto* atlas = dynamic_cast<TextAtlas*>(w))
        atlas->setString(text);
    else if (auto* b = as<Button>(c, w, "text"))
        b->setTitleText(text);
    return true;
}

bool applyFontSize(Context& c, const Value& v, Widget* w) {
    float size = 0;
    if (!c.fields.number(v, c.where, "fontSize", size)) return false;
    // Checked before the kind, so a size of 0 is an error even on a widget that would have ignored
    // the field.
    if (size <= 0) return c.fields.fail(c.where, "\"fontSize\" must be above 0");
    if (auto* t = dynamic_cast<Text*>(w))
        t->setFontSize(size);
    else if (auto* b = as<Button>(c, w, "fontSize"))
        b->setTitleFontSize(size);
    return true;
}

bool applyFont(Context& c, const Value& v, Widget* w) {
    std::string font;
    if (!c.fields.string(v, c.where, "font", font)) return false;
    if (auto* t = dynamic_cast<Text*>(w))
        t->setFontName(font);
    else if (auto* b = as<Button>(c, w, "font"))
        b->setTitleFontName(font);
    return true;
}

bool applyMaxWidth(Context& c, const Value& v, Widget* w) {
    float width = 0;
    if (!c.fields.number(v, c.where, "maxWidth", width)) return false;
    if (width <= 0) return c.fields.fail(c.where, "\"maxWidth\" must be above 0");
    if (auto* t = dynamic_cast<Text*>(w))
        t->setMaxWidth(width);
    else if (auto* atlas = as<TextAtlas>(c, w, "maxWidth"))
        atlas->setMaxWidth(width);
    return true;
}

// Collects the four values in locals first, because setProperty takes them in one call. The atlas
// is therefore touched only after the checks below have passed.
bool applyCharMap(Context& c, const Value& v, Widget* w) {
    std::string file, start;
    int width = 0, height = 0, seen = 0;
    // Counts a member as it is read and passes the result through, so a failed read still stops
    // readMembers.
    auto count = [&seen](bool read) {
        ++seen;
        return read;
    };
    bool read = readMembers(
        c, v, "charMap",
        {{"file", [&](const Value& m) { return count(c.fields.string(m, c.where, "charMap.file", file)); }},
         {"itemWidth",
          [&](const Value& m) {
              return count(c.fields.integerIn(m, c.where, "charMap.itemWidth", 1, 4096, width));
          }},
         {"itemHeight",
          [&](const Value& m) {
              return count(c.fields.integerIn(m, c.where, "charMap.itemHeight", 1, 4096, height));
          }},
         {"startChar",
          [&](const Value& m) { return count(c.fields.string(m, c.where, "charMap.startChar", start)); }}});
    if (!read) return false;
    if (seen != 4)
        return c.fields.fail(c.where,
                             "\"charMap\" needs \"file\", \"itemWidth\", \"itemHeight\" and \"startChar\"");
    // size() counts bytes, so the start character must be a single byte. "0" passes; a character
    // that UTF-8 encodes in two or more bytes is refused, as is an empty string.
    if (start.size() != 1) return c.fields.fail(c.where, "\"charMap.startChar\" must be one character");
    // setProperty sets the text too, so the current string is handed back to it. Otherwise a
    // "text" field that stands before "charMap" in the file would be lost.
    if (auto* atlas = as<TextAtlas>(c, w, "charMap"))
        atlas->setProperty(atlas->getString(), file, width, height, start[0]);
    return true;
}

// Fields read the same way for every kind that has them.
template <typename T, typename V>
Apply setter(bool (JsonFields::*read)(const Value&, const std::string&, const char*, V&), const char* field,
             std::function<void(T*, const V&)> set) {
    // The handler captures `read`, `field` and `set` by value because it lives on in the static
    // table after setter returns; `field` must point to a string literal for the same reason. The
    // value is read before the kind is checked: "percent": "50" on a Text is an error, while
    // "percent": 50 there is only noted.
    return [read, field, set](Context& c, const Value& v, Widget* w) {
        V value{};
        if (!(c.fields.*read)(v, c.where, field, value)) return false;
        if (T* t = as<T>(c, w, field)) set(t, value);
        return true;
    };
}

// Separate from setter because integerIn takes two limits, which setter's reader signature has no
// room for. No kind check is needed: opacity is set through Widget itself.
Apply opacityField() {
    return [](Context& c, const Value& v, Widget* w) {
        int o = 0;
        if (!c.fields.integerIn(v, c.where, "opacity", 0, 255, o)) return false;
        w->setOpacity(static_cast<uint8_t>(o));
        return true;
    };
}

// The word is checked only once the widget proves to be a ListView. "gravity": "top" is an error
// on a ListView but just a note on a Button.
Apply gravityField() {
    return [](Context& c, const Value& v, Widget* w) {
        std::string g;
        if (!c.fields.string(v, c.where, "gravity", g)) return false;
        auto* list = as<ListView>(c, w, "gravity");
        if (!list) return true;
        if (g == "left")
            list->setGravity(ListView::Gravity::LEFT);
        else if (g == "center")
            list->setGravity(ListView::Gravity::CENTER_HORIZONTAL);
        else if (g == "right")
            list->setGravity(ListView::Gravity::RIGHT);
        else
            return c.fields.fail(c.where, "\"gravity\" must be \"left\", \"center\" or \"right\"");
        return true;
    };
}

// As with gravity, the kind is checked before the word, so only a LoadingBar can fail on an
// unknown direction.
Apply directionField() {
    return [](Context& c, const Value& v, Widget* w) {
        std::string d;
        if (!c.fields.string(v, c.where, "direction", d)) return false;
        auto* bar = as<LoadingBar>(c, w, "direction");
        if (!bar) return true;
        if (d != "left" && d != "right")
            return c.fields.fail(c.where, "\"direction\" must be \"left\" or \"right\"");
        bar->setDirection(d == "left" ? LoadingBar::Direction::LEFT : LoadingBar::Direction::RIGHT);
        return true;
    };
}

// Only stores the dock on the widget; nothing is moved or resized here. LayoutLoader applies a
// FILL root after the whole tree has been read. The spelling is "centre", so "center", which
// "gravity" accepts, is an error here.
Apply dockField() {
    return [](Context& c, const Value& v, Widget* w) {
        static const std::map<std::string, Dock> docks = {
            {"bottom", Dock::BOTTOM}, {"top", Dock::TOP}, {"centre", Dock::CENTRE}, {"fill", Dock::FILL}};
        std::string d;
        if (!c.fields.string(v, c.where, "dock", d)) return false;
        auto it = docks.find(d);
        if (it == docks.end())
            return c.fields.fail(c.where, "\"dock\" must be \"bottom\", \"top\", \"centre\" or \"fill\"");
        w->setDock(it->second);
        return true;
    };
}

// One table serves all kinds, and each handler decides whether the widget can use its field. To
// add a field, add an entry here; the name passed to setter should match the key, since messages
// quote it. "kind", "name" and "children" are absent because readWidget handles them itself.
const std::map<std::string, Apply>& fieldTable() {
    using F = JsonFields;
    static const std::map<std::string, Apply> table = {
        {"tag", setter<Widget, int>(&F::integer, "tag", [](Widget* w, const int& t) { w->setTag(t); })},
        {"position",
         setter<Widget, Vec2>(&F::pair, "position", [](Widget* w, const Vec2& p) { w->setPosition(p); })},
        {"dock", dockField()},
        {"anchor",
         setter<Widget, Vec2>(&F::pair, "anchor", [](Widget* w, const Vec2& a) { w->setAnchorPoint(a); })},
        {"size", setter<Widget, Vec2>(&F::pair, "size",
                                      [](Widget* w, const Vec2& s) { w->setContentSize(Size(s.x, s.y)); })},
        {"scale",
         setter<Widget, Vec2>(&F::scale, "scale", [](Widget* w, const Vec2& s) { w->setScale(s.x, s.y); })},
        {"rotation",
         setter<Widget, float>(&F::number, "rotation", [](Widget* w, const float& r) { w->setRotation(r); })},
        {"visible",
         setter<Widget, bool>(&F::boolean, "visible", [](Widget* w, const bool& v) { w->setVisible(v); })},
        {"opacity", opacityField()},
        {"color",
         setter<Widget, Color3B>(&F::color, "color", [](Widget* w, const Color3B& c) { w->setColor(c); })},
        {"zOrder",
         setter<Widget, int>(&F::integer, "zOrder", [](Widget* w, const int& z) { w->setLocalZOrder(z); })},
        {"touchEnabled", setter<Widget, bool>(&F::boolean, "touchEnabled",
                                              [](Widget* w, const bool& on) { w->setTouchEnabled(on); })},
        {"bright",
         setter<Widget, bool>(&F::boolean, "bright", [](Widget* w, const bool& on) { w->setBright(on); })},
        {"swallowTouches", setter<Widget, bool>(&F::boolean, "swallowTouches",
                                                [](Widget* w, const bool& on) { w->setSwallowTouches(on); })},
        {"pictures", applyPictures},
        {"texture", applyTexture},
        {"background", applyBackground},
        {"capInsets", applyCapInsets},
        {"clipping", setter<Layout, bool>(&F::boolean, "clipping",
                                          [](Layout* l, const bool& on) { l->setClippingEnabled(on); })},
        {"percent", setter<LoadingBar, float>(&F::number, "percent",
                                              [](LoadingBar* b, const float& p) { b->setPercent(p); })},
        {"direction", directionField()},
        {"innerSize", setter<ScrollView, Vec2>(
                          &F::pair, "innerSize",
                          [](ScrollView* s, const Vec2& v) { s->setInnerContainerSize(Size(v.x, v.y)); })},
        {"bounce", setter<ScrollView, bool>(&F::boolean, "bounce",
                                            [](ScrollView* s, const bool& on) { s->setBounceEnabled(on); })},
        {"inertia",
         setter<ScrollView, bool>(&F::boolean, "inertia",
                                  [](ScrollView* s, const bool& on) { s->setInertiaScrollEnabled(on); })},
        {"scrollBar",
         setter<ScrollView, bool>(&F::boolean, "scrollBar",
                                  [](ScrollView* s, const bool& on) { s->setScrollBarEnabled(on); })},
        {"itemMargin", setter<ListView, float>(&F::number, "itemMargin",
                                               [](ListView* l, const float& m) { l->setItemsMargin(m); })},
        {"gravity", gravityField()},
        {"text", applyText},
        {"fontSize", applyFontSize},
        {"font", applyFont},
        {"charMap", applyCharMap},
        {"maxWidth", applyMaxWidth},
    };
    return table;
}

// Gives messages such as: widget "ok" at root/children[2]. It runs before the fields are
// validated, so a name that is not a string is left out here and reported later by readWidget.
std::string describe(const Value& value, const std::string& path) {
    const rapidjson::Value* name = jsonMember(value, "name");
    if (name && name->IsString()) return std::string("widget \"") + name->GetString() + "\" at " + path;
    return "widget at " + path;
}

bool readChildren(Context& c, const Value& v, Widget* parent, const std::string& path, int depth) {
    if (!c.fields.array(v, c.where, "children")) return false;
    for (unsigned i = 0; i < v.Size(); ++i) {
        // The index is the position in the file, so children skipped earlier still count and the
        // path leads to the right entry.
        std::string childPath = path + "/children[" + std::to_string(i) + "]";
        Widget* child = readWidget(c.fields, v[i], childPath, depth + 1);
        // A null child has two meanings: an error, or an unknown kind that was skipped. Only the
        // error record tells them apart, so it is asked before the pointer is.
        if (c.fields.failed()) return false;
        // The child is complete by now, so its own "zOrder" is already set and is passed on as its
        // order in the parent.
        if (child) parent->addChild(child, child->getLocalZOrder());
    }
    return true;
}

}  // namespace

// Null means either a recorded error or a skipped unknown kind, and callers must check
// fields.failed() to know which.
Widget* readWidget(JsonFields& fields, const Value& value, const std::string& path, int depth) {
    // Bounds the recursion between readWidget and readChildren. The document is parsed
    // iteratively, so the parser does not stop deep nesting, and without this limit such a file
    // could exhaust the stack here.
    if (depth > kMaxWidgetDepth) {
        fields.fail("widget at " + path,
                    "nested more than " + std::to_string(kMaxWidgetDepth) + " levels deep");
        return nullptr;
    }
    if (!value.IsObject()) {
        fields.fail("widget at " + path, "must be an object");
        return nullptr;
    }
    Context c{fields, describe(value, path)};
    const rapidjson::Value* kind = jsonMember(value, "kind");
    if (!kind) {
        fields.fail(c.where, "has no \"kind\"");
        return nullptr;
    }
    std::string kindName;
    if (!fields.string(*kind, c.where, "kind", kindName)) return nullptr;
    auto factory = factories().find(kindName);
    if (factory == factories().end()) {
        // The children are not visited, so mistakes inside a skipped subtree go unreported.
        fields.note(c.where, "unknown kind \"" + kindName + "\", skipped with its children");
        return nullptr;
    }
    Widget* widget = factory->second();
    // Holds a reference while the fields and children are applied, and drops it on every return
    // path, including the early ones.
    RefPtr<Widget> keep(widget);
    // Points into the parsed document, which is not changed while reading. If "children" appears
    // twice, the later one is used.
    const Value* children = nullptr;
    // Fields take effect in file order, so when two of them set the same property the later one
    // wins.
    for (const auto& m : value.GetObject()) {
        std::string key(m.name.GetString(), m.name.GetStringLength());
        if (key == "kind") continue;
        if (key == "name") {
            std::string name;
            if (!fields.string(m.value, c.where, "name", name)) return nullptr;
            widget->setName(name);
            continue;
        }
        if (key == "children") {
            children = &m.value;  // after the widget's own fields, whatever their order
            continue;
        }
        auto field = fieldTable().find(key);
        if (field == fieldTable().end()) {
            fields.note(c.where, "unknown field \"" + key + "\", skipped");
            continue;
        }
        if (!field->second(c, m.value, widget)) return nullptr;
    }
    // A failure in any descendant discards this widget as well, so a caller gets a tree without
    // errors or null, not a partly read one.
    if (children && !readChildren(c, *children, widget, path, depth)) return nullptr;
    return widget;
}

}  // namespace engine::layout_reader
