#include "sandbox/TlsIdentity.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace sandbox {

namespace {
template <class T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;

std::string OpenSslError(const std::string& what) {
    const unsigned long code = ERR_get_error();
    char text[256] = "unknown error";
    if (code) ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return what + ": " + text;
}

Bio Reader(const std::string& pem) { return Bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()))); }

Cert ReadCert(const std::string& pem) { return Cert(PEM_read_bio_X509(Reader(pem).get(), nullptr, nullptr, nullptr)); }
Key ReadKey(const std::string& pem) { return Key(PEM_read_bio_PrivateKey(Reader(pem).get(), nullptr, nullptr, nullptr)); }

template <class Write> std::string Pem(Write write) {
    Bio out(BIO_new(BIO_s_mem()));
    if (!write(out.get())) return "";
    char* data = nullptr;
    const long size = BIO_get_mem_data(out.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

bool ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    const bool ok = ext && X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
    return ok;
}
}  // namespace

std::optional<TlsIdentity> TlsIdentity::Load(const std::string& certFile, const std::string& keyFile,
                                             std::string* error) {
    TlsIdentity id;
    if (!ReadFile(certFile, id.certificatePem) || !ReadFile(keyFile, id.privateKeyPem)) {
        if (error) *error = "cannot read " + certFile + " or " + keyFile;
        return std::nullopt;
    }
    const Cert cert = ReadCert(id.certificatePem);
    const Key key = ReadKey(id.privateKeyPem);
    if (!cert || !key) {
        if (error) *error = OpenSslError(!cert ? certFile + " holds no PEM certificate" : keyFile + " holds no PEM private key");
        return std::nullopt;
    }
    if (X509_check_private_key(cert.get(), key.get()) != 1) {
        if (error) *error = OpenSslError(keyFile + " is not the key of " + certFile);
        return std::nullopt;
    }
    return id;
}

std::optional<TlsIdentity> TlsIdentity::Make(std::string* error) {
    const Key key(EVP_EC_gen("P-256"));
    const Cert cert(X509_new());
    X509_NAME* name = cert ? X509_get_subject_name(cert.get()) : nullptr;
    const bool made =
        key && cert && X509_set_version(cert.get(), 2) &&
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(time(nullptr))) &&
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) &&
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2 * 24 * 3600) &&
        X509_set_pubkey(cert.get(), key.get()) &&
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("pelmar-sandbox"), -1, -1, 0) &&
        X509_set_issuer_name(cert.get(), name) &&
        AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
        AddExtension(cert.get(), NID_subject_key_identifier, "hash") &&
        AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
        X509_sign(cert.get(), key.get(), EVP_sha256()) > 0;
    if (!made) {
        if (error) *error = OpenSslError("cannot make a certificate");
        return std::nullopt;
    }
    TlsIdentity id;
    id.certificatePem = Pem([&](BIO* b) { return PEM_write_bio_X509(b, cert.get()) == 1; });
    id.privateKeyPem =
        Pem([&](BIO* b) { return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1; });
    return id;
}

bool TlsIdentity::ApplyTo(ssl_ctx_st* context, std::string* error) const {
    const Cert cert = ReadCert(certificatePem);
    const Key key = ReadKey(privateKeyPem);
    if (!cert || !key || SSL_CTX_use_certificate(context, cert.get()) != 1 ||
        SSL_CTX_use_PrivateKey(context, key.get()) != 1 || SSL_CTX_check_private_key(context) != 1) {
        if (error) *error = OpenSslError("cannot use the TLS certificate and key");
        return false;
    }
    return true;
}

}  // namespace sandbox
