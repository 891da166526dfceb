// Helpers shared by the save-file, text, shop and quest tests.
#pragma once

#include "support/test_game.h"

#include "core/game.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace starreef::testing {

// MD5 straight from OpenSSL, as a reference beside the game's own digest code.
inline std::string referenceMd5(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    EVP_DigestUpdate(ctx, bytes.data(), bytes.size());
    EVP_DigestFinal_ex(ctx, digest, &length);
    EVP_MD_CTX_free(ctx);
    std::string out;
    char hex[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        out += hex;
    }
    return out;
}

// value + label + salt digested, then digested again `repeat` times.
inline std::string referenceCheck(const std::string& value, const std::string& label, const std::string& salt,
                                  int repeat) {
    std::string d = referenceMd5(value + label + salt);
    for (int i = 0; i < repeat; ++i) d = referenceMd5(d);
    return d;
}

// With the build's own salt and repeat count.
inline std::string referenceCheck(const Game& game, const std::string& value, const std::string& label) {
    return referenceCheck(value, label, game.settings.get("check.salt"), game.settings.getInt("check.repeat", -1));
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

// A temporary copy of the shipped text data (catalogue, language files, settings), to alter in a test.
struct TempAssets {
    TempAssets() : dir(makeTempDir()) {
        for (const auto& entry : std::filesystem::directory_iterator(sourceDataDir()))
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(), dir + "/" + entry.path().filename().string());
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;
    void write(const std::string& name, const std::string& text) const { writeBytes(dir + "/" + name, text); }
    void remove(const std::string& name) const { std::filesystem::remove(dir + "/" + name); }
    std::string dir;
};

// Names of the files in a folder.
inline std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace starreef::testing
