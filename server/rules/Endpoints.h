#pragma once
// The list of application endpoints the server answers.
#include <span>
#include <string_view>

#include "server/rules/EndpointHandler.h"

namespace server {

/// Every endpoint, in the order their routes are installed.
std::span<const EndpointHandler* const> AllEndpoints();

/// The endpoint at `path` (under the base URL, "user/create"), or nullptr.
const EndpointHandler* FindEndpoint(std::string_view path);

}  // namespace server
