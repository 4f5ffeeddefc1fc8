/*
 * Plays sound files through a replaceable player. When BRENVIK_SOUND_LOG names a file, it first
 * appends the flags in readable form and the path as one tab-separated line.
 */
#include "sound_player.h"

#include <cstdio>
#include <cstring>

static SoundPlayerFn soundPlayer = PlaySoundA;

char* soundFlagsText(DWORD flags, char* out, size_t size)
{
    static const struct {
        DWORD bit;
        const char* name;
    } names[] = {{SND_FILENAME, "SND_FILENAME"}, {SND_ASYNC, "SND_ASYNC"},
                 {SND_NODEFAULT, "SND_NODEFAULT"}};
    // With no room, out is returned untouched; otherwise it always ends up holding at least a
    // terminator.
    if (size == 0) return out;
    out[0] = '\0';
    DWORD rest = flags;
    for (const auto& n : names) {
        if (!(flags & n.bit)) continue;
        rest &= ~n.bit;
        // Each append is bounded by the space left, so a small buffer cuts the text instead of
        // overrunning it.
        if (out[0]) strncat(out, "|", size - strlen(out) - 1);
        strncat(out, n.name, size - strlen(out) - 1);
    }
    // Bits without a name are shown in hex after the named ones: SND_FILENAME plus an unnamed bit
    // 0x4000 gives "SND_FILENAME|0x4000".
    if (rest) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%s0x%lX", out[0] ? "|" : "", (unsigned long)rest);
        strncat(out, hex, size - strlen(out) - 1);
    }
    // Flags of 0 print as "SND_SYNC", the name of the zero value.
    if (!out[0]) snprintf(out, size, "SND_SYNC");
    return out;
}

// Appends one line to the file BRENVIK_SOUND_LOG names, if any; a log that
// cannot be opened is skipped (the sound still plays).
static void logSound(const char* path, DWORD flags)
{
    char logPath[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("BRENVIK_SOUND_LOG", logPath, sizeof logPath);
    // A length at least the buffer's size means the value did not fit, so logging is skipped just
    // as when the variable is unset.
    if (length == 0 || length >= sizeof logPath) return;
    FILE* log = std::fopen(logPath, "ab");
    if (!log) return;
    char flagsText[64];
    std::fprintf(log, "%s\t%s\n", soundFlagsText(flags, flagsText, sizeof flagsText), path);
    std::fclose(log);
}

BOOL playSoundFile(const char* path, DWORD flags)
{
    logSound(path, flags);
    return soundPlayer(path, NULL, flags);
}

void setSoundPlayer(SoundPlayerFn player)
{
    // NULL restores PlaySoundA, so playSoundFile always has a player to call.
    soundPlayer = player ? player : PlaySoundA;
}
