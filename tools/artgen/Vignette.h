#pragma once
// Small illustrations used by the help and tutorial pages: a creature, a sieve, a phone, a caption.
#include <cairo.h>

#include <string>

#include "tools/artgen/Paint.h"
#include "tools/common/Rng.h"

namespace artgen {

// A species picture scaled to `size` pixels, centred on (cx, cy).
void MiniDewlet(cairo_t* cr, int id, double cx, double cy, double size, tools::Rng& rng);
// A small sieve with a few grains, centred on (cx, cy).
void MiniSieve(cairo_t* cr, double cx, double cy, double r, tools::Rng& rng, bool withGrains = true);
// A phone seen from the front, tilted by `angleDeg`.
void MiniPhone(cairo_t* cr, double cx, double cy, double h, double angleDeg);
// A grain of the given colour.
void MiniCandy(cairo_t* cr, double cx, double cy, double r, Rgba c);
// The page card: background and a caption line at the bottom (w x h at the origin).
void PageCard(cairo_t* cr, double w, double h, Rgba tint, const std::string& caption);

}  // namespace artgen
