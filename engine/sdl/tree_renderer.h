// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the element tree into an SDL renderer. How a frame flows through the pieces
// of this folder, step by step: README.md here.
//
// A frame is first listed as quads (draw_item.h), then drawn. Where the renderer
// keeps its back buffer across a present (renderer_traits.h) only the rectangles
// that differ from the frame on screen are drawn again (damage.h); everywhere, a
// quad is drawn only where no opaque quad above it hides it (frame_painter.h). On
// a CPU rasteriser that is most of the cost of a frame: a card sliding over the
// table redraws the card's path, not the 1280 x 720 table under it. When the layers
// under such changes are many (a deck), the still ones are kept drawn in a texture
// and copied back (layer_cache.h).
//
// Pictures are rasterised when first drawn: a frame that meets new ones has them
// made (together) and is listed again, so the first frame waits only for what the
// first scene shows.
// The canvas is walked in tree order (a later sibling over an earlier one),
// skipping inactive and collapsed elements; fade-group opacity multiplies down the
// tree. Images are quads of the sprite atlas transformed by the element's world
// matrix (rotation and non-uniform scale included); a text label, a slider and an
// input field are drawn from their own settings. The letterbox bars stay black and
// nothing is drawn on them.
#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/element.h"
#include "engine/sdl/canvas_viewport.h"
#include "engine/sdl/component_kinds.h"
#include "engine/sdl/damage.h"
#include "engine/sdl/draw_batch.h"
#include "engine/sdl/draw_item.h"
#include "engine/sdl/frame_painter.h"
#include "engine/sdl/layer_cache.h"
#include "engine/sdl/picture_warmup.h"
#include "engine/sdl/sprite_atlas.h"
#include "engine/sdl/text_cache.h"

namespace engine {
class Image;
class InputField;
class Slider;
class TextLabel;
}  // namespace engine

namespace engine::sdl {

struct FrameStats {
    int geometryCalls = 0;
    int quads = 0;         // quads listed in the frame
    int drawnQuads = 0;    // quad pieces handed to the renderer in the last drawing
    int hidden = 0;        // quads left out there, wholly under opaque ones
    int texts = 0;
    int regions = 0;       // rectangles drawn again; 0 when nothing changed
    long long area = 0;    // their pixels
    bool whole = false;    // the whole canvas was drawn
    long long pixels = 0;  // pixels of the clip pieces drawn in (the filling work)
    int cached = 0;              // quads drawn from the layer cache (layer_cache.h)
    long long cacheRepaint = 0;  // pixels drawn into the cache for this frame
};

class TreeRenderer {
  public:
    // Rasterises the pictures for the viewport's scale and opens the fonts. `changesOnly`:
    // frames after the first draw only what changed (RedrawsChangesOnly gives it).
    // `onCpu`: the quads are drawn by the CPU into the window's pixels (cpu_canvas.h).
    bool Init(SDL_Renderer* renderer, const std::string& assetDir, const CanvasViewport& viewport,
              bool changesOnly, bool onCpu = false);
    // A new window size; the pictures are rasterised again when the scale moved
    // enough to make them blurry or wasteful. True when they were let go for that (the
    // pictures expected ahead went with them).
    bool SetViewport(const CanvasViewport& viewport);
    const CanvasViewport& Viewport() const { return viewport_; }

    // Lists the canvas and draws what differs from the last drawing (everything after
    // Invalidate, or where the renderer does not keep its frame). False when nothing
    // differed and nothing was drawn. Call SDL_RenderPresent after a true.
    bool Draw(Element& canvas);
    // The next Draw draws the whole target (the window was exposed or resized, or
    // something else drew into it).
    void Invalidate() { wholeNext_ = true; }
    // Whether frames after the first draw only what changed.
    bool DrawsChangesOnly() const { return changesOnly_; }

    // The element drawn darker while the pointer holds it down (null for none).
    void SetPressed(const Element* element) { pressed_ = element; }
    // The focused input field found in the last drawing, and its box in drawable pixels.
    InputField* FocusedField() const { return focused_; }
    SDL_Rect FocusedFieldRect() const { return focusedRect_; }

    // Pictures about to be shown (PictureSupply): made ready on a thread while frames
    // go on, and in the atlas from the first Draw after that.
    void Expect(const std::vector<std::string>& sprites);
    // Waits for the pictures expected (tests).
    void WaitForExpected() { warmup_.Wait(); }

    SpriteAtlas& Atlas() { return atlas_; }
    // The pictures kept filtered at their drawn size, on the CPU canvas.
    const ResampleCache& Resampled() { return painter_.Resampled(); }
    TextCache& Texts() { return texts_; }
    const FrameStats& Stats() const { return stats_; }
    // The rectangles the last true Draw drew in (drawable pixels; the whole target,
    // bars included, when Stats().whole).
    const std::vector<PixelRect>& DrawnRegions() const { return drawn_; }

    // Colours of the bars (black until the scene picks one) and of the canvas behind the scene.
    static constexpr SDL_Color kBarColor{0, 0, 0, 255};
    // A new bar colour; the next drawing is a whole one when it changed.
    void SetBarColor(SDL_Color color);
    static constexpr SDL_Color kCanvasColor{24, 26, 30, 255};

  private:
    SDL_Color barColor_ = kBarColor;
    struct Paint {
        float alpha = 1;  // fade groups, multiplied down
        float shade = 1;  // darkening of a held-down element
    };
    void List(Element& canvas);
    void ListElement(Element& e, Paint paint);
    void DrawImage(Element& e, const Image& image, Paint paint);
    void DrawText(Element& e, const TextLabel& label, Paint paint);
    void DrawSlider(Element& e, const Slider& slider, Paint paint);
    void DrawInputField(Element& e, InputField& field, bool hasImage, Paint paint);
    // A quad of the atlas covering local rectangle [min, max] of element e.
    void AtlasQuad(Element& e, Vec2 min, Vec2 max, const AtlasRegion& region, Color color,
                   Paint paint);
    void TextQuad(Element& e, const std::string& text, float fontSize, bool bold, Color color,
                  int align, Vec2 min, Vec2 size, bool wrap, Paint paint,
                  float* drawnRight = nullptr);
    void RebuildAtlas();
    PixelRect CanvasArea() const;
    // The steps of Draw after listing (see the top of this file).
    PaintBackground CanvasBackground() const;
    bool UpdateLayerCache(FrameDamage& damage, const PaintBackground& plain);
    // The texture plain colours are drawn from (none where that is the same and cheaper).
    SDL_Texture* PlainTexture() const;
    void ClearBars();
    void CheckListing();

    SDL_Renderer* renderer_ = nullptr;
    std::string spriteDir_;
    CanvasViewport viewport_;
    SpriteAtlas atlas_;
    PictureWarmup warmup_;
    TextCache texts_;
    ComponentKinds kinds_;
    TextKey textKey_;  // scratch of TextQuad
    FramePainter painter_;
    LayerCache layers_;
    std::vector<DrawItem> items_, shown_;  // the frame being listed; the one drawn last
    std::vector<PixelRect> drawn_;         // where the last drawing drew
    double lastLayers_ = 0;                // pixels drawn per changed pixel, last drawing
    size_t stillPages_ = 0;                // atlas pages the picture cache was told of
    PixelRect area_;                       // the canvas's pixels (no bars)
    PixelRect target_;                     // the target's pixels (bars included)
    bool wholeNext_ = true, changesOnly_ = false, onCpu_ = false;
    int checkFaults_ = 0;  // faults the debug checks reported (draw_checks.h)
    static constexpr int kMaxCheckFaults = 20;
    FrameStats stats_;
    std::set<std::string, std::less<>> reportedMissing_;
    std::vector<std::string> pending_;  // pictures to rasterise before the frame is done
    const Element* pressed_ = nullptr;
    InputField* focused_ = nullptr;
    SDL_Rect focusedRect_{};
};

}  // namespace engine::sdl
