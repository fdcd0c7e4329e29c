// A value or the error text that travels to the page unchanged.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tessaline {

struct Failure {
  std::string text;
};

template <class T>
class Outcome {
 public:
  Outcome(T value) : state_(std::move(value)) {}  // NOLINT: implicit by design
  Outcome(Failure failure) : state_(std::move(failure)) {}  // NOLINT

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const std::string& error() const { return std::get<Failure>(state_).text; }

 private:
  std::variant<T, Failure> state_;
};

// Outcome of an operation that yields nothing on success.
struct Done {};
using Status = Outcome<Done>;

inline Failure fail(std::string text) { return Failure{std::move(text)}; }

}  // namespace tessaline
