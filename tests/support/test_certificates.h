#pragma once
// A certificate authority made for the tests alone (no system trusts it) and
// two server identities it signed: one for 127.0.0.1 and localhost, one for
// another name. All are valid from 2000 to 2100. For https tests against
// HttpTestServer.
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

// The test authority, to trust where a test wants the server believed.
QList<QSslCertificate> TestAuthority();

// A server configuration whose certificate names 127.0.0.1 and localhost.
QSslConfiguration TestServerTls();

// A server configuration whose certificate, from the same authority, names
// only "elsewhere.example".
QSslConfiguration TestServerTlsForAnotherName();
