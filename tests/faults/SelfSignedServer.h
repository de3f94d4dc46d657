// An HTTPS server on 127.0.0.1 whose certificate is made at start-up and signed by itself: its
// name (IP 127.0.0.1) is right and only its issuer is unknown, so a client that refuses it does
// so because it checks who signed. No key is ever written to disk.
#pragma once

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <string>
#include <thread>

namespace fault_testing {

class SelfSignedServer {
 public:
  SelfSignedServer();  // GET / answers "secret"
  ~SelfSignedServer();
  SelfSignedServer(const SelfSignedServer&) = delete;
  SelfSignedServer& operator=(const SelfSignedServer&) = delete;

  std::string url(const std::string& path = "/") const;
  int requestsServed() const { return served_.load(); }
  // The certificate in PEM form: lets a test trust it and see the same request go through.
  const std::string& certificatePem() const { return certificatePem_; }

 private:
  EVP_PKEY* key_ = nullptr;
  X509* certificate_ = nullptr;
  std::string certificatePem_;
  httplib::SSLServer* server_ = nullptr;
  std::atomic<int> served_{0};
  int port_ = 0;
  std::thread thread_;
};

}  // namespace fault_testing
