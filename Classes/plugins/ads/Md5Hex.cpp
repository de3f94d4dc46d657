/*
 * Hashes bytes with one OpenSSL call and spells the digest in hex; a failed hash gives an empty
 * text, which the form check refuses by its length.
 */
#include "Classes/plugins/ads/Md5Hex.h"

#include <openssl/evp.h>

namespace md5_hex {

std::string of(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high half goes first: 0x3a gives "3a".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0f];
  }
  return hex;
}

bool isDigest(const std::string& text) {
  if (text.size() != kDigits) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace md5_hex
