#pragma once
// Database URLs may carry a password ("postgresql://user:secret@host/db" or
// "...?password=secret"). These helpers keep it out of every message and log line.
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// The URL (or libpq "key=value" string) with any password replaced by "***".
std::string RedactDatabaseUrl(std::string_view url);

/// The passwords `url` holds, as written and percent-decoded (empty when it holds none).
std::vector<std::string> DatabaseUrlSecrets(std::string_view url);

/// `text` with `url` shown redacted and every password of `url` replaced by "***", for messages
/// (a database library may echo the URL or parts of it in its errors).
std::string RedactSecrets(std::string text, std::string_view url);

}  // namespace server
