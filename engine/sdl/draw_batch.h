#pragma once
// Collects textured, tinted quads and hands them to SDL_RenderGeometry in as few
// calls as the drawing order allows: consecutive quads of one texture become one
// call, a change of texture (a text after a card) starts the next.
#include <SDL.h>

#include <vector>

namespace engine::sdl {

struct QuadCorners {
    SDL_FPoint topLeft, topRight, bottomRight, bottomLeft;  // drawable pixels
};

struct QuadUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // u0/v0 at the top-left corner
};

class DrawBatch {
  public:
    void Begin(SDL_Renderer* renderer);
    void Quad(SDL_Texture* texture, const QuadCorners& corners, const QuadUv& uv, SDL_Color color);
    // Draws what is pending; also called at a change of texture.
    void Flush();

    int Calls() const { return calls_; }
    int Quads() const { return quads_; }

  private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int calls_ = 0, quads_ = 0;
};

}  // namespace engine::sdl
