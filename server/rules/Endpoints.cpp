#include "server/rules/Endpoints.h"

#include <array>

namespace server {

// One handler per endpoint, each defined in its own file under server/endpoints/. A new
// endpoint is that file, its declaration here and its entry in the list below.
const EndpointHandler& UserCreateEndpoint();
const EndpointHandler& AuthLoginEndpoint();
const EndpointHandler& UserAdTimeEndpoint();
const EndpointHandler& CollectionStartEndpoint();
const EndpointHandler& CollectionGetCharaEndpoint();
const EndpointHandler& CollectionResultEndpoint();
const EndpointHandler& UserFavoriteEndpoint();

std::span<const EndpointHandler* const> AllEndpoints() {
  static const std::array<const EndpointHandler*, 7> list = {
      &UserCreateEndpoint(),         &AuthLoginEndpoint(),        &UserAdTimeEndpoint(),   &CollectionStartEndpoint(),
      &CollectionGetCharaEndpoint(), &CollectionResultEndpoint(), &UserFavoriteEndpoint(),
  };
  return list;
}

const EndpointHandler* FindEndpoint(std::string_view path) {
  for (const EndpointHandler* e : AllEndpoints())
    if (e->path() == path) return e;
  return nullptr;
}

}  // namespace server
