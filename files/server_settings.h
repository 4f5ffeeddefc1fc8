// Where the results server is: its host, FTP port, web address and FTP user
// name in "Private/ServeurWeb.txt", and the FTP password in
// "Private/ServeurWeb.mdp", encrypted for the current Windows user.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
    SERVER_HOST_WIDTH = 128,
    SERVER_WEB_ADDRESS_WIDTH = 200,
    SERVER_USER_WIDTH = 100,
    SERVER_PASSWORD_WIDTH = 128,
    SERVER_DEFAULT_FTP_PORT = 21,
    // The password file is small; anything bigger is not ours.
    SERVER_SEALED_PASSWORD_MAX = 4096,
};

constexpr char SERVER_SETTINGS_FILE[] = "Private/ServeurWeb.txt";
constexpr char SERVER_PASSWORD_FILE[] = "Private/ServeurWeb.mdp";

struct ServerSettings {
    char host[SERVER_HOST_WIDTH];               // host name or IPv4 address
    int32_t ftpPort;
    char webAddress[SERVER_WEB_ADDRESS_WIDTH];  // empty: "http://" + host
    char userName[SERVER_USER_WIDTH];
};

// Empty host and web address, no user, port 21.
void setDefaultServerSettings(ServerSettings* settings);

// Four lines: host, FTP port, web address, user name. Reading starts from
// the defaults; a missing file leaves them and returns 0, silently.
int readServerSettings(ServerSettings* settings);
int writeServerSettings(const ServerSettings& settings);

// Host names and IPv4 addresses only: letters, digits, '.', '-' and '_'.
bool serverHostIsValid(const char* host);
// Empty, or http:// or https:// followed by at least one character, no blank.
bool webAddressIsValid(const char* address);
// The address the server's pages are under, without a trailing '/'.
void effectiveWebAddress(const ServerSettings& settings, char* out, size_t size);

// The stored password as its file holds it, encrypted for the current user:
// a copy kept in memory shows nothing until it is decrypted.
struct SealedPassword {
    uint32_t length;  // 0: none stored
    unsigned char bytes[SERVER_SEALED_PASSWORD_MAX];
};

// Encrypts the password for the current user (CryptProtectData) into its
// file. Returns 1, or 0 when it cannot be encrypted or written.
int storeServerPassword(const char* password);
// Decrypts the stored password into out (zero-terminated, size bytes at most).
// Returns 1, or 0 with out empty when none is stored or it cannot be read.
// The caller wipes out with SecureZeroMemory once done.
int loadServerPassword(char* out, size_t size);
// loadServerPassword in two steps, for a thread that must not read files:
// the file as it is, read where the data folder is (0 with length 0 when
// none is stored or it cannot be read whole), then decrypted anywhere.
int readSealedServerPassword(SealedPassword* sealed);
int unsealServerPassword(const SealedPassword& sealed, char* out, size_t size);
bool serverPasswordStored();
