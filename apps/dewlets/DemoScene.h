#pragma once
// The engine's demonstration scene "Demo": a camera, a sieve with candy grains and a hidden
// creature whose silhouette is masked by its picture. Every picture is generated in code.

/// Registers the scene "Demo" with the scene manager.
void RegisterDemoScene();
