// One place the check flags, before it becomes an issue of the reply.
#pragma once

#include <string>
#include <vector>

#include "proofreading/text_range.h"

namespace tessaline::proofreading {

enum class ProofKind { spelling, grammar };

struct ProofFinding {
  ProofKind kind;
  TextRange range;
  std::string message;                  // grammar only; spelling issues share one message
  std::vector<std::string> candidates;  // grammar only; spelling asks the dictionary later
};

}  // namespace tessaline::proofreading
