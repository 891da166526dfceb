#pragma once
// What a new name must be, beyond what the game checks: Unicode in its composed form (NFC), nothing
// invisible or direction-changing in it (format characters, default-ignorable code points such as zero-width
// spaces and joiners, bidi controls, the byte-order mark; unassigned or private-use code points, line and
// paragraph separators), and no white space at either end. And its skeleton: the name with case folded and
// every character replaced by Unicode's representative of the characters that look like it (ICU's
// confusables), so that names differing only by case or by look-alikes ("Anna", "ANNA", Cyrillic "Аnna")
// share one skeleton. Names stored before these rules keep working as they are; the rules apply to names
// being claimed.
#include <string>
#include <string_view>

namespace ranking {

// True when name (valid UTF-8, see isValidName) may be claimed as a new name.
bool isAcceptableNewName(std::string_view name);

struct NameSkeletons {
    std::string folded;  // the skeleton of the case-folded name
    std::string shaped;  // the skeleton of the name as written, then case-folded
    bool operator==(const NameSkeletons&) const = default;
};

// The look-alike skeletons of a name (valid UTF-8), as UTF-8. Two names look alike when either pair matches.
NameSkeletons nameSkeletons(std::string_view name);

}  // namespace ranking
