#pragma once
// Database URLs may carry a password ("postgresql://user:secret@host/db" or
// "...?password=secret"). These helpers keep it out of every message and log line. The password
// is the one the PostgreSQL client library itself reads from the string (PQconninfoParse); a
// string the library cannot parse is shown as its scheme and "***" only.
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// The URL (or libpq "key=value" string) with any password replaced by "***".
std::string RedactDatabaseUrl(std::string_view url);

/// The password `url` holds, as the library reads it and as the string spells it (empty when it
/// holds none), each once, longest first.
std::vector<std::string> DatabaseUrlSecrets(std::string_view url);

/// `text` with `url` shown redacted and every password of `url` replaced by "***", for messages
/// (a database library may echo the URL or parts of it in its errors). Linear in the text: a
/// mask is never searched again.
std::string RedactSecrets(std::string text, std::string_view url);

}  // namespace server
