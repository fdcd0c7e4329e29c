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
  BrotliDecoderState* decoder = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (decoder == nullptr) shell::fault("out of memory while unpacking a page asset");
  std::string out;
  std::size_t available_in = asset->brotli.size();
  const std::uint8_t* next_in = asset->brotli.data();
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    std::size_t before = out.size();
    out.resize(before + (before < 65536 ? 65536 : before));
    std::size_t available_out = out.size() - before;
    auto* next_out = reinterpret_cast<std::uint8_t*>(out.data() + before);
    result = BrotliDecoderDecompressStream(decoder, &available_in, &next_in, &available_out, &next_out, nullptr);
    out.resize(out.size() - available_out);
  }
  BrotliDecoderDestroyInstance(decoder);
  // The streams were written by our own build; a broken one is an internal fault.
  if (result != BROTLI_DECODER_RESULT_SUCCESS) shell::fault("a page asset is not a complete Brotli stream");
  return out;
}

}  // namespace tessaline::config
