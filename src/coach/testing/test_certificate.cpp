/*
 * Makes one self-signed certificate per process by running the openssl command line into a private
 * temporary folder, and hands every caller the same paths and PEM text. The folder is constructed
 * before the certificate, so at exit it is destroyed after it, removing both files.
 */
#include "coach/testing/test_certificate.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tessaline::coach::testing {
namespace {

struct Folder {
  std::filesystem::path path;
  Folder() {
    std::string name = (std::filesystem::temp_directory_path() / "coach-cert-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, which is why it is given the string's own writable
    // buffer.
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = name;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

TestCertificate make_certificate(const std::filesystem::path& folder) {
  TestCertificate made{folder / "cert.pem", folder / "key.pem", {}};
  std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                        " -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout '" +
                        made.key_file.string() + "' -out '" + made.certificate_file.string() + "' 2>/dev/null";
  // Any nonzero exit status, openssl missing included, ends the setup with an exception rather
  // than handing out absent files.
  if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl req failed");
  std::ifstream in(made.certificate_file);
  std::ostringstream pem;
  pem << in.rdbuf();
  made.certificate_pem = pem.str();
  return made;
}

}  // namespace

const TestCertificate& TestCertificate::shared() {
  static const Folder folder;
  static const TestCertificate certificate = make_certificate(folder.path);
  return certificate;
}

}  // namespace tessaline::coach::testing
