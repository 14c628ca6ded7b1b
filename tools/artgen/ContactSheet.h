#pragma once
// One review picture showing every generated picture, scaled into a grid cell, with its path.
#include <cairo.h>

#include <string>
#include <vector>

namespace artgen {

struct SheetEntry {
  std::string path;
  cairo_surface_t* surface = nullptr;  // not owned
};

// Composes the sheet; the caller owns the returned surface.
cairo_surface_t* ComposeContactSheet(const std::vector<SheetEntry>& entries, const std::string& title);

}  // namespace artgen
