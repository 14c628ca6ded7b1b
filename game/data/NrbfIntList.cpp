/*
 * Turns a list of integers into a .NET binary stream and back, one record at a time. Writing
 * appends to a growing byte buffer in a fixed order. Reading walks a cursor that checks the
 * remaining length before each step, collects what the records hold in a Parsed value, and joins
 * the list object to its array only after the end record, because the array comes after the object
 * that refers to it. Helpers return false on failure and leave the reason in the cursor, where the
 * public reader picks it up.
 */
#include "game/data/NrbfIntList.h"

#include <fmt/format.h>

namespace {

// Record, member and primitive type numbers of the format.
enum Record : uint8_t {
  // The first byte of each record; the values are fixed by the format and must not be renumbered.
  kHeader = 0,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kArraySinglePrimitive = 15,
};
enum BinaryType : uint8_t {
  // Says how a member's value is stored. For some of these kinds the class record carries extra
  // type information, which ReadClass has to consume even when it is not used.
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7,
};
constexpr uint8_t kInt32 = 8;

constexpr const char* kListName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// Reading compares only this much of the name, so a list written under another library version or
// key token is still accepted.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[System.Int32,";

// Bytes of one value of a fixed-size primitive type; 0 for the types without a fixed size.
size_t PrimitiveWidth(uint8_t type) {
  switch (type) {
    case 1: case 2: case 10: return 1;             // Boolean, Byte, SByte
    case 7: case 14: return 2;                     // Int16, UInt16
    case 8: case 11: case 15: return 4;            // Int32, Single, UInt32
    case 6: case 9: case 12: case 13: case 16: return 8;  // Double, Int64, TimeSpan, DateTime, UInt64
    default: return 0;                             // Char, Decimal, Null, String
  }
}

class Out {
 public:
  void U8(uint8_t v) { bytes.push_back(v); }
  void I32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    // Lowest byte first, whatever the byte order of the machine: 258 becomes 02 01 00 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  void String(std::string_view s) {
    // Length as a 7-bit variable-length integer, then the UTF-8 bytes.
    auto n = static_cast<uint32_t>(s.size());
    // The high bit marks that another byte follows. A length of 300 gives AC 02: the low seven
    // bits 2C with the mark, then 2. The do loop makes an empty string still write its single zero
    // byte.
    do {
      uint8_t b = n & 0x7f;
      n >>= 7;
      if (n) b |= 0x80;
      bytes.push_back(b);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  std::vector<uint8_t> bytes;
};

// Keeps pos_ at or below the size of the bytes, so the subtraction size minus pos_ in the checks
// cannot wrap around. It views the caller's bytes without owning them, so they must outlive it.
class In {
 public:
  explicit In(std::span<const uint8_t> b) : b_(b) {}
  bool U8(uint8_t& v) {
    if (pos_ >= b_.size()) return Fail("the stream ends early");
    v = b_[pos_++];
    return true;
  }
  bool I32(int32_t& v) {
    if (b_.size() - pos_ < 4) return Fail("the stream ends early");
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t{b_[pos_ + i]} << (8 * i);
    pos_ += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool String(std::string& s) {
    uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
      // Five groups of seven bits cover a 32-bit length; a sixth byte would shift past the width
      // of n, so it is refused before it is read.
      if (shift > 28) return Fail("a string length is malformed");
      uint8_t b;
      if (!U8(b)) return false;
      n |= uint32_t{b & 0x7fu} << shift;
      if (!(b & 0x80)) break;
    }
    // Compared with what is left rather than as pos_ + n, so a huge length cannot overflow the
    // test.
    if (n > b_.size() - pos_) return Fail("a string runs past the end");
    s.assign(reinterpret_cast<const char*>(b_.data() + pos_), n);
    pos_ += n;
    return true;
  }
  bool Skip(size_t n) {
    if (n > b_.size() - pos_) return Fail("the stream ends early");
    pos_ += n;
    return true;
  }
  size_t remaining() const { return b_.size() - pos_; }
  bool Fail(std::string why) {
    // The first reason is kept, since later failures usually follow from it.
    if (error.empty()) error = std::move(why);
    return false;
  }
  std::string error;

 private:
  std::span<const uint8_t> b_;
  size_t pos_ = 0;
};

// What the records have yielded so far. The items can arrive in one of three ways: as a reference
// to resolve later, inline, or null.
struct Parsed {
  bool sawClass = false;
  bool itemsNull = false;
  std::optional<int32_t> itemsRef;
  std::optional<std::vector<int>> items;
  std::optional<int32_t> size;
  std::vector<std::pair<int32_t, std::vector<int>>> arrays;  // int arrays by object id
};

// ArraySinglePrimitive after its record byte: object id, length, element type, the elements.
bool ReadPrimitiveArray(In& in, int32_t& id, std::optional<std::vector<int>>& ints) {
  int32_t length = 0;
  uint8_t type = 0;
  if (!in.I32(id) || !in.I32(length) || !in.U8(type)) return false;
  if (length < 0) return in.Fail("an array has a negative length");
  size_t width = PrimitiveWidth(type);
  if (width == 0) return in.Fail(fmt::format("an array of primitive type {} is not supported", type));
  // Dividing avoids an overflow of length times width, and the check comes before the vector is
  // allocated. With 10 bytes left and width 4, at most 2 elements are accepted.
  if (static_cast<size_t>(length) > in.remaining() / width) return in.Fail("an array runs past the end");
  if (type != kInt32) return in.Skip(static_cast<size_t>(length) * width);
  std::vector<int> values(static_cast<size_t>(length));
  for (auto& v : values) {
    int32_t x = 0;
    if (!in.I32(x)) return false;
    v = x;
  }
  ints = std::move(values);
  return true;
}

// Reads the class record in the format's order: all names, all type bytes, all extra type
// information, the library id for a class that has one, then all values. Each part must be
// consumed in full, or the following one is read from the wrong place.
bool ReadClass(In& in, uint8_t record, Parsed& p) {
  if (p.sawClass) return in.Fail("the stream holds more than one object");
  p.sawClass = true;
  int32_t objectId = 0, memberCount = 0;
  std::string name;
  if (!in.I32(objectId) || !in.String(name) || !in.I32(memberCount)) return false;
  // A name shorter than the prefix compares as different, so it is refused too.
  if (name.compare(0, kListPrefix.size(), kListPrefix) != 0)
    return in.Fail("the stored object is not a list of 32-bit integers");
  // Each name takes at least one byte, so the bytes left bound the count and keep a damaged one
  // from causing a huge allocation.
  if (memberCount < 0 || static_cast<size_t>(memberCount) > in.remaining())
    return in.Fail("the member count is malformed");
  std::vector<std::string> names(static_cast<size_t>(memberCount));
  for (auto& n : names)
    if (!in.String(n)) return false;
  std::vector<uint8_t> types(names.size());
  for (auto& t : types)
    if (!in.U8(t)) return false;
  std::vector<uint8_t> primitive(names.size(), 0);
  for (size_t i = 0; i < names.size(); ++i) {
    std::string ignored;
    int32_t library = 0;
    switch (types[i]) {
      case kPrimitive:
      case kPrimitiveArray:
        if (!in.U8(primitive[i])) return false;
        break;
      case kSystemClass:
        if (!in.String(ignored)) return false;
        break;
      case kClass:
        if (!in.String(ignored) || !in.I32(library)) return false;
        break;
      case kString: case kObject: case kObjectArray: case kStringArray: break;
      default: return in.Fail(fmt::format("member type {} is unknown", types[i]));
    }
  }
  if (record == kClassWithMembersAndTypes) {
    int32_t library = 0;
    if (!in.I32(library)) return false;
  }
  for (size_t i = 0; i < names.size(); ++i) {
    if (types[i] == kPrimitive) {
      size_t width = PrimitiveWidth(primitive[i]);
      if (width == 0) return in.Fail(fmt::format("member type {} is not supported", primitive[i]));
      if (primitive[i] == kInt32) {
        int32_t v = 0;
        if (!in.I32(v)) return false;
        // Members are matched by name, not position; other integers, such as _version, are read
        // and dropped.
        if (names[i] == "_size") p.size = v;
      } else if (!in.Skip(width)) {
        return false;
      }
      continue;
    }
    uint8_t r = 0;
    if (!in.U8(r)) return false;
    const bool isItems = names[i] == "_items";
    if (r == kMemberReference) {
      int32_t ref = 0;
      if (!in.I32(ref)) return false;
      // The array is not known yet; Read looks it up by this id once all records are in.
      if (isItems) p.itemsRef = ref;
    } else if (r == kObjectNull) {
      if (isItems) p.itemsNull = true;
    } else if (r == kArraySinglePrimitive) {
      int32_t id = 0;
      std::optional<std::vector<int>> ints;
      if (!ReadPrimitiveArray(in, id, ints)) return false;
      // An inline array of another element type leaves p.items empty, and the check for _items
      // below then refuses the list.
      if (isItems) p.items = std::move(ints);
    } else {
      return in.Fail(fmt::format("member value record {} is not supported", r));
    }
  }
  if (!p.size) return in.Fail("the list has no _size");
  if (!p.itemsRef && !p.items && !p.itemsNull) return in.Fail("the list has no _items");
  return true;
}

}  // namespace

std::vector<uint8_t> NrbfIntList::Write(const std::vector<int>& values) {
  Out o;
  o.U8(kHeader);
  o.I32(1);   // root object id
  o.I32(-1);  // header id
  o.I32(1);   // major version
  o.I32(0);   // minor version

  o.U8(kSystemClassWithMembersAndTypes);
  o.I32(1);
  o.String(kListName);
  // The member count, which the three names, type bytes, type details and values below must match
  // in number and order.
  o.I32(3);
  o.String("_items");
  o.String("_size");
  o.String("_version");
  o.U8(kPrimitiveArray);
  o.U8(kPrimitive);
  o.U8(kPrimitive);
  // The element type of _items, then the types of _size and _version.
  o.U8(kInt32);
  o.U8(kInt32);
  o.U8(kInt32);
  o.U8(kMemberReference);
  // Refers to the array record below, which must carry the same id.
  o.I32(2);
  o.I32(static_cast<int32_t>(values.size()));
  o.I32(static_cast<int32_t>(values.size()));  // _version: the list's count of changes

  o.U8(kArraySinglePrimitive);
  o.I32(2);
  o.I32(static_cast<int32_t>(values.size()));
  o.U8(kInt32);
  for (int v : values) o.I32(v);

  o.U8(kMessageEnd);
  // The buffer is a member of a local object, so without the move it would be copied.
  return std::move(o.bytes);
}

std::optional<std::vector<int>> NrbfIntList::Read(std::span<const uint8_t> bytes, std::string* why) {
  In in(bytes);
  auto fail = [&]() -> std::optional<std::vector<int>> {
    if (why) *why = in.error.empty() ? "the stream is malformed" : in.error;
    return std::nullopt;
  };
  // Fails with a reason of its own, unless the cursor has already recorded one.
  auto bad = [&](std::string reason) {
    in.Fail(std::move(reason));
    return fail();
  };

  uint8_t record = 0;
  int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!in.U8(record)) return fail();
  if (record != kHeader) return bad("the stream has no header");
  if (!in.I32(rootId) || !in.I32(headerId) || !in.I32(major) || !in.I32(minor)) return fail();
  if (major != 1) return bad(fmt::format("format version {}.{} is not supported", major, minor));

  Parsed p;
  for (;;) {
    // Running out of bytes before an end record is a failure, even when a complete list has been
    // read.
    if (!in.U8(record)) return fail();
    if (record == kMessageEnd) break;  // whatever follows (buffer padding) is not ours
    switch (record) {
      case kBinaryLibrary: {
        int32_t id = 0;
        std::string name;
        if (!in.I32(id) || !in.String(name)) return fail();
        break;
      }
      case kObjectNull:
        // Returns at once, without looking for an end record.
        if (!p.sawClass) return std::vector<int>{};  // a stored null
        return bad("a null record outside the list");
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes:
        if (!ReadClass(in, record, p)) return fail();
        break;
      case kArraySinglePrimitive: {
        int32_t id = 0;
        std::optional<std::vector<int>> ints;
        if (!ReadPrimitiveArray(in, id, ints)) return fail();
        // An array of another type is not kept, so a reference to it ends as missing items.
        if (ints) p.arrays.emplace_back(id, std::move(*ints));
        break;
      }
      default:
        return bad(fmt::format("record type {} is not supported", record));
    }
  }

  if (!p.sawClass) return bad("the stream holds no list");
  std::vector<int> items;
  // Null items leave `items` empty, which the size check accepts only with a _size of 0.
  if (p.items) {
    items = std::move(*p.items);
  } else if (p.itemsRef) {
    bool found = false;
    for (auto& [id, values] : p.arrays)
      if (id == *p.itemsRef) {
        items = std::move(values);
        found = true;
        break;
      }
    if (!found) return bad("the list's items are missing");
  }
  // The backing array may be longer than the list (its capacity); _size says how much is used.
  if (*p.size < 0 || static_cast<size_t>(*p.size) > items.size())
    return bad("the list's size does not fit its items");
  // Items 7, 9, 0, 0 with a _size of 2 become 7, 9.
  items.resize(static_cast<size_t>(*p.size));
  return items;
}
