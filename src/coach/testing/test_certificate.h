// A throwaway self-signed certificate for 127.0.0.1 and localhost, made once per test run.
#pragma once

#include <filesystem>
#include <string>

namespace tessaline::coach::testing {

struct TestCertificate {
  std::filesystem::path certificate_file;
  std::filesystem::path key_file;
  std::string certificate_pem;  // what a client must trust to reach the test server

  static const TestCertificate& shared();
};

}  // namespace tessaline::coach::testing
