/*
 * Makes the tickets that let a server page run a changing request. A random 32-byte token from the
 * system generator is written as 64 hex digits, and the SHA-256 of those digits, also in hex,
 * names the ticket file, whose text is the guard line followed by the page and its query.
 * buildChangingPage builds the plain page address, then the ticket, then appends the token as the
 * ticket parameter and checks the length again.
 */
#include "results/page_tickets.h"

#include <windows.h>
#include <bcrypt.h>

#include <cstdio>
#include <cstring>

namespace {

// Both sizes give 64 hex digits plus the zero, which PAGE_TOKEN_WIDTH (65) holds.
const ULONG TOKEN_BYTES = 32;
const ULONG SHA256_BYTES = 32;

// Writes two lower-case hex digits per byte, high nibble first, then a closing zero, so out needs
// 2 * count + 1 chars; the byte 0xA7 gives "a7".
void toHex(const unsigned char* bytes, size_t count, char* out)
{
    static const char HEX[] = "0123456789abcdef";
    for (size_t i = 0; i < count; ++i) {
        out[2 * i] = HEX[bytes[i] >> 4];
        out[2 * i + 1] = HEX[bytes[i] & 15];
    }
    out[2 * count] = '\0';
}

}  // namespace

bool sha256Hex(const void* data, size_t size, char out[PAGE_TOKEN_WIDTH])
{
    // out is empty whenever false is returned.
    out[0] = '\0';
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    // The provider is opened and closed within each call; no handle is kept between hashes.
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
        return false;
    unsigned char digest[SHA256_BYTES];
    const bool hashed = BCRYPT_SUCCESS(BCryptHash(algorithm, nullptr, 0, (PUCHAR)data, (ULONG)size,
                                                  digest, sizeof digest));
    // Closed before the result is used, on success and failure alike.
    BCryptCloseAlgorithmProvider(algorithm, 0);
    if (hashed) toHex(digest, sizeof digest, out);
    return hashed;
}

bool makePageTicket(const std::string& pageAndQuery, PageTicket* ticket)
{
    // Cleared first, so that a false return leaves an empty token, file name and text.
    ticket->token[0] = ticket->fileName[0] = '\0';
    ticket->text.clear();
    unsigned char random[TOKEN_BYTES];
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, random, sizeof random,
                                        BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return false;
    toHex(random, sizeof random, ticket->token);
    // The raw bytes are wiped; the ticket keeps only their hex form.
    SecureZeroMemory(random, sizeof random);
    char hash[PAGE_TOKEN_WIDTH];
    // The hash covers the 64 hex characters of the token, the form it takes in the address, not
    // the raw bytes.
    if (!sha256Hex(ticket->token, std::strlen(ticket->token), hash)) return false;
    // The prefix, 64 hex digits and ".php" make 14 + 64 + 4 characters and the zero, within the 96
    // of fileName.
    std::snprintf(ticket->fileName, sizeof ticket->fileName, "%s%s.php", PAGE_TICKET_PREFIX, hash);
    ticket->text = std::string(PAGE_TICKET_GUARD) + "\n" + pageAndQuery + "\n";
    return true;
}

ChangingPageOutcome buildChangingPage(const ServerSettings& server, const char* page,
                                      const PageQueryValue* values, int count,
                                      ChangingPage* out)
{
    out->url.clear();
    std::string url;
    // The plain address is checked first, so a too-long address returns before any random token is
    // drawn.
    if (!buildServerPageUrl(server, page, values, count, &url)) return PAGE_TOO_LONG;
    if (!makePageTicket(pageWithQuery(page, values, count), &out->ticket)) return PAGE_NO_TICKET;
    // With values the address already has a query, so the ticket joins with '&'; with count 0 it
    // starts the query with '?'.
    url += count > 0 ? "&ticket=" : "?ticket=";
    url += out->ticket.token;
    // Checked again because the ticket adds 72 characters (8 for the parameter, 64 for the token);
    // out->url stays empty on either too-long return, though out->ticket is filled on this one.
    if (url.size() > MAX_URL_LENGTH) return PAGE_TOO_LONG;
    out->url = url;
    return PAGE_READY;
}
