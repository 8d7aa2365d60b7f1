#include "engine/data/FolderWalk.h"

#include <algorithm>
#include <system_error>

namespace engine {

std::vector<FolderLister::Entry> FolderLister::List(const std::filesystem::path& folder, std::vector<Fault>& faults) const {
    std::vector<Entry> entries;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        const bool link = it->is_symlink(entryError);
        const std::filesystem::file_status status = entryError ? std::filesystem::file_status() : it->status(entryError);
        if (entryError) {
            // A link to nothing or a loop of links, say: something there cannot be read.
            faults.push_back({it->path(), entryError.message()});
            continue;
        }
        entries.push_back({it->path(), !link && std::filesystem::is_directory(status),
                           std::filesystem::is_regular_file(status)});
    }
    if (ec) faults.push_back({folder, ec.message()});
    return entries;
}

const FolderLister& FolderLister::Disk() {
    static const FolderLister disk;
    return disk;
}

FolderFiles ListFolderFiles(const std::filesystem::path& root, const FolderLister& lister) {
    FolderFiles out;
    std::vector<FolderLister::Fault> faults;
    std::vector<std::filesystem::path> folders{root};
    while (!folders.empty()) {
        const std::filesystem::path folder = std::move(folders.back());
        folders.pop_back();
        for (FolderLister::Entry& e : lister.List(folder, faults)) {
            if (e.isFolder) folders.push_back(std::move(e.path));
            else if (e.isFile) out.files.push_back(std::move(e.path));
        }
    }
    std::sort(out.files.begin(), out.files.end());
    std::sort(faults.begin(), faults.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    for (const FolderLister::Fault& f : faults) {
        const std::filesystem::path rel = f.path.lexically_relative(root);
        const std::string name = rel.empty() || rel == "." ? f.path.generic_string() : rel.generic_string();
        out.problems.push_back({name, {}, "cannot be read (" + f.reason + ")"});
    }
    return out;
}

}  // namespace engine
