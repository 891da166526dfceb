/*
 * Applies ICU's Unicode data to player names: one function decides whether a name may be claimed,
 * the other derives the two keys by which look-alikes are found. Both first convert UTF-8 to
 * UTF-16, so indexes count code units, not characters. An ICU failure makes the acceptance check
 * answer false, while the skeleton path throws std::runtime_error.
 */
#include "name_rules.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/utf8.h>

#include <memory>
#include <stdexcept>

namespace ranking {

namespace {

bool invisible(UChar32 c) {
    switch (u_charType(c)) {
    case U_FORMAT_CHAR:           // bidi controls, zero-width joiners, BOM, soft hyphen
    // Judged by the Unicode version of the linked ICU, so a newer character is refused until ICU
    // knows it.
    case U_UNASSIGNED:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_CONTROL_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR: return true;
    default: break;
    }
    // Fillers and other code points that draw nothing (U+115F, U+3164, variation selectors, ...).
    return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL);
}

struct SpoofCloser {
    void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// One checker for the process: uspoof_getSkeleton only reads it, so threads may share it.
const USpoofChecker& spoofChecker() {
    // Initialised once even when threads race here; if the initialiser throws, the next call tries
    // again.
    static const std::unique_ptr<USpoofChecker, SpoofCloser> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<USpoofChecker, SpoofCloser> made(uspoof_open(&status));
        if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU: ") + u_errorName(status));
        return made;
    }();
    return *checker;
}

icu::UnicodeString skeletonOf(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(&spoofChecker(), 0, text, skeleton, &status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU: ") + u_errorName(status));
    return skeleton;
}

}  // namespace

bool isAcceptableNewName(std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return false;
    const auto text = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
    // fromUTF8 replaces malformed bytes with U+FFFD instead of failing, so valid UTF-8 is the
    // caller's part. Refusing empty text also keeps the two index reads below in range.
    if (text.isBogus() || text.isEmpty()) return false;
    if (!nfc->isNormalized(text, status) || U_FAILURE(status)) return false;
    const UChar32 first = text.char32At(0);
    // The last unit may be the second half of a surrogate pair; char32At then still returns the
    // whole code point.
    const UChar32 last = text.char32At(text.length() - 1);
    if (u_isUWhiteSpace(first) || u_isUWhiteSpace(last)) return false;
    // moveIndex32 steps by code point, so a pair such as U+1F600 is tested once and not as two
    // surrogates.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        if (invisible(text.char32At(i))) return false;
    }
    return true;
}

NameSkeletons nameSkeletons(std::string_view name) {
    const auto text = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
    icu::UnicodeString folded(text);
    folded.foldCase();
    // The order of the two steps matters, hence two keys. For "I", folding first gives "i", but
    // its skeleton as written is "l"; only the shaped key therefore matches that of "l".
    icu::UnicodeString shaped = skeletonOf(text);
    shaped.foldCase();
    std::string out[2];
    skeletonOf(folded).toUTF8String(out[0]);
    shaped.toUTF8String(out[1]);
    return {out[0], out[1]};
}

}  // namespace ranking
