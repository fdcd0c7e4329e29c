// The largest request the page sends as a body: an import of the largest manuscript it reads.
#pragma once

#include <cstddef>

namespace tessaline::shell {

inline constexpr std::size_t kLargestManuscriptBytes = 10'485'760;

// The manuscript's bytes as the page writes them: a JSON array, each byte a comma and up to three
// digits.
inline constexpr std::size_t kManuscriptArgumentBytes = 4 * kLargestManuscriptBytes + 2;

// The book made of it holds its text once more. The page writes every character beyond ASCII as a
// six-byte escape, and JSON writes a control character as one too, so a byte of the manuscript
// takes at most six in the book; the rest of the library has to fit beside it.
inline constexpr std::size_t kImportedBookBytes = 6 * kLargestManuscriptBytes;

// The command, the key, the file's name (a file name is at most 255 bytes, each escaped) and the
// JSON around them.
inline constexpr std::size_t kEnvelopeBytes = 4096;

inline constexpr std::size_t kLargestBodyBytes = kManuscriptArgumentBytes + kImportedBookBytes + kEnvelopeBytes;

}  // namespace tessaline::shell
