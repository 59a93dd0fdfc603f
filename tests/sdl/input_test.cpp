// SPDX-License-Identifier: GPL-3.0-or-later
// Synthetic SDL input pushed into the event queue reaches the engine as a person's would.
#include <gtest/gtest.h>

#include <SDL.h>

#include "tests/sdl/sdl_fixture.h"

namespace {

using namespace engine;

void PushMouse(Uint32 type, Vec2 windowPoint, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = 0;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(windowPoint.x);
    e.button.y = int(windowPoint.y);
    SDL_PushEvent(&e);
}

void PushClick(Vec2 down, Vec2 up) {
    PushMouse(SDL_MOUSEBUTTONDOWN, down);
    PushMouse(SDL_MOUSEBUTTONUP, up);
}

void PushMotion(Vec2 windowPoint) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(windowPoint.x);
    e.motion.y = int(windowPoint.y);
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

class BackCounter : public Component {
  public:
    void Awake() override { WantBackKey(); }
    void OnBackKey() override { ++count; }
    int count = 0;
};

class KeyCounter : public Component {
  public:
    void Awake() override { WantKeys(); }
    bool OnKey(const engine::KeyEvent&) override {
        ++count;
        return true;
    }
    int count = 0;
};

class InputTest : public sdltest::WindowTest {
  protected:
    Element& MakeButton(Vec2 centre, int* clicks) {
        Element& b = Rect(Root(), centre, {200, 80}, Color{0.2f, 0.5f, 0.9f, 1}, "button_blue");
        b.AddComponent<Button>().AddListener([clicks] { ++*clicks; });
        return b;
    }
    Element& MakeField(Vec2 centre) {
        Element& f = Root().CreateChild("Field");
        f.SetSize({400, 70});
        f.SetAnchoredPosition(centre);
        f.AddComponent<InputField>();
        return f;
    }
    void Pump() { Win().Step(0); }
};

TEST_F(InputTest, ClickAtTheButtonsDrawnPlaceRunsItsHandler) {
    int clicks = 0;
    MakeButton({300, -200}, &clicks);
    Pump();
    // Worked out by hand for a 1280 x 720 window: canvas (1260, 340) is window
    // (1260 * 2/3, (1080 - 340) * 2/3) = (840, 493.3).
    PushClick({840, 493}, {842, 495});
    Pump();
    EXPECT_EQ(clicks, 1);
    auto img = Shot("button_clicked");
    EXPECT_NE(sdl::Alpha(img.At(840, 493)), 0);
}

TEST_F(InputTest, PressAndReleaseMustBeOnTheSameButton) {
    int a = 0, b = 0;
    Element& left = MakeButton({-300, 0}, &a);
    Element& right = MakeButton({300, 0}, &b);
    Pump();
    const Vec2 pa = View().CanvasToWindowPoint(left.WorldCenter());
    const Vec2 pb = View().CanvasToWindowPoint(right.WorldCenter());
    PushClick(pa, pb);
    Pump();
    EXPECT_EQ(a + b, 0);
    // Other buttons than the left one are no touch either.
    PushMouse(SDL_MOUSEBUTTONDOWN, pb, SDL_BUTTON_RIGHT);
    PushMouse(SDL_MOUSEBUTTONUP, pb, SDL_BUTTON_RIGHT);
    Pump();
    EXPECT_EQ(b, 0);
    PushClick(pb, pb);
    Pump();
    EXPECT_EQ(b, 1);
}

TEST_F(InputTest, ClickOnALetterboxBarTouchesNothing) {
    Reopen(1000, 400);  // bars of about 144 px left and right
    int clicks = 0;
    Element& wide = MakeButton({0, 0}, &clicks);
    wide.SetSize({3000, 400});  // reaches under the bars, where it is not drawn
    Pump();
    PushClick({20, 200}, {20, 200});
    PushClick({500, 200}, {980, 200});  // pressed on the canvas, let go on a bar
    Pump();
    EXPECT_EQ(clicks, 0);
    PushClick({500, 200}, {500, 200});
    Pump();
    EXPECT_EQ(clicks, 1);
    Reopen(1280, 720);
}

// What hovers and what is held: the pointer's place follows the mouse onto the
// canvas and off it (a bar, leaving the window), its button while held, and a key
// stays held from its press to its release.
TEST_F(InputTest, ThePointerAndHeldKeysFollowTheMouseAndKeyboard) {
    Reopen(1000, 400);  // bars of about 144 px left and right
    int clicks = 0;
    Element& button = MakeButton({0, 0}, &clicks);
    Pump();
    PushMotion({500, 200});
    Pump();
    EXPECT_TRUE(Eng().Pointer().onCanvas);
    EXPECT_NEAR(Eng().Pointer().point.x, 960, 3);
    EXPECT_NEAR(Eng().Pointer().point.y, 540, 3);
    EXPECT_EQ(Eng().UnderPointer(), &button);
    EXPECT_FALSE(Eng().Pointer().down);
    PushMouse(SDL_MOUSEBUTTONDOWN, {500, 200});
    Pump();
    EXPECT_TRUE(Eng().Pointer().down);
    EXPECT_EQ(clicks, 0);
    PushMouse(SDL_MOUSEBUTTONUP, {500, 200});
    Pump();
    EXPECT_FALSE(Eng().Pointer().down);
    EXPECT_EQ(clicks, 1);
    // Over a bar the canvas is not under the pointer, though the button reaches there.
    button.SetSize({3000, 400});
    PushMotion({20, 200});
    Pump();
    EXPECT_FALSE(Eng().Pointer().onCanvas);
    EXPECT_EQ(Eng().UnderPointer(), nullptr);
    PushMotion({400, 150});
    Pump();
    EXPECT_EQ(Eng().UnderPointer(), &button);
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&leave);
    Pump();
    EXPECT_EQ(Eng().UnderPointer(), nullptr);

    EXPECT_FALSE(Eng().KeyHeld(Key::L));
    PushKey(SDLK_l);
    Pump();
    EXPECT_TRUE(Eng().KeyHeld(Key::L));
    EXPECT_FALSE(Eng().KeyHeld(Key::M));
    PushKey(SDLK_l, SDL_KEYUP);
    Pump();
    EXPECT_FALSE(Eng().KeyHeld(Key::L));
    Reopen(1280, 720);
}

TEST_F(InputTest, ButtonDestroyedBetweenPressAndReleaseIsNoTouch) {
    int clicks = 0;
    Element& button = MakeButton({0, 0}, &clicks);
    Pump();
    const Vec2 p = View().CanvasToWindowPoint(button.WorldCenter());
    PushMouse(SDL_MOUSEBUTTONDOWN, p);
    Pump();
    Eng().Destroy(button);
    Eng().Frame(0);
    int other = 0;
    MakeButton({0, 0}, &other);  // a new one where the old one was
    PushMouse(SDL_MOUSEBUTTONUP, p);
    Pump();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(other, 0);
}

TEST_F(InputTest, HeldButtonIsDrawnDarker) {
    int clicks = 0;
    Element& button = Rect(Root(), {0, 0}, {300, 120}, Color::White());
    button.AddComponent<Button>().AddListener([&] { ++clicks; });
    Pump();
    const Vec2 p = View().CanvasToWindowPoint(button.WorldCenter());
    PushMouse(SDL_MOUSEBUTTONDOWN, p);
    Pump();
    auto held = Shot("button_held");
    PushMouse(SDL_MOUSEBUTTONUP, p);
    Pump();
    auto released = Shot("button_released");
    EXPECT_LT(sdl::Red(held.At(int(p.x), int(p.y))), 230);
    EXPECT_EQ(sdl::Red(released.At(int(p.x), int(p.y))), 255);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, EscapeAndTheBackKeyPressBack) {
    Element& e = Root().CreateChild("Listener");
    auto& counter = e.AddComponent<BackCounter>();
    Pump();
    PushKey(SDLK_ESCAPE);
    Pump();
    EXPECT_EQ(counter.count, 1);
    PushKey(SDLK_AC_BACK);
    Pump();
    EXPECT_EQ(counter.count, 2);
}

TEST_F(InputTest, TypingEditsTheFocusedFieldUntilEnter) {
    Element& f = MakeField({0, 100});
    auto& field = *f.GetComponent<InputField>();
    int ended = 0;
    field.onEndEdit = [&] { ++ended; };
    Pump();
    PushText("ignored");  // nothing is focused yet
    Pump();
    EXPECT_EQ(field.Text(), "");
    const Vec2 p = View().CanvasToWindowPoint(f.WorldCenter());
    PushClick(p, p);
    Pump();
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(SDL_IsTextInputActive());
    PushText("Zo");
    PushText("\xC3\xAB");      // ë, two bytes
    PushText("\xE2\x99\xA0");  // ♠, three bytes
    Pump();
    EXPECT_EQ(field.Text(), "Zo\xC3\xAB\xE2\x99\xA0");
    Shot("field_typing");
    PushKey(SDLK_BACKSPACE);
    Pump();
    EXPECT_EQ(field.Text(), "Zo\xC3\xAB");
    PushKey(SDLK_BACKSPACE);
    Pump();
    EXPECT_EQ(field.Text(), "Zo");
    PushKey(SDLK_RETURN);
    Pump();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(SDL_IsTextInputActive());
    PushText("x");
    Pump();
    EXPECT_EQ(field.Text(), "Zo");
}

// Typing "Mina 2" into the name must not toggle the sound (M), press a focused button
// (Space) or pick a card (2); once the edit ends the same keys are the game's again.
TEST_F(InputTest, KeysTypedIntoAFieldAreTheFieldsAlone) {
    Element& f = MakeField({0, 100});
    auto& keys = Root().CreateChild("Keys").AddComponent<KeyCounter>();
    Pump();
    const Vec2 p = View().CanvasToWindowPoint(f.WorldCenter());
    PushClick(p, p);
    Pump();
    ASSERT_TRUE(f.GetComponent<InputField>()->IsFocused());
    for (SDL_Keycode k : {SDLK_m, SDLK_SPACE, SDLK_2, SDLK_LEFT, SDLK_TAB}) PushKey(k);
    Pump();
    EXPECT_EQ(keys.count, 0);
    PushKey(SDLK_RETURN);
    Pump();
    ASSERT_FALSE(f.GetComponent<InputField>()->IsFocused());
    PushKey(SDLK_m);
    Pump();
    EXPECT_EQ(keys.count, 1);
}

TEST_F(InputTest, ClickElsewhereEndsTheEdit) {
    Element& f = MakeField({0, 100});
    auto& field = *f.GetComponent<InputField>();
    int ended = 0;
    field.onEndEdit = [&] { ++ended; };
    Pump();
    const Vec2 p = View().CanvasToWindowPoint(f.WorldCenter());
    PushClick(p, p);
    Pump();
    ASSERT_TRUE(field.IsFocused());
    PushClick(p, p);  // on the field again: still editing
    Pump();
    EXPECT_TRUE(field.IsFocused());
    const Vec2 empty = View().CanvasToWindowPoint({200, 200});
    PushClick(empty, empty);
    Pump();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(InputTest, FieldFocusedByCodeTakesText) {
    Element& f = MakeField({0, 0});
    auto& field = *f.GetComponent<InputField>();
    field.Focus();
    Win().RequestRedraw();
    Pump();
    EXPECT_TRUE(SDL_IsTextInputActive());
    PushText("ok");
    Pump();
    EXPECT_EQ(field.Text(), "ok");
}

// The pointer's moves reach the engine in canvas units; a frame runs only when it
// comes over another control (a move within one changes nothing), and leaving the
// window or crossing onto a letterbox bar takes the pointer away.
TEST_F(InputTest, PointerMovesReachTheEngineAndWakeTheLoopOnlyOnANewControl) {
    Reopen(1000, 400);  // bars of about 144 px left and right
    int clicks = 0;
    Element& left = MakeButton({-300, 0}, &clicks);
    Element& right = MakeButton({300, 0}, &clicks);
    Pump();
    ASSERT_FALSE(Eng().PointerPosition().has_value());
    const auto framesFor = [&](Vec2 windowPoint) {
        const uint64_t before = Win().EngineFrameCount();
        PushMotion(windowPoint);
        Pump();
        return Win().EngineFrameCount() - before;
    };
    const Vec2 onLeft = View().CanvasToWindowPoint(left.WorldCenter());
    EXPECT_EQ(framesFor(onLeft), 2u);  // the loop's own frame, and the one the move asks for
    ASSERT_TRUE(Eng().PointerPosition().has_value());
    const Vec2 at = *Eng().PointerPosition();
    EXPECT_NEAR(at.x, left.WorldCenter().x, 3);
    EXPECT_NEAR(at.y, left.WorldCenter().y, 3);
    EXPECT_EQ(framesFor(onLeft + Vec2{4, 2}), 1u);  // still the same button
    EXPECT_EQ(framesFor(View().CanvasToWindowPoint(right.WorldCenter())), 2u);
    // Onto the bar: the pointer is no longer over the canvas.
    EXPECT_EQ(framesFor({20, 200}), 2u);
    EXPECT_FALSE(Eng().PointerPosition().has_value());
    PushMotion(onLeft);
    Pump();
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&leave);
    Pump();
    EXPECT_FALSE(Eng().PointerPosition().has_value());
    EXPECT_EQ(clicks, 0);
    Reopen(1280, 720);
}

}  // namespace
