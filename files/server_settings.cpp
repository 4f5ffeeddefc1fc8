/*
 * Reads and writes the server settings as four text lines and checks the host and web address
 * text. The FTP password is kept encrypted with the Windows data protection API in a file of its
 * own. Both writers create the Private folder first and go through the whole-file writer, which
 * either finishes or is abandoned. Loading the password is split into reading the sealed bytes and
 * unsealing them, so the file read and the decryption can run in different places;
 * loadServerPassword chains the two.
 */
#include "server_settings.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/text_fields.h"
#include "files/whole_file.h"

namespace {

bool isHostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '-' || c == '_';
}

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

void setDefaultServerSettings(ServerSettings* settings)
{
    std::memset(settings, 0, sizeof *settings);
    settings->ftpPort = SERVER_DEFAULT_FTP_PORT;
}

int readServerSettings(ServerSettings* settings)
{
    setDefaultServerSettings(settings);
    FILE* file = std::fopen(SERVER_SETTINGS_FILE, "r");
    if (!file) return 0;
    char port[16] = "";
    // Lines are read in order and reading stops at the first missing one, so later fields keep
    // their zeroed defaults. A missing port line leaves port empty, strtol gives 0, and the port
    // stays 21.
    if (readBoundedLine(file, settings->host, SERVER_HOST_WIDTH) &&
        readBoundedLine(file, port, sizeof port) &&
        readBoundedLine(file, settings->webAddress, SERVER_WEB_ADDRESS_WIDTH))
        readBoundedLine(file, settings->userName, SERVER_USER_WIDTH);
    const long value = std::strtol(port, nullptr, 10);
    // Text such as "abc" or "70000" falls outside 1..65535 and keeps the default.
    if (value >= 1 && value <= 65535) settings->ftpPort = (int32_t)value;
    std::fclose(file);
    return 1;
}

int writeServerSettings(const ServerSettings& settings)
{
    // A failure here, as when the folder already exists, is ignored; the whole-file write reports
    // any real failure.
    CreateDirectoryA("Private", nullptr);
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, SERVER_SETTINGS_FILE, "w");
    if (!file) return 0;
    std::fprintf(file, "%s\n%d\n%s\n%s\n", settings.host, (int)settings.ftpPort,
                 settings.webAddress, settings.userName);
    return finishWholeFileWrite(&w);
}

bool serverHostIsValid(const char* host)
{
    if (!host[0]) return false;
    for (const char* p = host; *p; ++p)
        if (!isHostCharacter(*p)) return false;
    return true;
}

bool webAddressIsValid(const char* address)
{
    // Empty is accepted because effectiveWebAddress then builds the address from the host.
    if (!address[0]) return true;
    const char* rest = nullptr;
    if (startsWith(address, "http://")) rest = address + 7;
    else if (startsWith(address, "https://")) rest = address + 8;
    if (!rest || !rest[0] || rest[0] == '/') return false;
    // The whole address, prefix included, is scanned. Spaces, control bytes and DEL are refused;
    // bytes above 0x7F pass because of the unsigned cast.
    for (const char* p = address; *p; ++p)
        if ((unsigned char)*p <= ' ' || *p == 0x7F) return false;
    return true;
}

void effectiveWebAddress(const ServerSettings& settings, char* out, size_t size)
{
    if (settings.webAddress[0]) std::snprintf(out, size, "%s", settings.webAddress);
    else std::snprintf(out, size, "http://%s", settings.host);
    size_t length = std::strlen(out);
    while (length > 0 && out[length - 1] == '/') out[--length] = '\0';
}

int storeServerPassword(const char* password)
{
    DATA_BLOB plain;
    plain.pbData = (BYTE*)password;
    // The length leaves out the terminator; unsealServerPassword adds it back.
    plain.cbData = (DWORD)std::strlen(password);
    DATA_BLOB sealed = {0, nullptr};
    if (!CryptProtectData(&plain, L"Brenvik FTP", nullptr, nullptr, nullptr,
                          CRYPTPROTECT_UI_FORBIDDEN, &sealed))
        return 0;
    CreateDirectoryA("Private", nullptr);
    int stored = 0;
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, SERVER_PASSWORD_FILE, "wb");
    if (file) {
        // A short write is abandoned, so the previous password file stays as it was.
        if (std::fwrite(sealed.pbData, 1, sealed.cbData, file) == sealed.cbData)
            stored = finishWholeFileWrite(&w);
        else
            abandonWholeFileWrite(&w);
    }
    // The sealed buffer from CryptProtectData is freed whether or not the file was written.
    LocalFree(sealed.pbData);
    return stored;
}

int loadServerPassword(char* out, size_t size)
{
    // On the stack: the web dialog's checks call this on a thread of their own.
    SealedPassword sealed;
    // out is emptied first so every failing path leaves an empty string.
    if (size > 0) out[0] = '\0';
    return readSealedServerPassword(&sealed) && unsealServerPassword(sealed, out, size);
}

int readSealedServerPassword(SealedPassword* sealed)
{
    sealed->length = 0;
    FILE* file = std::fopen(SERVER_PASSWORD_FILE, "rb");
    if (!file) return 0;
    const size_t length = std::fread(sealed->bytes, 1, sizeof sealed->bytes, file);
    std::fclose(file);
    // A read that fills the whole buffer may mean the file is larger, so it is refused as not read
    // whole. An empty file is refused too.
    if (length == 0 || length == sizeof sealed->bytes) return 0;
    sealed->length = (uint32_t)length;
    return 1;
}

int unsealServerPassword(const SealedPassword& sealed, char* out, size_t size)
{
    if (size == 0) return 0;
    out[0] = '\0';
    if (sealed.length == 0) return 0;
    DATA_BLOB blob;
    blob.pbData = (BYTE*)sealed.bytes;
    blob.cbData = sealed.length;
    DATA_BLOB plain = {0, nullptr};
    if (!CryptUnprotectData(&blob, nullptr, nullptr, nullptr, nullptr,
                            CRYPTPROTECT_UI_FORBIDDEN, &plain))
        return 0;
    int loaded = 0;
    // A password holding a zero byte or too long for out is refused whole.
    if (plain.cbData < size && !std::memchr(plain.pbData, 0, plain.cbData)) {
        std::memcpy(out, plain.pbData, plain.cbData);
        out[plain.cbData] = '\0';
        loaded = 1;
    }
    // The decrypted bytes are wiped before they are freed, whether or not they were copied.
    SecureZeroMemory(plain.pbData, plain.cbData);
    LocalFree(plain.pbData);
    return loaded;
}

bool serverPasswordStored()
{
    // Only the file's existence is checked; it may still fail to read or decrypt.
    return GetFileAttributesA(SERVER_PASSWORD_FILE) != INVALID_FILE_ATTRIBUTES;
}
