/*
 * Keeps the runtime values and the per-key change events in one static table, and converts stored
 * std::any values for Get. Store and Delete alter the table first and then run the key's event
 * synchronously, so a listener that reads the key sees the new state. AddChanged hands out its own
 * tokens and maps each to a key and the event's token, which RemoveChanged uses to find the
 * listener again. The conversions look at text first and pass other kinds to VisitNumber, so a
 * kind must be listed there to count as a number.
 */
#include "vantic/text/RuntimeValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"

namespace Vantic {

namespace {

struct Subscription {
  int key;
  int eventToken;
};

struct Table {
  std::map<int, std::any> values;
  std::map<int, std::shared_ptr<engine::Event<>>> changed;
  // Tokens are unique for the whole run, so a token kept past Clear() never removes a newer
  // listener that happens to get the same event slot.
  std::unordered_map<int, Subscription> subscriptions;
  // Starts at 1 because AddChanged returns 0 when it registers nothing; no listener ever holds
  // token 0.
  int nextToken = 1;
};

// The table is built on first use, so other static initialisers can already store values or add
// listeners.
Table& T() {
  static Table t;
  return t;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Round half to even, the way the integer conversion of a number works.
std::optional<long long> RoundToInteger(double d) {
  if (!std::isfinite(d)) return std::nullopt;
  // Works from the floor, so diff lies in [0, 1) for negative numbers too. 2.5 has floor 2, which
  // is even, and stays 2; 3.5 has floor 3 and goes up to 4; -2.5 has floor -3 and goes up to -2.
  double r = std::floor(d);
  double diff = d - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  // The upper test is >= because the largest long long, 2^63 - 1, becomes 2^63 as a double. With >
  // a value of exactly 2^63 would pass and the cast below would be undefined.
  if (r < static_cast<double>(std::numeric_limits<long long>::min()) ||
      r >= static_cast<double>(std::numeric_limits<long long>::max()))
    return std::nullopt;
  return static_cast<long long>(r);
}

std::string FloatText(double d, bool single) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // A float is formatted as a float to get its own shortest digits: 0.1f gives "0.1", while the
  // same value widened to double would give "0.10000000149011612".
  std::string s = single ? fmt::format("{}", static_cast<float>(d)) : fmt::format("{}", d);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

std::string_view KindName(const std::any& v) {
  if (v.type() == typeid(std::string)) return "text";
  if (v.type() == typeid(int) || v.type() == typeid(long) || v.type() == typeid(long long)) return "integer";
  if (v.type() == typeid(float) || v.type() == typeid(double)) return "number";
  if (v.type() == typeid(bool)) return "boolean";
  return "object";
}

// Calls f with the stored number (bool counts as 0 or 1); nothing for any other kind.
template <class R, class F>
std::optional<R> VisitNumber(const std::any& v, F&& f) {
  // any_cast matches the exact stored type without any widening, so a short or an unsigned value
  // falls through to the empty result.
  if (auto* x = std::any_cast<int>(&v)) return f(*x);
  if (auto* x = std::any_cast<long long>(&v)) return f(*x);
  if (auto* x = std::any_cast<long>(&v)) return f(*x);
  if (auto* x = std::any_cast<float>(&v)) return f(*x);
  if (auto* x = std::any_cast<double>(&v)) return f(*x);
  if (auto* x = std::any_cast<bool>(&v)) return f(*x ? 1 : 0);
  return std::nullopt;
}

// A decimal number in a text (surrounding spaces and a leading "+" allowed).
template <class N>
std::optional<N> ParseNumber(std::string_view text) {
  std::string_view t = Trim(text);
  // from_chars rejects a leading "+", so it is dropped first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  N out{};
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  // The whole text must be used up: "12" parses, but "12px", an empty text and a number out of
  // range for N give nothing.
  if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return out;
}

template <class F>
auto Warned(const std::any& value, std::string_view what, F&& convert) -> decltype(convert()) {
  // Runs the conversion once and logs only the kind of the value, not its content. The caller
  // still gets the empty optional and picks the fallback.
  auto result = convert();
  if (!result) engine::Debug::LogWarningFormat("a runtime value ({}) cannot be read as {}", KindName(value), what);
  return result;
}

}  // namespace

// Text is parsed directly as an integer and is not rounded: the stored number 2.5 gives 2, but the
// text "2.5" gives nothing and a warning.
std::optional<long long> RuntimeValue::ToInteger(const std::any& v) {
  return Warned(v, "an integer", [&]() -> std::optional<long long> {
    if (auto* s = std::any_cast<std::string>(&v)) return ParseNumber<long long>(*s);
    return VisitNumber<long long>(v, [](auto x) -> std::optional<long long> {
      if constexpr (std::is_floating_point_v<decltype(x)>)
        return RoundToInteger(x);
      else
        return static_cast<long long>(x);
    });
  });
}

std::optional<double> RuntimeValue::ToDouble(const std::any& v) {
  return Warned(v, "a number", [&]() -> std::optional<double> {
    if (auto* s = std::any_cast<std::string>(&v)) return ParseNumber<double>(*s);
    return VisitNumber<double>(v, [](auto x) -> std::optional<double> { return static_cast<double>(x); });
  });
}

// Text must be "true" or "false" in any letter case, with outer spaces ignored. The text "1" is
// therefore refused, although the number 1 reads as true.
std::optional<bool> RuntimeValue::ToBool(const std::any& v) {
  return Warned(v, "a boolean", [&]() -> std::optional<bool> {
    if (auto* s = std::any_cast<std::string>(&v)) {
      std::string lower(Trim(*s));
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (lower == "true") return true;
      if (lower == "false") return false;
      return std::nullopt;
    }
    return VisitNumber<bool>(v, [](auto x) -> std::optional<bool> { return x != 0; });
  });
}

std::string RuntimeValue::ToText(const std::any& v) {
  if (auto* s = std::any_cast<std::string>(&v)) return *s;
  // Must come before VisitNumber, which passes a bool on as an int and would show "1" or "0".
  if (auto* b = std::any_cast<bool>(&v)) return *b ? "True" : "False";
  // An object without a text form shows as nothing rather than a compiler's type name.
  return VisitNumber<std::string>(v, [](auto x) -> std::optional<std::string> {
           if constexpr (std::is_floating_point_v<decltype(x)>)
             return FloatText(x, std::is_same_v<decltype(x), float>);
           else
             return std::to_string(x);
         }).value_or(std::string());
}

// The pointer refers into the map: it survives changes to other keys, but not Delete of this key
// or Clear.
const std::any* RuntimeValue::Find(int id) {
  auto it = T().values.find(id);
  return it == T().values.end() ? nullptr : &it->second;
}

// Notifies without comparing; the test for an equal value is in Set.
void RuntimeValue::Store(int id, std::any value) {
  T().values[id] = std::move(value);
  Notify(id);
}

void RuntimeValue::Notify(int id) {
  auto it = T().changed.find(id);
  if (it == T().changed.end()) return;
  std::shared_ptr<engine::Event<>> event = it->second;  // a listener may Clear() the table
  event->Invoke();
}

void RuntimeValue::Delete(int id) {
  auto it = T().values.find(id);
  if (it == T().values.end()) return;
  T().values.erase(it);
  Notify(id);
}

// nextToken is left running on purpose: restarting it would let an old token match a new
// registration.
void RuntimeValue::Clear() {
  T().values.clear();
  T().changed.clear();
  T().subscriptions.clear();
}

bool RuntimeValue::Contains(int id) { return T().values.count(id) != 0; }

int RuntimeValue::AddChanged(int id, Action callback) {
  if (!callback) return 0;
  Table& t = T();
  auto& event = t.changed[id];
  if (!event) event = std::make_shared<engine::Event<>>();
  int token = t.nextToken++;
  t.subscriptions[token] = Subscription{id, event->Add(std::move(callback))};
  return token;
}

void RuntimeValue::RemoveChanged(int id, int token) {
  Table& t = T();
  auto sub = t.subscriptions.find(token);
  // A token given with the wrong key is ignored, so it cannot remove another key's listener.
  if (sub == t.subscriptions.end() || sub->second.key != id) return;
  if (auto ev = t.changed.find(id); ev != t.changed.end()) ev->second->Remove(sub->second.eventToken);
  t.subscriptions.erase(sub);
}

}  // namespace Vantic
