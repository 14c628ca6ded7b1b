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
  int nextToken = 1;
};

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
  double r = std::floor(d);
  double diff = d - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  if (r < static_cast<double>(std::numeric_limits<long long>::min()) ||
      r >= static_cast<double>(std::numeric_limits<long long>::max()))
    return std::nullopt;
  return static_cast<long long>(r);
}

std::string FloatText(double d, bool single) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  std::string s = single ? fmt::format("{}", static_cast<float>(d)) : fmt::format("{}", d);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

template <class F>
auto Warned(const std::any& value, std::string_view what, F&& convert) -> decltype(convert()) {
  auto result = convert();
  if (!result) engine::Debug::LogWarningFormat("runtime value of type {} cannot be read as {}", value.type().name(), what);
  return result;
}

}  // namespace

std::optional<long long> RuntimeValue::ToInteger(const std::any& v) {
  return Warned(v, "an integer", [&]() -> std::optional<long long> {
    if (auto* i = std::any_cast<int>(&v)) return *i;
    if (auto* l = std::any_cast<long long>(&v)) return *l;
    if (auto* l = std::any_cast<long>(&v)) return *l;
    if (auto* f = std::any_cast<float>(&v)) return RoundToInteger(*f);
    if (auto* d = std::any_cast<double>(&v)) return RoundToInteger(*d);
    if (auto* b = std::any_cast<bool>(&v)) return *b ? 1 : 0;
    if (auto* s = std::any_cast<std::string>(&v)) {
      std::string_view t = Trim(*s);
      if (!t.empty() && t.front() == '+') t.remove_prefix(1);
      long long out = 0;
      auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
      if (ec == std::errc() && p == t.data() + t.size() && !t.empty()) return out;
    }
    return std::nullopt;
  });
}

std::optional<double> RuntimeValue::ToDouble(const std::any& v) {
  return Warned(v, "a number", [&]() -> std::optional<double> {
    if (auto* i = std::any_cast<int>(&v)) return *i;
    if (auto* l = std::any_cast<long long>(&v)) return static_cast<double>(*l);
    if (auto* l = std::any_cast<long>(&v)) return static_cast<double>(*l);
    if (auto* f = std::any_cast<float>(&v)) return *f;
    if (auto* d = std::any_cast<double>(&v)) return *d;
    if (auto* b = std::any_cast<bool>(&v)) return *b ? 1.0 : 0.0;
    if (auto* s = std::any_cast<std::string>(&v)) {
      std::string_view t = Trim(*s);
      if (!t.empty() && t.front() == '+') t.remove_prefix(1);
      double out = 0;
      auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
      if (ec == std::errc() && p == t.data() + t.size() && !t.empty()) return out;
    }
    return std::nullopt;
  });
}

std::optional<bool> RuntimeValue::ToBool(const std::any& v) {
  return Warned(v, "a boolean", [&]() -> std::optional<bool> {
    if (auto* b = std::any_cast<bool>(&v)) return *b;
    if (auto* i = std::any_cast<int>(&v)) return *i != 0;
    if (auto* l = std::any_cast<long long>(&v)) return *l != 0;
    if (auto* l = std::any_cast<long>(&v)) return *l != 0;
    if (auto* f = std::any_cast<float>(&v)) return *f != 0;
    if (auto* d = std::any_cast<double>(&v)) return *d != 0;
    if (auto* s = std::any_cast<std::string>(&v)) {
      std::string lower(Trim(*s));
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (lower == "true") return true;
      if (lower == "false") return false;
    }
    return std::nullopt;
  });
}

std::string RuntimeValue::ToText(const std::any& v) {
  if (auto* s = std::any_cast<std::string>(&v)) return *s;
  if (auto* i = std::any_cast<int>(&v)) return std::to_string(*i);
  if (auto* l = std::any_cast<long long>(&v)) return std::to_string(*l);
  if (auto* l = std::any_cast<long>(&v)) return std::to_string(*l);
  if (auto* f = std::any_cast<float>(&v)) return FloatText(*f, true);
  if (auto* d = std::any_cast<double>(&v)) return FloatText(*d, false);
  if (auto* b = std::any_cast<bool>(&v)) return *b ? "True" : "False";
  // An object without a text form shows as nothing rather than a compiler's type name.
  return {};
}

const std::any* RuntimeValue::Find(int id) {
  auto it = T().values.find(id);
  return it == T().values.end() ? nullptr : &it->second;
}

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
  if (sub == t.subscriptions.end() || sub->second.key != id) return;
  if (auto ev = t.changed.find(id); ev != t.changed.end()) ev->second->Remove(sub->second.eventToken);
  t.subscriptions.erase(sub);
}

}  // namespace Vantic
