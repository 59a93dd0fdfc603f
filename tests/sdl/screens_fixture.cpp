// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sdl/screens_fixture.h"

#include "scenes/how_to_play_panel.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "app/scene_registry.h"
#include "engine/core/random.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/text_fit.h"
#include "engine/store/prefs_store.h"
#include "engine/core/hit_test.h"
#include "engine/core/widgets.h"
#include "app/translations.h"

namespace screens {

using engine::Element;
using engine::Vec2;
namespace sdl = engine::sdl;

// Runs the engine and its window offscreen so that tests can look at whole screens: load a scene,
// step it, capture pixels, measure boxes and texts. Open builds the engine, window and driver,
// which the other steps rely on, so it comes first; TearDown takes them apart. Boxes are compared
// in canvas units, and the window's viewport turns canvas points into pixels where an image is
// read. The checks that return a list hold one line per finding, so an empty list means nothing
// was found.
bool Box::Contains(const Box& inner, float slack) const {
    return inner.minX >= minX - slack && inner.minY >= minY - slack && inner.maxX <= maxX + slack &&
           inner.maxY <= maxY + slack;
}

// Strict comparisons: boxes that only share an edge, such as 0..10 and 10..20, do not overlap.
bool Box::Overlaps(const Box& o) const {
    return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.minX << ", " << b.minY << " .. " << b.maxX << ", " << b.maxY << "]";
}

// The result is upright, so for a turned element it is larger than the element itself: a square of
// side 1 turned by 45 degrees gives about 1.41 each way. After a turn any corner may be the
// outermost, hence all four are transformed.
Box WorldBox(const Element& e) {
    const engine::Affine2& m = e.WorldMatrix();
    const Vec2 lo = e.RectMin(), hi = lo + e.Size();
    // Starts inside out, so the first corner sets all four sides.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 corner : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
        const Vec2 p = m.Apply(corner);
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

// Walks up to the top because a faded group hides what is below it. Alphas are tested one at a
// time, not multiplied: two nested groups at 0.05 still count as shown.
bool IsShown(const Element& e) {
    if (!e.ActiveInHierarchy() || e.IsCollapsed()) return false;
    for (const Element* p = &e; p; p = p->Parent())
        if (const auto* group = p->GetComponent<engine::FadeGroup>(); group && group->alpha < 0.01f)
            return false;
    return true;
}

// A variable that is set but empty keeps the built-in directory. With the error_code overload a
// failed creation does not throw; Shot checks the result of its own write.
std::string ScreenshotDir() {
    std::string dir = QUORVEL_SCREENSHOT_DIR;
    if (const char* env = std::getenv("QUORVEL_SCREENSHOT_DIR"); env && *env) dir = env;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// Counts near-magenta pixels. Shot expects none, so a screen that draws this colour on purpose
// would fail as well.
int PlaceholderPixels(const sdl::PixelImage& image) {
    return static_cast<int>(std::count_if(image.pixels.begin(), image.pixels.end(), [](uint32_t p) {
        return sdl::Red(p) >= 250 && sdl::Green(p) <= 5 && sdl::Blue(p) >= 250;
    }));
}

void ScreensTest::Open(uint64_t seed) {
    // Pinned before SDL starts: no X server in CI, and silence.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // In place before the engine is built, so errors logged during its start can be collected for
    // Shot to search.
    scopedSink_ = std::make_unique<engine::ScopedLogSink>(&sink_);
    // The same screens in another language (the suite runs them in German and French too);
    // chosen once, before any thread of the renderer reads the environment.
    static const bool translated = [] {
        const char* language = std::getenv("QUORVEL_SCREENS_LANGUAGE");
        if (language && *language) app::StartTranslations(language);
        return true;
    }();
    (void)translated;
    // Before the engine: its random source is the first one made.
    engine::RandomFactory::SetReproducibleSeed(seed);
    services_ = std::make_unique<engine::PlatformServices>();
    engine_ = std::make_unique<engine::Engine>(engine::MakeMemoryPrefsStore());
    services_->Install(engine_->GetPlatform());
    // Set after Install, so the fixture's own audio object is the one that stays.
    engine_->GetPlatform().audio = &audio_;
    app::RegisterAllScenes(*engine_);
    // The lobby as a returning player sees it: the first start's offer of "How to play"
    // is a screenshot of its own.
    engine_->Prefs().SetInt(HowToPlayPanel::kOfferedKey, 1);

    window_ = std::make_unique<sdl::WindowApp>(*engine_);
    sdl::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.renderDriver = "software";
    // Another window size for a look at the layout, e.g. QUORVEL_SCREENSHOT_WINDOW=1920x1080.
    if (const char* size = std::getenv("QUORVEL_SCREENSHOT_WINDOW"))
        std::sscanf(size, "%dx%d", &options.width, &options.height);
    // A failed assertion returns from Open only, and driver_ is then not yet made.
    ASSERT_TRUE(window_->Open(options));
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    ASSERT_EQ(window_->RendererName(), "software");
    driver_ = std::make_unique<engine::HeadlessDriver>(*engine_, engine::HeadlessDriver::Mode::EventJump);
}

// The engine shuts down while its window, driver and services still exist. The rest goes in
// reverse order of creation, since driver and window were built on the engine; the log sink goes
// last. The null check covers a test that never called Open.
void ScreensTest::TearDown() {
    if (engine_) engine_->Shutdown();
    driver_.reset();
    window_.reset();
    engine_.reset();
    services_.reset();
    engine::RandomFactory::ClearReproducibleSeed();
    scopedSink_.reset();
}

void ScreensTest::Load(const char* scene) {
    engine_->LoadSceneNow(scene);
    driver_->Step(0);
}

// A wrong path fails the test without ending it. The root stands in because a reference must be
// returned, so later failures may only follow from this one.
Element& ScreensTest::At(std::string_view path) {
    Element* e = driver_->FindElement(path);
    if (!e) {
        ADD_FAILURE() << "no element at " << path;
        return Root();
    }
    return *e;
}

// Searches from the root's parent, so siblings of the root can be hit too. Without a receiver the
// hit element itself is returned, which lets a test name what lies at the point.
Element* ScreensTest::ReceiverAt(Vec2 canvasPoint) {
    Element* hit = engine::HitTest(*Root().Parent(), canvasPoint);
    Element* receiver = engine::TouchReceiver(hit);
    return receiver ? receiver : hit;
}

Element* ScreensTest::Banner() {
    Element* banner = engine_->PersistentRoot().Find("HouseAds/Banner");
    return banner && IsShown(*banner) ? banner : nullptr;
}

// The panel is looked up once, so it must exist before the call and outlive the wait. Without a
// FadeGroup it counts as open as soon as it is active.
bool ScreensTest::RunUntilOpen(std::string_view panelPath, float timeLimit) {
    Element* panel = driver_->FindElement(panelPath);
    if (!panel) return false;
    return driver_->RunUntil(
        [panel] {
            const auto* group = panel->GetComponent<engine::FadeGroup>();
            return panel->ActiveInHierarchy() && (!group || group->alpha >= 0.999f);
        },
        timeLimit);
}

sdl::PixelImage ScreensTest::Shot(const std::string& name) {
    sdl::PixelImage image = window_->Capture();
    EXPECT_FALSE(image.Empty()) << name;
    EXPECT_TRUE(sdl::WritePng(image, ScreenshotDir() + "/" + name + ".png")) << name;
    EXPECT_EQ(PlaceholderPixels(image), 0) << name << ": a picture is missing";
    // The log is searched as well, because a missing picture may be covered and leave no pixel to
    // count.
    for (const std::string& error : sink_.Errors())
        EXPECT_EQ(error.find("has no picture"), std::string::npos) << name << ": " << error;
    return image;
}

// Points outside the image read the nearest edge pixel. The image must not be empty, or the
// clamp's upper bound would be -1.
uint32_t ScreensTest::PixelAt(const sdl::PixelImage& image, Vec2 canvasPoint) const {
    const Vec2 p = window_->Viewport().CanvasToPixel(canvasPoint);
    const int x = std::clamp(static_cast<int>(p.x), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, image.height - 1);
    return image.At(x, y);
}

// Gives a share from 0 to 1; images of different sizes count as wholly changed.
double ScreensTest::ChangedShare(const sdl::PixelImage& before, const sdl::PixelImage& after, const Box& box,
                                 int tolerance) const {
    if (before.width != after.width || before.height != after.height) return 1;
    const sdl::CanvasViewport& view = window_->Viewport();
    // Canvas y grows upwards, pixel y downwards: the box's top is its smallest pixel row.
    const Vec2 topLeft = view.CanvasToPixel({box.minX, box.maxY});
    const Vec2 bottomRight = view.CanvasToPixel({box.maxX, box.minY});
    // Rounding inwards keeps only pixels wholly inside the box: 10.3 to 20.8 gives columns 11 to
    // 19. The end is exclusive, so it may equal the width.
    const int x0 = std::clamp(static_cast<int>(std::ceil(topLeft.x)), 0, after.width);
    const int x1 = std::clamp(static_cast<int>(std::floor(bottomRight.x)), 0, after.width);
    const int y0 = std::clamp(static_cast<int>(std::ceil(topLeft.y)), 0, after.height);
    const int y1 = std::clamp(static_cast<int>(std::floor(bottomRight.y)), 0, after.height);
    long changed = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t a = before.At(x, y), b = after.At(x, y);
            // The channel that moved most decides, and alpha is ignored. With a tolerance of 8,
            // red going from 100 to 108 is unchanged and 109 is a change.
            const int d = std::max({std::abs(sdl::Red(a) - sdl::Red(b)), std::abs(sdl::Green(a) - sdl::Green(b)),
                                    std::abs(sdl::Blue(a) - sdl::Blue(b))});
            changed += d > tolerance ? 1 : 0;
            ++total;
        }
    return total ? static_cast<double>(changed) / static_cast<double>(total) : 0;
}

// Yields the text's size in the element's own units. On false there was nothing to measure and
// size is left untouched.
bool ScreensTest::MeasureText(const Element& e, Vec2& size) {
    const auto* label = e.GetComponent<engine::TextLabel>();
    if (!label || label->text.empty() || label->fontSize <= 0) return false;
    // The renderer's own rule: the raster size follows the element's scale, and a text
    // with spaces wraps at the box's width.
    const float scale = window_->Viewport().scale * std::fabs(e.WorldMatrix().Scale().y);
    // An element flattened to no height would otherwise lead to a division by zero below.
    if (scale <= 0) return false;
    const auto pixelSizeOf = [scale](float fontSize) {
        return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    };
    sdl::TextKey key;
    key.text = label->text;
    key.pixelSize = pixelSizeOf(label->fontSize);
    key.bold = label->bold;
    const int boxWidth = static_cast<int>(std::floor(e.Size().x * scale));
    sdl::TextCache& texts = window_->Drawing().Texts();
    if (label->fitToWidth) {
        // Made to fit as the renderer does: smaller, then cut.
        const sdl::FittedLine line = sdl::FitLine(texts, label->text, label->fontSize, label->bold, boxWidth, pixelSizeOf);
        key.text = line.text;
        key.pixelSize = pixelSizeOf(line.fontSize);
    } else if (label->text.find(' ') != std::string::npos &&
               texts.MeasureWidth(key.text, key.pixelSize, key.bold) > boxWidth) {
        // Wrapping trades width for height, so a text that is too long then shows up in TextFits
        // as too tall.
        key.wrapWidth = boxWidth;
    }
    const sdl::TextTexture* t = texts.Get(key);
    if (!t) return false;
    // Back from pixels: 90 pixels at a scale of 1.5 are 60 units.
    size = {static_cast<float>(t->width) / scale, static_cast<float>(t->height) / scale};
    return true;
}

// What cannot be measured counts as fitting. A font size of 20 in a box 30 high may need up to 33:
// a tenth of the font size, plus 1 for rounding.
bool ScreensTest::TextFits(const Element& e, std::string* reason) {
    Vec2 text;
    if (!MeasureText(e, text)) return true;
    const float fontSize = e.GetComponent<engine::TextLabel>()->fontSize;
    // A line's height includes the font's leading below the letters: allow a tenth of
    // the font size of it to pass the box.
    const bool fits = text.x <= e.Size().x + 1 && text.y <= e.Size().y + 0.1f * fontSize + 1;
    if (!fits && reason)
        *reason = "\"" + e.GetComponent<engine::TextLabel>()->text + "\" needs " +
                  std::to_string(static_cast<int>(text.x)) + " x " + std::to_string(static_cast<int>(text.y)) +
                  " in a box of " + std::to_string(static_cast<int>(e.Size().x)) + " x " +
                  std::to_string(static_cast<int>(e.Size().y));
    return fits;
}

Box ScreensTest::DrawnTextBox(const Element& e) {
    Vec2 text;
    if (!MeasureText(e, text)) return {};
    const auto* label = e.GetComponent<engine::TextLabel>();
    const Vec2 min = e.RectMin(), size = e.Size();
    // In a box 100 wide, a text of 60 starts at 20 when centred, at 0 on the left and at 40 on the
    // right.
    float x = min.x + (size.x - text.x) * 0.5f;
    if (label->align == engine::TextAlign::Left) x = min.x;
    if (label->align == engine::TextAlign::Right) x = min.x + size.x - text.x;
    const float y = min.y + (size.y - text.y) * 0.5f;
    const engine::Affine2& m = e.WorldMatrix();
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 corner : {Vec2{x, y}, Vec2{x + text.x, y + text.y}, Vec2{x, y + text.y}, Vec2{x + text.x, y}}) {
        const Vec2 p = m.Apply(corner);
        box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x), std::max(box.maxY, p.y)};
    }
    return box;
}

// No step is run between hiding and restoring, so no scene time passes and the picture can be
// compared with one taken just before. The element's own flag is restored, whatever its parents'
// state.
sdl::PixelImage ScreensTest::CaptureWithout(Element& hidden) {
    const bool wasActive = hidden.ActiveSelf();
    hidden.SetActive(false);
    sdl::PixelImage image = window_->Capture();
    hidden.SetActive(wasActive);
    return image;
}

namespace {

// A hidden element ends its branch, so its children are not visited either.
template <typename Fn>
void ForEachShown(const Element& e, const Fn& fn) {
    if (!IsShown(e)) return;
    fn(e);
    for (int i = 0; i < e.ChildCount(); ++i) ForEachShown(*e.GetChild(i), fn);
}

// Plain containers count as drawing nothing, so OffCanvas does not report a layout box that is
// larger than the canvas.
bool DrawsSomething(const Element& e) {
    if (const auto* image = e.GetComponent<engine::Image>()) return image->color.a > 0.01f;
    if (const auto* label = e.GetComponent<engine::TextLabel>()) return !label->text.empty();
    return false;
}

}  // namespace

std::vector<std::string> ScreensTest::OverflowingTexts(const Element& element) {
    std::vector<std::string> out;
    ForEachShown(element, [&](const Element& e) {
        std::string reason;
        if (!TextFits(e, &reason)) out.push_back(e.Path() + ": " + reason);
    });
    return out;
}

// Judges the element's whole rectangle, not the letters in it, and lets it pass the canvas edge by
// 1 unit.
std::vector<std::string> ScreensTest::OffCanvas(const Element& element) {
    std::vector<std::string> out;
    ForEachShown(element, [&](const Element& e) {
        if (!DrawsSomething(e)) return;
        const Box box = WorldBox(e);
        if (!kCanvasBox.Contains(box, 1)) {
            std::ostringstream line;
            line << e.Path() << " at " << box;
            out.push_back(line.str());
        }
    });
    return out;
}

// Starting j after i compares each pair once and no element with itself. Hidden elements are not
// skipped, so the caller chooses what to pass; the pointers must not be null.
std::vector<std::string> ScreensTest::Overlapping(const std::vector<const Element*>& elements) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const Box a = WorldBox(*elements[i]), b = WorldBox(*elements[j]);
            if (a.Overlaps(b)) {
                std::ostringstream line;
                line << elements[i]->Path() << " " << a << " overlaps " << elements[j]->Path() << " " << b;
                out.push_back(line.str());
            }
        }
    return out;
}

}  // namespace screens
