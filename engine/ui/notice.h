#pragma once
// A short notice: a dark strip with one line of text near the top of the screen,
// drawn over everything (on the persistent root), that fades out by itself.
#include <string>

namespace engine {

class Element;
class Engine;

// Shows `text` for about `seconds`, then fades it out and frees it. A new notice
// replaces one that is still showing. Returns the notice's element.
Element& ShowNotice(Engine& engine, const std::string& text, float seconds = 2.0f);

inline constexpr const char* kNoticeName = "Notice";

}  // namespace engine
