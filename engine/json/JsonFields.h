#pragma once
// How a plain record names its JSON fields, once, for both reading and writing.
//
//   struct u_chara {
//     int chara_id = 0;
//     int chara_count = 0;
//     bool hint_flag = false;
//     ENGINE_JSON_FIELDS(chara_id, chara_count, hint_flag)
//   };
//
// The key of each field is the member's own name (up to 64 fields per macro). When a key must differ from the member name,
// write the member template by hand; every entry is `visitor(key, member)`:
//
//   template <class V> void Fields(V& v) { v("id", id); v("desctiprion", description); }
//
// A record whose definition should stay a bare aggregate can list its fields beside it, in the
// same namespace (found by argument-dependent lookup):
//
//   struct Spot { int spot_id = 0; std::string name; };
//   ENGINE_JSON_RECORD(Spot, spot_id, name)
#include <concepts>
#include <string_view>

namespace engine::json_detail {

// Stands in for the reader and writer when asking whether a type declares its fields.
struct FieldProbe {
  template <class T>
  void operator()(std::string_view, T&) {}
};

template <class T>
concept HasMemberFields = requires(T& t, FieldProbe& v) { t.Fields(v); };

template <class T>
concept HasFreeFields = requires(T& t, FieldProbe& v) { JsonFields(v, t); };

}  // namespace engine::json_detail

namespace engine {

/// A record type whose fields are declared with Fields(V&) or ENGINE_JSON_RECORD.
template <class T>
concept JsonRecord = json_detail::HasMemberFields<T> || json_detail::HasFreeFields<T>;

/// Calls visitor(key, member) for every declared field of `record`, in declaration order.
template <JsonRecord T, class V>
void VisitJsonFields(T& record, V& visitor) {
  if constexpr (json_detail::HasMemberFields<T>)
    record.Fields(visitor);
  else
    JsonFields(visitor, record);
}

}  // namespace engine

// Applies `macro` to every further argument (any count; C++20 __VA_OPT__ recursion).
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(macro, ...) \
  __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_STEP

#define ENGINE_JSON_MEMBER_ENTRY(member) engine_json_visitor_(#member, member);
#define ENGINE_JSON_FREE_ENTRY(member) engine_json_visitor_(#member, engine_json_record_.member);

/// Inside a record: declares the listed members as its JSON fields, keyed by their names.
#define ENGINE_JSON_FIELDS(...)                                      \
  template <class EngineJsonVisitor>                                 \
  void Fields(EngineJsonVisitor& engine_json_visitor_) {             \
    (void)engine_json_visitor_;                                      \
    ENGINE_JSON_FOR_EACH(ENGINE_JSON_MEMBER_ENTRY, __VA_ARGS__)      \
  }

/// Beside a record, in its namespace: declares the listed members as its JSON fields.
#define ENGINE_JSON_RECORD(Type, ...)                                               \
  template <class EngineJsonVisitor>                                                \
  inline void JsonFields(EngineJsonVisitor& engine_json_visitor_, Type& engine_json_record_) { \
    (void)engine_json_visitor_;                                                     \
    (void)engine_json_record_;                                                      \
    ENGINE_JSON_FOR_EACH(ENGINE_JSON_FREE_ENTRY, __VA_ARGS__)                       \
  }
