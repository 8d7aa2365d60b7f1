#pragma once
// The shader programs of the program, by shader name, registered once per process beside
// their code:
//
//   ENGINE_SHADER(SimpleVignetteShader, "Hidden/SimpleVignette");
//
// Shader::Find gives a shader its registered program; a name without one stays a shader
// with no passes, which draws as a plain copy.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ShaderProgram.h"

namespace engine {

class ShaderLibrary {
public:
    // False (and the first one kept) when the name is taken.
    static bool Register(std::string name, std::shared_ptr<const ShaderProgram> program);
    static std::shared_ptr<const ShaderProgram> Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace engine

#define ENGINE_SHADER(Program, Name)                                                          \
    [[maybe_unused]] static const bool Program##_shaderRegistered =                          \
        ::engine::ShaderLibrary::Register(Name, std::make_shared<const Program>())
