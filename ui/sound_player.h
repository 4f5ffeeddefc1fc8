// Every sound of the program is handed to the platform here, and only here, so
// that a unit test can record what would play (setSoundPlayer) and an
// end-to-end test can read it back from the running program (sound log).
//
// Sound log: when the environment variable BRENVIK_SOUND_LOG names a file (as
// Windows sees it, e.g. "Z:\tmp\sounds.log" under Wine), every call appends
// one line "flags<TAB>path<LF>" to it before the sound is handed on. flags are
// the names of the bits joined by "|" (SND_FILENAME, SND_ASYNC, SND_NODEFAULT;
// any other bit as one hex number), "SND_SYNC" when none is set.
#pragma once
#include <windows.h>
#include <mmsystem.h>  // SND_* flags

typedef BOOL(WINAPI* SoundPlayerFn)(LPCSTR path, HMODULE module, DWORD flags);

// PlaySoundA(path, no module, flags) through the current player; returns its result.
BOOL playSoundFile(const char* path, DWORD flags);

// Replaces PlaySoundA; NULL restores it.
void setSoundPlayer(SoundPlayerFn player);

// The log line's flags text for these flags ("SND_FILENAME|SND_ASYNC").
// Returns out.
char* soundFlagsText(DWORD flags, char* out, size_t size);
