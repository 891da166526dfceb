/*
 * Reads the sprite and font manifests into two tables looked up by name. Each entry is checked by
 * itself: a bad one adds a line to the problem list and is left out, while the rest still load.
 * The contents counter goes up with load and addSprite, which tells entities to look their
 * remembered sprite up again. Lookups return pointers into the tables, or null for an unknown
 * name.
 */
#include "engine/sprite_library.h"

#include "platform/file_names.h"
#include "platform/file_storage.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {

using nlohmann::json;

// Nothing is cleared first: a second load adds to the tables, replaces entries of the same name
// and appends to the earlier problems.
void SpriteLibrary::load(const std::string& artDir, const std::string& fontDir) {
    ++contents_;
    auto text = platform::readFile(artDir + "/sprites.json");
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test just as a missing file does.
    json manifest = text ? json::parse(*text, nullptr, false) : json();
    if (!manifest.is_object()) {
        // No return here, so the fonts are still read without a sprite manifest.
        problems_.push_back("sprite manifest missing or malformed in " + artDir);
    } else {
        for (auto& [name, entry] : manifest.items()) {
            try {
                // Filled as a local and stored only after all checks, so an entry that throws
                // halfway leaves no partial sprite behind.
                Sprite s;
                s.name = name;
                s.width = entry.at("size").at(0).get<int>();
                s.height = entry.at("size").at(1).get<int>();
                s.originX = entry.at("origin").at(0).get<double>();
                s.originY = entry.at("origin").at(1).get<double>();
                // The whole picture is the box unless the manifest gives its own.
                s.bbox = {0, 0, double(s.width), double(s.height)};
                if (entry.contains("bbox"))
                    s.bbox = {entry["bbox"].at(0).get<double>(), entry["bbox"].at(1).get<double>(),
                              entry["bbox"].at(2).get<double>(), entry["bbox"].at(3).get<double>()};
                for (auto& f : entry.at("frames")) {
                    std::string file = artDir + "/" + f.get<std::string>();
                    const std::string* kept = platform::keptFileName(file);
                    s.frames.push_back({std::move(file), s.width, s.height, kept});
                }
                // Both limits are allowed: 4096 x 1 passes, 4097 x 1 does not.
                if (s.width < 1 || s.height < 1 || s.width > largestPicture || s.height > largestPicture) {
                    problems_.push_back("sprite " + name + ": size " + std::to_string(s.width) + " x " +
                                        std::to_string(s.height) + " is not from 1 to " +
                                        std::to_string(largestPicture));
                    continue;
                }
                bool framesThere = !s.frames.empty();
                for (const auto& frame : s.frames) {
                    // The error code keeps the file check from throwing a filesystem error, which
                    // the json handler below would not catch.
                    std::error_code ec;
                    if (!std::filesystem::is_regular_file(frame.file, ec)) {
                        problems_.push_back("sprite " + name + ": picture " + frame.file + " is missing");
                        // The loop goes on, so every missing picture of the sprite is noted, not
                        // just the first.
                        framesThere = false;
                    }
                }
                if (framesThere) sprites_[name] = std::move(s);
            } catch (const json::exception&) {
                problems_.push_back("sprite " + name + " is malformed");
            }
        }
    }
    auto fontText = platform::readFile(fontDir + "/fonts.json");
    json fonts = fontText ? json::parse(*fontText, nullptr, false) : json();
    if (!fonts.is_object()) {
        problems_.push_back("font manifest missing or malformed in " + fontDir);
        return;
    }
    for (auto& [name, entry] : fonts.items()) {
        try {
            platform::FontRef font{fontDir + "/" + entry.at("file").get<std::string>(), entry.at("size").get<int>()};
            std::error_code ec;
            if (!std::filesystem::is_regular_file(font.file, ec)) {
                problems_.push_back("font " + name + ": " + font.file + " is missing");
                continue;
            }
            fonts_[name] = std::move(font);
        } catch (const json::exception&) {
            problems_.push_back("font " + name + " is malformed");
        }
    }
}

void SpriteLibrary::addSprite(Sprite sprite) {
    // Reading the name beside std::move is fine: the move is only a cast until the assignment,
    // which runs after the key has been looked up.
    sprites_[sprite.name] = std::move(sprite);
    ++contents_;
}
// The counter stays as it is, since it stands for the sprites alone.
void SpriteLibrary::addFont(const std::string& name, platform::FontRef font) { fonts_[name] = std::move(font); }

// The pointer survives later insertions, as an unordered_map does not move its elements; adding
// the same name again changes the sprite behind it.
const Sprite* SpriteLibrary::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const platform::FontRef* SpriteLibrary::font(const std::string& name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : &it->second;
}

int SpriteLibrary::frameCount(const std::string& name) const {
    auto s = sprite(name);
    return s ? static_cast<int>(s->frames.size()) : 0;
}

}  // namespace engine
