// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns SDL input into engine input.
//
// A touch is a left press and release over the same receiver (the button or input
// field that would take it, or the same element when neither): the touch is
// delivered on release at the release point, as a tap on a phone would be. A press
// that ends somewhere else is dropped. Escape and the keyboard Back key are the
// back key. While an input field is focused, SDL text input runs and its UTF-8
// goes to the field; Backspace removes one whole character; Enter, Escape, or a
// touch anywhere else, ends the edit. Other keys the game knows (key_event.h) go
// to Engine::DispatchKey, except while a field is being typed into, and their
// releases to Engine::ReleaseKey. Presses and releases on a letterbox bar touch
// nothing. Motion, presses and releases keep Engine::Pointer current (pointer.h).
#include <SDL.h>

#include <optional>

#include "engine/core/engine.h"
#include "engine/sdl/canvas_viewport.h"
#include "engine/core/widgets.h"

namespace engine::sdl {

class InputRouter {
  public:
    explicit InputRouter(Engine& engine) : engine_(engine) {}

    // Handles one input event; true when it may have changed the scene (a touch,
    // a key, text, the pointer moving onto another control), so the loop runs a
    // frame and draws.
    bool Handle(const SDL_Event& event, const CanvasViewport& viewport);

    // Keeps SDL text input on exactly while a field is focused; `focused` is the one
    // the last drawing found (fields can also be focused by code), with its box in
    // drawable pixels for the input method's window.
    void SyncTextInput(InputField* focused, SDL_Rect box, const CanvasViewport& viewport);

    // The element held down by the pointer (drawn darker), or null.
    Element* Pressed() const { return pressedReceiver_.Get() ? pressedReceiver_.Get() : nullptr; }
    bool PointerDown() const { return pointerDown_; }
    InputField* Focused() const { return focused_.Get(); }

    // The pointer left the window: true when the engine had it over the canvas.
    bool PointerLeft();

    // The engine's key for an SDL key press, when the game knows it.
    static std::optional<KeyEvent> ToEngineKey(const SDL_KeyboardEvent& key);

  private:
    bool Dispatch(const SDL_KeyboardEvent& key);
    bool OnPress(Vec2 canvasPoint);
    bool OnRelease(Vec2 canvasPoint, bool onCanvas);
    bool OnKey(const SDL_KeyboardEvent& key);
    bool OnMotion(Vec2 canvasPoint, bool onCanvas);
    void EndEditing();
    Element& Canvas() { return *engine_.SceneRoot().Parent(); }

    Engine& engine_;
    bool pointerDown_ = false;
    Ref<Element> pressedHit_, pressedReceiver_;
    // What a touch at the pointer would reach, as the last move found it.
    Ref<Element> hovered_;
    Ref<InputField> focused_;
};

}  // namespace engine::sdl
