/*
 * Makes a key and a certificate in memory, signs the certificate with that same key and serves
 * HTTPS with it from a background thread. The constructor goes step by step: fill in the
 * certificate, sign it, keep its PEM text for tests, then register the handler, bind and listen.
 * The destructor undoes this in reverse, and must see the server running before it stops it.
 */
#include "tests/faults/SelfSignedServer.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace fault_testing {
namespace {

// The certificate is passed as both issuer and subject, since it signs itself. X509_add_ext stores
// a copy, so the extension is freed here.
void addExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (!extension) throw std::runtime_error("could not make a certificate extension");
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

// The data pointer belongs to the BIO, so the text is copied out before the BIO is freed.
std::string pemOf(X509* certificate) {
  BIO* memory = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(memory, certificate);
  char* data = nullptr;
  const long length = BIO_get_mem_data(memory, &data);
  std::string pem(data, static_cast<size_t>(length));
  BIO_free(memory);
  return pem;
}

}  // namespace

SelfSignedServer::SelfSignedServer() {
  key_ = EVP_EC_gen("P-256");
  certificate_ = X509_new();
  if (!key_ || !certificate_) throw std::runtime_error("could not make a key");
  // Versions count from zero, so 2 means X.509 v3, the version that carries extensions.
  X509_set_version(certificate_, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1);
  // Valid from an hour ago until a day ahead, so a clock slightly behind still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(certificate_), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate_), 24 * 3600);
  X509_set_pubkey(certificate_, key_);
  X509_NAME* name = X509_get_subject_name(certificate_);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Copies the name, so the entry has to be added first. Issuer equal to subject is what makes it
  // self-issued.
  X509_set_issuer_name(certificate_, name);
  addExtension(certificate_, NID_subject_alt_name, "IP:127.0.0.1");
  addExtension(certificate_, NID_basic_constraints, "critical,CA:TRUE");
  // Comes after every field and extension, because the signature covers them all; a later change
  // would invalidate it.
  if (X509_sign(certificate_, key_, EVP_sha256()) == 0) {
    throw std::runtime_error("could not sign the certificate");
  }
  certificatePem_ = pemOf(certificate_);

  server_ = new httplib::SSLServer(certificate_, key_);
  if (!server_->is_valid()) throw std::runtime_error("could not start the HTTPS server");
  server_->Get("/", [this](const httplib::Request&, httplib::Response& response) {
    ++served_;
    response.set_content("secret", "text/plain");
  });
  // Binding here and not on the thread means the port is known when the constructor returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("could not bind the HTTPS server");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
}

// Waits for the listening loop first: a stop() that came before it had started would have no
// effect, and the join would then wait forever.
SelfSignedServer::~SelfSignedServer() {
  while (!server_->is_running()) std::this_thread::yield();
  server_->stop();
  thread_.join();
  delete server_;
  X509_free(certificate_);
  EVP_PKEY_free(key_);
}

std::string SelfSignedServer::url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace fault_testing
