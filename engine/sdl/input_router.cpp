// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/input_router.h"

#include "engine/core/hit_test.h"

namespace engine::sdl {

// Passes one SDL event on to the engine or the focused field and returns whether a frame should
// run for it.
bool InputRouter::Handle(const SDL_Event& event, const CanvasViewport& viewport) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            const Vec2 point{float(event.button.x), float(event.button.y)};
            // A bar shows nothing, so nothing can be touched there (not even the parts
            // of elements that reach past the canvas).
            const bool onCanvas = viewport.PixelOnCanvas(
                {point.x * viewport.pointsToPixelsX, point.y * viewport.pointsToPixelsY});
            const Vec2 canvas = viewport.WindowPointToCanvas(point);
            // The pointer's state changes before the touch it makes is delivered.
            engine_.SetPointer({onCanvas, canvas, event.type == SDL_MOUSEBUTTONDOWN && onCanvas});
            // Over the canvas a frame runs either way, so that what is held sees it.
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                // A press on a bar is not recorded, so the release that follows it finds no press
                // and makes no touch.
                if (!onCanvas) return false;
                OnPress(canvas);
                return true;
            }
            // Called off the canvas too, so that a press dragged onto a bar is still cleared.
            const bool changed = OnRelease(canvas, onCanvas);
            return changed || onCanvas;
        }
        case SDL_MOUSEMOTION: {
            const Vec2 point{float(event.motion.x), float(event.motion.y)};
            const bool onCanvas = viewport.PixelOnCanvas(
                {point.x * viewport.pointsToPixelsX, point.y * viewport.pointsToPixelsY});
            return OnMotion(viewport.WindowPointToCanvas(point), onCanvas);
        }
        case SDL_KEYDOWN:
            return OnKey(event.key);
        case SDL_KEYUP:
            // Unlike key presses, releases are passed on even while a field is being edited. A key
            // held since before the edit began is thus still let go in the engine.
            if (std::optional<KeyEvent> up = ToEngineKey(event.key)) {
                engine_.ReleaseKey(up->key);
                return true;
            }
            return false;
        case SDL_TEXTINPUT:
            if (InputField* field = focused_.Get(); field && field->IsFocused()) {
                field->Type(event.text.text);
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Remembers both the element hit and the one that takes its touches, for OnRelease to compare
// with.
bool InputRouter::OnPress(Vec2 p) {
    Element* hit = HitTest(Canvas(), p);
    pointerDown_ = true;
    pressedHit_ = Ref<Element>(hit);
    pressedReceiver_ = Ref<Element>(TouchReceiver(hit));
    return pressedReceiver_.IsSet();  // only a receiver changes how it is drawn
}

bool InputRouter::OnRelease(Vec2 p, bool onCanvas) {
    if (!pointerDown_) return false;
    pointerDown_ = false;
    Element* hit = onCanvas ? HitTest(Canvas(), p) : nullptr;
    Element* receiver = TouchReceiver(hit);
    // Read before the references are reset, since the return value needs it: a control drawn as
    // pressed has to be drawn again once let go.
    const bool wasPressedDrawn = pressedReceiver_.IsSet();
    // Compare by id: what was pressed may have been destroyed in between.
    const bool same = pressedReceiver_.IsSet() ? Ref<Element>(receiver) == pressedReceiver_
                                               : Ref<Element>(hit) == pressedHit_;
    pressedHit_.Reset();
    pressedReceiver_.Reset();

    // Taken before the touch is dispatched, so that the field edited until now can be told from
    // the one the touch lands on.
    InputField* before = focused_.Get();
    Element* touched = nullptr;
    // A touch needs press and release on the same receiver: pressing one button and letting go
    // over another dispatches nothing. Where the press found no receiver, the elements hit are
    // compared instead.
    if (same && onCanvas) touched = engine_.DispatchTouch(p);
    // Ends the edit when the touch went to another element or to none, so tapping an empty spot
    // also leaves the field. This comes before the newly touched field is stored, or the reset
    // would lose it.
    if (before && before->IsFocused() && (!touched || touched != &before->GetElement())) {
        before->EndEdit();
        focused_.Reset();
    }
    if (touched)
        if (auto* field = touched->GetComponent<InputField>(); field && field->IsFocused())
            focused_ = Ref(field);
    return same || wasPressedDrawn || before != nullptr;
}

bool InputRouter::OnMotion(Vec2 p, bool onCanvas) {
    if (!onCanvas) return PointerLeft();
    // The engine gets every move over the canvas, even one that asks for no frame.
    engine_.MovePointer(p);
    // A frame only when the pointer reaches another control, or another picture that
    // takes the pointer: a move over the same card changes nothing a scene could show.
    Element* hit = HitTest(Canvas(), p);
    Element* receiver = TouchReceiver(hit);
    // The receiver stands in for its parts, so moving from a button's label to its picture counts
    // as staying put.
    Ref<Element> now(receiver ? receiver : hit);
    if (now == hovered_) return false;
    hovered_ = now;
    return true;
}

bool InputRouter::PointerLeft() {
    // Read before clearing: leaving the canvas asks for one frame, and further moves over a bar
    // ask for none.
    const bool had = engine_.PointerPosition().has_value();
    engine_.ClearPointer();
    hovered_.Reset();
    return had;
}

bool InputRouter::OnKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            // Holding the key down goes back once, not once per repeat.
            if (key.repeat) return false;
            // While a name is typed, Escape ends the edit and asks nothing.
            if (focused_.Get()) {
                EndEditing();
                return true;
            }
            engine_.PressBackKey();
            return true;
        case SDLK_BACKSPACE:
            // SDL sends no text event for Backspace, so it is handled as a key. Repeats are let
            // through, so holding it keeps deleting.
            if (InputField* field = focused_.Get(); field && field->IsFocused()) {
                field->Backspace();
                return true;
            }
            return false;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Enter finishes an edit and goes no further; with no field focused it reaches the
            // engine as Key::Enter.
            if (focused_.Get()) {
                EndEditing();
                return true;
            }
            return Dispatch(key);
        default:
            return Dispatch(key);
    }
}

std::optional<KeyEvent> InputRouter::ToEngineKey(const SDL_KeyboardEvent& key) {
    static constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
        {SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right}, {SDLK_UP, Key::Up},        {SDLK_DOWN, Key::Down},
        {SDLK_TAB, Key::Tab},     {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_SPACE, Key::Space},
        {SDLK_0, Key::Digit0},    {SDLK_1, Key::Digit1},    {SDLK_2, Key::Digit2},     {SDLK_3, Key::Digit3},
        {SDLK_4, Key::Digit4},    {SDLK_5, Key::Digit5},    {SDLK_6, Key::Digit6},     {SDLK_7, Key::Digit7},
        {SDLK_8, Key::Digit8},    {SDLK_9, Key::Digit9},    {SDLK_F1, Key::F1},        {SDLK_F11, Key::F11},
        {SDLK_h, Key::H},         {SDLK_l, Key::L},         {SDLK_m, Key::M},         {SDLK_n, Key::N},          {SDLK_q, Key::Q},
    };
    // Keys not in the table give nullopt, which callers treat as not handled. The masks cover the
    // left and right modifier alike.
    for (const auto& [sym, engineKey] : kKeys)
        if (sym == key.keysym.sym)
            return KeyEvent{engineKey, (key.keysym.mod & KMOD_CTRL) != 0, (key.keysym.mod & KMOD_SHIFT) != 0,
                            key.repeat != 0};
    return std::nullopt;
}

bool InputRouter::Dispatch(const SDL_KeyboardEvent& key) {
    // Keys typed into a field are text, not commands.
    if (InputField* field = focused_.Get(); field && field->IsFocused()) return false;
    std::optional<KeyEvent> event = ToEngineKey(key);
    if (!event) return false;
    engine_.DispatchKey(*event);
    return true;
}

void InputRouter::EndEditing() {
    if (InputField* field = focused_.Get(); field && field->IsFocused()) field->EndEdit();
    // The reference is dropped even when the field had already stopped editing by itself.
    focused_.Reset();
}

// Brings SDL's text input in line with the field being edited. `box` is in drawable pixels: at 2
// pixels per point, an x of 200 becomes 100.
void InputRouter::SyncTextInput(InputField* focused, SDL_Rect box, const CanvasViewport& viewport) {
    if (focused && focused->IsFocused()) {
        focused_ = Ref(focused);
        if (!SDL_IsTextInputActive()) {
            // The input method's window wants window points, not drawable pixels.
            SDL_Rect r{int(box.x / viewport.pointsToPixelsX), int(box.y / viewport.pointsToPixelsY),
                       int(box.w / viewport.pointsToPixelsX),
                       int(box.h / viewport.pointsToPixelsY)};
            SDL_SetTextInputRect(&r);
            SDL_StartTextInput();
        }
    } else {
        // A field the router still knows to be in edit survives a call without a focused one, and
        // text input then stays on. It stops only once no field is left.
        if (InputField* old = focused_.Get(); !old || !old->IsFocused()) focused_.Reset();
        if (!focused_.Get() && SDL_IsTextInputActive()) SDL_StopTextInput();
    }
}

}  // namespace engine::sdl
