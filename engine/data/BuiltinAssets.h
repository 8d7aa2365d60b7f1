#pragma once
namespace engine {
// Registers the engine's own data asset types (the art references). Called by the asset
// database before it first loads, so these never depend on static registration surviving
// the link.
void RegisterBuiltinAssets();
}  // namespace engine
