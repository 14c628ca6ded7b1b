#pragma once
// The asset kinds every build knows (text, JSON settings, pictures, sounds).
#include <vector>

#include "engine/resources/AssetKinds.h"

namespace engine::resources_detail {

/// The built-in kinds, in the order they are tried for a shared extension.
std::vector<AssetKind> BuiltinAssetKinds();

}  // namespace engine::resources_detail
