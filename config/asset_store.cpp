#include "config/asset_store.h"

#include <brotli/decode.h>

#include "shell/fault.h"

namespace tessaline::config {

const Asset* AssetStore::find(std::string_view key) const {
  if (slots_.empty()) return nullptr;
  std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash(key) & mask, probes = 0; probes < slots_.size(); slot = (slot + 1) & mask, ++probes) {
    std::int32_t index = slots_[slot];
    if (index < 0) return nullptr;
    if (assets_[static_cast<std::size_t>(index)].key == key) return &assets_[static_cast<std::size_t>(index)];
  }
  return nullptr;
}

std::optional<std::string> AssetStore::unpack(std::string_view key) const {
  const Asset* asset = find(key);
  if (asset == nullptr) return std::nullopt;
  // One pass into a buffer of the final size: the decoder writes straight into it instead of
  // through its ring buffer and a growing output, several times faster for the main script.
  std::string out(asset->unpacked_size, '\0');
  std::size_t size = out.size();
  BrotliDecoderResult result = BrotliDecoderDecompress(asset->brotli.size(), asset->brotli.data(), &size,
                                                       reinterpret_cast<std::uint8_t*>(out.data()));
  // The streams and sizes were written by our own build; a mismatch is an internal fault.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || size != out.size()) {
    shell::fault("a page asset is not a complete Brotli stream of its recorded size");
  }
  return out;
}

}  // namespace tessaline::config
