// The embedded page: path keys and Brotli-compressed bytes, fixed when the page is built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessaline::config {

struct Asset {
  std::string_view key;
  std::span<const std::uint8_t> brotli;
  // The unpacked length, recorded by the page build, so each unpack fills one buffer of its
  // final size in a single pass.
  std::size_t unpacked_size = 0;
};

class AssetStore {
 public:
  // `slots` is an open-addressing table (power-of-two size, linear probing, FNV-1a 64 of the
  // key) of indices into `assets`, -1 for an empty slot, laid out by the page build.
  constexpr AssetStore(std::span<const Asset> assets, std::span<const std::int32_t> slots)
      : assets_(assets), slots_(slots) {}

  // The entry whose key equals `key` byte for byte.
  const Asset* find(std::string_view key) const;

  // The asset unpacked whole into a new buffer; nothing when no entry has exactly this key.
  std::optional<std::string> unpack(std::string_view key) const;

  std::span<const Asset> entries() const { return assets_; }

  // FNV-1a, 64 bits: the page build lays out the table with the same function.
  static constexpr std::uint64_t hash(std::string_view key) {
    std::uint64_t value = 14695981039346656037ull;
    for (char c : key) {
      value ^= static_cast<unsigned char>(c);
      value *= 1099511628211ull;
    }
    return value;
  }

 private:
  std::span<const Asset> assets_;
  std::span<const std::int32_t> slots_;
};

// The page compiled into this executable.
const AssetStore& page_assets();

}  // namespace tessaline::config
