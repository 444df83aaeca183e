#pragma once
#include <optional>
#include <string>

struct ssl_ctx_st;

namespace sandbox {

// The certificate and private key the sandbox presents over HTTPS, as PEM texts.
struct TlsIdentity {
    std::string certificatePem;
    std::string privateKeyPem;

    // Reads both files and checks that the key belongs to the certificate.
    static std::optional<TlsIdentity> Load(const std::string& certFile, const std::string& keyFile, std::string* error);
    // A self-signed certificate for 127.0.0.1 and localhost, valid for two days, with a new
    // P-256 key. Clients trust it by taking the certificate as their CA bundle.
    static std::optional<TlsIdentity> Make(std::string* error);

    bool ApplyTo(ssl_ctx_st* context, std::string* error) const;
};

}  // namespace sandbox
