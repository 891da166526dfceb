// New names: composed, visible, no spaces at the ends; and look-alikes share a skeleton.
#include "name_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace ranking;

TEST(NameRules, RefusesInvisibleUncomposedAndPaddedNames) {
    const std::pair<const char*, bool> cases[] = {
        {"Anna", true},
        {"Zo\xC3\xAB", true},               // ë composed
        {"two words", true},
        {"\xE6\x98\x9F\xE7\xA4\x81", true},  // 星礁
        {"Zoe\xCC\x88", false},             // e + combining diaeresis: not NFC
        {"An\xE2\x80\x8Bna", false},        // zero-width space
        {"An\xE2\x80\x8Dna", false},        // zero-width joiner
        {"\xE2\x80\xAE" "anna", false},     // right-to-left override
        {"anna\xE2\x81\xA6", false},        // left-to-right isolate
        {"\xEF\xBB\xBF" "anna", false},     // byte-order mark
        {"an\xC2\xADna", false},            // soft hyphen
        {"\xE3\x85\xA4", false},            // Hangul filler
        {"anna\xEF\xB8\x8F", false},        // variation selector
        {"\xEE\x80\x80x", false},           // private use
        {" anna", false},
        {"anna ", false},
        {"anna\xC2\xA0", false},            // no-break space at the end
        {"\xE3\x80\x80" "anna", false},     // ideographic space at the start
        {"an\xE2\x80\xA8na", false},        // line separator
    };
    for (const auto& [name, acceptable] : cases) EXPECT_EQ(isAcceptableNewName(name), acceptable) << name;
}

bool lookAlike(const char* a, const char* b) {
    const auto x = nameSkeletons(a), y = nameSkeletons(b);
    return x.folded == y.folded || x.shaped == y.shaped;
}

TEST(NameRules, NamesDifferingByCaseOrLookAlikesShareASkeleton) {
    const std::pair<const char*, const char*> same[] = {
        {"Anna", "anna"},
        {"Anna", "ANNA"},
        {"Anna", "\xD0\x90nna"},          // Cyrillic А
        {"paypal", "p\xD0\xB0yp\xD0\xB0l"},  // Cyrillic а twice
        {"Bob", "B0b"},
        {"Ian", "lan"},                   // capital I and small l
        {"Ian", "ian"},
        {"rnoon", "moon"},
        {"Stra\xC3\x9F" "e", "STRASSE"},  // ß folds to ss
    };
    for (const auto& [a, b] : same) EXPECT_TRUE(lookAlike(a, b)) << a << " / " << b;
    const std::pair<const char*, const char*> different[] = {
        {"Anna", "Anne"}, {"Bob", "Rob"}, {"Zoe", "Zo\xC3\xAB"}, {"ab", "ba"}, {"star", "stars"},
    };
    for (const auto& [a, b] : different) EXPECT_FALSE(lookAlike(a, b)) << a << " / " << b;
}

}  // namespace
