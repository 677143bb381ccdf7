/*
 * Points process-wide services (director, audio, host bridge, clock, random sources, file
 * utilities) at objects this harness owns, and detaches them again in the destructor. Because
 * those services are shared, two harnesses alive together would overwrite each other's setup. Time
 * moves only through frame(), which advance() repeats; the input helpers deliver their events at
 * once, between frames.
 */
#include "engine/testing/Harness.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/Director.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / (appConfig().dataFolder + "-XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkdtemp fills in the six X characters in place and creates the directory, hence the
    // writable, NUL-terminated copy.
    if (!mkdtemp(buf.data()))
        return (fs::temp_directory_path() / (appConfig().dataFolder + "-harness")).string();
    return buf.data();
}

void dumpNode(const Node* n, int depth, std::ostringstream& out) {
    out << std::string(depth * 2, ' ') << (n->getName().empty() ? "-" : n->getName()) << " <"
        << typeid(*n).name() << "> pos=(" << n->getPositionX() << "," << n->getPositionY() << ")"
        << (n->isVisible() ? "" : " hidden") << "\n";
    for (const Node* c : n->getChildren())
        dumpNode(c, depth + 1, out);
}

// A negative parse result becomes 0, so the manual clock never starts below 0.
int64_t startTime(const std::string& now) {
    int64_t start = clock::parseLocal(now.c_str());
    return start < 0 ? 0 : start;
}

// Unlocks first because restart() seeds again within the same process. The second source takes the
// low 32 bits: a seed of -1 reaches it as 4294967295.
void seedRandom(long seed) {
    ProcessRandom::unlockSeed();
    ProcessRandom::seed(seed);
    RandomEngine::getInstance().seed(static_cast<uint32_t>(seed));
}
}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(const Options& options) : _options(options), _view(options.frameSize) {
    Director* d = Director::getInstance();
    d->reset();
    d->setOpenGLView(&_view);
    d->setRenderer(&_renderer);
    d->setRenderingEnabled(options.render);
    _renderer.setKeepQuads(options.keepQuads);
    installAudioEngine(&_audio);
    installHostBridge(&_host);
    _clock = std::make_shared<ManualClock>(startTime(options.now));
    clock::install(_clock);
    seedRandom(options.seed);

    FileUtils* fu = FileUtils::getInstance();
    fu->reset();
    if (!options.assetRoot.empty())
        fu->setAssetStore(std::make_shared<DirectoryAssetStore>(options.assetRoot));
    // Only a directory made here is emptied by restart() and deleted by the destructor; one passed
    // in by the caller is left alone.
    _ownsWritable = options.writablePath.empty();
    _writable = _ownsWritable ? makeTempDir() : options.writablePath;
    fu->setWritablePath(_writable);
    _writable = fu->getWritablePath();
}

Harness::~Harness() {
    // Open touches are cancelled before the director is reset, while the scene they were sent to
    // is still running.
    _touches.cancelAll();
    Director* d = Director::getInstance();
    d->reset();
    TextureCache::getInstance()->removeAllTextures();
    // These services hold pointers to members that are destroyed once this body ends, so they are
    // cleared here.
    d->setOpenGLView(nullptr);
    d->setRenderer(nullptr);
    installAudioEngine(nullptr);
    installHostBridge(nullptr);
    clock::install(nullptr);
    ProcessRandom::unlockSeed();
    FileUtils::getInstance()->reset();
    if (_ownsWritable) {
        std::error_code ec;
        // The error_code overload reports failure without throwing a filesystem error out of the
        // destructor.
        fs::remove_all(_writable, ec);
    }
}

void Harness::restart() {
    _touches.cancelAll();
    Director* d = Director::getInstance();
    d->reset();
    // The director's reset draws again; the harness keeps its own choice.
    d->setRenderingEnabled(_options.render);
    _frameStats.reset();
    // Assigned in place, so the pointer given to installAudioEngine() stays valid.
    _audio = RecordingAudioEngine();
    _host.calls.clear();
    _clock->set(startTime(_options.now));
    seedRandom(_options.seed);
    if (_ownsWritable) {
        std::error_code ec;
        // Removes the entries but keeps the directory itself, since the file utilities still write
        // there.
        for (const auto& entry : fs::directory_iterator(_writable, ec))
            fs::remove_all(entry.path(), ec);
    }
    _frames = 0;
    _virtualTime = 0;
}

void Harness::frame() {
    Director* d = Director::getInstance();
    unsigned before = d->getTotalFrames();
    d->mainLoop(kFrame);
    // Timing is recorded only if the director counted a frame during mainLoop(); _frames below
    // counts every call.
    if (d->getTotalFrames() != before && d->isFrameTimingEnabled())
        _frameStats.add(d->getLastFrameCpuSeconds(), d->getLastFrameDrawCalls());
    ++_frames;
    _virtualTime += kFrame;
}

void Harness::advance(double seconds) {
    // Round to whole frames so 0.2 s is exactly 12 frames.
    long count = std::lround(seconds * 60.0);
    // Spans under half a frame run nothing: 0.005 s gives 0.3, which rounds to 0.
    for (long i = 0; i < count; ++i)
        frame();
}

void Harness::touchBegan(Vec2 p) {
    _touches.began(0, p);
}
void Harness::touchMoved(Vec2 p) {
    _touches.moved(0, p);
}
void Harness::touchEnded(Vec2 p) {
    _touches.ended(0, p);
}

void Harness::tap(Vec2 p) {
    touchBegan(p);
    touchEnded(p);
}

void Harness::drag(Vec2 from, Vec2 to, int steps) {
    touchBegan(from);
    // From x = 0 to x = 100 in 4 steps the moves land on 25, 50, 75 and 100. With steps at 0 or
    // below, only the press and release are sent.
    for (int i = 1; i <= steps; ++i)
        touchMoved(from + (to - from) * (static_cast<float>(i) / steps));
    touchEnded(to);
}

void Harness::back() {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    events->dispatchKey(KeyCode::KEY_BACK, true);
    events->dispatchKey(KeyCode::KEY_BACK, false);
}

Node* Harness::find(const std::string& name) const {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    if (scene->getName() == name) return scene;
    return scene->findChildByName(name);
}

std::string Harness::dumpTree() const {
    std::ostringstream out;
    if (Scene* scene = Director::getInstance()->getRunningScene()) dumpNode(scene, 0, out);
    return out.str();
}

}  // namespace engine
