/*
 * Keeps one process-wide table of shader programs by name, which Register fills and Find and Names
 * read, each holding the same mutex.
 */
#include "engine/render/ShaderLibrary.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Programs {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const ShaderProgram>, std::less<>> byName;
};

Programs& All() {
    // Built on the first call, so registering from another file's static initialiser works
    // whatever the initialisation order.
    static Programs programs;
    return programs;
}

}  // namespace

bool ShaderLibrary::Register(std::string name, std::shared_ptr<const ShaderProgram> program) {
    if (name.empty() || !program) return false;
    Programs& all = All();
    std::lock_guard lock(all.mutex);
    // emplace keeps the first program: registering a name again returns false and changes nothing.
    return all.byName.emplace(std::move(name), std::move(program)).second;
}

std::shared_ptr<const ShaderProgram> ShaderLibrary::Find(std::string_view name) {
    Programs& all = All();
    std::lock_guard lock(all.mutex);
    auto it = all.byName.find(name);
    // The shared_ptr is copied under the lock, so the caller shares ownership of the program.
    return it == all.byName.end() ? nullptr : it->second;
}

std::vector<std::string> ShaderLibrary::Names() {
    Programs& all = All();
    std::lock_guard lock(all.mutex);
    std::vector<std::string> out;
    for (const auto& [name, program] : all.byName) out.push_back(name);
    return out;
}

}  // namespace engine
