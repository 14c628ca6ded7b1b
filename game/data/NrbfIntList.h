#pragma once
// A list of 32-bit integers in the binary object serialisation format of the .NET class library
// (MS-NRBF), the way the stored id lists are encoded:
//   header | SystemClassWithMembersAndTypes "System.Collections.Generic.List`1[[System.Int32, ...]]"
//   with members _items (int array, by reference), _size, _version | ArraySinglePrimitive of
//   Int32 | MessageEnd.
// Reading takes one list from the start of the bytes and ignores whatever follows the end
// record (a memory stream's buffer is padded with zero bytes up to its capacity).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class NrbfIntList {
 public:
  /// The stream of `values` (exactly the serialised bytes, no padding).
  static std::vector<uint8_t> Write(const std::vector<int>& values);
  /// The list at the start of `bytes`; nullopt with `why` set when the bytes are not a list of
  /// 32-bit integers. A stored null reads as an empty list.
  static std::optional<std::vector<int>> Read(std::span<const uint8_t> bytes, std::string* why = nullptr);
};
