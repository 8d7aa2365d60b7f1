/*
 * Gets and sets device capability values in the current runtime's RenderSystem, without checks.
 */
#include "engine/render/SystemInfo.h"

#include "engine/render/RenderSystem.h"

namespace engine {

bool SystemInfo::supportsImageEffects() { return RenderSystem::Get().caps.supportsImageEffects; }
// When off, RenderPipeline::RenderCamera returns before running or logging an effect, though
// RenderFrame still counts the frame.
void SystemInfo::SetSupportsImageEffects(bool on) { RenderSystem::Get().caps.supportsImageEffects = on; }
int SystemInfo::graphicsShaderLevel() { return RenderSystem::Get().caps.graphicsShaderLevel; }
void SystemInfo::SetGraphicsShaderLevel(int level) { RenderSystem::Get().caps.graphicsShaderLevel = level; }
bool SystemInfo::supportsRenderTextures() { return RenderSystem::Get().caps.supportsRenderTextures; }
void SystemInfo::SetSupportsRenderTextures(bool on) { RenderSystem::Get().caps.supportsRenderTextures = on; }

}  // namespace engine
