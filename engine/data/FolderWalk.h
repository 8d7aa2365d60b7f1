#pragma once
// The files below a folder of the assets tree, in path order, with every folder or entry that
// could not be read: the walk reports those and goes on. Links to folders are not followed.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/AssetError.h"

namespace engine {

// Reads one folder. The disk's lister is the one in use; tests hand in one that fails.
class FolderLister {
public:
    struct Entry {
        std::filesystem::path path;
        bool isFolder = false;  // a folder itself, not a link to one
        bool isFile = false;    // a regular file, or a link to one
    };
    struct Fault {
        std::filesystem::path path;  // the folder or entry that could not be read
        std::string reason;
    };

    virtual ~FolderLister() = default;
    // The entries of `folder` that could be read; a fault for the folder or each entry that could not.
    virtual std::vector<Entry> List(const std::filesystem::path& folder, std::vector<Fault>& faults) const;

    static const FolderLister& Disk();
};

struct FolderFiles {
    std::vector<std::filesystem::path> files;  // full paths, sorted
    std::vector<AssetError> problems;          // "PATH: cannot be read (reason)", PATH relative to the root
};

FolderFiles ListFolderFiles(const std::filesystem::path& root, const FolderLister& lister = FolderLister::Disk());

}  // namespace engine
