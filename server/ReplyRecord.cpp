/*
 * Packs a ReplyRecord into a compact byte string and rebuilds it from one. Encode pushes the
 * fields through Writer in a fixed order, and Decode pulls them through Reader in the same order,
 * since the bytes carry no field names. A change to one side therefore needs the same change on
 * the other. Reader remembers its first failure, which lets Decode read on and test for it once at
 * the end.
 */
#include "server/ReplyRecord.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace server {

namespace {

constexpr char kLayout = 1;  // first byte: the layout below
constexpr uint8_t kWithMaster = 1;
constexpr size_t kMaxText = 4096;   // longer than any text a reply holds
// Decode checks counts against this before resizing, so a damaged count cannot cause a huge
// allocation.
constexpr size_t kMaxItems = 4096;  // more than any list a reply holds

class Writer {
 public:
  void Byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
  // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02.
  void Unsigned(uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<uint8_t>(v));
  }
  void Int(int v) {
    // Widened first so that doubling the smallest int cannot overflow. -1 is written as 1, 1 as 2
    // and -2 as 3.
    int64_t w = v;
    Unsigned(static_cast<uint64_t>((w << 1) ^ (w >> 63)));  // zigzag: small negatives stay short
  }
  void Text(std::string_view s) {
    Unsigned(s.size());
    out_.append(s);
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// Reads what Writer wrote; every read checks the bounds, and the first failure sticks.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return pos_ == in_.size(); }
  uint8_t Byte() {
    if (!ok_ || pos_ >= in_.size()) return Fail(), 0;
    return static_cast<uint8_t>(in_[pos_++]);
  }
  uint64_t Unsigned() {
    uint64_t v = 0;
    // At most ten bytes, enough for 64 bits; a tenth byte that still asks for more is a failure.
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b = Byte();
      if (!ok_) return 0;
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    return Fail(), 0;
  }
  int Int() {
    uint64_t z = Unsigned();
    // Undoes the zigzag: 3 gives 1 ^ -1, which is -2.
    int64_t v = static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return Fail(), 0;
    return static_cast<int>(v);
  }
  size_t Count(size_t max) {
    uint64_t n = Unsigned();
    if (n > max) return Fail(), 0;
    return static_cast<size_t>(n);
  }
  std::string Text() {
    size_t n = Count(kMaxText);
    // pos_ never passes the end, so the subtraction cannot wrap.
    if (!ok_ || n > in_.size() - pos_) return Fail(), std::string();
    std::string s(in_.substr(pos_, n));
    pos_ += n;
    return s;
  }

 private:
  void Fail() { ok_ = false; }
  std::string_view in_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

std::string ReplyRecord::Encode() const {
  Writer w;
  w.Byte(kLayout);
  w.Byte(with_master ? kWithMaster : 0);
  w.Text(sealed_token);
  w.Unsigned(chara_ids.size());
  for (int id : chara_ids) w.Int(id);
  w.Text(server_time);
  w.Unsigned(charas.size());
  for (const auto& c : charas) {
    w.Int(c.chara_id);
    w.Int(c.chara_count);
    w.Byte(c.hint_flag ? 1 : 0);
  }
  // One bit per flag: spot1, spot3 and stage_flag together give 1 + 4 + 16 = 21.
  w.Byte(static_cast<uint8_t>(spot.spot1 | spot.spot2 << 1 | spot.spot3 << 2 | spot.spot4 << 3 | spot.stage_flag << 4));
  for (int id : {favorite.chara_id1, favorite.chara_id2, favorite.chara_id3, favorite.chara_id4, favorite.chara_id5})
    w.Int(id);
  w.Text(ad_time);
  w.Int(ad_count);
  return w.Take();
}

std::optional<ReplyRecord> ReplyRecord::Decode(std::string_view bytes) {
  Reader r(bytes);
  // Empty input reads as 0 and is turned away here too.
  if (r.Byte() != kLayout) return std::nullopt;
  ReplyRecord rec;
  uint8_t flags = r.Byte();
  // An unknown flag bit means a layout this code cannot read.
  if (flags & ~kWithMaster) return std::nullopt;
  rec.with_master = flags & kWithMaster;
  rec.sealed_token = r.Text();
  // After a failure Count gives 0, so the list stays empty.
  rec.chara_ids.resize(r.Count(kMaxItems));
  for (int& id : rec.chara_ids) id = r.Int();
  rec.server_time = r.Text();
  rec.charas.resize(r.Count(kMaxItems));
  for (auto& c : rec.charas) {
    c.chara_id = r.Int();
    c.chara_count = r.Int();
    uint8_t hint = r.Byte();
    if (hint > 1) return std::nullopt;
    c.hint_flag = hint == 1;
  }
  uint8_t s = r.Byte();
  if (s >> 5) return std::nullopt;
  // Filled by position, so the bits must follow the member order of SpotFlags.
  rec.spot = {(s & 1) != 0, (s & 2) != 0, (s & 4) != 0, (s & 8) != 0, (s & 16) != 0};
  for (int* id : {&rec.favorite.chara_id1, &rec.favorite.chara_id2, &rec.favorite.chara_id3,
                  &rec.favorite.chara_id4, &rec.favorite.chara_id5})
    *id = r.Int();
  rec.ad_time = r.Text();
  rec.ad_count = r.Int();
  // Leftover bytes count as damage, just like missing ones.
  if (!r.ok() || !r.AtEnd()) return std::nullopt;
  return rec;
}

}  // namespace server
