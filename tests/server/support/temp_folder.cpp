/*
 * Makes a uniquely named folder with mkdtemp, which fills in the X characters in place, and
 * deletes the whole tree on destruction.
 */
#include "support/temp_folder.h"

#include <stdexcept>
#include <stdlib.h>

namespace ranking::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "starreef-ranking-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace ranking::testing
