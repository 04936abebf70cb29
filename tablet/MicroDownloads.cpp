/*
 * Lists the player's downloads folder and answers the full paths of its subfolders, sorted
 * byte-wise.
 */
#include "tablet/MicroDownloads.h"

#include "tablet/TabletFolders.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace Kro {

std::vector<Glib::ustring> CMicroDownloads::get(tPlayerID player) const
{
    std::vector<std::string> folders;
    const std::string root = TabletFolders::PlayerDownloadsPath(player);
    std::error_code error;
    if (root.empty() || !fs::is_directory(root, error))
        return {};
    // An error while listing ends the loop, and the folders found so far are still sorted and
    // returned. An entry whose type cannot be read is skipped.
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored))
            folders.push_back(it->path().string());
    }
    std::sort(folders.begin(), folders.end());
    return std::vector<Glib::ustring>(folders.begin(), folders.end());
}

}  // namespace Kro
