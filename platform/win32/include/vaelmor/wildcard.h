// The file-name patterns of Windows' file search, for every listing of the
// platform (FindFirstFile, the shell's delete with wildcards, the file
// dialogs): "*" any run of characters, "?" one character, ASCII letters
// without regard to case, GBK characters whole. "*.*" and "x.*" also match
// names without a dot, and "*." only those.
#pragma once

#include <string_view>

namespace vaelmor {

bool matchesWildcard(std::string_view pattern, std::string_view name);

bool hasWildcard(std::string_view pattern);

}  // namespace vaelmor
