// The art the game can draw: sprites (named frame sets with a size and origin) and fonts,
// read from the manifests of the art folder.
#pragma once

#include "platform/renderer.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool overlaps(const Rect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

struct Sprite {
    std::string name;
    int width = 0, height = 0;
    double originX = 0, originY = 0;
    Rect bbox;  // in image pixels
    std::vector<platform::ImageRef> frames;
};

// No picture of the game is larger than this on either side (the scene is 2048 x 1536).
inline constexpr int largestPicture = 4096;

class SpriteLibrary {
public:
    // Reads `sprites.json` in artDir and `fonts.json` in fontDir; missing or malformed manifests give
    // an empty library and a note in `problems()`.
    void load(const std::string& artDir, const std::string& fontDir);
    void addSprite(Sprite sprite);
    void addFont(const std::string& name, platform::FontRef font);

    const Sprite* sprite(const std::string& name) const;
    // Changes whenever sprites are added or read: a sprite found before may be gone or another since.
    std::uint64_t contents() const { return contents_; }
    const platform::FontRef* font(const std::string& name) const;
    int frameCount(const std::string& name) const;
    const std::vector<std::string>& problems() const { return problems_; }

private:
    // Looked up by name for every entity drawn, every frame: hashed, not ordered.
    std::unordered_map<std::string, Sprite> sprites_;
    std::uint64_t contents_ = 1;
    std::unordered_map<std::string, platform::FontRef> fonts_;
    std::vector<std::string> problems_;
};

}  // namespace engine
