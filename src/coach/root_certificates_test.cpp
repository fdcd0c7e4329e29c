#include "coach/root_certificates.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace tessaline::coach {
namespace {

// The embedded bundle must survive the build as certificates, not merely as bytes.
TEST(RootCertificates, TheBuiltInBundleHoldsThePublicRoots) {
  std::string_view pem = root_certificates();
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  STACK_OF(X509_INFO)* infos = PEM_X509_INFO_read_bio(bio, nullptr, nullptr, nullptr);
  ASSERT_NE(infos, nullptr);
  EXPECT_GT(sk_X509_INFO_num(infos), 100);
  sk_X509_INFO_pop_free(infos, X509_INFO_free);
  BIO_free(bio);
}

}  // namespace
}  // namespace tessaline::coach
