#pragma once
// The engine's demonstration scene "Demo": a camera, a sieve with candy grains and a hidden
// creature whose silhouette is masked by its picture, and over them an interface layer: fill
// gauges, Japanese labels, a button and a scrolling list. Every picture is generated in code.

/// Registers the scene "Demo" with the scene manager.
void RegisterDemoScene();
