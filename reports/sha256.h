#pragma once
// SHA-256 digests, for the Content-Security-Policy of vexlor.html: the page allows its
// own inline script and style by their digests, and nothing else.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vexlor {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The SHA-256 digest of `bytes`.
Sha256Digest sha256(std::string_view bytes);

// `bytes` in base64 with padding (RFC 4648), as a CSP hash source spells a digest.
std::string base64(const std::uint8_t* bytes, std::size_t size);

// The CSP hash source of `text`: "'sha256-" + base64 of its digest + "'".
std::string csp_hash_source(std::string_view text);

}  // namespace vexlor
