#include "support/test_certificates.h"

#include <QSslKey>

namespace {

const char kAuthority[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBdzCCAR2gAwIBAgIBATAKBggqhkjOPQQDAjAiMSAwHgYDVQQDDBdWYXJuZWxs\n"
    "byBUZXN0IEF1dGhvcml0eTAgFw0wMDAxMDEwMDAwMDBaGA8yMTAwMDEwMTAwMDAw\n"
    "MFowIjEgMB4GA1UEAwwXVmFybmVsbG8gVGVzdCBBdXRob3JpdHkwWTATBgcqhkjO\n"
    "PQIBBggqhkjOPQMBBwNCAASi8oRD9f+b5JepIa7AqbgJ4CfsaoYbGfMqwp8HJAjl\n"
    "ZsJlC2oCNLG38ZBjKvY88m+VhBu88Lu2z0jNB+ztpRSko0IwQDAPBgNVHRMBAf8E\n"
    "BTADAQH/MA4GA1UdDwEB/wQEAwIBBjAdBgNVHQ4EFgQUBq6yUSUA66DKkNfFWgZ7\n"
    "6PAGHXUwCgYIKoZIzj0EAwIDSAAwRQIhAJujxFQYVxp5gf6/QVxzyEBYNhjwbtEZ\n"
    "HK6RMARqcqcPAiBK2kN3+lHjdWm4cPQv3w8+pprWVHP6bKeOdrC/0J4+Tw==\n"
    "-----END CERTIFICATE-----\n";

const char kServerCertificate[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBpTCCAUugAwIBAgIBAjAKBggqhkjOPQQDAjAiMSAwHgYDVQQDDBdWYXJuZWxs\n"
    "byBUZXN0IEF1dGhvcml0eTAgFw0wMDAxMDEwMDAwMDBaGA8yMTAwMDEwMTAwMDAw\n"
    "MFowFDESMBAGA1UEAwwJMTI3LjAuMC4xMFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcD\n"
    "QgAEqM9wKcEOrtLkuH6R2FydTntmxuk4hQId5mprOyPqHvE/EFMsUQ++Aem4YnM4\n"
    "pmiq1JTtD9r5UyDtWzyt/ED6gqN+MHwwCQYDVR0TBAIwADATBgNVHSUEDDAKBggr\n"
    "BgEFBQcDATAaBgNVHREEEzARhwR/AAABgglsb2NhbGhvc3QwHwYDVR0jBBgwFoAU\n"
    "Bq6yUSUA66DKkNfFWgZ76PAGHXUwHQYDVR0OBBYEFFCihTwQ0eILiIQGXmJxGCG7\n"
    "yP4DMAoGCCqGSM49BAMCA0gAMEUCIQCf3sQ7IvE4UuYOEV0HtThMmMU6ZFFOGtJu\n"
    "fFwgXYOKDgIgOjHvwfVqleYmeInM3GDPNWggh1XizNquBd5XBYBFSYs=\n"
    "-----END CERTIFICATE-----\n";

const char kServerKey[] =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgaZKPTi1hFkm5Qnm3\n"
    "568pNaQD1MZCHgZONWrz7brK96qhRANCAASoz3ApwQ6u0uS4fpHYXJ1Oe2bG6TiF\n"
    "Ah3mams7I+oe8T8QUyxRD74B6bhiczimaKrUlO0P2vlTIO1bPK38QPqC\n"
    "-----END PRIVATE KEY-----\n";

const char kOtherCertificate[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBsDCCAVagAwIBAgIBAzAKBggqhkjOPQQDAjAiMSAwHgYDVQQDDBdWYXJuZWxs\n"
    "byBUZXN0IEF1dGhvcml0eTAgFw0wMDAxMDEwMDAwMDBaGA8yMTAwMDEwMTAwMDAw\n"
    "MFowHDEaMBgGA1UEAwwRZWxzZXdoZXJlLmV4YW1wbGUwWTATBgcqhkjOPQIBBggq\n"
    "hkjOPQMBBwNCAAS0xH5GSmZ71vYWb9iBJV/tUxC0o2lcse7x/z2zKiAEJsySu58x\n"
    "utPjAsU+mFTGd4EzCwF7Wmnj4I15ES8D2bwdo4GAMH4wCQYDVR0TBAIwADATBgNV\n"
    "HSUEDDAKBggrBgEFBQcDATAcBgNVHREEFTATghFlbHNld2hlcmUuZXhhbXBsZTAf\n"
    "BgNVHSMEGDAWgBQGrrJRJQDroMqQ18VaBnvo8AYddTAdBgNVHQ4EFgQUhBzGICAM\n"
    "hxyEE/ZT6UvOJVBEeikwCgYIKoZIzj0EAwIDSAAwRQIhAIpNxfhI7bgmcjLNFYFY\n"
    "HDoVWf4WrEmyn/1JcRPwY3cRAiA8Qy3A9B+vfpxszgGgMSWaRTHPXekIvUo3v5DA\n"
    "POOBJg==\n"
    "-----END CERTIFICATE-----\n";

const char kOtherKey[] =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgJmiRxCNpCPZtjeAj\n"
    "gy2y8BgEyso62KyHdFziWxFAmEahRANCAAS0xH5GSmZ71vYWb9iBJV/tUxC0o2lc\n"
    "se7x/z2zKiAEJsySu58xutPjAsU+mFTGd4EzCwF7Wmnj4I15ES8D2bwd\n"
    "-----END PRIVATE KEY-----\n";

QSslConfiguration ServerTls(const char* certificate, const char* key) {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(QSslCertificate(QByteArray(certificate)));
  tls.setPrivateKey(QSslKey(QByteArray(key), QSsl::Ec));
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  return tls;
}

}  // namespace

QList<QSslCertificate> TestAuthority() { return {QSslCertificate(QByteArray(kAuthority))}; }

QSslConfiguration TestServerTls() { return ServerTls(kServerCertificate, kServerKey); }

QSslConfiguration TestServerTlsForAnotherName() { return ServerTls(kOtherCertificate, kOtherKey); }
